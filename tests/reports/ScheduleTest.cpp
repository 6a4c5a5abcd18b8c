#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include "account/ZEBOpenEvent.h"
#include "core/CPDate.h"
#include "group/ZEBUserComptesEventsSet.h"
#include "group/ZEBUserEcheancierCache.h"
#include "reports/group/ZEBUserEcheancier.h"
#include "records/OperationAuto.h"
#include "reports/group/ZEBUserEcheancierView.h"
#include "tests/reports/ReportsFixture.h"
#include "tests/reports/ScheduleTestSupport.h"
#include "tests/support/EnvScope.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/CPWindow.h"

namespace {

// A calendar writer that keeps its events in memory.
class RecordingCalendar : public CPCalendar {
public:
    struct Stored {
        std::string id, title, notes;
        CPDate start = 0, end = 0;
        bool allDay = false;
    };
    class Event : public CPCalendarEvent {
    public:
        Event(RecordingCalendar& calendar, SInt32 index) : mCalendar(calendar), mIndex(index)
        {
            if (index > 0)
                mData = calendar.events[size_t(index - 1)];
            else
                mData.id = "zeb-" + std::to_string(++calendar.made);
        }
        void GetID(PString& id) override { id = PString::FromUTF8(mData.id); }
        void SetDates(CPDate start, CPDate end) override { mData.start = start, mData.end = end; }
        void SetAllDay(bool on) override { mData.allDay = on; }
        void SetTitle(ConstStr255Param title) override { mData.title = StringWithPString(title); }
        void SetNotes(ConstStr255Param notes) override { mData.notes = StringWithPString(notes); }
        bool Save() override
        {
            if (mIndex > 0)
                mCalendar.events[size_t(mIndex - 1)] = mData;
            else
                mCalendar.events.push_back(mData);
            return true;
        }

    private:
        RecordingCalendar& mCalendar;
        SInt32 mIndex;
        Stored mData;
    };

    bool Open() override
    {
        ++opened;
        return canOpen;
    }
    void Close() override { ++closed; }
    SInt32 CountEvents() override { return SInt32(events.size()); }
    bool GetEvent(SInt32 n, std::unique_ptr<CPCalendarEvent>& event) override
    {
        if (n < 1 || n > CountEvents())
            return false;
        event = std::make_unique<Event>(*this, n);
        return true;
    }
    bool NewEvent(std::unique_ptr<CPCalendarEvent>& event) override
    {
        event = std::make_unique<Event>(*this, 0);
        return true;
    }
    bool DeleteEvent(SInt32 n) override
    {
        if (n < 1 || n > CountEvents())
            return false;
        events.erase(events.begin() + (n - 1));
        return true;
    }

    std::vector<Stored> events;
    int made = 0, opened = 0, closed = 0;
    bool canOpen = true;
};

class ScheduleTest : public G1Test {
protected:
    std::unique_ptr<ZEBUserEcheancier> module;

