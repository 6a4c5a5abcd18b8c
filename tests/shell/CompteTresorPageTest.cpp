// An account's cash-flow page offscreen in the main window: its split (divider at a
// third, the hint below), its strip and menus, the detail of the user's selection in the
// lower pane, the simulations list, the split record 1005 and the selection kept in the
// history.
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include "account/ZEBCompte.h"
#include "cocoa/views/CocoaNativeView.h"
#include "account/sets/ZEBCompteOpAutosSet.h"
#include "account/sets/ZEBCompteSimulationsSet.h"
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "modules/details/ZEBCompteDetail.h"
#include "records/OperationAuto.h"
#include "records/Simulation.h"
#include "records/TimeUnit.h"
#include "records/prefs/ZEBModuleDisplayPrefsSet.h"
#include "reports/account/ZEBCompteTresorSimuListView.h"
#include "reports/account/ZEBCompteTresorView.h"
#include "shell/ZEBMainWindowCompteNotesDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "shell/ZEBMainWindowCompteTresoDisplay.h"
#include "shell/ZEBMainWindowDetailSubDisplay.h"
#include "shell/ZEBMessageBar.h"
#include "modules/strips/ZEBReportStripControls.h"
#include "tests/shell/PeriodStripSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/shell/TresorFrameSupport.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/controls/CPSegmentedControl.h"
#include "ui/controls/CPStaticText.h"
#include "ui/views/CPMessageView.h"
#include "ui/views/CPViewToolbarView.h"

namespace {

const char* const kHint =
    "Cliquez sur la courbe ou sélectionnez une\rplage de dates pour avoir le détail des opérations.";

CPDate March(int day) { return CPMakeDate(SInt16(day), 3, 2014); }

class CompteTresorPage : public ShellTest {
protected:
    ZEBCompte* account = nullptr;

    void SetUp() override
    {
        ZEBRegisterGroupPages();
        ZEBMainWindowCompteNotesDisplay::Register();
        ZEBMainWindowCompteTresoDisplay::Register();
        services.SetNow(2014, 3, 10);
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        for (SInt32 page : {0, kZEBGroupAccountsPage, kZEBGroupAccountsPage + 1, kZEBGroupAccountsPage + 2})
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountNotesPage);
        ZEBMainWindowCompteTresoDisplay::Unregister();
    }
    void OpenFixture()
    {
        account = StartOnNewAccount();
        ASSERT_NE(account, nullptr);
        AddMarchOperation("Courant.zebcompte", 12, -250.0, "Assurance habitation");
        AddMarchOperation("Courant.zebcompte", 12, -40.0, "Boulangerie");
        AddMarchOperation("Courant.zebcompte", 25, 1800.0, "Salaire mars");
        Native()->resize(1200, 800);
        QTest::qWait(20);
    }
    ZEBMainWindowCompteTresoDisplay* Show()
    {
        Window()->ShowPage(kZEBAccountTresorPage);
        QCoreApplication::processEvents();
        return dynamic_cast<ZEBMainWindowCompteTresoDisplay*>(Window()->GetCurrentDisplay());
    }
    void Leave()
    {
        Window()->ShowPage(kZEBAccountNotesPage);
        QCoreApplication::processEvents();
    }
    QWidget* Native() { return NativeOf(Window()); }
    QStringList MenuTitles() { return BarTitles(Window()); }
    static Rect Frame(CPPane* pane)
    {
        Rect r{};
        pane->GetFrame(r);
        return r;
    }
    static std::string Hint(ZEBMainWindowCompteTresoDisplay& page) { return PaneMessageOf(page); }
    static ZEBCompteDetail* Detail(ZEBMainWindowCompteTresoDisplay& page)
    {
        auto* detail = dynamic_cast<ZEBMainWindowDetailSubDisplay*>(page.GetSubDisplay());
        return detail ? detail->GetDetail() : nullptr;
    }
    static size_t DetailCount(ZEBMainWindowCompteTresoDisplay& page)
    {
        auto* detail = dynamic_cast<ZEBMainWindowDetailSubDisplay*>(page.GetSubDisplay());
        return detail ? detail->GetOperations().size() : 0;
    }
    static void Select(ZEBMainWindowCompteTresoDisplay& page, CPDate first, CPDate last)
    {
        page.SetSelection(first, last);
        page.SelectionChanged();   // as the curve does when the press ends
    }
    int Count(const char* menu) { return int(MenuTitles().count(QString::fromUtf8(menu))); }
    void StoreSplit(bool open, SInt32 divider)
    {
        ASSERT_TRUE(account->GetModuleDisplayPrefs()->WritePageDisplay(kZEBCompteTresorModuleID, open, divider));
    }
};

