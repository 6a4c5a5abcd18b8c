// The group's cash flow, schedule and calendar file count the automatic operations of the
// accounts as each account's own forecast does: in the real application over a group of
// three real accounts, two open with their automatic operations (limits, month filters,
// formulas, a fictive one), one closed with its own, a month before the year's end.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include <QTest>

#include "account/ZEBCompteForecast.h"
#include "reports/account/ZEBCompteTresor.h"
#include "reports/group/ZEBUserEcheancier.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "shell/ZEBMainWindowGroupeEcheancierDisplay.h"
#include "shell/ZEBMainWindowUserTresoDisplay.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/views/CPCalendarView.h"

namespace {

CPDate D(int day, int month, int year) { return CPMakeDate(SInt16(day), SInt16(month), SInt16(year)); }

// An occurrence as the schedule lists it: account, day, amount in cents, label.
using Occurrence = std::tuple<ResID, std::string, long, std::string>;

std::string Day(CPDate date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", int(CPGetYear(date)), int(CPGetMonth(date)),
                  int(CPGetDay(date)));
    return text;
}

class GroupForecast : public ShellTest {
protected:
    void SetUp() override
    {
        ZEBRegisterGroupPages();
        ZEBMainWindowUserTresoDisplay::Register();
        ZEBMainWindowGroupeEcheancierDisplay::Register();
        services.SetNow(2026, 12, 10);
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        for (SInt32 page : {0, kZEBGroupAccountsPage, kZEBGroupAccountsPage + 1, kZEBGroupAccountsPage + 2,
                            kZEBGroupTresorPage, kZEBGroupSchedulePage})
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
    }

