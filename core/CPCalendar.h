// CPCalendar: the platform-neutral face of a calendar of events and to-dos that the
// system writes to (the balances' to-do, the schedule's events). Every operation has a
// default, so an implementation overrides only what it supports; the searches and the
// purges are written here over the others. Nothing throws: failures are answers (false,
// 0, an empty text). Items are objects the calendar makes on request and the caller
// owns; an item fetched by a search and not handed out is freed at once.
#pragma once

#include <functional>
#include <memory>

#include "core/CPDate.h"
#include "core/text/PString.h"

class CPCalendarItem {
public:
    virtual ~CPCalendarItem();   // the calendar's entry stays
    // The item's unique id in its calendar.
    virtual void GetID(PString& id) = 0;
    // Gives a new item, before its first Save, the id its caller keeps for it from one
    // writing to the next. An implementation that chooses its own ids ignores it.
    virtual void SetID(ConstStr255Param) {}
};

class CPCalendarEvent : public CPCalendarItem {
public:
    virtual CPDate GetStartDate() { return 0; }
    virtual void SetStartDate(CPDate) {}
    virtual CPDate GetEndDate() { return 0; }
    virtual void SetEndDate(CPDate) {}
    // The event covers the whole days from start to end (SetDates(d, d): the day d).
    virtual void SetDates(CPDate, CPDate) {}
    virtual bool IsAllDay() { return true; }
    virtual void SetAllDay(bool) {}
    virtual void GetTitle(PString& title) { title = PString(); }
    virtual void SetTitle(ConstStr255Param) {}
    virtual void GetNotes(PString& notes) { notes = PString(); }
    virtual void SetNotes(ConstStr255Param) {}
    // Writes the event into its calendar.
    virtual bool Save() { return false; }
};

class CPCalendarToDo : public CPCalendarItem {
public:
    virtual CPDate GetDueDate() { return 0; }
    virtual void SetDueDate(CPDate) {}
    virtual void GetTitle(PString& title) { title = PString(); }
    virtual void SetTitle(ConstStr255Param) {}
    virtual void GetNotes(PString& notes) { notes = PString(); }
    virtual void SetNotes(ConstStr255Param) {}
    virtual bool Save() { return false; }
};

class CPCalendar {
public:
    virtual ~CPCalendar();   // the calendar itself stays
    // Opens (creating it when missing) the calendar the implementation was made for.
    virtual bool Open() { return false; }
    virtual void Close() {}

    virtual SInt32 CountEvents() { return 0; }
    // Indexes from 1.
    virtual bool GetEvent(SInt32, std::unique_ptr<CPCalendarEvent>&) { return false; }
    virtual bool NewEvent(std::unique_ptr<CPCalendarEvent>&) { return false; }
    // The first event whose id is id exactly; out untouched when none.
    virtual bool FindEventByName(ConstStr255Param id, std::unique_ptr<CPCalendarEvent>& event);
    virtual bool DeleteEvent(SInt32) { return false; }
    // Deletes the first event until none is left or a deletion fails; true when none is left.
    virtual bool DeleteAllEvents();

    virtual SInt32 CountToDos() { return 0; }
    virtual bool GetToDo(SInt32, std::unique_ptr<CPCalendarToDo>&) { return false; }
    virtual bool NewToDo(std::unique_ptr<CPCalendarToDo>&) { return false; }
    virtual bool FindToDoByName(ConstStr255Param id, std::unique_ptr<CPCalendarToDo>& toDo);
    virtual bool DeleteToDo(SInt32) { return false; }
    virtual bool DeleteAllToDos();
};

// Makes the calendar of that name whose items carry their id in the property idProperty
// ("X-ZEBID"); the caller owns it and calls Open. The system calendar when one was
// installed, else the calendar file; null when neither is installed.
using CPCalendarMaker = std::function<std::unique_ptr<CPCalendar>(ConstStr255Param name, ConstStr255Param idProperty)>;
std::unique_ptr<CPCalendar> CPMakeCalendar(ConstStr255Param name, ConstStr255Param idProperty);
// The desktop's calendar service, when it can be reached (an empty maker removes it).
void CPSetSystemCalendarMaker(CPCalendarMaker maker);
// The calendar file (installed at start-up by the exchange layer).
void CPSetFileCalendarMaker(CPCalendarMaker maker);
