// The calendar file: what a new calendar writes, what survives of a file written by
// another program, values read back exactly (by this reader and by libical), lookups,
// the to-do kept across runs, the file name made safe and bad files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <libical/ical.h>

#include "core/CPDate.h"
#include "core/text/CPMacRoman.h"
#include "exchange/MacAppleiCalCalendar.h"
#include "tests/core/TempFolder.h"
#include "tests/support/EnvScope.h"
#include "tests/support/ScriptedServices.h"

namespace fs = std::filesystem;

namespace {

PString Mac(const std::string& utf8)
{
    std::string mac;
    EXPECT_TRUE(CPUTF8ToMacRoman(utf8, mac));
    PString p;
    CPSetPString(p.Data(), mac);
    return p;
}

std::string Utf8(const PString& p) { return CPMacRomanToUTF8(p.Bytes()); }

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find("\r\n", pos);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

// The first component of that kind in a calendar libical parsed.
struct Parsed {
    explicit Parsed(const std::string& text) : root(icalparser_parse_string(text.c_str())) {}
    ~Parsed()
    {
        if (root)
            icalcomponent_free(root);
    }
    icalcomponent* First(icalcomponent_kind kind) const
    {
        return root ? icalcomponent_get_first_component(root, kind) : nullptr;
    }
    static std::string X(icalcomponent* c, const char* name)
    {
        for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_X_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY))
            if (std::string(icalproperty_get_x_name(p)) == name)
                return icalproperty_get_x(p);
        return "<none>";
    }
    icalcomponent* root;
};

class ICalendarFile : public ServicesTest {
protected:
    void SetUp() override { services.SetNow(2024, 2, 10, 15, 30, 0); }

    std::string Folder() const { return home.Path("data/zebmoney/Calendars"); }
    std::string File(const std::string& name = "Famille") const { return Folder() + "/" + name + ".ics"; }
    void WriteFile(const std::string& bytes, const std::string& name = "Famille")
    {
        fs::create_directories(Folder());
        std::ofstream(File(name), std::ios::binary) << bytes;
    }
    std::string ReadFile(const std::string& name = "Famille") const
    {
        std::ifstream in(File(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    TempFolder home;
    EnvScope data{"XDG_DATA_HOME", home.Path("data")};
    CPDate day = CPMakeDate(10, 2, 2024);
};

// A file another program wrote: LF line ends in one event, a time zone, a journal, an
// alarm inside an event, a to-do, lines after the last component.
const std::string kForeign =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Autre//FR\r\nX-WR-CALNAME:Famille\r\n"
    "BEGIN:VTIMEZONE\r\nTZID:Europe/Paris\r\nBEGIN:STANDARD\r\nDTSTART:19701025T030000\r\n"
    "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
    "BEGIN:VEVENT\r\nUID:a1\r\nDTSTART;VALUE=DATE:20240301\r\nSUMMARY:Loyer\r\n"
    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\nX-ZEBID:a1\r\nEND:VEVENT\r\n"
    "BEGIN:VJOURNAL\r\nUID:j1\r\nSUMMARY:Notes\r\nEND:VJOURNAL\r\n"
    "begin:vevent\nuid:b2\nsummary:Assurance\nx-zebid:b2\nend:vevent\n"
    "BEGIN:VTODO\r\nUID:t1\r\nSUMMARY:Soldes\r\nX-ZEBID:t1\r\nEND:VTODO\r\n"
    "X-AUTRE:fin\r\nEND:VCALENDAR\r\n";

}  // namespace

TEST_F(ICalendarFile, NewCalendarWritesTheHeaderAndOneDayEvent)
{
    MacAppleiCalCalendar calendar(Mac("Famille Dupont"), PString("X-ZEBID"));
    ASSERT_TRUE(calendar.Open());
    std::unique_ptr<CPCalendarEvent> event;
    ASSERT_TRUE(calendar.NewEvent(event));
    event->SetDates(day, day);
    event->SetTitle(Mac("Échéance"));
    ASSERT_TRUE(event->Save());
    PString id;
    event->GetID(id);
    calendar.Close();

    const std::string text = ReadFile("Famille Dupont");
    const std::vector<std::string> lines = Lines(text);
    ASSERT_GE(lines.size(), 16u);
    const std::vector<std::string> head = {"BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:ZEB Money",
                                           "X-WR-CALNAME:Famille Dupont", "X-WR-TIMEZONE;VALUE=TEXT:Europe/Paris",
                                           "CALSCALE:GREGORIAN", "BEGIN:VEVENT", "DTSTART;VALUE=DATE:20240210",
                                           "DTEND;VALUE=DATE:20240211", "SUMMARY:Échéance"};
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 10), head);
    EXPECT_EQ(lines[10], "UID:" + Utf8(id));
    EXPECT_EQ(lines[11], "SEQUENCE:1");
    EXPECT_EQ(lines[12], "DTSTAMP:20240210T143000Z");   // the save's time, in UTC
    EXPECT_EQ(lines[13], "X-ZEBID:" + Utf8(id));
    EXPECT_EQ(lines[14], "END:VEVENT");
    EXPECT_EQ(lines[15], "END:VCALENDAR");
    EXPECT_EQ(lines.size(), 16u);
    EXPECT_FALSE(id.IsEmpty());
    EXPECT_FALSE(fs::exists(Folder() + "/Famille Dupont.temp"));

