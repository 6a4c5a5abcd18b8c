#include <memory>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteDialogs.h"
#include "account/ZEBCompteTotaux.h"
#include "account/sets/ZEBCompteOpAutosSet.h"
#include "account/sets/ZEBCompteSimulationsSet.h"
#include "modules/details/ZEBCompteDetail.h"
#include "modules/statements/ZEBCompteReleveDateDetailFilter.h"
#include "records/OperationAuto.h"
#include "records/Simulation.h"
#include "reports/account/ZEBCompteTresor.h"
#include "reports/account/ZEBCompteTresorSimuListView.h"
#include "reports/account/ZEBCompteTresorView.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/modules/ModuleTestSupport.h"
#include "ui/CPWindow.h"
#include "ui/menus/CPMenu.h"

namespace {

CPDate D(int day, int month, int year = 2014) { return CPMakeDate(SInt16(day), SInt16(month), SInt16(year)); }

// The module with its curve, keeping the filters it is asked to show.
class TestCompteTresor : public ZEBCompteTresor {
public:
    using ZEBCompteTresor::ZEBCompteTresor;
    void OpenDetail(std::unique_ptr<ZEBCompteTresorDetailFilter> filter) override { shown = std::move(filter); }
    std::unique_ptr<ZEBCompteTresorDetailFilter> shown;
};

class CompteTresorTest : public ModuleGroupTest {
protected:
    std::unique_ptr<TestCompteTresor> module;
    std::unique_ptr<ZEBCompteTresorView> curve;

    void SetUp() override
    {
        ModuleGroupTest::SetUp();
        services.SetNow(2014, 3, 15);
        // A dozen operations: two reconciled, four committed, six planned.
        const struct {
            double amount;
            OpStatus status;
            CPDate date;
        } ops[] = {
            {1500, kOpPointe, D(1, 2)},  {-300, kOpPointe, D(10, 2)}, {-45.5, kOpEngage, D(3, 3)},
            {-80, kOpEngage, D(5, 3)},   {-12, kOpEngage, D(8, 3)},   {200, kOpEngage, D(12, 3)},
            {-60, kOpPrevu, D(20, 3)},   {-75, kOpPrevu, D(25, 3)},   {1500, kOpPrevu, D(1, 4)},
            {-400, kOpPrevu, D(5, 4)},   {-30, kOpPrevu, D(10, 4)},   {-20, kOpPrevu, D(15, 4)},
        };
        for (const auto& o : ops) {
            UInt32 id = 0;
            Operation op = MakeOperation("Op", o.amount, o.status, o.date);
            account->AddOperation(op, id);
        }
    }
    void TearDown() override
    {
        curve.reset();
        module.reset();
        ModuleGroupTest::TearDown();
    }
    ResID AddAuto(const char* name, CPDate next, const char* amount, bool credit, SInt16 limit = 0)
    {
        OperationAuto record;
        OperationAuto::Init(record, 0);
        record.next = next;
        record.periode = 1;
        record.periodeUnit = kTimeMonths;
        record.monthFilter = 0xFFF;
        record.debCred = credit ? 1 : 0;
        PString::FromUTF8(amount).CopyTo(record.montant);
        record.hasNbrLimit = limit > 0;
        record.numberLimit = limit;
        const ResID id = account->GetOpAutos()->UniqueID();
        PString text = PString::FromUTF8(name);
        account->GetOpAutos()->AddRecord(id, text, record, nullptr);
        return id;
    }
    ResID AddSimulation(const char* name, CPDate next, const char* amount, bool enabled)
    {
        Simulation record;
        record.enabled = enabled;
        record.next = next;
        record.periode = 1;
        record.periodeUnit = kTimeMonths;
        record.monthFilter = 0xFFF;
        record.debCred = 0;
        PString::FromUTF8(amount).CopyTo(record.montant);
        const ResID id = account->GetSimulations()->UniqueID();
        PString text = PString::FromUTF8(name);
        account->GetSimulations()->AddRecord(id, text, record, nullptr);
        return id;
    }
    // March to May 2014, the curve in the module's own window.
    TestCompteTresor& Make()
    {
        ZEBCompteTresorPrefs prefs;
        account->GetTresorPrefs(prefs);
        prefs.period.begin = D(1, 3);
        prefs.period.end = D(31, 5);
        account->SetTresorPrefs(prefs);
        module = std::make_unique<TestCompteTresor>(*account, true);
        module->AttachWindow(nullptr);
        CPWindow* window = module->GetWindow();
        curve = std::make_unique<ZEBCompteTresorView>(*account, *module, window, window, 4, 80, 0, 600, 300, 48);
        module->UpdateLayout();
        module->SetSelection(D(15, 3), 0);
        return *module;
    }
    bool Enabled(CPCommand command, bool* marked = nullptr)
    {
        bool enabled = false, mark = false;
        EXPECT_TRUE(module->GetCommandState(command, enabled, mark));
        if (marked)
            *marked = mark;
        return enabled;
    }
};

TEST_F(CompteTresorTest, TheForecastAddsTheAutomaticOperationsStillToComeWithinTheirLimits)
{
    AddAuto("Loyer", D(1, 4), "600", false);
    AddAuto("Prime", D(20, 3), "50*2", true, 2);   // twice only
    AddSimulation("Voiture", D(10, 4), "5000", true);
    Make();
    EXPECT_TRUE(CPSameDate(module->GetPeriod().GetStart(), D(1, 3), false));
    EXPECT_TRUE(CPSameDate(module->GetPeriod().GetEnd(), D(31, 5), false));

    const auto& items = module->GetForecastItems();
    ASSERT_EQ(items.size(), 4u);   // 20/03, 01/04, 20/04, 01/05: the simulation is not shown
    const double amounts[] = {100, -600, 100, -600};
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_DOUBLE_EQ(items[i].amount, amounts[i]) << i;
        EXPECT_FALSE(items[i].simulation);
    }
    EXPECT_TRUE(CPSameDate(items[0].date, D(20, 3), false));
    EXPECT_TRUE(CPSameDate(items[3].date, D(1, 5), false));

