// MacAppleCalendarStoreCalendar: the calendar interface over the desktop's calendar
// store (Evolution Data Server, on the session bus). Open finds the calendar and the
// task list whose display name equals the name ignoring case and accents, or creates
// local ones of that name. Only the items that carry the id property (which this class
// writes on every item it makes) are counted, listed and deleted, over all dates, so the
// user's own events of a calendar of that name stay. Every operation reads the store
// afresh; an item reaches it at its Save, a deletion at once. A store that does not
// answer makes the operation answer false (Open within 2 s, the others within 5 s).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gio/gio.h>

#include "core/CPCalendar.h"

typedef struct _ECalClient ECalClient;
typedef struct _ICalComponent ICalComponent;
typedef struct _ESource ESource;

class MacAppleCalendarStoreCalendar : public CPCalendar {
public:
    MacAppleCalendarStoreCalendar(ConstStr255Param name, ConstStr255Param idProperty);
    ~MacAppleCalendarStoreCalendar() override;

    bool Open() override;
    void Close() override;

    SInt32 CountEvents() override;
    bool GetEvent(SInt32 index, std::unique_ptr<CPCalendarEvent>& event) override;
    bool NewEvent(std::unique_ptr<CPCalendarEvent>& event) override;
    bool DeleteEvent(SInt32 index) override;
    bool DeleteAllEvents() override;

    SInt32 CountToDos() override;
    bool GetToDo(SInt32 index, std::unique_ptr<CPCalendarToDo>& toDo) override;
    bool NewToDo(std::unique_ptr<CPCalendarToDo>& toDo) override;
    bool DeleteToDo(SInt32 index) override;
    bool DeleteAllToDos() override;

    // An item of the store given as its iCalendar text (an event or a to-do, or a
    // calendar holding one), read as an event and as a to-do the way the calendar reads
    // its items; false when it holds none or not one carrying the id property. They
    // belong to no store: their Save fails.
    static bool ReadItemText(const std::string& text, const std::string& idProperty,
                             std::unique_ptr<CPCalendarEvent>& event, std::unique_ptr<CPCalendarToDo>& toDo);
    // For CPSetSystemCalendarMaker.
    static std::unique_ptr<CPCalendar> Make(ConstStr255Param name, ConstStr255Param idProperty);
    // A client of the source (events when events is set, else tasks), or null once the
    // cancellable is cancelled; the caller unrefs it.
    static ECalClient* ConnectClient(ESource* source, bool events, GCancellable* cancellable);

private:
    struct Items;
    Items List(ECalClient* client);
    bool Delete(ECalClient* client, SInt32 index);
    bool DeleteAll(ECalClient* client);

    PString mName;
    std::string mIdProperty;
    ECalClient* mEvents = nullptr;
    ECalClient* mTasks = nullptr;
};