    Parsed parsed(text);
    icalcomponent* ev = parsed.First(ICAL_VEVENT_COMPONENT);
    ASSERT_NE(ev, nullptr);
    EXPECT_STREQ(icalcomponent_get_summary(ev), "Échéance");
    EXPECT_EQ(Parsed::X(ev, "X-ZEBID"), Utf8(id));
    EXPECT_STREQ(icalcomponent_get_uid(ev), Utf8(id).c_str());
    const icaltimetype start = icalcomponent_get_dtstart(ev);
    const icaltimetype end = icalcomponent_get_dtend(ev);
    EXPECT_TRUE(start.is_date);
    EXPECT_EQ(start.year * 10000 + start.month * 100 + start.day, 20240210);
    EXPECT_EQ(end.year * 10000 + end.month * 100 + end.day, 20240211);
    struct stat st {};
    ASSERT_EQ(::stat(Folder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(ICalendarFile, AnotherProgramsFileKeepsEveryUntouchedByte)
{
    WriteFile(kForeign);
    {   // no change: the file stays as it was, the copy goes
        MacAppleiCalCalendar calendar(PString("Famille"), PString("X-ZEBID"));
        ASSERT_TRUE(calendar.Open());
        EXPECT_TRUE(fs::exists(Folder() + "/Famille.temp"));
        EXPECT_EQ(calendar.CountEvents(), 2);
        EXPECT_EQ(calendar.CountToDos(), 1);
        std::unique_ptr<CPCalendarEvent> event;
        ASSERT_TRUE(calendar.GetEvent(2, event));
        PString title;
        event->GetTitle(title);
        EXPECT_EQ(Utf8(title), "Assurance");
        calendar.Close();
        EXPECT_EQ(ReadFile(), kForeign);
        EXPECT_FALSE(fs::exists(Folder() + "/Famille.temp"));
    }
    {   // the second event saved, a to-do added: only those lines change
        MacAppleiCalCalendar calendar(PString("Famille"), PString("X-ZEBID"));
        ASSERT_TRUE(calendar.Open());
        std::unique_ptr<CPCalendarEvent> event;
        ASSERT_TRUE(calendar.FindEventByName(PString("b2"), event));
        event->SetTitle(PString("Assurance auto"));
        ASSERT_TRUE(event->Save());
        std::unique_ptr<CPCalendarToDo> toDo;
        ASSERT_TRUE(calendar.NewToDo(toDo));
        toDo->SetTitle(PString("Nouveau"));
        ASSERT_TRUE(toDo->Save());
        calendar.Close();
    }
    const std::string text = ReadFile();
    const size_t b2 = kForeign.find("begin:vevent");
    const size_t afterB2 = kForeign.find("BEGIN:VTODO");
    EXPECT_EQ(text.substr(0, b2), kForeign.substr(0, b2));
    const size_t b2End = text.find("end:vevent\n");
    ASSERT_NE(b2End, std::string::npos);
    const std::string rewritten = text.substr(b2, b2End - b2);
    EXPECT_NE(rewritten.find("uid:b2\n"), std::string::npos);
    EXPECT_NE(rewritten.find("SUMMARY:Assurance auto\r\n"), std::string::npos);
    EXPECT_NE(rewritten.find("DTSTAMP:20240210T143000Z\r\n"), std::string::npos);
    EXPECT_EQ(rewritten.find("Assurance\n"), std::string::npos);
    const std::string rest = kForeign.substr(afterB2, kForeign.find("END:VCALENDAR") - afterB2);
    const size_t restAt = text.find(rest);
    ASSERT_NE(restAt, std::string::npos);
    const size_t newToDo = text.find("BEGIN:VTODO", restAt + rest.size());
    ASSERT_NE(newToDo, std::string::npos);
    EXPECT_NE(text.find("SUMMARY:Nouveau\r\n", newToDo), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 15), "END:VCALENDAR\r\n");

    Parsed parsed(text);
    ASSERT_NE(parsed.root, nullptr);
    EXPECT_EQ(icalcomponent_count_components(parsed.root, ICAL_VEVENT_COMPONENT), 2);
    EXPECT_EQ(icalcomponent_count_components(parsed.root, ICAL_VTODO_COMPONENT), 2);
    EXPECT_EQ(icalcomponent_count_components(parsed.root, ICAL_VTIMEZONE_COMPONENT), 1);
    EXPECT_EQ(icalcomponent_count_components(parsed.root, ICAL_VJOURNAL_COMPONENT), 1);
}

TEST_F(ICalendarFile, EveryItemDeletedLeavesTheHeaderAndTheOtherComponents)
{
    WriteFile(kForeign);
    MacAppleiCalCalendar calendar(PString("Famille"), PString("X-ZEBID"));
    ASSERT_TRUE(calendar.Open());
    EXPECT_TRUE(calendar.DeleteAllEvents());
    EXPECT_TRUE(calendar.DeleteAllToDos());
    EXPECT_EQ(calendar.CountEvents(), 0);
    calendar.Close();
    const std::string text = ReadFile();
    const size_t firstEvent = kForeign.find("BEGIN:VEVENT");
    EXPECT_EQ(text.substr(0, firstEvent), kForeign.substr(0, firstEvent));
    EXPECT_NE(text.find("BEGIN:VJOURNAL\r\nUID:j1\r\nSUMMARY:Notes\r\nEND:VJOURNAL\r\n"), std::string::npos);
    EXPECT_EQ(text.find("VEVENT"), std::string::npos);
    EXPECT_EQ(text.find("VTODO"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 28), "X-AUTRE:fin\r\nEND:VCALENDAR\r\n");

    // A file without items gives its lines as the header of the next one written.
    MacAppleiCalCalendar again(PString("Famille"), PString("X-ZEBID"));
    ASSERT_TRUE(again.Open());
    std::unique_ptr<CPCalendarEvent> event;
    ASSERT_TRUE(again.NewEvent(event));
    ASSERT_TRUE(event->Save());
    again.Close();
    const std::string next = ReadFile();
    EXPECT_EQ(next.substr(0, text.size() - 15), text.substr(0, text.size() - 15));
    EXPECT_EQ(next.find("PRODID:Quillon"), std::string::npos);
}

TEST_F(ICalendarFile, TextsReadBackExactlyAndLinesFoldBetweenCharacters)
{
    // Mac Roman text with a line break (CR) and every character iCalendar escapes.
    const std::vector<std::string> titles = {
        "Loyer, charges; eau\\gaz\rsuite",
        std::string(100, 'a'),
        "Prélèvement échéancier " + std::string(40, 'e') + " é, à; ç\\ ô" + std::string(30, 'o') + "üüüüüüüüüüüüüüüüüüüü",
    };
    std::vector<std::string> ids;
    {
        MacAppleiCalCalendar calendar(PString("Textes"), PString("X-ZEBID"));
        ASSERT_TRUE(calendar.Open());
        for (const std::string& t : titles) {
            std::unique_ptr<CPCalendarEvent> event;
            ASSERT_TRUE(calendar.NewEvent(event));
            event->SetTitle(Mac(t));
            event->SetNotes(Mac("Compte : Courant\rMontant : 1 200,40 €"));
            ASSERT_TRUE(event->Save());
            PString id;
            event->GetID(id);
            ids.push_back(Utf8(id));
        }
        calendar.Close();
    }
    const std::string text = ReadFile("Textes");
    for (const std::string& line : Lines(text)) {
        EXPECT_LE(line.size(), 75u) << line;
        if (!line.empty() && line[0] == ' ' && line.size() > 1) {
            EXPECT_NE(UInt8(line[1]) & 0xC0, 0x80) << "a fold splits a character: " << line;
        }
    }
    EXPECT_NE(text.find("\\,"), std::string::npos);
    EXPECT_NE(text.find("\\;"), std::string::npos);
    EXPECT_NE(text.find("\\\\"), std::string::npos);
    EXPECT_NE(text.find("\\n"), std::string::npos);

    MacAppleiCalCalendar calendar(PString("Textes"), PString("X-ZEBID"));
    ASSERT_TRUE(calendar.Open());
    ASSERT_EQ(calendar.CountEvents(), 3);
    Parsed parsed(text);
    icalcomponent* ev = parsed.First(ICAL_VEVENT_COMPONENT);
    for (size_t i = 0; i < titles.size(); ++i) {
        const std::string& title = titles[i];
        std::unique_ptr<CPCalendarEvent> event;
        ASSERT_TRUE(calendar.GetEvent(SInt32(i + 1), event));
        PString got;
        event->GetTitle(got);
        EXPECT_EQ(Utf8(got), title);
        event->GetNotes(got);
        EXPECT_EQ(Utf8(got), "Compte : Courant\rMontant : 1 200,40 €");
        PString id;
        event->GetID(id);
        EXPECT_EQ(Utf8(id), ids[i]);

        ASSERT_NE(ev, nullptr);
        std::string expected = title;
        std::replace(expected.begin(), expected.end(), '\r', '\n');
        EXPECT_EQ(icalcomponent_get_summary(ev), expected);
        EXPECT_STREQ(icalcomponent_get_description(ev), "Compte : Courant\nMontant : 1 200,40 €");
        EXPECT_EQ(Parsed::X(ev, "X-ZEBID"), ids[i]);
        ev = icalcomponent_get_next_component(parsed.root, ICAL_VEVENT_COMPONENT);
    }
    calendar.Close();
}

TEST_F(ICalendarFile, LookupsAndIndexes)
{
    WriteFile("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nsummary:x\r\nDTSTART;VALUE=DATE:20240101\r\n"
              "DESCRIPTION:ligne une\r\n  suite\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    MacAppleiCalCalendar calendar(PString("Famille"), PString("X-ZEBID"));
    ASSERT_TRUE(calendar.Open());
    ASSERT_EQ(calendar.CountEvents(), 1);
    std::unique_ptr<CPCalendarEvent> event;
    EXPECT_FALSE(calendar.GetEvent(0, event));
    EXPECT_FALSE(calendar.GetEvent(2, event));
    EXPECT_FALSE(calendar.DeleteEvent(2));
    std::unique_ptr<CPCalendarToDo> toDo;
    EXPECT_FALSE(calendar.GetToDo(1, toDo));
    ASSERT_TRUE(calendar.GetEvent(1, event));
    auto* item = dynamic_cast<MacAppleiCalCalendarItem*>(event.get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Utf8(item->GetProperty(PString("SUMMARY"))), "x");
    EXPECT_EQ(Utf8(item->GetProperty(PString("DTSTART"))), "");
    EXPECT_EQ(Utf8(item->GetProperty(PString("dtstart;value=date"))), "20240101");
    EXPECT_EQ(Utf8(item->GetProperty(PString("DESCRIPTION"))), "ligne une suite");
    PString id;
    event->GetID(id);
    EXPECT_TRUE(id.IsEmpty());
    std::unique_ptr<CPCalendarEvent> found;
    EXPECT_FALSE(calendar.FindEventByName(PString("x"), found));
    // Setting a date replaces the old property in its place.
    event->SetDates(day, day);
    const std::string& content = item->Content();
    EXPECT_EQ(content.find("DTSTART;VALUE=DATE:20240210\r\n"), content.find("summary:x\r\n") + 11);
    calendar.Close();
}

TEST_F(ICalendarFile, TheBalancesToDoIsFoundAgainAndUpdated)
{
    PString id;
    for (int run = 0; run < 2; ++run) {
        auto calendar = std::make_unique<MacAppleiCalCalendar>(PString("Famille"), PString("X-ZEBID"));
        ASSERT_TRUE(calendar->Open());
        std::unique_ptr<CPCalendarToDo> toDo;
        if (id.IsEmpty() || !calendar->FindToDoByName(id, toDo)) {
            ASSERT_TRUE(calendar->NewToDo(toDo));
        }
        services.SetNow(2024, 2, 10 + run, 9, 0, 0);
        toDo->SetDueDate(CPGetCurrentDate());
        toDo->SetTitle(PString("Soldes"));
        toDo->SetNotes(Mac(run == 0 ? "Soldes au 10/02/24 :" : "Soldes au 11/02/24 :"));
        PString got;
        toDo->GetID(got);
        if (run == 1) {
            EXPECT_EQ(got, id);
        }
        id = got;
        ASSERT_TRUE(toDo->Save());
        toDo.reset();
        calendar->Close();
    }
    const std::string text = ReadFile();
    Parsed parsed(text);
    ASSERT_NE(parsed.root, nullptr);
    EXPECT_EQ(icalcomponent_count_components(parsed.root, ICAL_VTODO_COMPONENT), 1);
    icalcomponent* todo = parsed.First(ICAL_VTODO_COMPONENT);
    EXPECT_STREQ(icalcomponent_get_description(todo), "Soldes au 11/02/24 :");
    EXPECT_EQ(Parsed::X(todo, "X-ZEBID"), Utf8(id));
    EXPECT_NE(text.find("DTSTART;VALUE=DATE:20240211\r\n"), std::string::npos);
    EXPECT_NE(text.find("DUE;VALUE=DATE:20240211\r\n"), std::string::npos);
    EXPECT_EQ(text.find("TZID"), std::string::npos);
}

TEST_F(ICalendarFile, TheNameIsOnePathComponentInsideTheFolder)
{
    struct Case {
        std::string name;
        std::string file;
    };
    const std::vector<Case> cases = {
        {"../../évasion", "_._.._évasion"}, {"a/b", "a_b"}, {".cache", "_cache"}, {".", "_"},
        {"..", "_."}, {"", "_"}, {"tab\there", "tab_here"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MacAppleiCalCalendar::SafeFileName(Mac(c.name)), c.file) << c.name;
        MacAppleiCalCalendar calendar(Mac(c.name), PString("X-ZEBID"));
        ASSERT_TRUE(calendar.Open());
        std::unique_ptr<CPCalendarEvent> event;
        calendar.NewEvent(event);
        event->Save();
        calendar.Close();
        EXPECT_TRUE(fs::is_regular_file(File(c.file))) << c.name;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(home.Path("data")), fs::directory_iterator()), 1);
    // 255 accented characters: the UTF-8 name is cut at 250 bytes, on a character.
    const std::string longName = MacAppleiCalCalendar::SafeFileName(Mac(std::string(255 / 2, 'x') + "é" + std::string(127, 'y')));
    EXPECT_LE(longName.size(), 250u);
    EXPECT_TRUE(CPUTF8PrefixLength(longName, 250) == longName.size());
}

TEST_F(ICalendarFile, DamagedAndOversizedFiles)
{
    const std::string damaged = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:a\r\nX-ZEBID:a\r\nEND:VEVENT\r\n"
                                "BEGIN:VEVENT\r\nUID:b\r\nune ligne sans deux-points\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    WriteFile(damaged);
    {
        MacAppleiCalCalendar calendar(PString("Famille"), PString("X-ZEBID"));
        ASSERT_TRUE(calendar.Open());
        EXPECT_EQ(calendar.CountEvents(), 1);   // what could be read
        calendar.Close();
        EXPECT_EQ(ReadFile(), damaged);
    }
    {
        MacAppleiCalCalendar calendar(PString("Famille"), PString("X-ZEBID"));
        ASSERT_TRUE(calendar.Open());
        std::unique_ptr<CPCalendarEvent> event;
        ASSERT_TRUE(calendar.FindEventByName(PString("a"), event));
        event->SetTitle(PString("lu"));
        ASSERT_TRUE(event->Save());
        calendar.Close();
        Parsed parsed(ReadFile());
        ASSERT_NE(parsed.root, nullptr);
        EXPECT_EQ(icalcomponent_count_components(parsed.root, ICAL_VEVENT_COMPONENT), 1);
        EXPECT_STREQ(icalcomponent_get_summary(parsed.First(ICAL_VEVENT_COMPONENT)), "lu");
    }
    // Binary bytes, and a calendar cut inside an event: kept aside whole with a word (never
    // written over), the calendar starts empty and a saved item writes a fresh one.
    const std::string cut = damaged.substr(0, damaged.find("UID:b") + 3);
    for (const auto& [name, bytes] : {std::pair<std::string, std::string>{"Bruit", std::string("\x00\x01garbage\xff", 11)},
                                      std::pair<std::string, std::string>{"Coupé", cut}}) {
        SCOPED_TRACE(name);
        WriteFile(bytes, name);
        services.ExpectAlert("Le calendrier \u00AB\u00A0" + name + "\u00A0\u00BB \u00E9tait endommag\u00E9 : il est gard\u00E9 "
                             "sous le nom \u00AB\u00A0" + name + " (endommag\u00E9).ics\u00A0\u00BB et un nouveau "
                             "calendrier le remplace.");
        {
            MacAppleiCalCalendar calendar(Mac(name), PString("X-ZEBID"));
            ASSERT_TRUE(calendar.Open());
            EXPECT_EQ(calendar.CountEvents(), 0);
            std::unique_ptr<CPCalendarToDo> toDo;
            ASSERT_TRUE(calendar.NewToDo(toDo));
            ASSERT_TRUE(toDo->Save());
            calendar.Close();
        }
        EXPECT_EQ(ReadFile(name).substr(0, 17), "BEGIN:VCALENDAR\r\n");
        EXPECT_EQ(ReadFile(name + " (endommagé)"), bytes);
        // Opened again: the new calendar, nothing more said.
        MacAppleiCalCalendar again(Mac(name), PString("X-ZEBID"));
        ASSERT_TRUE(again.Open());
        EXPECT_EQ(again.CountToDos(), 1);
        again.Close();
    }
    // Over 64 MiB: refused with the generic message, the file untouched.
    fs::create_directories(Folder());
    {
        std::ofstream(File("Gros")) << "BEGIN:VCALENDAR\r\n";
    }
    fs::resize_file(File("Gros"), (64u << 20) + 1);
    services.ExpectAlert("Une erreur est intervenue");
    MacAppleiCalCalendar big(PString("Gros"), PString("X-ZEBID"));
    EXPECT_FALSE(big.Open());
    EXPECT_FALSE(fs::exists(Folder() + "/Gros.temp"));
    EXPECT_EQ(fs::file_size(File("Gros")), (64u << 20) + 1);
}

TEST_F(ICalendarFile, TheFactoryAnswersTheFileUnlessASystemCalendarIsInstalled)
{
    CPSetFileCalendarMaker({});
    EXPECT_EQ(CPMakeCalendar(PString("Famille"), PString("X-ZEBID")), nullptr);
    MacAppleiCalInstall();
    std::unique_ptr<CPCalendar> calendar = CPMakeCalendar(PString("Famille"), PString("X-ZEBID"));
    ASSERT_NE(dynamic_cast<MacAppleiCalCalendar*>(calendar.get()), nullptr);
    struct System : CPCalendar {};
    CPSetSystemCalendarMaker([](ConstStr255Param, ConstStr255Param) { return std::make_unique<System>(); });
    calendar = CPMakeCalendar(PString("Famille"), PString("X-ZEBID"));
    EXPECT_NE(dynamic_cast<System*>(calendar.get()), nullptr);
    CPSetSystemCalendarMaker({});
    EXPECT_NE(dynamic_cast<MacAppleiCalCalendar*>(CPMakeCalendar(PString("F"), PString("X")).get()), nullptr);
}