    // The group's page of that command.
    template <class Page>
    Page* ShowGroupPage(CPCommand command)
    {
        EXPECT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
        EXPECT_TRUE(Window()->RunCommand(command));
        QCoreApplication::processEvents();
        return dynamic_cast<Page*>(Window()->GetCurrentDisplay());
    }
    ZEBCompte* Account(const char* file)
    {
        ZEBCompte* account = nullptr;
        EXPECT_TRUE(app->OpenAccountFile(Spec(file), account));
        return account;
    }
    static void AddOperation(ZEBCompte& account, CPDate date, double amount, OpStatus status, const char* label)
    {
        Operation op;
        Operation::Init(op);
        op.date = date;
        op.mois = CPMonth(CPGetMonth(date));
        op.montant = amount;
        op.status = status;
        if (status == kOpPointe)
            op.datePointe = date;
        PString::FromUTF8(label).CopyTo(op.libelle);
        UInt32 id = 0;
        account.AddOperation(op, id);
    }
    struct Auto {
        const char* label;
        CPDate next;
        const char* amount;
        bool credit;
        TimeUnit unit = kTimeMonths;
        SInt16 count = 0;          // occurrences left (0: no limit)
        CPDate until = 0;          // last date (0: no limit)
        AutoMonthFilter months = kAutoEveryMonth;
        bool fictive = false;
    };
    static void AddAuto(ZEBCompte& account, const Auto& a)
    {
        OperationAuto record = MakeMonthlyAuto(a.label, a.next, a.amount, a.credit);
        record.periodeUnit = a.unit;
        record.monthFilter = a.months;
        record.hasNbrLimit = a.count > 0;
        record.numberLimit = a.count;
        record.hasDateLimit = a.until != 0;
        record.dateLimit = a.until;
        record.fictive = a.fictive;
        AddAutoRecord(account, record);
    }
    // December 2026 to December 2027, as the group's and each account's cash flow show it.
    static ZEBCompteTresorPrefs Period(ZEBCompteTresorPrefs prefs)
    {
        prefs.period.begin = D(1, 12, 2026);
        prefs.period.end = D(31, 12, 2027);
        return prefs;
    }
    // "Courant" and "Livret" open, "Carte" closed; each in the group's cash flow and
    // schedule.
    void OpenFixture()
    {
        Start();
        MakeGroup("Famille.zebgroupe", {"Courant.zebcompte", "Livret.zebcompte", "Carte.zebcompte"});
        for (SInt16 p = 1; p <= 3; ++p) {
            app->Group()->GetAccounts().SetModuleFlag(p, kZEBTresorModuleNumber, true);
            app->Group()->GetAccounts().SetModuleFlag(p, kZEBEcheancierModuleNumber, true);
        }
        ZEBCompteTresorPrefs prefs;
        app->Group()->GetTresorPrefs(prefs);
        app->Group()->SetTresorPrefs(Period(prefs));

        ZEBCompte* courant = Account("Courant.zebcompte");
        ZEBCompte* livret = Account("Livret.zebcompte");
        ZEBCompte* carte = Account("Carte.zebcompte");
        ASSERT_TRUE(courant && livret && carte);
        AddOperation(*courant, D(1, 12, 2026), 2291.76, kOpPointe, "Solde reporté");
        AddOperation(*courant, D(20, 12, 2026), -120.40, kOpPrevu, "Courses");
        AddOperation(*livret, D(1, 12, 2026), 5000, kOpPointe, "Épargne");
        AddOperation(*carte, D(2, 12, 2026), -80, kOpEngage, "Restaurant");
        AddAuto(*courant, {"Loyer", D(31, 12, 2026), "650", false});
        AddAuto(*courant, {"Salaire", D(28, 12, 2026), "2450", true, kTimeMonths, 6});
        AddAuto(*courant, {"Assurance", D(5, 1, 2027), "45.5*3", false, kTimeQuarters, 0, D(5, 7, 2027)});
        AddAuto(*courant, {"Cantine", D(15, 1, 2027), "85", false, kTimeMonths, 0, 0, 0xFFFu & ~(1u << 7)});
        AddAuto(*courant, {"Estimation", D(1, 1, 2027), "999", false, kTimeMonths, 0, 0, kAutoEveryMonth, true});
        AddAuto(*livret, {"Virement épargne", D(31, 12, 2026), "100", true});
        AddAuto(*carte, {"Abonnement", D(15, 12, 2026), "25.90", false});
        for (ZEBCompte* account : {courant, livret, carte}) {
            ZEBCompteTresorPrefs own;
            account->GetTresorPrefs(own);
            account->SetTresorPrefs(Period(own));
        }
        // What the schedule is to list of the closed account, before it closes.
        expected = Occurrences(*carte, 3);
        app->CloseAccount(carte);
        for (auto [account, position] : {std::pair{courant, 1}, std::pair{livret, 2}})
            for (const Occurrence& o : Occurrences(*account, SInt16(position)))
                expected.insert(o);
    }
    // The occurrences the account's forecast counts up to the schedule's horizon that pass
    // its operation thresholds, as the schedule lists them.
    std::multiset<Occurrence> Occurrences(ZEBCompte& account, SInt16 position)
    {
        ResID id = 0;
        EXPECT_TRUE(app->Group()->GetAccountIdAt(position, id));
        ZEBCompteEcheancierPrefs settings;
        account.GetScheduleSettings(settings);
        std::multiset<Occurrence> out;
        // A year ahead of December 2026, to the month's end.
        const CPDate horizon = D(31, 12, 2027);
        for (const ZEBTresorForecastItem& item : ZEBCompteForecast::Collect(account, horizon, false))
            if (ZEBCompte::PassesOperationThresholds(settings, item.amount))
                out.insert({id, Day(item.date), std::lround(item.amount * 100),
                            ZEBCompteForecast::Label(account, item).ToUTF8()});
        return out;
    }
    std::multiset<Occurrence> expected;
};