TEST_F(CompteTresorPage, FirstShowingSplitsAtAThirdWithTheHintTheStripAndTheMenus)
{
    OpenFixture();
    ZEBMainWindowCompteTresoDisplay* page = Show();
    ASSERT_NE(page, nullptr);
    const SInt32 height = SInt32(CPRectHeight(page->GetSplitView()->GetContainerRect()));
    EXPECT_EQ(page->GetSplitView()->GetDividerPosition(1), height / 3);
    EXPECT_TRUE(page->IsBottomPaneShown());
    EXPECT_EQ(Hint(*page), kHint);
    EXPECT_EQ(Count("Trésorerie"), 1) << MenuTitles().join(",").toStdString();
    EXPECT_LT(MenuTitles().indexOf("Compte"), MenuTitles().indexOf(QString::fromUtf8("Trésorerie")));
    // The period control, the two zooms, the actions, the period text; the currency on
    // the right.
    const std::vector<CPPane*> left = {page->GetPeriodControl(), page->GetHorizontalZoom(), page->GetVerticalZoom(),
                                       page->GetActionsButton(), page->GetPeriodText()};
    for (size_t i = 1; i < left.size(); ++i)
        EXPECT_LT(Frame(left[i - 1]).right, Frame(left[i]).left) << i;
    EXPECT_EQ(page->GetHorizontalZoom()->GetSegmentCommand(1), CPCommand(kTresorCmdNarrow));
    EXPECT_EQ(page->GetVerticalZoom()->GetSegmentCommand(2), CPCommand(kTresorCmdRaise));
    EXPECT_GT(Frame(page->GetCurrencyButton()).left, Frame(page->GetPeriodText()).right);
    Str255 text = {};
    page->GetPeriodText()->GetText(text);
    EXPECT_EQ(PString(text).ToUTF8().rfind("Période du ", 0), 0u) << PString(text).ToUTF8();
    EXPECT_EQ(page->GetCurveView(), page->GetCurve());
    QTest::qWait(30);
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_account_tresor_page.png"));
    // Leaving puts "Édition" back and takes "Trésorerie" away.
    Leave();
    EXPECT_EQ(Count("Trésorerie"), 0);
}

// The period text takes the room the other items leave it: in a narrow window the
// currency pop-up stays, the text refitted to a smaller font; larger in a wide one.
TEST_F(CompteTresorPage, ThePeriodTextGivesWayToTheCurrencyInANarrowWindow)
{
    OpenFixture();
    ZEBMainWindowCompteTresoDisplay* page = Show();
    ASSERT_NE(page, nullptr);
    const std::vector<CPPane*> items = {page->GetPeriodControl(), page->GetHorizontalZoom(), page->GetVerticalZoom(),
                                        page->GetActionsButton(), page->GetPeriodText(), page->GetCurrencyButton()};
    ExpectPeriodTextGivesWay(Native(), *page->GetToolbar(), items, "/tmp/zeb_account_tresor_strip_");
}

TEST_F(CompteTresorPage, TheSelectionShowsItsDetailOnlyOnTheOpenPane)
{
    OpenFixture();
    ZEBMainWindowCompteTresoDisplay* page = Show();
    ASSERT_NE(page, nullptr);
    Select(*page, March(12), 0);
    ASSERT_NE(Detail(*page), nullptr);
    EXPECT_EQ(DetailCount(*page), 2u);
    EXPECT_EQ(Count("Détail"), 1) << MenuTitles().join(",").toStdString();
    QTest::qWait(30);
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_account_tresor_detail.png"));
    Select(*page, March(12), March(25));
    EXPECT_EQ(DetailCount(*page), 3u);
    EXPECT_EQ(Count("Détail"), 1);

    // Collapsing brings the hint back, and so does a selection on the collapsed pane and
    // opening it; the next selection shows the detail again.
    page->CollapseBottomPane(false);
    EXPECT_EQ(Hint(*page), kHint);
    EXPECT_EQ(Count("Détail"), 0);
    Select(*page, March(1), March(31));
    EXPECT_EQ(Hint(*page), kHint);
    page->OpenBottomPane(false);
    EXPECT_EQ(Hint(*page), kHint);
    EXPECT_EQ(Count("Détail"), 0);
    Select(*page, March(25), 0);
    EXPECT_EQ(DetailCount(*page), 1u);
    EXPECT_EQ(Count("Détail"), 1);
    // A detail asked for while collapsed comes without the menu.
    page->CollapseBottomPane(false);
    page->ShowPeriodDetail(true);
    EXPECT_NE(Detail(*page), nullptr);
    EXPECT_EQ(Count("Détail"), 0);
}