    // The final balance with them: every operation (2177.5) and the four occurrences.
    ZEBTotaux& totals = *module->GetTotals();
    EXPECT_NEAR(totals.GetFinalCurve().GetBalanceAtDate(D(31, 5)), 2177.5, 1e-9);
    EXPECT_NEAR(module->GetForecastCurve().GetBalanceAtDate(D(31, 5)), 2177.5 - 1000, 1e-9);
    EXPECT_NEAR(module->GetForecastCurve().GetBalanceAtDate(D(19, 3)),
                totals.GetFinalCurve().GetBalanceAtDate(D(19, 3)), 1e-9);
    EXPECT_EQ(module->CountExtraCurves(), 1);
    EXPECT_EQ(module->GetExtraCurve(0).colorID, kZEBTresorForecastColor);
}

TEST_F(CompteTresorTest, ShowingTheSimulationsAddsTheirCurveToTheScaleAndIsKeptInTheAccount)
{
    AddSimulation("Voiture", D(10, 4), "20000", true);
    AddSimulation("Arrêtée", D(10, 4), "999", false);
    Make();
    const double bottom = module->GetLayout().minimum;
    bool marked = true;
    EXPECT_TRUE(Enabled(kCTresorCmdSimulations, &marked));
    EXPECT_FALSE(marked);

    module->RunCommand(kCTresorCmdSimulations);
    EXPECT_TRUE(module->GetShowSimulations());
    Enabled(kCTresorCmdSimulations, &marked);
    EXPECT_TRUE(marked);
    ASSERT_EQ(module->CountExtraCurves(), 2);
    EXPECT_EQ(module->GetExtraCurve(1).colorID, kZEBTresorSimulationColor);
    // Only the enabled simulation, monthly from 10/04: two occurrences in the period.
    EXPECT_NEAR(module->GetSimulationCurve().GetBalanceAtDate(D(31, 5)), 2177.5 - 40000, 1e-9);
    EXPECT_LT(module->GetLayout().minimum, bottom);
    EXPECT_LE(module->GetLayout().minimum, 2177.5 - 40000);

    module->SetSimuOffset(120, 400);
    module.reset();
    ZEBCompteTresorPrefs prefs;
    account->GetTresorPrefs(prefs);
    EXPECT_EQ(prefs.showSimulation, 1);
    EXPECT_EQ(prefs.simuOffset, 120);
}

