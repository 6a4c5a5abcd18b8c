// The desktop's calendar store, in the private session bus its test command starts
// (tests/desktop/run-in-private-session.sh); without one the store tests skip, saying why.
#include <gtest/gtest.h>

#include <libecal/libecal.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "core/CPDate.h"
#include "desktop/DesktopStoreCall.h"
#include "desktop/MacAppleCalendarStoreCalendar.h"
#include "tests/desktop/StoreAvailability.h"
#include "tests/support/ScriptedServices.h"

namespace {

PString P(const char* utf8) { return PString::FromUTF8(utf8); }

int CountSources(const char* extension, const char* displayName)
{
    DesktopDeadline deadline(10000);
    ESourceRegistry* registry = e_source_registry_new_sync(deadline.Cancellable(), nullptr);
    if (!registry)
        return -1;
    int n = 0;
    GList* sources = e_source_registry_list_sources(registry, extension);
    for (GList* l = sources; l; l = l->next)
        n += g_strcmp0(e_source_get_display_name(E_SOURCE(l->data)), displayName) == 0;
    g_list_free_full(sources, g_object_unref);
    g_object_unref(registry);
    return n;
}

// The store's own client of the calendar of that name, as another program sees it.
ECalClient* RawClient(const char* displayName)
{
    DesktopDeadline deadline(10000);
    ESourceRegistry* registry = e_source_registry_new_sync(deadline.Cancellable(), nullptr);
    ECalClient* client = nullptr;
    GList* sources = e_source_registry_list_sources(registry, E_SOURCE_EXTENSION_CALENDAR);
    for (GList* l = sources; l && !client; l = l->next)
        if (g_strcmp0(e_source_get_display_name(E_SOURCE(l->data)), displayName) == 0)
            client = MacAppleCalendarStoreCalendar::ConnectClient(E_SOURCE(l->data), true, deadline.Cancellable());
    g_list_free_full(sources, g_object_unref);
    g_object_unref(registry);
    return client;
}

// Adds an event written by another program: ical text of one VEVENT.
void AddRaw(ECalClient* client, const char* vevent)
{
    ICalComponent* comp = i_cal_component_new_from_string(vevent);
    ASSERT_NE(comp, nullptr);
    GError* error = nullptr;
    gchar* uid = nullptr;
    EXPECT_TRUE(e_cal_client_create_object_sync(client, comp, E_CAL_OPERATION_FLAG_NONE, &uid, nullptr, &error))
        << (error ? error->message : "");
    if (error)
        g_error_free(error);
    g_free(uid);
    g_object_unref(comp);
}

int CountAllRaw(ECalClient* client)
{
    GSList* comps = nullptr;
    if (!e_cal_client_get_object_list_as_comps_sync(client, "#t", &comps, nullptr, nullptr))
        return -1;
    const int n = int(g_slist_length(comps));
    g_slist_free_full(comps, g_object_unref);
    return n;
}

std::string Logs(const ScriptedServices& services)
{
    std::string all;
    for (const auto& line : services.logLines)
        all += line + "\n";
    return all;
}

}   // namespace

TEST(DesktopText, StoreTextsAreCutAndCharactersMacRomanLacksBecomeQuestionMarks)
{
    EXPECT_EQ(DesktopToPString("Échéance été").ToUTF8(), "Échéance été");
    EXPECT_EQ(DesktopToPString("Prix ₿ 3 ✓").ToUTF8(), "Prix ? 3 ?");
    EXPECT_EQ(DesktopToPString(nullptr).GetLength(), 0);
    const std::string longText(300, 'e');
    EXPECT_EQ(DesktopToPString((longText + "é").c_str()).GetLength(), 255);
    EXPECT_EQ(DesktopToPString("a\xff" "b").ToUTF8(), "a?b");
}

TEST(DesktopCalendarStore, OpenFindsTheCalendarIgnoringCaseAndAccentsOrMakesOne)
{
    REQUIRE_STORE();
    ScriptedServices services;
    MacAppleCalendarStoreCalendar first(P("Échéancier Maison"), P("X-ZEBID"));
    ASSERT_TRUE(first.Open()) << Logs(services);
    EXPECT_EQ(CountSources(E_SOURCE_EXTENSION_CALENDAR, "Échéancier Maison"), 1);
    EXPECT_EQ(CountSources(E_SOURCE_EXTENSION_TASK_LIST, "Échéancier Maison"), 1);
    std::unique_ptr<CPCalendarEvent> event;
    ASSERT_TRUE(first.NewEvent(event));
    event->SetDates(CPMakeDate(3, 2, 2025), CPMakeDate(3, 2, 2025));
    event->SetTitle(P("Loyer"));
    ASSERT_TRUE(event->Save());

    MacAppleCalendarStoreCalendar second(P("echeancier MAISON"), P("X-ZEBID"));
    ASSERT_TRUE(second.Open()) << Logs(services);
    EXPECT_EQ(CountSources(E_SOURCE_EXTENSION_CALENDAR, "Échéancier Maison"), 1);
    EXPECT_EQ(CountSources(E_SOURCE_EXTENSION_CALENDAR, "echeancier MAISON"), 0);
    EXPECT_EQ(second.CountEvents(), 1);
    EXPECT_TRUE(second.DeleteAllEvents());
    EXPECT_EQ(first.CountEvents(), 0);
}