TEST_F(GroupForecast, TheGroupsCashFlowIsTheSumOfTheAccountsOwnForecastsDayByDay)
{
    OpenFixture();
    ZEBCompte* courant = Account("Courant.zebcompte");
    ZEBCompte* livret = Account("Livret.zebcompte");
    ASSERT_TRUE(courant && livret);
    // Each open account's own cash flow over the same period.
    ZEBCompteTresor own1(*courant, false), own2(*livret, false);
    ASSERT_EQ(own1.GetForecastItems().size(), 13u + 6u + 3u + 11u);   // loyer, salaire, assurance, cantine
    ASSERT_FALSE(own2.GetForecastItems().empty());

    // The closed account is left closed.
    services.ExpectAsk("Souhaitez-vous ouvrir tous les comptes cochés pour la Trésorerie globale ?", false);
    auto* page = ShowGroupPage<ZEBMainWindowUserTresoDisplay>(2011);
    ASSERT_NE(page, nullptr);
    ZEBUserTresor* group = page->GetTresor();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(CPSameDate(group->GetPeriod().GetEnd(), D(31, 12, 2027), false));
    // The closed account is not counted, its operations no more than its automatic ones.
    const ZEBTresorExtraCurve forecast = group->GetExtraCurve(0);
    ASSERT_NE(forecast.curve, nullptr);
    EXPECT_EQ(forecast.colorID, kZEBTresorForecastColor);
    int days = 0;
    for (CPDate day = D(1, 12, 2026); day <= D(31, 12, 2027); day = CPAddDays(day, 1), ++days) {
        const double sum =
            own1.GetForecastCurve().GetBalanceAtDate(day) + own2.GetForecastCurve().GetBalanceAtDate(day);
        double final = 0, real = 0, bank = 0;
        group->GetShownBalances(day, final, real, bank);
        ASSERT_NEAR(final, sum, 1e-6) << CPGetDay(day) << "/" << CPGetMonth(day) << "/" << CPGetYear(day);
        ASSERT_NEAR(forecast.curve->GetBalanceAtDate(day), sum, 1e-6) << days;
    }
    EXPECT_EQ(days, 396);
    QWidget* native = NativeOf(Window());
    native->resize(1200, 800);
    QTest::qWait(30);
    EXPECT_TRUE(native->grab().toImage().save("/tmp/zeb_group_forecast_page.png"));
    // The year's end: the balances, the rent every month, the salary six times, the
    // insurance three times, the canteen but in August, the savings every month.
    double final = 0, real = 0, bank = 0;
    group->GetShownBalances(D(31, 12, 2027), final, real, bank);
    EXPECT_NEAR(final, 2291.76 - 120.40 + 5000 - 13 * 650 + 6 * 2450 - 3 * 136.5 - 11 * 85 + 13 * 100, 1e-6);
    // Without the final balance shown, no forecast is drawn.
    group->SetStatusDisplay(false, true, true);
    EXPECT_EQ(group->GetExtraCurve(0).curve, nullptr);
    group->SetStatusDisplay(true, true, true);

    // A new automatic operation reaches the group's forecast at once.
    AddAuto(*livret, {"Intérêts", D(31, 12, 2027), "40", true});
    ZEBCompteTresor again(*livret, false);
    group->GetShownBalances(D(31, 12, 2027), final, real, bank);
    EXPECT_NEAR(final,
                own1.GetForecastCurve().GetBalanceAtDate(D(31, 12, 2027)) +
                    again.GetForecastCurve().GetBalanceAtDate(D(31, 12, 2027)),
                1e-6);
}