TEST_F(CompteTresorTest, ASimulationsOffsetOutsideTheSplitIsBroughtWithinItsLimits)
{
    Make();
    const struct {
        SInt16 offset, height, shown;
    } cases[] = {{10, 400, 50}, {390, 400, 350}, {-5, 400, 50}, {300, 60, 50}, {120, 400, 120}};
    for (const auto& c : cases) {
        module->SetSimuOffset(c.offset, c.height);
        EXPECT_EQ(module->GetSimuOffset(c.height), c.shown) << c.offset << " in " << c.height;
        EXPECT_EQ(module->GetPrefs().simuOffset, c.shown);
    }
    // A split grown smaller than the stored offset.
    module->SetSimuOffset(300, 400);
    EXPECT_EQ(module->GetSimuOffset(200), 150);
    // A damaged stored record.
    ZEBCompteTresorPrefs prefs;
    account->GetTresorPrefs(prefs);
    prefs.simuOffset = -40;
    prefs.horizZoom = 900;
    ZEBCompteTresor::Repair(prefs);
    EXPECT_EQ(prefs.simuOffset, 0);
    EXPECT_EQ(prefs.horizZoom, 1);
}

TEST_F(CompteTresorTest, TheDetailOfTheSelectionIsADayOrARangeOfTheChosenStatuses)
{
    Make();
    KindLog log(kZEBTresorMessage);
    module->AttachListener(&log);

    module->ShowPeriodDetail(true);   // the cursor on today
    ASSERT_TRUE(module->shown);
    EXPECT_TRUE(module->shown->IsPeriod());
    EXPECT_TRUE(CPSameDate(module->shown->GetFirstDate(), D(15, 3), false));

    module->SetSelection(D(3, 3), D(12, 3));
    CPDate start = 0, end = 0;
    EXPECT_TRUE(module->GetSelection(start, end));
    EXPECT_TRUE(CPSameDate(start, D(3, 3), false));
    EXPECT_TRUE(CPSameDate(end, D(12, 3), false));
    module->SelectionChanged();
    ASSERT_FALSE(log.codes.empty());
    EXPECT_EQ(log.codes.back(), kTresorSelectionChanged);

    module->ShowPeriodDetail(true);
    ASSERT_TRUE(module->shown);
    EXPECT_TRUE(CPSameDate(module->shown->GetFirstDate(), D(3, 3), false));
    EXPECT_TRUE(CPSameDate(module->shown->GetLastDate(), D(12, 3), false));
    // The four committed operations of those days.
    Operation op;
    UInt32 id = 0, matched = 0;
    for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id))
        matched += module->shown->Matches(id, op) ? 1 : 0;
    EXPECT_EQ(matched, 4u);
}