TEST_F(CompteTresorPage, TurningSimulationsOnOpensThePaneOnTheirList)
{
    OpenFixture();
    Simulation simulation;
    simulation.enabled = true;
    simulation.next = CPMakeDate(1, 4, 2014);
    simulation.periode = 1;
    simulation.periodeUnit = kTimeMonths;
    simulation.monthFilter = 0xFFF;
    PString::FromUTF8("900").CopyTo(simulation.montant);
    PString name = PString::FromUTF8("Achat voiture");
    account->GetSimulations()->AddRecord(account->GetSimulations()->UniqueID(), name, simulation, nullptr);

    ZEBMainWindowCompteTresoDisplay* page = Show();
    ASSERT_NE(page, nullptr);
    Select(*page, March(12), 0);
    page->CollapseBottomPane(false);
    ASSERT_TRUE(Window()->RunCommand(kCTresorCmdSimulations));
    EXPECT_TRUE(page->GetShowSimulations());
    EXPECT_TRUE(page->IsBottomPaneShown());
    ASSERT_NE(page->GetSimuList(), nullptr);
    EXPECT_NE(page->GetSimuCorner(), nullptr);
    ASSERT_NE(page->GetSimuBottom(), nullptr);
    EXPECT_EQ(page->GetSimuList()->CountLines(), 1);
    EXPECT_EQ(page->GetSubDisplay(), nullptr);
    EXPECT_EQ(page->GetSimuBottom()->GetText().ToUTF8(), "1 simulation active sur 1");
    PString amount;
    page->GetSimuList()->GetCellText(1, kSimuColAmount, amount);
    EXPECT_EQ(amount.ToUTF8(), "-900,00");
    QTest::qWait(30);
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_account_tresor_simulations.png"));

    // Off again: the detail of the selection.
    ASSERT_TRUE(Window()->RunCommand(kCTresorCmdSimulations));
    EXPECT_EQ(page->GetSimuList(), nullptr);
    EXPECT_EQ(page->GetSimuBottom(), nullptr);
    EXPECT_EQ(DetailCount(*page), 2u);
}

TEST_F(CompteTresorPage, TheStoredSplitIsBroughtWithinItsLimitsAndWrittenBack)
{
    OpenFixture();
    const struct {
        bool open;
        SInt32 divider, shown;
    } cases[] = {{true, 30, 50}, {true, -1, 50}, {true, 200, 200}, {false, 180, 180}};
    for (const auto& c : cases) {
        StoreSplit(c.open, c.divider);
        ZEBMainWindowCompteTresoDisplay* page = Show();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->IsBottomPaneShown(), c.open) << c.divider;
        EXPECT_EQ(page->GetSplitView()->GetLeftWidth(), c.shown) << c.divider;
        Leave();
        bool open = !c.open;
        SInt32 divider = 0;
        ASSERT_TRUE(account->GetModuleDisplayPrefs()->ReadPageDisplay(kZEBCompteTresorModuleID, open, divider, false));
        EXPECT_EQ(open, c.open) << c.divider;
        EXPECT_EQ(divider, c.shown) << c.divider;
    }
}

