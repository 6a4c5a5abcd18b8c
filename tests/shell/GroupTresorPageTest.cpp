// The group's cash-flow page offscreen in the main window over a real group of two
// accounts: its split (divider at half, the hint below), its strip, its menu, the
// detail in the lower pane that follows the user's selection, the split record 1016 and the
// selection kept in the history.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include "modules/base/ZEBDevisesPopUpButton.h"
#include "records/prefs/ZEBModuleDisplayPrefsSet.h"
#include "reports/details/ZEBUserDetail.h"
#include "reports/group/ZEBUserTresorHeaderView.h"
#include "reports/group/ZEBUserTresorView.h"
#include "shell/ZEBDisplayState.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "shell/ZEBMainWindowUserTresoDisplay.h"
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

class GroupTresorPage : public ShellTest {
protected:
    void SetUp() override
    {
        ZEBRegisterGroupPages();
        ZEBMainWindowUserTresoDisplay::Register();
        services.SetNow(2014, 3, 10);
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        for (SInt32 page : {0, kZEBGroupAccountsPage, kZEBGroupAccountsPage + 1, kZEBGroupAccountsPage + 2,
                            kZEBGroupTresorPage})
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
    }
    // Two accounts of the cash flow, each with operations in March 2014.
    void OpenFixture()
    {
        Start();
        MakeGroup("Famille.zebgroupe", {"Courant.zebcompte", "Livret.zebcompte"});
        const struct {
            const char* file;
            int day;
            double amount;
            const char* label;
        } ops[] = {
            {"Courant.zebcompte", 12, -250.0, "Assurance habitation"},
            {"Courant.zebcompte", 25, 1800.0, "Salaire mars"},
            {"Courant.zebcompte", 12, -40.0, "Boulangerie"},
            {"Livret.zebcompte", 12, 300.0, "Virement livret"},
            {"Livret.zebcompte", 20, 15.0, "Intérêts"},
        };
        for (SInt16 n = 1; n <= 2; ++n)
            app->Group()->GetAccounts().SetModuleFlag(n, kZEBTresorModuleNumber, true);
        for (const auto& op : ops)
            AddMarchOperation(op.file, op.day, op.amount, op.label);
    }
    ZEBMainWindowUserTresoDisplay* ShowTresor()
    {
        EXPECT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
        EXPECT_TRUE(Window()->RunCommand(2011));
        QCoreApplication::processEvents();
        return dynamic_cast<ZEBMainWindowUserTresoDisplay*>(Window()->GetCurrentDisplay());
    }
    QWidget* Native() { return NativeOf(Window()); }
    QStringList MenuTitles() { return BarTitles(Window()); }
    static Rect Frame(CPPane* pane)
    {
        Rect r{};
        pane->GetFrame(r);
        return r;
    }
    static std::string Hint(ZEBMainWindowUserTresoDisplay& page) { return PaneMessageOf(page); }
    static int VisibleWindows()
    {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += widget->isVisible() && widget->isWindow() && !widget->inherits("QMenu");
        return count;
    }
    void StoreSplit(bool open, SInt32 divider)
    {
        ASSERT_TRUE(app->Group()->GetModuleDisplayPrefs()->WritePageDisplay(kZEBTresorModuleID, open, divider));
    }
};

const char* const kHint =
    "Cliquez sur la courbe ou sélectionnez une\rplage de dates pour avoir le détail des opérations.";