// A range of the curve lists the forecast's occurrences of its days beside the
// operations, counted and added up as the curve moves; the list follows the automatic
// operations (an occurrence generated is listed once, as the operation).
TEST_F(CompteTresorTest, TheDetailOfARangeListsTheOccurrencesTheForecastAddsOnItsDays)
{
    const ResID loyer = AddAuto("Loyer", D(1, 4), "650", false);
    AddSimulation("Voiture", D(2, 4), "5000", true);
    Make();
    module->SetSelection(D(25, 3), D(10, 4));
    module->ShowPeriodDetail(true);
    ASSERT_TRUE(module->shown);
    const DeviseCode currency = account->GetCurrency();
    ZEBCompteDetail detail(*account, std::move(module->shown), currency, currency, 1, 1);

    // 25/03 -75, 01/04 +1500, 01/04 "Loyer" -650 (the occurrence), 05/04 -400, 10/04 -30;
    // the simulation is not shown, so not listed.
    const auto& items = detail.GetItems();
    ASSERT_EQ(items.size(), 5u);
    const ZEBCompteDetailItem& occurrence = items[2];
    EXPECT_TRUE(occurrence.forecast);
    EXPECT_EQ(occurrence.operation, 0u);
    EXPECT_TRUE(CPSameDate(occurrence.date, D(1, 4), false));
    EXPECT_EQ(occurrence.libelle.ToUTF8(), "Loyer");
    EXPECT_DOUBLE_EQ(occurrence.amount, -650);
    EXPECT_EQ(detail.GetStatusText().ToUTF8(), "5 op\u00E9rations");
    EXPECT_NEAR(detail.GetTotal(), 345, 1e-9);
    const TresorCumul& curve = module->GetForecastCurve();
    EXPECT_NEAR(curve.GetBalanceAtDate(D(10, 4)) - curve.GetBalanceAtDate(D(24, 3)), detail.GetTotal(), 1e-9);
    EXPECT_EQ(detail.GetItemIds().size(), 4u);   // the operations only

    // Generated: the operation is listed, the occurrence is gone.
    UInt32 id = 0;
    Operation op = MakeOperation("Loyer", -650, kOpEngage, D(1, 4));
    account->AddOperation(op, id);
    OperationAuto record;
    account->GetOpAutos()->Read(loyer, &record, sizeof record);
    record.next = D(1, 5);
    record.number = 1;
    account->GetOpAutos()->Write(loyer, &record, sizeof record);
    ASSERT_EQ(items.size(), 5u);
    for (const ZEBCompteDetailItem& item : items)
        EXPECT_FALSE(item.forecast);
    EXPECT_NEAR(detail.GetTotal(), 345, 1e-9);

    // With the simulations shown, a day lists theirs; the bank balance lists none.
    module->SetShowSimulations(true);
    module->SetSelection(D(2, 4), 0);
    module->ShowPeriodDetail(true);
    ASSERT_TRUE(module->shown);
    ZEBCompteDetail day(*account, std::move(module->shown), currency, currency, 1, 1);
    ASSERT_EQ(day.GetItems().size(), 1u);
    EXPECT_TRUE(day.GetItems()[0].forecast);
    EXPECT_EQ(day.GetItems()[0].libelle.ToUTF8(), "Voiture");
    EXPECT_DOUBLE_EQ(day.GetItems()[0].amount, -5000);
    EXPECT_EQ(day.GetStatusText().ToUTF8(), "1 op\u00E9ration");
    auto bank = std::make_unique<ZEBCompteTresorDetailFilter>(*account, kDetailReconciled, D(25, 3), D(10, 5));
    bank->SetForecast(true, true);
    ZEBCompteDetail reconciled(*account, std::move(bank), currency, currency, 1, 1);
    for (const ZEBCompteDetailItem& item : reconciled.GetItems())
        EXPECT_FALSE(item.forecast);
}

TEST_F(CompteTresorTest, TheActionsMenuRunsTheCommandsOfItsItems)
{
    Make();
    CPMenu menu(kZEBCompteTresorActionsMenu, 0);
    module->FillActionsMenu(menu);
    const std::vector<CPCommand> expected{kTresorCmdGrid, kCTresorCmdSimulations, kCTresorCmdNewSimulation, 0,
                                          kCTresorCmdAdjustDates, kCTresorCmdAdjustPlanned};
    EXPECT_EQ(module->GetActionCommands(), expected);
    EXPECT_EQ(menu.CountItems(), SInt16(expected.size()));
    EXPECT_FALSE(module->GetShowGrid());
    EXPECT_TRUE(module->RunChosenAction(1));
    EXPECT_TRUE(module->GetShowGrid());
    EXPECT_FALSE(module->RunChosenAction(4));   // the separator
    EXPECT_FALSE(module->RunChosenAction(9));
    EXPECT_TRUE(module->RunChosenAction(2));
    EXPECT_TRUE(module->GetShowSimulations());

    for (CPCommand command : {1900, 1901, 1902, 1903, 3109, 3121, 3300, 3303, 3305, 3307, 3308, 3310, 9105, 9106,
                              9108, 9109, 9110, 9111, 9114, 9200}) {
        bool enabled = false, marked = false;
        EXPECT_TRUE(module->GetCommandState(command, enabled, marked)) << command;
    }
}