TEST_F(CompteTresorPage, ComingBackKeepsTheSelectionAndTheMenuCommandsReachTheModule)
{
    OpenFixture();
    ZEBMainWindowCompteTresoDisplay* page = Show();
    ASSERT_NE(page, nullptr);
    page->SetSelection(March(12), March(20));
    Leave();
    page = Show();
    ASSERT_NE(page, nullptr);
    CPDate first = 0, last = 0;
    ASSERT_TRUE(page->GetSelection(first, last));
    EXPECT_TRUE(CPSameDate(first, March(12), false));
    EXPECT_TRUE(CPSameDate(last, March(20), false));

    const SInt16 zoom = page->GetHorizZoom();
    ASSERT_TRUE(Window()->RunCommand(kTresorCmdWiden));
    EXPECT_GT(page->GetHorizZoom(), zoom);
    ASSERT_TRUE(Window()->RunCommand(kTresorCmdMonths6));
    EXPECT_EQ(page->GetPeriod().GetMonthCount(), 6);
    EXPECT_EQ(page->GetPeriodControl()->GetSelectedSegment(), 3);
    // The reconciliation dates' message goes with their adjustment.
    Window()->ShowMessage(1, PString::FromUTF8("Des dates de pointage sont dépassées."), PString::FromUTF8("Ajuster"),
                          static_cast<ZEBMainWindowCompteDisplay*>(page), kCTresorCmdAdjustDates);
    ASSERT_EQ(Window()->GetMessageKind(), 1);
    services.ExpectAsk("Reporter les dates de pointage", false);
    page->AdjustReconciliationDates();
    EXPECT_NE(Window()->GetMessageKind(), 1);
}

} // namespace

namespace {

TEST_F(CompteTresorPage, ClosingTheAccountLeavesThePageFirst)
{
    OpenFixture();
    ZEBMainWindowCompteTresoDisplay* page = Show();
    ASSERT_NE(page, nullptr);
    Select(*page, March(12), 0);
    ASSERT_NE(Detail(*page), nullptr);
    app->CloseAccount(account);
    QCoreApplication::processEvents();
    EXPECT_EQ(dynamic_cast<ZEBMainWindowCompteTresoDisplay*>(Window()->GetCurrentDisplay()), nullptr);
}

} // namespace

namespace {

TEST_F(CompteTresorPage, AClickOnTheCurveShowsTheDaysOperationsAndTheActionsReachTheModule)
{
    OpenFixture();
    ZEBMainWindowCompteTresoDisplay* page = Show();
    ASSERT_NE(page, nullptr);
    QTest::qWait(20);
    QWidget* curve = static_cast<CocoaNativeView*>(page->GetCurve()->GetView())->widget();
    ASSERT_NE(curve, nullptr);
    const int x = page->GetCurve()->ColumnOfDate(March(25));
    QTest::mouseClick(curve, Qt::LeftButton, Qt::NoModifier, QPoint(x, 20));
    QCoreApplication::processEvents();
    CPDate first = 0, last = 0;
    EXPECT_FALSE(page->GetSelection(first, last));
    EXPECT_TRUE(CPSameDate(first, March(25), false)) << PString(CPDateToString(first)).ToUTF8();
    EXPECT_EQ(DetailCount(*page), 1u);

    // The actions pull-down: its first item is the grid.
    EXPECT_FALSE(page->GetShowGrid());
    page->GetActionsButton()->SetValue(1);
    ASSERT_TRUE(page->RunCommand(kCTresorCmdActions));
    EXPECT_TRUE(page->GetShowGrid());
}

// At the default zooms the curves fill the visible area, whatever the window's size,
// and the settings keep their zooms until the user zooms from what is shown.
TEST_F(CompteTresorPage, AtTheDefaultZoomsTheCurvesFrameTheVisibleArea)
{
    OpenFixture();
    ZEBMainWindowCompteTresoDisplay* page = Show();
    ASSERT_NE(page, nullptr);
    QTest::qWait(50);
    ExpectCurvesFramed(*page, "1200 x 800");
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_account_tresor_framed.png"));
    const SInt16 narrowWidth = page->GetLayout().width;
    Native()->resize(1500, 1000);
    QTest::qWait(50);
    ExpectCurvesFramed(*page, "1500 x 1000");
    EXPECT_GT(page->GetLayout().width, narrowWidth);   // more pixels a day
    Native()->resize(1000, 700);
    QTest::qWait(50);
    ExpectCurvesFramed(*page, "1000 x 700");
    // The settings' zooms are still the defaults the record holds.
    EXPECT_EQ(page->GetPrefs().horizZoom, 1);
    EXPECT_EQ(page->GetPrefs().vertZoom, kZEBTresorDefaultVertZoom);

    // Zooming starts from the zooms shown and keeps them.
    const SInt16 shown = page->GetVertZoom(), width = page->GetHorizZoom();
    ASSERT_TRUE(Window()->RunCommand(kTresorCmdRaise));
    EXPECT_EQ(page->GetVertZoom(), shown + 2);
    EXPECT_EQ(page->GetPrefs().vertZoom, shown + 2);
    EXPECT_EQ(page->GetPrefs().horizZoom, width);
    Native()->resize(1200, 800);
    QTest::qWait(50);
    EXPECT_EQ(page->GetVertZoom(), shown + 2);
}

} // namespace