TEST_F(GroupTresorPage, FirstShowingSplitsAtHalfWithTheHintAndTheStripInOrder)
{
    OpenFixture();
    Native()->resize(1200, 800);
    QTest::qWait(20);
    ZEBMainWindowUserTresoDisplay* page = ShowTresor();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetSplitView(), nullptr);
    const SInt32 height = SInt32(CPRectHeight(page->GetSplitView()->GetContainerRect()));
    EXPECT_EQ(page->GetSplitView()->GetDividerPosition(1), height / 2);
    EXPECT_TRUE(page->IsBottomPaneShown());
    EXPECT_EQ(Hint(*page), kHint);
    EXPECT_EQ(MenuTitles(), (QStringList{"Fichier", QString::fromUtf8("Édition"), "Groupe",
                                         QString::fromUtf8("Trésorerie globale"), "ZEB Money"}))
        << MenuTitles().join(",").toStdString();
    // The two zooms, the period control, the period text; the currency on the right.
    const std::vector<CPPane*> left = {page->GetHorizontalZoom(), page->GetVerticalZoom(), page->GetPeriodControl(),
                                       page->GetPeriodText()};
    for (size_t i = 1; i < left.size(); ++i)
        EXPECT_LT(Frame(left[i - 1]).right, Frame(left[i]).left) << i;
    EXPECT_EQ(page->GetHorizontalZoom()->GetSegmentCommand(1), CPCommand(kTresorCmdNarrow));
    EXPECT_EQ(page->GetHorizontalZoom()->GetSegmentCommand(2), CPCommand(kTresorCmdWiden));
    EXPECT_EQ(page->GetVerticalZoom()->GetSegmentCommand(1), CPCommand(kTresorCmdLower));
    EXPECT_EQ(page->GetVerticalZoom()->GetSegmentCommand(2), CPCommand(kTresorCmdRaise));
    EXPECT_GT(Frame(page->GetCurrencyPopUp()).left, Frame(page->GetPeriodText()).right);
    Str255 text = {};
    page->GetPeriodText()->GetText(text);
    EXPECT_EQ(PString(text).ToUTF8().rfind("Période du ", 0), 0u) << PString(text).ToUTF8();
    // The page's curve is the module's, laid out over the period.
    ASSERT_NE(page->GetTresor(), nullptr);
    EXPECT_EQ(page->GetTresor()->GetCurveView(), page->GetCurveView());
    QTest::qWait(30);
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_group_tresor_page.png"));
}

// The period text takes the room the other items leave it: in a narrow window the
// currency pop-up stays, the text refitted to a smaller font; larger in a wide one, and
// refitted again for a new period.
TEST_F(GroupTresorPage, ThePeriodTextGivesWayToTheCurrencyInANarrowWindow)
{
    OpenFixture();
    Native()->resize(1200, 800);
    QTest::qWait(20);
    ZEBMainWindowUserTresoDisplay* page = ShowTresor();
    ASSERT_NE(page, nullptr);
    const std::vector<CPPane*> items = {page->GetHorizontalZoom(), page->GetVerticalZoom(), page->GetPeriodControl(),
                                        page->GetPeriodText(), page->GetCurrencyPopUp()};
    ExpectPeriodTextGivesWay(Native(), *page->GetToolbar(), items, "/tmp/zeb_group_tresor_strip_");
    // A new period: the new text, refitted.
    ASSERT_TRUE(Window()->RunCommand(kTresorCmdMonths6));
    QTest::qWait(20);
    EXPECT_EQ(PeriodStripFaultsAt(Native(), *page->GetToolbar(), items, 960, "/tmp/zeb_group_tresor_strip_6.png"),
              std::vector<std::string>{});
    Str255 text = {};
    page->GetPeriodText()->GetText(text);
    EXPECT_EQ(PString(text).ToUTF8(), CPMainWindowPeriodStaticText::PeriodText(page->GetTresor()->GetPeriod()).ToUTF8());
    EXPECT_LT(LookOfPeriodText(Native()).pointSize, CPMainWindowPeriodStaticText::kLargestSize);
}

TEST_F(GroupTresorPage, TheUserSelectionShowsItsDetailInTheOpenLowerPane)
{
    OpenFixture();
    ZEBMainWindowUserTresoDisplay* page = ShowTresor();
    ASSERT_NE(page, nullptr);
    ZEBUserTresor* module = page->GetTresor();
    ASSERT_NE(module, nullptr);
    // The page's first selection (the cursor on today) left the hint.
    EXPECT_EQ(page->GetDetail(), nullptr);
    EXPECT_EQ(Hint(*page), kHint);
    const int windows = VisibleWindows();
    const QString detailMenu = QString::fromUtf8("Détail");

    module->SetSelectionDates(CPMakeDate(12, 3, 2014), 0);
    module->SelectionChanged();
    ZEBUserDetail* detail = page->GetDetail();
    ASSERT_NE(detail, nullptr);
    std::vector<std::string> labels;
    for (const ZEBUserDetailRow& row : detail->GetRows())
        labels.push_back(row.libelle.ToUTF8());
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::string>{"Assurance habitation", "Boulangerie", "Virement livret"}));
    // In the page, not in a window of its own; "Détail" once in the bar.
    EXPECT_EQ(VisibleWindows(), windows);
    EXPECT_EQ(MenuTitles().count(detailMenu), 1) << MenuTitles().join(",").toStdString();
    QTest::qWait(30);
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_group_tresor_detail.png"));

    // A range replaces the day's detail; still one menu.
    module->SetSelectionDates(CPMakeDate(12, 3, 2014), CPMakeDate(25, 3, 2014));
    module->SelectionChanged();
    ASSERT_NE(page->GetDetail(), nullptr);
    EXPECT_EQ(page->GetDetail()->GetRows().size(), 5u);
    EXPECT_EQ(MenuTitles().count(detailMenu), 1);
    EXPECT_EQ(VisibleWindows(), windows);

    // Collapsing brings the hint back and takes the menu away; a selection on the
    // collapsed pane leaves the hint, and so does opening it.
    page->CollapseBottomPane(false);
    EXPECT_EQ(Hint(*page), kHint);
    EXPECT_EQ(MenuTitles().count(detailMenu), 0);
    module->SetSelectionDates(CPMakeDate(20, 3, 2014), 0);
    module->SelectionChanged();
    EXPECT_EQ(Hint(*page), kHint);
    page->OpenBottomPane(false);
    EXPECT_EQ(Hint(*page), kHint);
    EXPECT_EQ(MenuTitles().count(detailMenu), 0);
    // The next selection on the open pane shows the detail again.
    module->SetSelectionDates(CPMakeDate(20, 3, 2014), 0);
    module->SelectionChanged();
    ASSERT_NE(page->GetDetail(), nullptr);
    EXPECT_EQ(page->GetDetail()->GetRows().size(), 1u);
    EXPECT_EQ(MenuTitles().count(detailMenu), 1);
    // Leaving the page takes the menu along.
    ASSERT_TRUE(Window()->RunCommand(2028));
    EXPECT_EQ(MenuTitles().count(detailMenu), 0);
}

