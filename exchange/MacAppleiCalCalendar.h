// MacAppleiCalCalendar: a calendar kept as an iCalendar file, "<name>.ics" in the
// calendar folder ($XDG_DATA_HOME/zebmoney/Calendars, made with mode 0700). Calendar
// programs subscribe to that file.
//
// The file is read once at Open (from a copy "<name>.temp" beside it) and written once at
// Close, beside and renamed over, only when something changed. A file cut short, or that
// is no calendar, is kept aside under "<name> (endommagé).ics" with a word to the user,
// never written over. Each component keeps its
// lines exactly as read: an event or to-do that nobody saved, every other component (a
// time zone, a journal) and the calendar's own lines come out byte for byte; only saved
// items are rewritten. Property lines are written by libical (escaping, folding at 75
// octets between characters) and values read back through its parser.
#pragma once

#include <string>
#include <vector>

#include "core/CPCalendar.h"

// One component of the file, or a run of other bytes kept as they are.
struct MacAppleiCalItem {
    UInt8 kind = 0;        // 1 event, 2 to-do, 0 other bytes (content written as is)
    SInt32 offset = 0;     // in the file read, just after the BEGIN line; 0 for a new item
    UInt32 length = 0;     // from offset to the END line
    bool hasContent = false;  // false for a new item never saved
    std::string content;   // the property lines, line ends included
    std::string beginLine; // the BEGIN and END lines as read (empty: written anew)
    std::string endLine;
};

class MacAppleiCalCalendar : public CPCalendar {
public:
    // name: the calendar's displayed name and, made safe, its file name. idProperty: the
    // property holding each item's id ("X-ZEBID").
    MacAppleiCalCalendar(ConstStr255Param name, ConstStr255Param idProperty);
    ~MacAppleiCalCalendar() override;   // removes the temporary copy; writes nothing

    bool Open() override;
    // Writes the file when something changed (throws CPException when it cannot), then
    // removes the temporary copy.
    void Close() override;

    SInt32 CountEvents() override;
    bool GetEvent(SInt32 n, std::unique_ptr<CPCalendarEvent>& event) override;
    bool NewEvent(std::unique_ptr<CPCalendarEvent>& event) override;
    bool DeleteEvent(SInt32 n) override;
    SInt32 CountToDos() override;
    bool GetToDo(SInt32 n, std::unique_ptr<CPCalendarToDo>& toDo) override;
    bool NewToDo(std::unique_ptr<CPCalendarToDo>& toDo) override;
    bool DeleteToDo(SInt32 n) override;

    // The folder of the calendar files (not made); empty when there is no home.
    static std::string CalendarFolder();
    // The file name part of a calendar name: one path component (UTF-8, at most 250
    // bytes, no '/', NUL or control character, no leading '.').
    static std::string SafeFileName(ConstStr255Param name);
    std::string FilePath() const;

    // For the item objects.
    const PString& IdProperty() const { return mIdProperty; }
    // The record of a 1-based index when it still is of that kind; null otherwise.
    MacAppleiCalItem* ItemAt(SInt32 index, UInt8 kind);
    void MarkChanged() { mChanged = true; }

private:
    SInt32 Count(UInt8 kind) const;
    SInt32 IndexOf(UInt8 kind, SInt32 n) const;   // 0 when there is no n-th one
    bool ReadFile(const std::string& path);
    // A file cut or that is no calendar goes aside, "<name> (endommagé).ics", the user
    // told; the calendar starts empty. False when it could not be kept.
    bool KeepDamagedFile();
    std::string FreshHeader() const;
    void RemoveCopy();

    PString mName;
    PString mIdProperty;
    std::string mFolder;
    std::string mFile;
    std::string mCopy;
    bool mOpened = false;
    bool mChanged = false;
    bool mHadFile = false;
    bool mDamaged = false;     // the file read is cut or holds no calendar
    std::string mHeader;   // the bytes before the first item (all before END:VCALENDAR without items)
    bool mHasHeader = false;   // false: the fresh header is written
    std::string mEndLine;  // the END:VCALENDAR line as read (empty: written anew)
    std::string mTail;     // the bytes after the END:VCALENDAR line
    std::vector<MacAppleiCalItem> mItems;
    SInt32 mItemsRead = 0;
};

// The file-side half of every item object: a working copy of the item's lines.
class MacAppleiCalCalendarItem {
public:
    MacAppleiCalCalendarItem(MacAppleiCalCalendar* calendar, SInt32 index, UInt8 kind);
    virtual ~MacAppleiCalCalendarItem();

    virtual void GetUID(PString& id);
    virtual void SetUID(ConstStr255Param id);
    virtual void InitNew() {}

    // A property's value (Mac Roman, at most 255 characters); empty when missing. The
    // name holds the parameters as written ("DTSTART;VALUE=DATE"), compared ignoring
    // case and accents.
    PString GetProperty(ConstStr255Param name) const;
    void SetTextProperty(ConstStr255Param name, ConstStr255Param value);
    void SetDateProperty(ConstStr255Param name, CPDate day);
    // The UTC date and time of the services' clock.
    void SetStampProperty();
    void SetIntegerProperty(ConstStr255Param name, SInt32 value);
    const std::string& Content() const { return mContent; }
    bool SaveItem();

protected:
    // Writes the identifier of a new item into UID and the id property.
    void WriteNewIdentifier();
    // Both UID and the id property take id.
    void SetIdentifier(ConstStr255Param id);

    MacAppleiCalCalendar* mCalendar;
    SInt32 mIndex;
    UInt8 mKind;
    std::string mContent;
};

class MacAppleiCalCalendarEvent : public CPCalendarEvent, public MacAppleiCalCalendarItem {
public:
    MacAppleiCalCalendarEvent(MacAppleiCalCalendar* calendar, SInt32 index);
    void GetID(PString& id) override { GetUID(id); }
    void SetID(ConstStr255Param id) override { SetIdentifier(id); }
    void SetStartDate(CPDate date) override;
    void SetEndDate(CPDate date) override;     // writes the day after (the end is exclusive)
    void SetDates(CPDate start, CPDate end) override;
    void GetTitle(PString& title) override;
    void SetTitle(ConstStr255Param title) override;
    void GetNotes(PString& notes) override;
    void SetNotes(ConstStr255Param notes) override;
    bool Save() override;
    void InitNew() override;
};

class MacAppleiCalCalendarToDo : public CPCalendarToDo, public MacAppleiCalCalendarItem {
public:
    MacAppleiCalCalendarToDo(MacAppleiCalCalendar* calendar, SInt32 index);
    void GetID(PString& id) override { GetUID(id); }
    void SetID(ConstStr255Param id) override { SetIdentifier(id); }
    // The to-do starts and is due that day.
    void SetDueDate(CPDate date) override;
    void GetTitle(PString& title) override;
    void SetTitle(ConstStr255Param title) override;
    void GetNotes(PString& notes) override;
    void SetNotes(ConstStr255Param notes) override;
    bool Save() override;
    void InitNew() override;
};

// The iCalendar line of one property, as libical writes it (folded, CR LF at the end).
// name may hold parameters; a known text property or an X- property gets a text value.
std::string MacAppleiCalTextLine(const std::string& name, const std::string& utf8);
// The value of one unfolded property line as libical reads it (UTF-8); false when
// libical cannot read the line.
bool MacAppleiCalReadValue(const std::string& line, std::string& utf8);

// The file calendar for CPMakeCalendar.
void MacAppleiCalInstall();
