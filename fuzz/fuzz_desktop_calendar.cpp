// An item of the desktop's calendar store, as its iCalendar text: read as an event and
// as a to-do the way the program reads the items it made (dates, title, notes).
#include "desktop/MacAppleCalendarStoreCalendar.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<CPCalendarEvent> event;
    std::unique_ptr<CPCalendarToDo> toDo;
    if (!MacAppleCalendarStoreCalendar::ReadItemText(text, "X-ZEBID", event, toDo))
        return 0;
    PString id, title, notes;
    event->GetID(id);
    event->GetTitle(title);
    event->GetNotes(notes);
    const CPDate start = event->GetStartDate(), end = event->GetEndDate();
    (void)event->IsAllDay();
    toDo->GetID(id);
    toDo->GetTitle(title);
    toDo->GetNotes(notes);
    (void)toDo->GetDueDate();
    if (start < 0 || end < 0 || event->Save() || toDo->Save())
        __builtin_trap();
    return 0;
}