struct StoredSplit {
    bool open;
    SInt32 divider;
    SInt32 shown;   // -1: a collapsed pane
    bool paneShown;
};

TEST_F(GroupTresorPage, TheStoredSplitIsBroughtWithinItsLimitsAndWrittenBack)
{
    OpenFixture();
    Native()->resize(1200, 800);
    QTest::qWait(20);
    for (const StoredSplit& c : {StoredSplit{true, 30, 50, true}, StoredSplit{true, -1, 50, true},
                                 StoredSplit{true, 200, 200, true}, StoredSplit{false, 180, 180, false}}) {
        StoreSplit(c.open, c.divider);
        ZEBMainWindowUserTresoDisplay* page = ShowTresor();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->IsBottomPaneShown(), c.paneShown) << c.divider;
        EXPECT_EQ(page->GetSplitView()->GetLeftWidth(), c.shown) << c.divider;
        ASSERT_TRUE(Window()->RunCommand(2028));   // leaves the page
        ASSERT_NE(dynamic_cast<ZEBMainWindowGroupeComptesDisplay*>(Window()->GetCurrentDisplay()), nullptr);
        bool open = !c.open;
        SInt32 divider = 0;
        ASSERT_TRUE(app->Group()->GetModuleDisplayPrefs()->ReadPageDisplay(kZEBTresorModuleID, open, divider, false));
        EXPECT_EQ(open, c.paneShown) << c.divider;
        EXPECT_EQ(divider, c.shown) << c.divider;
    }
    // A divider past the split's height stays within it.
    StoreSplit(true, 30000);
    ZEBMainWindowUserTresoDisplay* page = ShowTresor();
    ASSERT_NE(page, nullptr);
    EXPECT_LT(page->GetSplitView()->GetDividerPosition(1),
              SInt32(CPRectHeight(page->GetSplitView()->GetContainerRect())));
}

TEST_F(GroupTresorPage, LeavingAndComingBackKeepsTheSelectionWithoutADetail)
{
    OpenFixture();
    ZEBMainWindowUserTresoDisplay* page = ShowTresor();
    ASSERT_NE(page, nullptr);
    page->GetTresor()->SetSelectionDates(CPMakeDate(12, 3, 2014), CPMakeDate(20, 3, 2014));
    ASSERT_TRUE(Window()->RunCommand(2028));
    EXPECT_FALSE(MenuTitles().contains(QString::fromUtf8("Trésorerie globale")));
    page = ShowTresor();
    ASSERT_NE(page, nullptr);
    CPDate first = 0, last = 0;
    ASSERT_TRUE(page->GetTresor()->GetSelectionDates(first, last));
    EXPECT_TRUE(CPSameDate(first, CPMakeDate(12, 3, 2014), false));
    EXPECT_TRUE(CPSameDate(last, CPMakeDate(20, 3, 2014), false));
    EXPECT_EQ(page->GetDetail(), nullptr);
}