TEST_F(CompteTresorTest, ANewAutomaticOperationMakesTheForecastAgain)
{
    Make();
    EXPECT_TRUE(module->GetForecastItems().empty());
    EXPECT_EQ(module->GetExtraCurve(0).curve, nullptr);   // nothing drawn over the final balance
    AddAuto("Assurance", D(5, 4), "30", false);
    ASSERT_EQ(module->GetForecastItems().size(), 2u);
    EXPECT_DOUBLE_EQ(module->GetForecastItems()[0].amount, -30);
    // A longer period brings its occurrences.
    module->RunCommand(kTresorCmdMonths6);
    EXPECT_EQ(module->GetForecastItems().size(), 5u);
}

TEST_F(CompteTresorTest, TheSimulationsListShowsTheSetAndFollowsIt)
{
    AddSimulation("Voiture", D(10, 4), "5000", true);
    Make();
    CPWindow* window = module->GetWindow();
    ZEBCompteTresorSimuListView list(*account, *module, window, window, 6, 0, 0, 400, 200, 48,
                                     &module->GetSimulationsHeader());
    ZEBCompteTresorSimuBottomView bottom(*account, *module, window, window, 1, 0, 0, 400, 20, 48);
    ASSERT_EQ(list.CountLines(), 1);
    PString text;
    list.GetCellText(1, kSimuColName, text);
    EXPECT_EQ(text.ToUTF8(), "Voiture");
    list.GetCellText(1, kSimuColAmount, text);
    EXPECT_EQ(text.ToUTF8(), "-5 000,00");
    list.GetCellText(1, kSimuColActive, text);
    EXPECT_EQ(text.ToUTF8(), "Oui");
    EXPECT_EQ(bottom.GetText().ToUTF8(), "1 simulation active sur 1");
    AddSimulation("Travaux", D(1, 5), "800", false);
    EXPECT_EQ(list.CountLines(), 2);
    EXPECT_EQ(bottom.GetText().ToUTF8(), "1 simulation active sur 2");
    EXPECT_EQ(module->GetSimuListView(), &list);

    // "Supprimer…" for the selected one, after the user's yes.
    bool enabled = true, marked = false;
    EXPECT_TRUE(module->GetCommandState(kCTresorCmdDelete, enabled, marked));
    EXPECT_FALSE(enabled);
    list.SelectOneLine(0);
    EXPECT_TRUE(module->GetCommandState(kCTresorCmdDelete, enabled, marked));
    EXPECT_TRUE(enabled);
    services.ExpectAsk("Supprimer la simulation « Voiture » ?", false);
    module->RunCommand(kCTresorCmdDelete);
    EXPECT_EQ(list.CountLines(), 2);
    services.ExpectAsk("Supprimer la simulation « Voiture » ?", true);
    module->RunCommand(kCTresorCmdDelete);
    EXPECT_EQ(list.CountLines(), 1);
    EXPECT_EQ(account->GetSimulations()->Count(), 1);
    EXPECT_EQ(bottom.GetText().ToUTF8(), "0 simulation active sur 1");
}

} // namespace

