// The calendar file: opened from any bytes, every item's texts read, one item saved and
// the file written back; a calendar closed without a change must stay byte for byte (a
// damaged one, aside).
#include <cstdlib>
#include <filesystem>

#include "exchange/MacAppleiCalCalendar.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    static const std::string home = FuzzScratch() + "/icalendar";
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    const std::string folder = FuzzFreshFolder("icalendar/zebmoney/Calendars");
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string file = folder + "/Famille.ics";
    FuzzWriteFile(file, bytes);
    {
        MacAppleiCalCalendar calendar(PString("Famille"), PString("X-ZEBID"));
        if (!calendar.Open())
            return 0;
        for (SInt32 n = 1; n <= calendar.CountEvents(); ++n) {
            std::unique_ptr<CPCalendarEvent> event;
            if (!calendar.GetEvent(n, event))
                __builtin_trap();
            PString text;
            event->GetTitle(text);
            event->GetNotes(text);
            event->GetID(text);
        }
        for (SInt32 n = 1; n <= calendar.CountToDos(); ++n) {
            std::unique_ptr<CPCalendarToDo> toDo;
            if (!calendar.GetToDo(n, toDo))
                __builtin_trap();
            PString text;
            toDo->GetTitle(text);
            toDo->GetID(text);
        }
        calendar.Close();
    }
    // A damaged file is kept aside whole, else left as it was.
    const std::string kept = folder + "/Famille (endommag\u00E9).ics";
    if (FuzzReadFile(std::filesystem::exists(kept) ? kept : file) != bytes)
        __builtin_trap();
    MacAppleiCalCalendar calendar(PString("Famille"), PString("X-ZEBID"));
    if (!calendar.Open())
        return 0;
    std::unique_ptr<CPCalendarEvent> event;
    if (calendar.CountEvents() > 0 ? calendar.GetEvent(1, event) : calendar.NewEvent(event)) {
        event->SetTitle(PString("Titre, modifi\x8E; \\"));
        event->SetDates(CPDate(3790000000u), CPDate(3790000000u));
        event->Save();
    }
    calendar.DeleteToDo(1);
    try {
        calendar.Close();
    } catch (const CPException&) {
    }
    return 0;
}