// Asked to open the closed account, the group counts its automatic operations too.
TEST_F(GroupForecast, TheAccountsOpenedForTheGroupsCashFlowBringTheirAutomaticOperations)
{
    OpenFixture();
    services.ExpectAsk("Souhaitez-vous ouvrir tous les comptes cochés pour la Trésorerie globale ?", true);
    auto* page = ShowGroupPage<ZEBMainWindowUserTresoDisplay>(2011);
    ASSERT_NE(page, nullptr);
    ZEBUserTresor* group = page->GetTresor();
    ASSERT_NE(group, nullptr);
    ZEBCompte *courant = nullptr, *livret = nullptr, *carte = nullptr;
    ASSERT_TRUE(app->FindOpenAccountByFile(Spec("Courant.zebcompte"), courant) && courant);
    ASSERT_TRUE(app->FindOpenAccountByFile(Spec("Livret.zebcompte"), livret) && livret);
    ASSERT_TRUE(app->FindOpenAccountByFile(Spec("Carte.zebcompte"), carte) && carte);
    ZEBCompteTresor own1(*courant, false), own2(*livret, false), own3(*carte, false);
    ASSERT_EQ(own3.GetForecastItems().size(), 13u);   // the subscription, from January
    for (CPDate day = D(1, 12, 2026); day <= D(31, 12, 2027); day = CPAddDays(day, 1)) {
        const double sum = own1.GetForecastCurve().GetBalanceAtDate(day) +
                           own2.GetForecastCurve().GetBalanceAtDate(day) +
                           own3.GetForecastCurve().GetBalanceAtDate(day);
        double final = 0, real = 0, bank = 0;
        group->GetShownBalances(day, final, real, bank);
        ASSERT_NEAR(final, sum, 1e-6) << CPGetDay(day) << "/" << CPGetMonth(day) << "/" << CPGetYear(day);
    }
}

TEST_F(GroupForecast, TheScheduleAndItsCalendarListTheOccurrencesToComeOfOpenAndClosedAccounts)
{
    OpenFixture();
    ASSERT_FALSE(expected.empty());
    auto* page = ShowGroupPage<ZEBMainWindowGroupeEcheancierDisplay>(2009);
    ASSERT_NE(page, nullptr);
    ZEBUserEcheancier* schedule = page->GetSchedule();
    ASSERT_NE(schedule, nullptr);
    // The items that stand for no operation of an account are the occurrences to come.
    std::multiset<Occurrence> listed;
    for (const ZEBUserEcheancierItem& item : schedule->GetItems())
        if (item.type == 1 && item.dataID == 0)
            listed.insert({item.compteID, Day(item.date), std::lround(double(item.montant) * 100),
                           PString(item.libelle).ToUTF8()});
    EXPECT_EQ(listed, expected);
    // The 31st of December and January show theirs: the rent, the savings, the closed
    // account's subscription in January.
    const auto on = [&](CPDate day) {
        std::map<std::string, int> labels;
        for (const Occurrence& o : listed)
            if (std::get<1>(o) == Day(day))
                ++labels[std::get<3>(o)];
        return labels;
    };
    EXPECT_EQ(on(D(31, 12, 2026)), (std::map<std::string, int>{{"Loyer", 1}, {"Virement épargne", 1}}));
    EXPECT_EQ(on(D(15, 1, 2027)), (std::map<std::string, int>{{"Abonnement", 1}, {"Cantine", 1}}));
    QWidget* native = NativeOf(Window());
    native->resize(1200, 800);
    ASSERT_TRUE(Window()->RunCommand(kEcheancierCmdNextMonth));
    QTest::qWait(30);
    EXPECT_TRUE(native->grab().toImage().save("/tmp/zeb_group_schedule_january.png"));

    // The calendar file holds one event per occurrence, on its day, under its own id.
    ASSERT_TRUE(Window()->RunCommand(kEcheancierCmdExport));
    std::stringstream content(CalendarText("Famille"));
    ASSERT_FALSE(content.str().empty());
    std::multiset<std::pair<std::string, std::string>> events, wanted;
    std::set<std::string> ids;
    std::string line, summary, start, id;
    while (std::getline(content, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("SUMMARY:", 0) == 0)
            summary = line.substr(8);
        else if (line.rfind("DTSTART", 0) == 0)
            start = line.substr(line.size() >= 8 ? line.size() - 8 : 0);
        else if (line.rfind("X-ZEBID:", 0) == 0)
            id = line.substr(8);
        else if (line == "END:VEVENT") {
            if (id.find("-auto-") != std::string::npos) {
                events.insert({summary, start});
                ids.insert(id);
            }
            summary.clear(), start.clear(), id.clear();
        }
    }
    for (const Occurrence& o : expected)
        wanted.insert({std::get<3>(o), std::get<1>(o)});
    EXPECT_EQ(events, wanted);
    EXPECT_EQ(ids.size(), wanted.size());   // each its own id
}

} // namespace