    void TearDown() override
    {
        module.reset();
        G1Test::TearDown();
    }
    ZEBUserEcheancier& Open()
    {
        module = std::make_unique<ZEBUserEcheancier>(&G(), true);
        module->SetUpWindow(nullptr);
        return *module;
    }
    // Each item as "<account id>:<label> <amount>", balance items as "<label> = <amount>".
    std::vector<std::string> Items()
    {
        std::vector<std::string> out;
        for (const ZEBUserEcheancierItem& item : module->GetItems()) {
            std::ostringstream line;
            line << StringWithPString(item.libelle) << (item.type == 2 ? " = " : " ") << double(item.montant);
            out.push_back(line.str());
        }
        return out;
    }
    ResID IdOf(SInt16 position)
    {
        ResID id = 0;
        EXPECT_TRUE(G().GetAccountIdAt(position, id));
        return id;
    }
    // Draws the month and answers what is drawn on the day's cell, in order.
    std::vector<std::string> DrawnOn(CPDate day)
    {
        RecordingGraphicEnv env;
        ZEBUserEcheancierView& view = *module->GetView();
        const Rect bounds = view.GetBounds();
        const Rect frame{0, 0, SInt16(bounds.bottom - bounds.top), SInt16(bounds.right - bounds.left)};
        view.Draw(env, frame);
        Rect cell{};
        bool previous = false, next = false;
        EXPECT_TRUE(view.GetDayRect(frame, day, cell, previous, next));
        std::vector<std::string> out;
        for (const std::string& call : env.calls) {
            std::istringstream in(call);
            std::string what, name;
            SInt32 h = 0, v = 0;
            in >> what;
            if (what == "DrawImageNamed")
                in >> name >> v >> h;   // its rectangle's top and left
            else
                in >> h >> v;
            if ((what == "DrawStringAt" || what == "DrawImageNamed") && h >= cell.left && h < cell.right &&
                v > cell.top && v <= cell.bottom)
                out.push_back(call);
        }
        return out;
    }
};

TEST_F(ScheduleTest, TheItemsOfTheAccountsWithTheDefaultThresholds)
{
    Open();
    EXPECT_EQ(module->GetKind(), OSType('eEch'));
    // A2 (-30) and A3 (2000) pass the thresholds of 20; B2 (-10 $) does not; A's real
    // balance crosses 1500 on 31/01 once (the equal final-balance crossing left out).
    EXPECT_EQ(Items(), (std::vector<std::string>{"A = 2950", "A3 2000", "A2 -30"}));
    const ZEBUserEcheancierItem& balance = module->GetItems().front();
    EXPECT_EQ(balance.type, 2);
    EXPECT_EQ(balance.status, 1);
    EXPECT_EQ(balance.extra, 1);
    PString text;
    ZEBUserEcheancier::DescribeItem(balance, text);
    EXPECT_EQ(text.ToUTF8(), "Le solde réel a dépassé le seuil positif");
    for (const ZEBUserEcheancierItem& item : module->GetItems())
        EXPECT_EQ(item.compteID, IdOf(positionA));

    // Changes of the account are read again at once, outside any paint.
    Add(A, 12, 2, -15, kOpPrevu, "Petit");
    Add(A, 7, 2, -25, kOpPrevu, "En retard");
    EXPECT_EQ(Items(), (std::vector<std::string>{"A = 2950", "A3 2000", "A2 -30", "En retard -25"}));
}

TEST_F(ScheduleTest, AnOverduePlannedOperationIsDrawnTodayWithTheAlert)
{
    Open();
    Add(A, 7, 2, -25, kOpPrevu, "En retard");   // three days ago
    const ZEBUserEcheancierItem* late = nullptr;
    for (const ZEBUserEcheancierItem& item : module->GetItems())
        if (StringWithPString(item.libelle) == "En retard")
            late = &item;
    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(CPSameDate(ZEBUserEcheancier::DisplayDate(*late, CPGetCurrentDate()), D(10, 2), false));
    PString text;
    ZEBUserEcheancier::DescribeItem(*late, text);
    EXPECT_EQ(text.ToUTF8(), "Opération prévue avec date de règlement passée");

    const std::vector<std::string> today = DrawnOn(D(10, 2));
    // A2 (-30, due 05/02) and "En retard" (-25) both show today, the larger first.
    // Each line: the amount on the right, the icon, the label.
    ASSERT_EQ(today.size(), 6u);
    EXPECT_NE(today[0].find(" -30"), std::string::npos);
    EXPECT_NE(today[1].find("icon_echeancier_alert"), std::string::npos);
    EXPECT_NE(today[2].find(" A2"), std::string::npos);
    EXPECT_NE(today[3].find(" -25"), std::string::npos);
    EXPECT_NE(today[4].find("icon_echeancier_alert"), std::string::npos);
    EXPECT_NE(today[5].find("En retard"), std::string::npos);
    // Nothing is left on its own day.
    EXPECT_TRUE(DrawnOn(D(7, 2)).empty());
    // The 31st: the balance alert, then A3.
    const std::vector<std::string> last = DrawnOn(D(31, 1));
    ASSERT_EQ(last.size(), 6u);
    EXPECT_NE(last[1].find("icon_echeancier_seilPos"), std::string::npos);
    EXPECT_NE(last[2].find(" A"), std::string::npos);
    EXPECT_NE(last[4].find("icon_echeancier_montantPos"), std::string::npos);
    EXPECT_NE(last[5].find(" A3"), std::string::npos);
}

TEST_F(ScheduleTest, ThePointedItemGivesItsFullDescription)
{
    Open();
    DrawnOn(D(10, 2));
    ZEBUserEcheancierView& view = *module->GetView();
    const Rect bounds = view.GetBounds();
    const Rect frame{0, 0, SInt16(bounds.bottom - bounds.top), SInt16(bounds.right - bounds.left)};
    Rect cell{};
    bool previous = false, next = false;
    ASSERT_TRUE(view.GetDayRect(frame, D(10, 2), cell, previous, next));
    PString text;
    Rect line{};
    const SInt32 index = view.ItemAtPoint(Point{SInt16(cell.top + 25), SInt16(cell.left + 30)}, D(10, 2), cell, text, line);
    ASSERT_GE(index, 0);
    EXPECT_EQ(text.ToUTF8(), "A, A2 : Opération prévue avec date de règlement passée.");
    EXPECT_EQ(line.top, cell.top + 15);
    EXPECT_EQ(line.bottom, cell.top + 30);
    // Above the first line, nothing.
    EXPECT_LT(view.ItemAtPoint(Point{SInt16(cell.top + 5), SInt16(cell.left + 30)}, D(10, 2), cell, text, line), 0);
}

TEST_F(ScheduleTest, TheOrderOfTheItems)
{
    auto item = [](UInt8 type, CPDate date, double amount, ResID account, UInt32 id) {
        ZEBUserEcheancierItem i;
        i.type = type;
        i.date = date;
        i.montant = amount;
        i.compteID = account;
        i.dataID = id;
        return i;
    };
    struct Case {
        ZEBUserEcheancierItem first, second;
        const char* why;
    } cases[] = {
        {item(2, D(5, 3), 10, 1, 0), item(1, D(1, 3), 5000, 1, 1), "a balance item first"},
        {item(1, D(1, 3), 10, 1, 1), item(1, D(2, 3), 5000, 1, 2), "the earlier date"},
        {item(1, D(1, 3), -300, 2, 9), item(1, D(1, 3), 200, 1, 1), "the larger amount"},
        {item(1, D(1, 3), 200, 1, 9), item(1, D(1, 3), -200, 2, 1), "the smaller account"},
        {item(1, D(1, 3), 200, 1, 3), item(1, D(1, 3), -200, 1, 4), "the smaller operation"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(ZEBUserEcheancier::ItemBefore(c.first, c.second)) << c.why;
        EXPECT_FALSE(ZEBUserEcheancier::ItemBefore(c.second, c.first)) << c.why;
    }
}

TEST_F(ScheduleTest, ExcludingAnAccountRemovesItsItemsAndIncludingOnlyReadsWhatIsOpenOrCached)
{
    const UInt32 big = Add(B, 1, 3, -200, kOpPrevu, "Loyer B");
    (void)big;
    Open();
    const std::vector<std::string> all = {"A = 2950", "A3 2000", "A2 -30", "Loyer B -200"};
    EXPECT_EQ(Items(), all);
    ASSERT_TRUE(G().SetModuleFlag(positionB, kZEBEcheancierModuleNumber, false));
    EXPECT_EQ(Items(), (std::vector<std::string>{"A = 2950", "A3 2000", "A2 -30"}));
    ASSERT_TRUE(G().SetModuleFlag(positionB, kZEBEcheancierModuleNumber, true));
    EXPECT_EQ(Items(), all);

    // Closed, B is cached by the group: its items come back from there.
    Close(B);
    B = nullptr;
    ASSERT_TRUE(G().SetModuleFlag(positionB, kZEBEcheancierModuleNumber, false));
    ASSERT_TRUE(G().SetModuleFlag(positionB, kZEBEcheancierModuleNumber, true));
    EXPECT_EQ(Items(), all);

    // A cache record cut in the middle of an item is not read.
    ZEBUserComptesEventsSet& events = *G().GetComptesEvents();
    ASSERT_TRUE(events.Exists(IdOf(positionB)));
    std::vector<unsigned char> bytes(events.GetSize(IdOf(positionB)) - 10);
    CPDataEncoding context;
    events.ReadRaw(IdOf(positionB), context, bytes.data(), SInt32(bytes.size()));
    events.WriteRaw(IdOf(positionB), context, bytes.data(), SInt32(bytes.size()));
    ASSERT_TRUE(G().SetModuleFlag(positionB, kZEBEcheancierModuleNumber, false));
    ASSERT_TRUE(G().SetModuleFlag(positionB, kZEBEcheancierModuleNumber, true));
    EXPECT_EQ(Items(), (std::vector<std::string>{"A = 2950", "A3 2000", "A2 -30"}));
}

TEST_F(ScheduleTest, AnAccountBehindAPasswordIsNeitherCachedNorShownClosed)
{
    Add(B, 1, 3, -200, kOpPrevu, "Loyer B");
    B->SetPassword(true, P("secret"));
    Open();
    EXPECT_EQ(Items().size(), 4u);   // open: its items show
    Close(B);
    B = nullptr;
    EXPECT_FALSE(G().GetComptesEvents()->Exists(IdOf(positionB)));
    ASSERT_TRUE(G().SetModuleFlag(positionB, kZEBEcheancierModuleNumber, false));
    ASSERT_TRUE(G().SetModuleFlag(positionB, kZEBEcheancierModuleNumber, true));
    EXPECT_EQ(Items(), (std::vector<std::string>{"A = 2950", "A3 2000", "A2 -30"}));
}

TEST_F(ScheduleTest, TheTitleNamesTheGroupAndTheMonthShown)
{
    Open();
    PString title;
    module->GetWindow()->GetTitle(title);
    EXPECT_EQ(title.ToUTF8(), "Famille (Echéancier) - Février 2024");
    module->RunCommand(kEcheancierCmdNextMonth);
    module->RunCommand(kEcheancierCmdNextMonth);
    module->GetWindow()->GetTitle(title);
    EXPECT_EQ(title.ToUTF8(), "Famille (Echéancier) - Avril 2024");
    module->RunCommand(kEcheancierCmdPreviousMonth);
    module->GetWindow()->GetTitle(title);
    EXPECT_EQ(title.ToUTF8(), "Famille (Echéancier) - Mars 2024");
    module->RunCommand(kEcheancierCmdThisMonth);
    module->GetWindow()->GetTitle(title);
    EXPECT_EQ(title.ToUTF8(), "Famille (Echéancier) - Février 2024");
}

TEST_F(ScheduleTest, TheExportReplacesOnlyTheEventsItWrote)
{
    Open();
    RecordingCalendar calendar;
    calendar.events.push_back({"", "Anniversaire", "", D(3, 3), D(3, 3), true});   // not ours
    calendar.events.push_back({"zeb-old", "Ancien", "", D(1, 1), D(1, 1), true});
    ASSERT_TRUE(module->ExportToCalendar(calendar));
    EXPECT_EQ(calendar.closed, 1);
    ASSERT_EQ(calendar.events.size(), 4u);
    EXPECT_EQ(calendar.events[0].title, "Anniversaire");
    const RecordingCalendar::Stored& balance = calendar.events[1];
    EXPECT_EQ(balance.title, "A");
    EXPECT_EQ(balance.notes, "Compte : A\rSolde : 2 950,00\r\rLe solde réel a dépassé le seuil positif.");
    const RecordingCalendar::Stored& a2 = calendar.events[3];
    EXPECT_EQ(a2.title, "A2");
    EXPECT_EQ(a2.notes, "Compte : A\rLibellé : A2\rMontant : -30,00\r\rOpération prévue avec date de règlement passée.");
    EXPECT_TRUE(a2.allDay);
    EXPECT_TRUE(CPSameDate(a2.start, D(10, 2), false));   // overdue: today
    EXPECT_TRUE(CPSameDate(calendar.events[2].start, D(31, 1), false));
    // A calendar that cannot be opened is left alone.
    RecordingCalendar shut;
    shut.canOpen = false;
    EXPECT_FALSE(module->ExportToCalendar(shut));
    EXPECT_EQ(shut.closed, 0);
}

// An automatic operation generated into account A, committed and not reconciled: in
// the schedule at once and in its calendar, whether A was open when the schedule
// opened, opened while it is open, or closed (read from the group's cache).
TEST_F(ScheduleTest, AnOperationGeneratedFromAnAutomaticOneIsListedAndExported)
{
    enum When { kOpenBefore, kOpenedAfter, kClosedAfter };
    for (When when : {kOpenBefore, kOpenedAfter, kClosedAfter}) {
        SCOPED_TRACE(int(when));
        if (when == kOpenedAfter) {
            Close(A);
            Open();
            A = G1Group::Open(positionA);
            ASSERT_NE(A, nullptr);
        } else if (when == kOpenBefore) {
            Open();
        }
        OperationAuto loyer;
        OperationAuto::Init(loyer, 0);
        loyer.next = D(10, 3);
        loyer.periode = 1;
        loyer.periodeUnit = kTimeMonths;
        loyer.monthFilter = kAutoEveryMonth;
        loyer.debCred = 0;
        P("Loyer mars").CopyTo(loyer.libelle);
        P("650").CopyTo(loyer.montant);
        PString name("Loyer");
        A->GetOpAutos()->AddRecord(A->GetOpAutos()->UniqueID(), name, loyer, nullptr);
        ZEBOpenEvents events;
        A->ListDueAutoOperations(0, D(10, 3), events);
        ASSERT_EQ(events.GetCount(), 1u);
        ASSERT_EQ(events.GetItem(1).status, kOpEngage);
        A->GenerateAutoOperations(events);
        if (when == kClosedAfter) {
            Close(A);
            A = nullptr;
            Open();
        }

        // The generated operation, then the rent's eleven occurrences to come up to the
        // schedule's horizon (February 2025), which take the final balance below zero
        // in July.
        std::vector<std::string> wanted = {"A = 2950", "A = -330", "A3 2000", "A2 -30", "Loyer mars -650"};
        wanted.insert(wanted.end(), 11, "Loyer mars -650");
        EXPECT_EQ(Items(), wanted);
        RecordingCalendar calendar;
        ASSERT_TRUE(module->ExportToCalendar(calendar));
        const auto exported = std::find_if(calendar.events.begin(), calendar.events.end(),
                                           [](const RecordingCalendar::Stored& e) { return e.title == "Loyer mars"; });
        ASSERT_NE(exported, calendar.events.end());
        EXPECT_TRUE(CPSameDate(exported->start, D(10, 3), false));
        EXPECT_EQ(exported->notes, "Compte : A\rLibellé : Loyer mars\rMontant : -650,00\r\rDépense engagée.");
        module.reset();
        if (A) {
            Close(A);
            A = nullptr;
        }
        A = G1Group::Open(positionA);
        ASSERT_NE(A, nullptr);
        // The generated operation goes before the next case.
        Operation op;
        UInt32 id = 0;
        std::vector<UInt32> generated;
        for (bool more = A->FirstOperation(op, id); more; more = A->NextOperation(op, id))
            if (op.automatique != 0)
                generated.push_back(id);
        for (UInt32 g : generated)
            A->DeleteOperation(g);
        while (A->GetOpAutos()->Count() > 0)
            A->GetOpAutos()->Remove(A->GetOpAutos()->IdAt(1));
    }
}

TEST_F(ScheduleTest, WithSynchronizeOnClosingTheScheduleWritesTheGroupCalendar)
{
    EnvScope data("XDG_DATA_HOME", folder.Path("data"));
    const std::string file = folder.Path("data") + "/zebmoney/Calendars/Famille.ics";
    Open();
    module.reset();
    EXPECT_FALSE(std::filesystem::exists(file));

    Open();
    EXPECT_TRUE(module->RunCommand(kEcheancierCmdAutoExport));
    bool enabled = false, marked = false;
    module->GetCommandState(kEcheancierCmdAutoExport, enabled, marked);
    EXPECT_TRUE(marked);
    module.reset();
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("SUMMARY:A2"), std::string::npos);
    EXPECT_NE(text.find("X-ZEBID"), std::string::npos);
    size_t events = 0;
    for (size_t at = text.find("BEGIN:VEVENT"); at != std::string::npos; at = text.find("BEGIN:VEVENT", at + 1))
        ++events;
    EXPECT_EQ(events, 3u);

    // Exported again: the same three events, not six.
    Open();
    module->RunCommand(kEcheancierCmdExport);
    std::ifstream again(file);
    const std::string second((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    events = 0;
    for (size_t at = second.find("BEGIN:VEVENT"); at != std::string::npos; at = second.find("BEGIN:VEVENT", at + 1))
        ++events;
    EXPECT_EQ(events, 3u);

    // Each event keeps its UID from one export to the next (a calendar taking the file
    // twice replaces its events), the UIDs differ from each other and X-ZEBID follows.
    const auto values = [](const std::string& ics, const std::string& name) {
        std::vector<std::string> out;
        for (size_t at = ics.find("\n" + name + ":"); at != std::string::npos; at = ics.find("\n" + name + ":", at + 1)) {
            const size_t from = at + name.size() + 2;
            out.push_back(ics.substr(from, ics.find('\r', from) - from));
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::vector<std::string> uids = values(text, "UID");
    ASSERT_EQ(uids.size(), 3u);
    EXPECT_EQ(values(second, "UID"), uids);
    EXPECT_EQ(values(second, "X-ZEBID"), uids);
    EXPECT_EQ(std::set<std::string>(uids.begin(), uids.end()).size(), 3u);

    // The day moves on: the same items, the same UIDs.
    services.SetNow(2024, 2, 11);
    module->RunCommand(kEcheancierCmdExport);
    std::ifstream third(file);
    EXPECT_EQ(values(std::string((std::istreambuf_iterator<char>(third)), std::istreambuf_iterator<char>()), "UID"), uids);
}

TEST_F(ScheduleTest, TheExportNamesTheAccountNotItsFile)
{
    const SInt16 position = AddAccountFile("Compte chèque.zebcompte");
    ZEBCompte* account = G1Group::Open(position);
    ASSERT_NE(account, nullptr);
    Add(account, 20, 2, -500, kOpPrevu, "Loyer");
    Open();
    RecordingCalendar calendar;
    ASSERT_TRUE(module->ExportToCalendar(calendar));
    const auto loyer = std::find_if(calendar.events.begin(), calendar.events.end(),
                                    [](const RecordingCalendar::Stored& e) { return e.title == "Loyer"; });
    ASSERT_NE(loyer, calendar.events.end());
    EXPECT_EQ(loyer->notes, "Compte : Compte chèque\rLibellé : Loyer\rMontant : -500,00\r\rDépense prévue.");
    module.reset();
    Close(account);
}

} // namespace

#include "records/prefs/ZEBCompteEcheancierPrefs.h"
#include "tests/ui/support/FakePrintInfo.h"
#include "ui/printing/CPPrintHandler.h"

namespace {

TEST_F(ScheduleTest, AnAccountsThresholdsAreFollowedAndTheMonthPrintsOnOnePage)
{
    Open();
    // Without its operation thresholds A reports its balance alert alone.
    ZEBCompteEcheancierPrefs settings;
    A->GetScheduleSettings(settings);
    settings.hasSeuilOpPositif = settings.hasSeuilOpNegatif = false;
    A->SetScheduleSettings(settings);
    EXPECT_EQ(Items(), (std::vector<std::string>{"A = 2950"}));

    platform.sharedPrintInfo();
    FakePrintInfo& info = *platform.printInfo;
    info.page = Rect{0, 0, 600, 800};
    CPPrintFormat format;
    CPPrintHandler handler(static_cast<CPPrintable&>(*module), format);
    handler.Print(false);
    ASSERT_EQ(info.pages.size(), 1u);
    const std::vector<std::string>& calls = info.pages[0]->calls;
    auto has = [&](const std::string& text) {
        return std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return c.find(text) != std::string::npos; });
    };
    // The recording keeps the texts in Mac Roman.
    EXPECT_TRUE(has(PString::FromUTF8("Famille (Echéancier) - Février 2024 - 10/02/2024").ToStdString()));
    EXPECT_TRUE(has("Page 1/1"));
    EXPECT_TRUE(has("icon_echeancier_seilPos"));
}

} // namespace

// Many items of both accounts (times of day apart on one day, equal amounts of either
// sign, dates on either side of a change of time, both sides of the thresholds): the
// schedule holds what the accounts give, in the order a stable sort by ItemBefore of the
// accounts' items, account by account, makes; and again once one account is read anew.
TEST_F(ScheduleTest, ManyItemsComeInTheOrderOfTheItemsWithTiesKept)
{
    std::mt19937 random(129);
    for (int i = 0; i < 600; ++i) {
        ZEBCompte* account = i % 3 == 0 ? B : A;
        const SInt16 day = SInt16(1 + random() % 28), month = SInt16(1 + random() % 12);
        const double amounts[] = {-30, 30, -2000, 2000, 25.5, -25.5, 10};
        const UInt32 id = Add(account, day, month, amounts[random() % 7], UInt8(random() % 3), "Op");
        Operation op;
        account->GetOperation(id, op);
        op.date = op.date + CPDate(random() % 5 * 3600) - 7200;
        op.datePointe = random() % 2 ? op.date + CPDate(random() % 3 * 86400) : 0;
        account->ModifyOperation(id, op);
    }
    Open();
    const auto expected = [&] {
        std::vector<ZEBUserEcheancierItem> all;
        for (SInt16 position : {positionA, positionB}) {
            CPArray_T<ZEBUserEcheancierItem> items;
            (position == positionA ? A : B)->GetScheduleItems(items);
            std::vector<ZEBUserEcheancierItem> own;
            for (UInt32 i = 1; i <= items.GetCount(); ++i)
                own.push_back(items.GetItem(i));
            MergeAccountItems(all, own, IdOf(position));
        }
        return all;
    };
    const auto same = [&](const char* step) {
        const std::vector<ZEBUserEcheancierItem> wanted = expected();
        const std::vector<ZEBUserEcheancierItem>& items = module->GetItems();
        ASSERT_EQ(items.size(), wanted.size()) << step;
        EXPECT_GT(items.size(), 300u) << step;
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(std::memcmp(&items[i], &wanted[i], sizeof(ZEBUserEcheancierItem)), 0) << step << " item " << i;
    };
    same("rebuilt");
    Add(A, 3, 3, -2000, kOpPrevu, "Encore");
    same("one account read again");
    module->Rebuild();
    same("rebuilt again");
}

// A schedule made again (its page shown again) takes the group's last built items while
// nothing that reaches them changed; each change that does has the next one built again.
TEST_F(ScheduleTest, AScheduleMadeAgainIsBuiltAgainOnlyAfterAChangeThatReachesIt)
{
    const ZEBUserEcheancierCache& kept = G().GetScheduleCache();
    const auto made = [&] {
        module.reset();
        Open();
        return Items();
    };
    const std::vector<std::string> base = {"A = 2950", "A3 2000", "A2 -30"};
    EXPECT_EQ(made(), base);
    UInt32 builds = kept.CountBuilds();
    EXPECT_EQ(made(), base);
    EXPECT_EQ(kept.CountBuilds(), builds);

    UInt32 added = 0;
    ZEBCompteEcheancierPrefs settings;
    A->GetScheduleSettings(settings);
    const ZEBCompteEcheancierPrefs usual = settings;
    struct Case {
        const char* change;
        std::function<void()> make;
        std::vector<std::string> items;
    };
    const std::vector<Case> cases = {
        {"an operation added", [&] { added = Add(A, 12, 2, -45, kOpPrevu, "Ajout"); },
         {"A = 2950", "A3 2000", "A2 -30", "Ajout -45"}},
        {"the operation changed",
         [&] {
             Operation op;
             A->GetOperation(added, op);
             op.montant = -60;
             A->ModifyOperation(added, op);
         },
         {"A = 2950", "A3 2000", "A2 -30", "Ajout -60"}},
        {"the operation deleted", [&] { A->DeleteOperation(added); }, base},
        {"the account's thresholds",
         [&] {
             settings.seuilOpNegatif = 40;
             A->SetScheduleSettings(settings);
         },
         {"A = 2950", "A3 2000"}},
        {"the thresholds back", [&] { A->SetScheduleSettings(usual); }, base},
        {"another day", [&] { services.SetNow(2024, 2, 11); }, base},
        {"an account closed",
         [&] {
             Add(B, 1, 3, -200, kOpPrevu, "Loyer B");
             Close(B);
             B = nullptr;
         },
         {"A = 2950", "A3 2000", "A2 -30", "Loyer B -200"}},
        {"the account opened again", [&] { B = G1Group::Open(positionB); },
         {"A = 2950", "A3 2000", "A2 -30", "Loyer B -200"}},
        {"the account left out", [&] { G().SetModuleFlag(positionB, kZEBEcheancierModuleNumber, false); }, base},
    };
    for (const Case& c : cases) {
        module.reset();
        c.make();
        EXPECT_EQ(made(), c.items) << c.change;
        EXPECT_EQ(kept.CountBuilds(), builds + 1) << c.change;
        EXPECT_EQ(made(), c.items) << c.change;
        EXPECT_EQ(kept.CountBuilds(), builds + 1) << c.change;
        builds = kept.CountBuilds();
    }
}

// A schedule made again reads the items the group kept, not a copy of them; a change
// that reaches one account gives each schedule alive its own items again, the same.
TEST_F(ScheduleTest, SchedulesMadeAgainShareTheKeptItemsUntilAChange)
{
    const std::vector<std::string> base = {"A = 2950", "A3 2000", "A2 -30"};
    Open();
    EXPECT_EQ(Items(), base);
    auto second = std::make_unique<ZEBUserEcheancier>(&G(), false);
    second->Rebuild();
    ASSERT_EQ(second->GetItems().size(), module->GetItems().size());
    EXPECT_EQ(second->GetItems().data(), module->GetItems().data()) << "the kept items are copied";

    Add(A, 12, 2, -45, kOpPrevu, "Ajout");
    second->RefreshDirty();
    module->RefreshDirty();
    const std::vector<std::string> added = {"A = 2950", "A3 2000", "A2 -30", "Ajout -45"};
    EXPECT_EQ(Items(), added);
    std::swap(module, second);
    EXPECT_EQ(Items(), added);
    std::swap(module, second);
    EXPECT_NE(second->GetItems().data(), module->GetItems().data());
    second.reset();
    EXPECT_EQ(Items(), added);
}

namespace {

// TZ set to a zone, or unset (null), for a scope.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            mOld = old, mHad = true;
        if (zone)
            ::setenv("TZ", zone, 1);
        else
            ::unsetenv("TZ");
    }
    ~ZoneScope()
    {
        if (mHad)
            ::setenv("TZ", mOld.c_str(), 1);
        else
            ::unsetenv("TZ");
    }
    ZoneScope(const ZoneScope&) = delete;
    ZoneScope& operator=(const ZoneScope&) = delete;

private:
    std::string mOld;
    bool mHad = false;
};

} // namespace