TEST(DesktopCalendarStore, EventsAndToDosReachTheStoreAtSaveOnly)
{
    REQUIRE_STORE();
    ScriptedServices services;
    {
        MacAppleCalendarStoreCalendar calendar(P("Soldes du groupe"), P("X-ZEBID"));
        ASSERT_TRUE(calendar.Open()) << Logs(services);
        std::unique_ptr<CPCalendarEvent> dropped;
        ASSERT_TRUE(calendar.NewEvent(dropped));
        dropped->SetTitle(P("Jamais enregistré"));
        calendar.Close();
    }
    MacAppleCalendarStoreCalendar calendar(P("Soldes du groupe"), P("X-ZEBID"));
    ASSERT_TRUE(calendar.Open()) << Logs(services);
    EXPECT_EQ(calendar.CountEvents(), 0);

    const CPDate day = CPMakeDate(14, 7, 2025);
    std::unique_ptr<CPCalendarEvent> event;
    ASSERT_TRUE(calendar.NewEvent(event));
    event->SetDates(day, day);
    event->SetTitle(P("Impôts"));
    event->SetNotes(P("Tiers provisionnel\n1 234,56 €"));
    ASSERT_TRUE(event->Save());
    PString id;
    event->GetID(id);

    std::unique_ptr<CPCalendarEvent> read;
    ASSERT_TRUE(calendar.GetEvent(1, read));
    EXPECT_FALSE(calendar.GetEvent(0, read));
    EXPECT_FALSE(calendar.GetEvent(2, read));
    ASSERT_TRUE(calendar.GetEvent(1, read));
    PString text, readId;
    read->GetTitle(text);
    EXPECT_EQ(text.ToUTF8(), "Impôts");
    read->GetNotes(text);
    EXPECT_EQ(text.ToUTF8(), "Tiers provisionnel\n1 234,56 €");
    read->GetID(readId);
    EXPECT_EQ(readId, id);
    EXPECT_EQ(read->GetStartDate(), day);
    EXPECT_EQ(read->GetEndDate(), day);
    std::unique_ptr<CPCalendarEvent> found;
    EXPECT_TRUE(calendar.FindEventByName(id, found));

    // Midnight of the day, as another program reads it.
    ECalClient* raw = RawClient("Soldes du groupe");
    ASSERT_NE(raw, nullptr);
    ICalComponent* comp = nullptr;
    ASSERT_TRUE(e_cal_client_get_object_sync(raw, DesktopFromPString(id).c_str(), nullptr, &comp, nullptr, nullptr));
    ICalTime* start = i_cal_component_get_dtstart(comp);
    EXPECT_EQ(i_cal_time_get_hour(start), 0);
    EXPECT_EQ(i_cal_time_get_minute(start), 0);
    EXPECT_EQ(i_cal_time_get_day(start), 14);
    g_object_unref(start);
    g_object_unref(comp);
    g_object_unref(raw);

    std::unique_ptr<CPCalendarToDo> toDo;
    ASSERT_TRUE(calendar.NewToDo(toDo));
    toDo->SetTitle(P("Soldes"));
    toDo->SetNotes(P("Compte courant : 812,40"));
    toDo->SetDueDate(CPMakeDate(2, 1, 2026));
    ASSERT_TRUE(toDo->Save());
    ASSERT_EQ(calendar.CountToDos(), 1);
    std::unique_ptr<CPCalendarToDo> readToDo;
    ASSERT_TRUE(calendar.GetToDo(1, readToDo));
    readToDo->GetTitle(text);
    EXPECT_EQ(text.ToUTF8(), "Soldes");
    readToDo->GetNotes(text);
    EXPECT_EQ(text.ToUTF8(), "Compte courant : 812,40");
    EXPECT_EQ(readToDo->GetDueDate(), CPMakeDate(2, 1, 2026));
    // Changed and saved again: still one.
    readToDo->SetTitle(P("Soldes à jour"));
    ASSERT_TRUE(readToDo->Save());
    EXPECT_EQ(calendar.CountToDos(), 1);
    EXPECT_TRUE(calendar.DeleteToDo(1));
    EXPECT_FALSE(calendar.DeleteToDo(1));
    EXPECT_EQ(calendar.CountToDos(), 0);
    EXPECT_TRUE(calendar.DeleteAllEvents());
}