TEST_F(CompteTresorPage, TheMessageBarNamesTheRecordsTheForecastLeavesOutAndTheHeaderReadsIt)
{
    OpenFixture();
    const auto addAuto = [this](const char* name, const char* amount) {
        OperationAuto record;
        OperationAuto::Init(record, 0);
        record.next = CPMakeDate(5, 4, 2014);
        record.periode = 1;
        record.periodeUnit = kTimeMonths;
        record.monthFilter = 0xFFF;
        PString::FromUTF8(amount).CopyTo(record.montant);
        const ResID id = account->GetOpAutos()->UniqueID();
        PString text = PString::FromUTF8(name);
        account->GetOpAutos()->AddRecord(id, text, record, nullptr);
        return id;
    };
    addAuto("Loyer", "650");
    const ResID bad = addAuto("Electricit\u00E9", "80*(1");

    ZEBMainWindowCompteTresoDisplay* page = Show();
    ASSERT_NE(page, nullptr);
    ZEBMainWindow* window = Window();
    ASSERT_TRUE(window->IsMessageShown());
    ASSERT_NE(window->GetMessageBar(), nullptr);
    const std::string text = window->GetMessageBar()->GetText().ToUTF8();
    EXPECT_EQ(text.rfind("La pr\u00E9vision ne compte pas \u00AB\u00A0Electricit\u00E9\u00A0\u00BB : sa formule ne se "
                         "calcule pas (",
                         0),
              0u)
        << text;
    ASSERT_NE(window->GetMessageBar()->GetButton(), nullptr);
    bool enabled = false, marked = false;
    EXPECT_TRUE(page->GetCommandState(kCTresorCmdEditFailure, enabled, marked));
    EXPECT_TRUE(enabled);

    // A click on a day after the rent: its final balance is the forecast's.
    Select(*page, CPMakeDate(20, 4, 2014), 0);
    ZEBUserTresorHeaderView* header = page->GetHeaderView();
    ASSERT_NE(header, nullptr);
    EXPECT_NEAR(header->GetBalances().prevu, -250 - 40 + 1800 - 650, 1e-9);
    QTest::qWait(30);
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_account_tresor_failures.png"));

    // Mended, the message goes.
    OperationAuto record;
    account->GetOpAutos()->Read(bad, &record, sizeof record);
    PString::FromUTF8("80*1,1").CopyTo(record.montant);
    account->GetOpAutos()->Write(bad, &record, sizeof record);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->IsMessageShown());
    EXPECT_NEAR(header->GetBalances().prevu, -250 - 40 + 1800 - 650 - 88, 1e-9);
}

// A range over the coming month lists what the forecast adds on its days: the rent's
// occurrence with its date, label and amount, in the count and the total; a double click
// on it edits nothing.
TEST_F(CompteTresorPage, ARangeInTheFutureListsTheForecastsOccurrencesWithTheirAmounts)
{
    OpenFixture();
    OperationAuto record;
    OperationAuto::Init(record, 0);
    record.next = CPMakeDate(5, 4, 2014);
    record.periode = 1;
    record.periodeUnit = kTimeMonths;
    record.monthFilter = 0xFFF;
    PString::FromUTF8("Loyer avril").CopyTo(record.libelle);
    PString::FromUTF8("650").CopyTo(record.montant);
    const ResID id = account->GetOpAutos()->UniqueID();
    PString name = PString::FromUTF8("Loyer");
    account->GetOpAutos()->AddRecord(id, name, record, nullptr);

    ZEBMainWindowCompteTresoDisplay* page = Show();
    ASSERT_NE(page, nullptr);
    Select(*page, March(20), CPMakeDate(30, 4, 2014));
    auto* sub = dynamic_cast<ZEBMainWindowDetailSubDisplay*>(page->GetSubDisplay());
    ASSERT_NE(sub, nullptr);
    ZEBCompteDetail* detail = sub->GetDetail();
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(detail->GetItems().size(), 2u);   // the salary, then the rent to come
    const std::vector<PString> texts = sub->LineTexts(2);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0].ToUTF8(), "05/04/2014");
    EXPECT_EQ(texts[1].ToUTF8(), "Loyer avril");
    EXPECT_EQ(texts[2].ToUTF8(), "-650,00");
    EXPECT_EQ(detail->GetStatusText().ToUTF8(), "2 op\u00E9rations");
    EXPECT_EQ(detail->GetTotalsText().ToUTF8(), "Total : 1 150,00");
    detail->GetListView()->SelectOneLine(1);
    bool enabled = true, marked = false;
    detail->GetCommandState(kZEBDetailEditCommand, enabled, marked);
    EXPECT_FALSE(enabled);
    QTest::qWait(30);
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_account_tresor_forecast_detail.png"));
}