TEST_F(GroupTresorPage, TheMenuCommandsReachTheModule)
{
    OpenFixture();
    ZEBMainWindowUserTresoDisplay* page = ShowTresor();
    ASSERT_NE(page, nullptr);
    const bool grid = page->GetTresor()->GetShowGrid();
    ASSERT_TRUE(Window()->RunCommand(kTresorCmdGrid));
    EXPECT_NE(page->GetTresor()->GetShowGrid(), grid);
    const SInt16 zoom = page->GetTresor()->GetHorizZoom();
    ASSERT_TRUE(Window()->RunCommand(kTresorCmdWiden));
    EXPECT_GT(page->GetTresor()->GetHorizZoom(), zoom);
    ASSERT_TRUE(Window()->RunCommand(kTresorCmdMonths6));
    EXPECT_EQ(page->GetTresor()->GetPeriod().GetMonthCount(), 6);
    EXPECT_EQ(page->GetPeriodControl()->GetSelectedSegment(), 3);
}

TEST_F(GroupTresorPage, ThePageOutlivesItsModuleWhenTheGroupCloses)
{
    OpenFixture();
    ASSERT_NE(ShowTresor(), nullptr);
    app->CloseGroup();
    QCoreApplication::processEvents();
    EXPECT_EQ(dynamic_cast<ZEBMainWindowUserTresoDisplay*>(Window()->GetCurrentDisplay()), nullptr);
}

// The group's curves fill the visible area at the default zooms, in every size of the
// window; the settings keep the defaults.
// A change of an account while the page is shown waits for the window's next drawing,
// which lays the curves out again, the header's balances with them.
TEST_F(GroupTresorPage, AChangeWhileShownIsLaidOutByTheNextDrawing)
{
    OpenFixture();
    Native()->resize(1200, 800);
    ZEBMainWindowUserTresoDisplay* page = ShowTresor();
    ASSERT_NE(page, nullptr);
    ZEBUserTresor& module = *page->GetTresor();
    module.SetSelectionDates(CPMakeDate(28, 3, 2014), 0);
    module.SelectionChanged();
    QTest::qWait(50);
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_group_tresor_before_change.png"));
    const double before = module.GetLayout().minimum;
    ZEBCompte* account = nullptr;
    ASSERT_TRUE(app->FindOpenAccountByFile(Spec("Courant.zebcompte"), account));
    Operation op;
    Operation::Init(op);
    op.date = CPMakeDate(26, 3, 2014);
    op.mois = 3;
    op.montant = -6000;
    PString::FromUTF8("Travaux").CopyTo(op.libelle);
    UInt32 id = 0;
    account->AddOperation(op, id);
    EXPECT_TRUE(module.IsLayoutStale());
    QTest::qWait(50);
    EXPECT_FALSE(module.IsLayoutStale());   // drawn
    // What a layout made at once gives.
    const ZEBTresorLayout drawn = module.GetLayout();
    EXPECT_LT(drawn.minimum, before);
    module.UpdateLayout();
    EXPECT_DOUBLE_EQ(drawn.minimum, module.GetLayout().minimum);
    EXPECT_DOUBLE_EQ(drawn.axisBottom, module.GetLayout().axisBottom);
    EXPECT_EQ(drawn.height, module.GetLayout().height);
    ExpectCurvesFramed(module, "after the change");
    std::string texts;
    for (const PString& text : page->GetTresor()->GetHeaderView()->Texts())
        texts += text.ToUTF8();
    EXPECT_NE(texts.find("Solde final : -4"), std::string::npos) << texts;
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_group_tresor_after_change.png"));
}

TEST_F(GroupTresorPage, AtTheDefaultZoomsTheCurvesFrameTheVisibleArea)
{
    OpenFixture();
    ZEBMainWindowUserTresoDisplay* page = ShowTresor();
    ASSERT_NE(page, nullptr);
    ZEBUserTresor& module = *page->GetTresor();
    QTest::qWait(50);
    ExpectCurvesFramed(module, "first shown");
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_group_tresor_framed.png"));
    Native()->resize(1500, 1000);
    QTest::qWait(50);
    ExpectCurvesFramed(module, "1500 x 1000");
    Native()->resize(1000, 700);
    QTest::qWait(50);
    ExpectCurvesFramed(module, "1000 x 700");
    EXPECT_EQ(module.GetPrefs().horizZoom, 1);
    EXPECT_EQ(module.GetPrefs().vertZoom, kZEBTresorDefaultVertZoom);
    ASSERT_TRUE(Window()->RunCommand(kTresorCmdMonths6));
    QTest::qWait(20);
    ExpectCurvesFramed(module, "six months");
}

} // namespace