TEST_F(CompteTresorTest, TheForecastIsWhatTheHeaderAndTheSimulationsListShow)
{
    AddAuto("Loyer", D(1, 4), "600", false);
    AddSimulation("Voiture", D(10, 4), "2000", true);
    AddSimulation("Formule", D(10, 4), "1000*1,5+12,5", true);
    AddSimulation("Fautive", D(10, 4), "12*(3", true);
    Make();
    CPWindow* window = module->GetWindow();
    ZEBCompteTresorHeaderView header(*account, *module, window, window, 2, 0, 0, 600, 40, 20);

    // Every operation and the two rents to come by the end of May.
    module->SetSelection(D(20, 5), 0);
    module->SelectionChanged();
    EXPECT_NEAR(header.GetBalances().prevu, 2177.5 - 1200, 1e-9);
    EXPECT_NEAR(header.GetBalances().engage, 1500 - 300 - 45.5 - 80 - 12 + 200, 1e-9);
    EXPECT_EQ(header.Texts().back().ToUTF8(), " \u2022 Solde final : 977,50");
    // Before the first occurrence, the totals' own.
    module->SetSelection(D(16, 3), 0);
    module->SelectionChanged();
    EXPECT_NEAR(header.GetBalances().prevu, module->GetTotals()->GetFinalCurve().GetBalanceAtDate(D(16, 3)), 1e-9);

    ZEBCompteTresorSimuListView list(*account, *module, window, window, 6, 0, 0, 400, 200, 48,
                                     &module->GetSimulationsHeader());
    ASSERT_EQ(list.CountLines(), 3);
    const char* amounts[] = {"-2 000,00", "-1 512,50", "-12*(3"};
    for (SInt32 line = 1; line <= 3; ++line) {
        PString text;
        list.GetCellText(line, kSimuColAmount, text);
        EXPECT_EQ(text.ToUTF8(), amounts[line - 1]) << line;
    }
}

TEST_F(CompteTresorTest, TheForecastNamesTheRecordsItCouldNotComputeAndOpensThem)
{
    AddAuto("Loyer", D(1, 4), "600", false);
    const ResID bad = AddAuto("Prime", D(20, 3), "50*(2", true);
    Make();
    // The rent is counted, the bonus is not, and is said so once.
    ASSERT_EQ(module->GetForecastItems().size(), 2u);
    ASSERT_EQ(module->GetForecastFailures().size(), 1u);
    EXPECT_EQ(module->GetForecastFailures()[0].id, bad);
    EXPECT_FALSE(module->GetForecastFailures()[0].simulation);
    const std::string error = module->GetForecastFailures()[0].error.ToUTF8();
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(module->ForecastFailuresText().ToUTF8(),
              "La pr\u00E9vision ne compte pas \u00AB\u00A0Prime\u00A0\u00BB : sa formule ne se calcule pas (" + error +
                  ").");
    EXPECT_TRUE(Enabled(kCTresorCmdEditFailure));
    // Its command opens it in its dialog.
    ZEBCompteDialogs& dialogs = ZEBGetCompteDialogs();
    const auto saved = dialogs.editOperationAuto;
    std::string edited;
    dialogs.editOperationAuto = [&](ZEBCompte*, StringPtr name, OperationAuto& record, CPIdArray&, bool&,
                                    PlacementEmprunt&) {
        edited = PString(name).ToUTF8() + "=" + PString(record.montant).ToUTF8();
        return false;
    };
    EXPECT_TRUE(module->RunCommand(kCTresorCmdEditFailure));
    dialogs.editOperationAuto = saved;
    EXPECT_EQ(edited, "Prime=50*(2");

    // A failing simulation too while they are shown.
    AddSimulation("Travaux", D(10, 4), "1000*(2", true);
    module->SetShowSimulations(true);
    ASSERT_EQ(module->GetForecastFailures().size(), 2u);
    EXPECT_TRUE(module->GetForecastFailures()[1].simulation);
    const std::string text = module->ForecastFailuresText().ToUTF8();
    EXPECT_EQ(text.rfind("La pr\u00E9vision ne compte pas \u00AB\u00A0Prime\u00A0\u00BB (", 0), 0u) << text;
    EXPECT_NE(text.find(" et \u00AB\u00A0Travaux\u00A0\u00BB ("), std::string::npos) << text;
    EXPECT_NE(text.find(" : leurs formules ne se calculent pas."), std::string::npos) << text;

    // Mended, the forecast counts it.
    module->SetShowSimulations(false);
    OperationAuto record;
    account->GetOpAutos()->Read(bad, &record, sizeof record);
    PString::FromUTF8("50*2").CopyTo(record.montant);
    account->GetOpAutos()->Write(bad, &record, sizeof record);
    EXPECT_TRUE(module->GetForecastFailures().empty());
    EXPECT_EQ(module->GetForecastItems().size(), 5u);
    EXPECT_FALSE(Enabled(kCTresorCmdEditFailure));
    EXPECT_EQ(module->ForecastFailuresText().ToUTF8(), "");
}