namespace {

// The amounts the page shows are French, with the group's two decimals and thousands:
// the balances of a clicked day and the figures of a range.
TEST_F(CompteTresorPage, TheDayTheRangeAndTheAxisSayTheirAmountsInFrench)
{
    OpenFixture();
    Operation op;
    Operation::Init(op);
    op.date = March(5);
    op.mois = 3;
    op.montant = 1234.56;
    op.status = kOpPointe;
    PString::FromUTF8("Remboursement").CopyTo(op.libelle);
    UInt32 id = 0;
    account->AddOperation(op, id);
    ZEBMainWindowCompteTresoDisplay* page = Show();
    ASSERT_NE(page, nullptr);
    QTest::qWait(50);
    QWidget* curve = static_cast<CocoaNativeView*>(page->GetCurve()->GetView())->widget();
    QTest::mouseClick(curve, Qt::LeftButton, Qt::NoModifier, QPoint(page->GetCurve()->ColumnOfDate(March(25)), 20));
    QTest::qWait(100);
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_account_tresor_day_amounts.png"));
    std::vector<std::string> day;
    for (const PString& text : page->GetHeaderView()->Texts())
        day.push_back(text.ToUTF8());
    EXPECT_EQ(day, (std::vector<std::string>{"Date : 25/03/2014, ", "Solde en banque : 1 234,56",
                                             " \u2022 Solde r\u00E9el : 1 234,56", " \u2022 Solde final : 2 744,56"}));

    Select(*page, March(1), March(10));
    QTest::qWait(100);
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_account_tresor_range_amounts.png"));
    const std::vector<PString> range = page->GetHeaderView()->Texts();
    ASSERT_EQ(range.size(), 2u);
    EXPECT_EQ(range[0].ToUTF8(), "Du 01/03/2014 au 10/03/2014 : ");
    const std::string stats = range[1].ToUTF8();
    EXPECT_EQ(stats.rfind("Solde en banque mini : 0,00 \u2022 maxi : 1 234,56 \u2022 moyen : ", 0), 0u) << stats;
    EXPECT_EQ(stats.find('.'), std::string::npos) << stats;
}

// The header as the window shows it after a click and after a range is the header as it
// draws: each change repaints the whole line of text, the commas' tails and the letters
// below the line too.
TEST_F(CompteTresorPage, TheHeaderShownAfterAClickOrARangeIsTheHeaderDrawn)
{
    OpenFixture();
    ZEBMainWindowCompteTresoDisplay* page = Show();
    ASSERT_NE(page, nullptr);
    QTest::qWait(50);
    QWidget* header = static_cast<CocoaNativeView*>(page->GetHeaderView()->GetView())->widget();
    ASSERT_NE(header, nullptr);
    auto shows = [&](const char* name) {
        QCoreApplication::processEvents();
        const QPoint at = header->mapTo(header->window(), QPoint(0, 0));
        const QImage shown = header->screen()
                                 ->grabWindow(header->window()->winId(), at.x(), at.y(), header->width(),
                                              header->height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage drawn = header->grab().toImage().convertToFormat(QImage::Format_RGB32);
        shown.save(QString("/tmp/zeb_account_tresor_header_%1_shown.png").arg(name));
        drawn.save(QString("/tmp/zeb_account_tresor_header_%1_drawn.png").arg(name));
        return shown == drawn;
    };
    QWidget* curve = static_cast<CocoaNativeView*>(page->GetCurve()->GetView())->widget();
    QTest::mouseClick(curve, Qt::LeftButton, Qt::NoModifier, QPoint(page->GetCurve()->ColumnOfDate(March(12)), 20));
    QTest::qWait(100);
    EXPECT_TRUE(shows("day"));
    Select(*page, March(1), March(20));
    QTest::qWait(100);
    EXPECT_TRUE(shows("range"));
}
} // namespace