// The items of a day are found by their dates in the items' order: the same ones, in the
// same order, as a walk of every item by its display date, for every day around many
// items (month edges, several a day, near midnight, the days the clocks change, empty
// days, the planned operations already due shown on today), within a cell's room; again
// after the zone changed or was unset (the items then put in order in that zone). The
// line pointed at in a cell is the item drawn there.
TEST_F(ScheduleTest, TheDayLookupFindsWhatTheWalkOfEveryItemFinds)
{
    std::mt19937 random(147);
    const CPDate edges[] = {D(1, 1),   D(31, 1),  D(1, 2),   D(29, 2),  D(1, 3),        D(30, 3),
                            D(31, 3),  D(27, 10), D(26, 10), D(10, 2),  D(31, 12),      D(1, 1, 2025)};
    const double amounts[] = {-30, 30, -2000, 2000, 25.5, -25.5, 10, -700};
    for (int i = 0; i < 900; ++i) {
        ZEBCompte* account = i % 3 == 0 ? B : A;
        const CPDate day = i % 3 == 0 ? edges[random() % std::size(edges)]
                                      : D(SInt16(1 + random() % 28), SInt16(1 + random() % 12));
        const UInt32 id = Add(account, SInt16(CPGetDay(day)), SInt16(CPGetMonth(day)), amounts[random() % 8],
                              UInt8(random() % 3), "Op", SInt16(CPGetYear(day)));
        Operation op;
        account->GetOperation(id, op);
        // Noon, half an hour after midnight or half an hour before the next.
        const SInt32 shift[] = {0, -41400, 41400};
        op.date = CPDate(SInt64(op.date) + shift[random() % 3]);
        op.datePointe = op.status == kOpEngage && random() % 2 ? CPDate(SInt64(op.date) + 86400) : op.date;
        account->ModifyOperation(id, op);
    }
    Open();
    ASSERT_GT(module->GetItems().size(), 500u);
    const CPDate today = CPGetCurrentDate();
    const auto check = [&](const char* zone) {
        size_t shown = 0, busy = 0, empty = 0;
        std::vector<UInt32> found;
        for (CPDate day = D(1, 12, 2023); day <= D(31, 1, 2025); day = CPAddDays(day, 1)) {
            for (size_t room : {size_t(1), size_t(4), size_t(1000)}) {
                module->GetDayItems(day, today, room, found);
                std::vector<UInt32> walked;
                const std::vector<ZEBUserEcheancierItem>& items = module->GetItems();
                for (size_t i = 0; i < items.size() && walked.size() < room; ++i)
                    if (CPSameDate(ZEBUserEcheancier::DisplayDate(items[i], today), day, false))
                        walked.push_back(UInt32(i));
                ASSERT_EQ(found, walked) << zone << " " << CPGetDay(day) << "/" << CPGetMonth(day) << "/"
                                         << CPGetYear(day) << " room " << room;
                if (room == 1000) {
                    shown += walked.size();
                    busy += walked.size() > 1;
                    empty += walked.empty();
                }
            }
        }
        // Every item is on some day of those.
        EXPECT_EQ(shown, module->GetItems().size()) << zone;
        EXPECT_GT(busy, 50u) << zone;
        EXPECT_GT(empty, 50u) << zone;
    };
    check("Europe/Paris");
    {
        ZoneScope zone("America/New_York");
        check("America/New_York");
    }
    {
        ZoneScope zone("UTC");
        check("UTC");
    }
    {
        ZoneScope zone(nullptr);
        check("none");
    }
    check("Europe/Paris again");

    // The line pointed at is the item drawn there.
    ZEBUserEcheancierView& view = *module->GetView();
    const Rect bounds = view.GetBounds();
    const Rect frame{0, 0, SInt16(bounds.bottom - bounds.top), SInt16(bounds.right - bounds.left)};
    view.SetMonth(today);
    Rect cell{};
    bool previous = false, next = false;
    ASSERT_TRUE(view.GetDayRect(frame, today, cell, previous, next));
    std::vector<UInt32> drawn;
    module->GetDayItems(today, today, 1000, drawn);
    size_t room = 0;
    while (cell.top + kZEBEcheancierFirstLine + SInt32(room) * kZEBEcheancierLineHeight < cell.bottom)
        ++room;
    // More items than lines: the last line stands for the others.
    ASSERT_GT(drawn.size(), room);
    size_t lines = 0;
    for (size_t k = 0; k < room; ++k) {
        const SInt16 baseline = SInt16(cell.top + kZEBEcheancierFirstLine + k * kZEBEcheancierLineHeight);
        PString text;
        Rect line{};
        const SInt32 pointed =
            view.ItemAtPoint(Point{SInt16(baseline - 5), SInt16(cell.left + 8)}, today, cell, text, line);
        if (k + 1 == room) {
            EXPECT_EQ(pointed, -1);
            const std::string more = "+\u00A0" + std::to_string(drawn.size() - k) + " autres : ";
            EXPECT_EQ(text.ToUTF8().substr(0, more.size()), more);
            break;
        }
        EXPECT_EQ(pointed, SInt32(drawn[k])) << k;
        EXPECT_FALSE(text.IsEmpty());
        ++lines;
    }
    EXPECT_GT(lines, 1u);
}

// The lines of a day: every item when all fit, the last line kept for "+ n autres"
// otherwise, an item shown whole or not at all (on paper an item takes several lines).
TEST(ScheduleDayLines, EveryItemWhileAllFitElseTheFirstOnesAboveTheLastLine)
{
    struct Case {
        std::vector<size_t> heights;
        size_t lines, shown;
    } cases[] = {
        {{}, 4, 0},
        {{1, 1, 1, 1}, 4, 4},      // exactly full: no line for the others
        {{1, 1, 1, 1, 1}, 4, 3},   // one too many: three and "+ 2 autres"
        {{2, 1, 1}, 4, 3},
        {{2, 2, 1}, 4, 1},         // the second would take the last line
        {{1, 3, 1}, 4, 1},         // an item that does not fit hides those after it
        {{4, 1}, 4, 0},            // only "+ 2 autres"
        {{1, 1}, 1, 0},
        {{1}, 1, 1},
        {{1, 1}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.heights) + " in " + std::to_string(c.lines));
        EXPECT_EQ(ZEBUserEcheancierView::ItemsShown(c.heights, c.lines), c.shown);
    }
}