TEST(DesktopCalendarStore, LateEveningStartReadsAsItsLocalDay)
{
    REQUIRE_STORE();
    ScriptedServices services;
    MacAppleCalendarStoreCalendar calendar(P("Fuseau"), P("X-ZEBID"));
    ASSERT_TRUE(calendar.Open()) << Logs(services);
    ECalClient* raw = RawClient("Fuseau");
    ASSERT_NE(raw, nullptr);
    // 23:30 in Paris on 31 January is 22:30 UTC.
    AddRaw(raw, "BEGIN:VEVENT\r\nUID:tard-1\r\nX-ZEBID:tard-1\r\nDTSTART:20250131T223000Z\r\n"
                "DTEND:20250131T233000Z\r\nSUMMARY:Tard\r\nEND:VEVENT\r\n");
    std::unique_ptr<CPCalendarEvent> event;
    ASSERT_TRUE(calendar.GetEvent(1, event));
    EXPECT_EQ(event->GetStartDate(), CPMakeDate(31, 1, 2025));
    EXPECT_EQ(event->GetEndDate(), CPMakeDate(1, 2, 2025));
    g_object_unref(raw);
}

TEST(DesktopCalendarStore, RepeatedExportsOverTwoYearsKeepOneSetAndTheUsersOwnEvents)
{
    REQUIRE_STORE();
    ScriptedServices services;
    MacAppleCalendarStoreCalendar calendar(P("Échéancier"), P("X-ZEBID"));
    ASSERT_TRUE(calendar.Open()) << Logs(services);
    ECalClient* raw = RawClient("Échéancier");
    ASSERT_NE(raw, nullptr);
    AddRaw(raw, "BEGIN:VEVENT\r\nUID:perso-1\r\nDTSTART;VALUE=DATE:20250610\r\nSUMMARY:Anniversaire\r\nEND:VEVENT\r\n");

    const int year = CPGetYear(CPGetCurrentDate());
    const CPDate days[] = {CPMakeDate(5, 3, SInt16(year)), CPMakeDate(5, 11, SInt16(year)),
                           CPMakeDate(5, 2, SInt16(year + 1)), CPMakeDate(5, 9, SInt16(year + 1))};
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(calendar.DeleteAllEvents());
        for (CPDate d : days) {
            std::unique_ptr<CPCalendarEvent> event;
            ASSERT_TRUE(calendar.NewEvent(event));
            event->SetDates(d, d);
            event->SetTitle(P("Échéance"));
            ASSERT_TRUE(event->Save());
        }
    }
    EXPECT_EQ(calendar.CountEvents(), 4);
    EXPECT_EQ(CountAllRaw(raw), 5);   // and the user's own
    EXPECT_TRUE(calendar.DeleteAllEvents());
    EXPECT_EQ(CountAllRaw(raw), 1);
    EXPECT_FALSE(calendar.DeleteEvent(1));
    g_object_unref(raw);
}

TEST(DesktopWithoutStore, EveryOperationAnswersFalseAtOnce)
{
    if (!std::getenv("ZEB_DESKTOP_NO_STORE"))
        GTEST_SKIP() << "runs only without a store (ZEB_DESKTOP_NO_STORE)";
    ScriptedServices services;
    MacAppleCalendarStoreCalendar calendar(P("Échéancier"), P("X-ZEBID"));
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_FALSE(calendar.Open());
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(3));
    std::unique_ptr<CPCalendarEvent> event;
    std::unique_ptr<CPCalendarToDo> toDo;
    EXPECT_EQ(calendar.CountEvents(), 0);
    EXPECT_FALSE(calendar.NewEvent(event));
    EXPECT_FALSE(calendar.NewToDo(toDo));
    EXPECT_FALSE(calendar.DeleteAllEvents());
    EXPECT_FALSE(calendar.GetToDo(1, toDo));
}

TEST(DesktopText, TheStoreCalendarCanBeInstalledAsTheSystemCalendar)
{
    CPSetSystemCalendarMaker(&MacAppleCalendarStoreCalendar::Make);
    std::unique_ptr<CPCalendar> calendar = CPMakeCalendar(P("Échéancier"), P("X-ZEBID"));
    EXPECT_NE(dynamic_cast<MacAppleCalendarStoreCalendar*>(calendar.get()), nullptr);
    CPSetSystemCalendarMaker({});
    calendar = CPMakeCalendar(P("Échéancier"), P("X-ZEBID"));
    EXPECT_EQ(dynamic_cast<MacAppleCalendarStoreCalendar*>(calendar.get()), nullptr);
}
