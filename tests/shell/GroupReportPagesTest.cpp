// The group's report pages offscreen in the main window over a group of two accounts
// with three categories (an expense, a revenue, a savings) and two allocations used over
// three months: the frame (table over two thirds, the hint below), the strip, the lower
// pane following the table's selection, the split kept per page in the group, the
// settings jumps, the menus and the currency refresh.
#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>

#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QToolBar>

#include "account/ZEBCompte.h"
#include "graphics/CPQtPrintInfo.h"
#include "modules/list/ZEBCompteList.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "tests/cocoa/support/PdfProbe.h"
#include "tests/shell/PrintPreviewTestSupport.h"
#include "cocoa/views/CocoaNativeView.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/controls/CocoaSegmentedControlController.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "modules/records/ZEBUserResourceHandler.h"
#include "modules/strips/ZEBReportStripControls.h"
#include "records/Affectation.h"
#include "records/Categorie.h"
#include "records/prefs/ZEBModuleDisplayPrefsSet.h"
#include "storage/CPResourceStorage.h"
#include "reports/charts/ZEBGraph.h"
#include "reports/details/ZEBUserDetail.h"
#include "reports/group/ZEBUserAffectations.h"
#include "reports/group/ZEBUserBilan.h"
#include "reports/ZEBReportsInstall.h"
#include "shell/ZEBMainWindowDetailSubDisplay.h"
#include "shell/ZEBMainWindowGraphSubDisplay.h"
#include "shell/ZEBMainWindowGroupeBilanDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "shell/ZEBMainWindowReportDisplay.h"
#include "shell/ZEBMainWindowTableView.h"
#include "tests/shell/PeriodStripSupport.h"
#include "tests/shell/ReportPagesSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/controls/CPButton.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/views/CPMessageView.h"
#include "ui/views/CPView.h"
#include "ui/views/CPViewToolbarView.h"

namespace {

class GroupReportPages : public ReportPagesTest<ZEBMainWindowGroupeReportDisplay> {
protected:
    GroupReportPages() : ReportPagesTest(kZEBGroupKind, kZEBGroupBilanPage, kZEBGroupBilanCroisePage) {}

    void SetUp() override
    {
        ZEBRegisterGroupPages();
        ZEBMainWindowGroupeReportDisplay::Register();
        services.SetNow(2024, 3, 20);
    }
    void TearDown() override
    {
        if (mRunner)
            CPQtPrintInfo::SetDialogRunner(*mRunner);
        if (mListRegistered)
            ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
        ReportPagesTest::TearDown();
    }
    // The group's balance over a year of months on its page, the shared print settings
    // upright on A4, and the print dialog answered OK until the test ends.
    void ShowYearUpright(ZEBUserReport*& report, CPQtPrintInfo*& info)
    {
        OpenFixture();
        Native()->resize(1200, 760);
        QTest::qWait(20);
        ZEBMainWindowGroupeReportDisplay* page = Show(kZEBGroupBilanPage);
        ASSERT_NE(page, nullptr);
        report = page->GetReport();
        ASSERT_NE(report, nullptr);
        report->GetPeriod().SetStartMonth(1, 2024);
        ASSERT_TRUE(Window()->RunCommand(9113));   // 12 months
        info = dynamic_cast<CPQtPrintInfo*>(&report->GetPrintFormat().GetPrintInfo());
        ASSERT_NE(info, nullptr);
        QPageLayout portrait = info->GetPageLayout();
        portrait.setOrientation(QPageLayout::Portrait);
        portrait.setPageSize(QPageSize(QPageSize::A4));
        info->SetPageLayout(portrait);
        if (!mRunner)
            mRunner = CPQtPrintInfo::GetDialogRunner();
        CPQtPrintInfo::SetDialogRunner([](QDialog&) { return int(QDialog::Accepted); });
    }
    // The first account's list page, shown in the window.
    ZEBMainWindowCompteListDisplay* ShowAccountList()
    {
        ZEBMainWindowCompteListDisplay::Register();
        mListRegistered = true;
        EXPECT_TRUE(Window()->SelectDocument(1001, true));
        Window()->ShowPage(kZEBAccountListPage);
        QCoreApplication::processEvents();
        auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
        return page && page->GetList() ? page : nullptr;
    }
    // Categories "Alimentation" (expense), "Salaire" (revenue), "Livret" (savings);
    // allocations "Maison" and "Voiture"; each account spends and earns over January
    // to March 2024.
    void OpenFixture()
    {
        Start();
        ZEBInstallReports();
        MakeGroup("Famille.zebgroupe", {"Courant.zebcompte", "Joint.zebcompte"});
        ZEBUserPreferences* group = app->Group();
        ASSERT_NE(group, nullptr);
        const std::tuple<const char*, UInt8> categories[] = {{"Alimentation", 1}, {"Salaire", 2}, {"Livret", 3}};
        for (const auto& [name, type] : categories) {
            Categorie cat;
            Categorie::Init(cat);
            cat.type = type;
            AddNamedRecord(group->GetCategories(), name, &cat, sizeof cat);
        }
        for (const char* name : {"Maison", "Voiture"}) {
            Affectation record;
            Affectation::Init(record);
            AddNamedRecord(group->GetAffectations(), name, &record, sizeof record);
        }
        for (SInt16 position : {1, 2})
            group->GetAccounts().SetModuleFlag(position, kZEBBilanModuleNumber, true);
        for (const char* file : {"Courant.zebcompte", "Joint.zebcompte"}) {
            ZEBCompte* account = nullptr;
            ASSERT_TRUE(app->OpenAccountFile(Spec(file), account));
            FillReportAccount(*account);
        }
    }
    ZEBMainWindowGroupeReportDisplay* Show(SInt32 page) { return ReportPagesTest::Show(page, kZEBGroupDocument); }
    static Rect Frame(CPPane* pane)
    {
        Rect r{};
        pane->GetFrame(r);
        return r;
    }

private:
    std::optional<CPQtPrintInfo::DialogRunner> mRunner;   // the one put back at the end
    bool mListRegistered = false;
};

TEST_F(GroupReportPages, ANewPageShowsTheTableOverTwoThirdsTheHintAndTheStrip)
{
    OpenFixture();
    Native()->resize(1200, 760);
    QTest::qWait(20);
    ZEBMainWindowGroupeReportDisplay* page = Show(kZEBGroupBilanPage);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetReport(), nullptr);
    const SInt32 height = CPRectHeight(page->GetSplitView()->GetContainerRect());
    EXPECT_EQ(Divider(*page), height * 2 / 3);
    EXPECT_EQ(page->GetSubId(), 0);
    EXPECT_EQ(MessageOf(*page), "Cliquez sur une cellule pour afficher\rle détail et sur un en-tête de ligne ou de "
                                "colonne\rpour afficher un graphique.");
    EXPECT_EQ(MenuTitles(), (QStringList{"Fichier", QString::fromUtf8("Édition"), "Groupe", "Bilan global",
                                         "ZEB Money"}))
        << MenuTitles().join(",").toStdString();

    // The strip: lines, period and its text on the left; the button, then the
    // currency pop-up rightmost.
    ZEBMainWindowReportFrame& frame = page->GetFrame();
    ASSERT_NE(frame.GetLinesControl(), nullptr);
    EXPECT_EQ(frame.GetLinesControl()->GetSelectedSegment(), page->GetReport()->GetDisplayMode());
    EXPECT_EQ(Frame(frame.GetLinesControl()).right <= Frame(frame.GetPeriodControl()).left, true);
    EXPECT_LT(Frame(frame.GetFitButton()).right, Frame(frame.GetCurrencyPopUp()).left);
    EXPECT_EQ(Frame(frame.GetCurrencyPopUp()).right, frame.GetStrip()->GetWidth() - 5);
    EXPECT_LE(Frame(frame.GetPeriodText()).right, Frame(frame.GetFitButton()).left);
    Str255 text = {};
    frame.GetPeriodText()->GetText(text);
    EXPECT_EQ(PString(text).ToUTF8(),
              CPMainWindowPeriodStaticText::PeriodText(page->GetReport()->GetPeriod()).ToUTF8());
    EXPECT_EQ(PString(text).ToUTF8().rfind("Période du ", 0), 0u) << PString(text).ToUTF8();

    // The lines control follows the mode the menu chooses.
    ASSERT_TRUE(Window()->RunCommand(9102));
    EXPECT_EQ(page->GetReport()->GetDisplayMode(), 3);
    EXPECT_EQ(frame.GetLinesControl()->GetSelectedSegment(), 3);
    ASSERT_TRUE(Window()->RunCommand(9100));
    // The user clicks "+/-", then the period's "6".
    auto* lines = dynamic_cast<CocoaSegmentedControlController*>(frame.GetLinesControl()->GetNSSegmentedControl());
    ASSERT_NE(lines, nullptr);
    QTest::mouseClick(lines->segment(1), Qt::LeftButton);
    EXPECT_EQ(page->GetReport()->GetDisplayMode(), 2);
    auto* period = dynamic_cast<CocoaSegmentedControlController*>(frame.GetPeriodControl()->GetNSSegmentedControl());
    ASSERT_NE(period, nullptr);
    QTest::mouseClick(period->segment(2), Qt::LeftButton);
    EXPECT_EQ(page->GetReport()->CountMonths(), 6);
    frame.GetPeriodText()->GetText(text);
    EXPECT_EQ(PString(text).ToUTF8(),
              CPMainWindowPeriodStaticText::PeriodText(page->GetReport()->GetPeriod()).ToUTF8());
    ASSERT_TRUE(Window()->RunCommand(9100));
    QTest::qWait(600);
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_group_bilan_page.png"));
}

// At 1200 pixels the whole period text shows, left of the fit button and the currency
// pop-up, which stay in the window.
TEST_F(GroupReportPages, TheWholePeriodTextShowsAt1200Pixels)
{
    OpenFixture();
    Native()->resize(1200, 760);
    QTest::qWait(20);
    ZEBMainWindowGroupeReportDisplay* page = Show(kZEBGroupBilanPage);
    ASSERT_NE(page, nullptr);
    QTest::qWait(50);
    ZEBMainWindowReportFrame& frame = page->GetFrame();
    QLabel* label = nullptr;
    for (QLabel* l : Native()->findChildren<QLabel*>())
        if (l->isVisible() && l->text().startsWith(QString::fromUtf8("Période du ")))
            label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromUtf8("Période du 01/01/2024 au 31/12/2024"));
    EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
        << label->width();
    EXPECT_TRUE(frame.GetFitButton()->IsVisible());
    EXPECT_TRUE(frame.GetCurrencyPopUp()->IsVisible());
    EXPECT_LE(Frame(frame.GetPeriodText()).right, Frame(frame.GetFitButton()).left);
    EXPECT_LE(Frame(frame.GetCurrencyPopUp()).right, frame.GetStrip()->GetWidth());
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_group_bilan_period_1200.png"));

    // Narrower the text is cut, not the right-hand items; wide again it shows whole.
    Native()->resize(900, 760);
    QTest::qWait(50);
    EXPECT_TRUE(frame.GetFitButton()->IsVisible());
    EXPECT_TRUE(frame.GetCurrencyPopUp()->IsVisible());
    EXPECT_LE(Frame(frame.GetPeriodText()).right, Frame(frame.GetFitButton()).left);
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_group_bilan_period_900.png"));
    const int narrowSize = label->font().pointSize();
    Native()->resize(1200, 760);
    QTest::qWait(50);
    EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
        << label->width();
    EXPECT_LE(Frame(frame.GetPeriodText()).right, Frame(frame.GetFitButton()).left);

    // The text refits to every width: the smallest size when cut, the strip's own where
    // the room is ample, and the segments each as wide as its label and the arrow.
    const std::vector<CPPane*> items{frame.GetLinesControl(), frame.GetPeriodControl(), frame.GetPeriodText(),
                                     frame.GetFitButton(), frame.GetCurrencyPopUp()};
    EXPECT_EQ(narrowSize, CPMainWindowPeriodStaticText::kSmallestSize);
    Native()->resize(1600, 760);
    QTest::qWait(50);
    EXPECT_EQ(LookOfPeriodText(Native()).pointSize, CPMainWindowPeriodStaticText::kLargestSize);
    EXPECT_TRUE(LookOfPeriodText(Native()).whole);
    EXPECT_EQ(OverlappingStripItems(*frame.GetStrip(), items), std::vector<std::string>{});
    for (CPSegmentedControl* control : {static_cast<CPSegmentedControl*>(frame.GetLinesControl()),
                                        static_cast<CPSegmentedControl*>(frame.GetPeriodControl())})
        EXPECT_EQ(CrampedSegments(*control), std::vector<std::string>{});
    Native()->resize(1200, 760);
    QTest::qWait(50);
    EXPECT_TRUE(LookOfPeriodText(Native()).whole);
    EXPECT_EQ(OverlappingStripItems(*frame.GetStrip(), items), std::vector<std::string>{});
}

TEST_F(GroupReportPages, ThePeriodControlShowsTheLengthOfThePeriod)
{
    OpenFixture();
    ZEBMainWindowGroupeReportDisplay* page = Show(kZEBGroupBilanDepensesPage);
    ASSERT_NE(page, nullptr);
    ZEBPeriodSegmentedControl* period = page->GetFrame().GetPeriodControl();
    const std::pair<SInt32, SInt16> cases[] = {{3, 2}, {6, 3}, {9, 4}, {12, 5}, {24, 6}, {18, 7}, {1, 7}};
    for (const auto& [months, segment] : cases) {
        period->SetPeriodMonths(months);
        EXPECT_EQ(period->GetSelectedSegment(), segment) << months;
    }
}

TEST_F(GroupReportPages, TheLowerPaneFollowsTheSelection)
{
    OpenFixture();
    Native()->resize(1200, 760);
    ZEBMainWindowGroupeReportDisplay* page = Show(kZEBGroupBilanPage);
    ASSERT_NE(page, nullptr);
    CPTableSelection& selection = Selection(*page);

    // A cell: its operations below and "Détail" in the bar. January of the first row.
    selection.SelectCell(1, 1, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->GetSubId(), 1);
    auto* detail = dynamic_cast<ZEBMainWindowDetailSubDisplay*>(page->GetSubDisplay());
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(detail->GetGroupDetail(), nullptr);
    EXPECT_EQ(detail->GetGroupRows().size(), 2u);   // one operation of each account
    EXPECT_TRUE(MenuTitles().contains(QString::fromUtf8("Détail"))) << MenuTitles().join(",").toStdString();
    QTest::qWait(600);
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_group_bilan_detail.png"));

    // A row header: the row's chart and "Graphique" instead of "Détail".
    selection.SelectRow(1, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->GetSubId(), 3);
    auto* chart = dynamic_cast<ZEBMainWindowGraphSubDisplay*>(page->GetSubDisplay());
    ASSERT_NE(chart, nullptr);
    EXPECT_NE(chart->GetGraph(), nullptr);
    EXPECT_TRUE(MenuTitles().contains("Graphique"));
    EXPECT_FALSE(MenuTitles().contains(QString::fromUtf8("Détail")));
    QTest::qWait(600);
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_group_bilan_chart.png"));
    // Its menu is the chart's: "Histogrammes" changes the kind.
    bool enabled = false, marked = false;
    ASSERT_TRUE(Window()->GetCommandState(914, enabled, marked));
    EXPECT_TRUE(enabled);

    // A column header: the column's chart.
    selection.SelectColumn(2, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->GetSubId(), 2);
    EXPECT_NE(dynamic_cast<ZEBMainWindowGraphSubDisplay*>(page->GetSubDisplay()), nullptr);

    // Several cells: the first one's detail.
    selection.SelectCell(1, 2, 0);
    selection.SelectCell(2, 2, 0x100 /* command */);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->GetSubId(), 1);

    // Nothing selected: the hint again, without a menu.
    selection.Clear();
    QCoreApplication::processEvents();
    EXPECT_EQ(page->GetSubId(), 0);
    EXPECT_FALSE(MenuTitles().contains("Graphique"));
    EXPECT_FALSE(MenuTitles().contains(QString::fromUtf8("Détail")));
}

TEST_F(GroupReportPages, ACollapsedPaneHoldsOnlyTheHint)
{
    OpenFixture();
    ZEBMainWindowGroupeReportDisplay* page = Show(kZEBGroupBilanPage);
    ASSERT_NE(page, nullptr);
    page->CollapseBottomPane(false);
    Selection(*page).SelectCell(1, 1, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->GetSubId(), 0);
    EXPECT_FALSE(MenuTitles().contains(QString::fromUtf8("Détail")));
    page->OpenBottomPane(false);
    EXPECT_EQ(page->GetSubId(), 0);   // until the next change
    Selection(*page).SelectCell(2, 1, 0);
    EXPECT_EQ(page->GetSubId(), 1);
}

// The hint of the lower pane is made again only when what it says changes.
TEST_F(GroupReportPages, TheHintStandsUntilWhatItSaysChanges)
{
    OpenFixture();
    ZEBMainWindowGroupeReportDisplay* page = Show(kZEBGroupBilanPage);
    ASSERT_NE(page, nullptr);
    ZEBMainWindowReportFrame& frame = page->GetFrame();
    auto messageWidget = [&]() -> QWidget* {
        auto* message = dynamic_cast<ZEBMainWindowMessageSubDisplay*>(page->GetSubDisplay());
        return message ? static_cast<CocoaNativeView*>(message->GetMessageView()->GetView())->widget() : nullptr;
    };
    const QPointer<QWidget> hint = messageWidget();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(MessageOf(*page), ZEBReportFrameHint().ToUTF8());
    // Nothing selected again: the same message, not one made anew.
    Selection(*page).Clear();
    frame.FollowSelection();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(hint.isNull());
    EXPECT_EQ(messageWidget(), hint.data());
    // Another text: a message of it.
    frame.SetHint(PString::FromUTF8("Aucune opération"));
    frame.FollowSelection();
    EXPECT_EQ(MessageOf(*page), "Aucune opération");
    // A cell's operations, then nothing again: the message of the text standing.
    Selection(*page).SelectCell(1, 1, 0);
    EXPECT_EQ(page->GetSubId(), 1);
    Selection(*page).Clear();
    EXPECT_EQ(page->GetSubId(), 0);
    EXPECT_EQ(MessageOf(*page), "Aucune opération");
    frame.SetHint(ZEBReportFrameHint());
    frame.FollowSelection();
    EXPECT_EQ(MessageOf(*page), ZEBReportFrameHint().ToUTF8());
}

// Leaving a page takes all its views out of sight at once, and the focus with them,
// whether the window keeps the page whole or drops it.
TEST_F(GroupReportPages, APageLeftIsOutOfSightAtOnce)
{
    OpenFixture();
    Native()->show();
    for (const size_t kept : {ZEBMainWindow::kMaxKeptPages, size_t(0)}) {
        SCOPED_TRACE(kept);
        Window()->DropKeptPages();
        Window()->SetMaxKeptPages(kept);
        ZEBMainWindowGroupeReportDisplay* page = Show(kZEBGroupBilanPage);
        ASSERT_NE(page, nullptr);
        QWidget* holder = static_cast<CocoaNativeView*>(page->GetHolder().GetView())->widget();
        std::vector<QPointer<QWidget>> views;
        for (QWidget* w : holder->findChildren<QWidget*>())
            if (w->isVisible())
                views.emplace_back(w);
        ASSERT_GT(views.size(), 20u);
        QApplication::setActiveWindow(Native());
        static_cast<CocoaNativeView*>(page->GetFrame().GetTableView()->GetView())->widget()->setFocus();
        ASSERT_TRUE(holder->isAncestorOf(QApplication::focusWidget()));
        Window()->ShowPage(kZEBGroupAccountsPage);
        EXPECT_EQ(Window()->IsKept(page), kept > 0);
        for (const QPointer<QWidget>& w : views) {
            if (w) {
                EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
            }
        }
        QCoreApplication::processEvents();
        for (const QPointer<QWidget>& w : views) {
            if (w) {
                EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
            }
        }
        for (const QPointer<QWidget>& w : views)
            EXPECT_NE(QApplication::focusWidget(), w.data());
        // Under the hidden holder of the page kept whole; else gone, or kept aside out of
        // the window (the report strip).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<QWidget>& w : views) {
            if (!w)
                continue;
            if (kept > 0) {
                EXPECT_TRUE(holder->isAncestorOf(w)) << w->metaObject()->className();
                EXPECT_TRUE(holder->isHidden());
            } else {
                EXPECT_NE(w->window(), Native()) << w->metaObject()->className();
            }
        }
    }
}

TEST_F(GroupReportPages, AFigureWithNothingBehindShowsTheHint)
{
    OpenFixture();
    ZEBMainWindowGroupeReportDisplay* page = Show(kZEBGroupBilanPage);
    ASSERT_NE(page, nullptr);
    auto* report = dynamic_cast<ZEBUserBilan*>(page->GetReport());
    ASSERT_NE(report, nullptr);
    // Far beyond the grid: the table gives no filter.
    Selection(*page).SelectCell(1, 200, 0);
    QCoreApplication::processEvents();
    EXPECT_NE(MessageOf(*page), "");
    EXPECT_FALSE(MenuTitles().contains(QString::fromUtf8("Détail")));
}

TEST_F(GroupReportPages, TheSplitIsKeptPerReportInTheGroup)
{
    OpenFixture();
    ZEBModuleDisplayPrefsSet* records = app->Group()->GetModuleDisplayPrefs();
    ZEBMainWindowGroupeReportDisplay* page = Show(kZEBGroupBilanRecettesPage);
    ASSERT_NE(page, nullptr);
    page->GetSplitView()->SetDividerPosition(1, 320);
    ASSERT_TRUE(Window()->RunCommand(2028));   // "Liste des comptes"
    page = Show(kZEBGroupBilanDepensesPage);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Divider(*page), 320);   // record 1008, shared by the four
    page = Show(kZEBGroupBilanAffectationsPage);
    ASSERT_NE(page, nullptr);
    EXPECT_NE(Divider(*page), 320);   // record 1034 of its own

    // Stored values as the pages read them.
    struct Case {
        bool open;
        SInt32 stored;
        SInt32 shown;   // -1: the split's highest
    };
    for (const Case& c : {Case{true, 40, 50}, Case{false, 200, 200}, Case{true, 100000, -1}}) {
        ASSERT_TRUE(Window()->RunCommand(2028));
        ASSERT_TRUE(records->WritePageDisplay(kZEBBilanModuleID, c.open, c.stored));
        page = Show(kZEBGroupBilanPage);
        ASSERT_NE(page, nullptr);
        const SInt32 height = CPRectHeight(page->GetSplitView()->GetContainerRect());
        if (c.shown >= 0)
            EXPECT_EQ(page->GetSplitView()->GetLeftWidth(), c.shown) << c.stored;
        else
            EXPECT_LE(Divider(*page), height) << c.stored;
        EXPECT_EQ(page->IsBottomPaneShown(), c.open) << c.stored;
    }
    // A record of the wrong size reads as none: the split as built.
    ASSERT_TRUE(Window()->RunCommand(2028));
    const UInt8 shortRecord[3] = {1, 0, 7};
    records->Remove(kZEBBilanModuleID);
    Str255 noName = {};
    records->GetStorage()->Add(records->GetTypeKey(), kZEBBilanModuleID, CPDataEncoding::Native(), noName,
                               shortRecord, sizeof shortRecord, nullptr);
    ASSERT_EQ(records->GetSize(kZEBBilanModuleID), sizeof shortRecord);
    page = Show(kZEBGroupBilanPage);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Divider(*page), CPRectHeight(page->GetSplitView()->GetContainerRect()) * 2 / 3);
    EXPECT_TRUE(page->IsBottomPaneShown());
}

TEST_F(GroupReportPages, TheHistoryBringsBackTheSelectionAndItsChart)
{
    OpenFixture();
    ZEBMainWindowGroupeReportDisplay* page = Show(kZEBGroupBilanPage);
    ASSERT_NE(page, nullptr);
    Selection(*page).SelectRow(2, 0);
    ASSERT_EQ(page->GetSubId(), 3);
    ASSERT_TRUE(Window()->RunCommand(2028));
    // Leaving with a chart shown takes "Graphique" along with the page's menus.
    EXPECT_FALSE(MenuTitles().contains("Graphique"));
    EXPECT_FALSE(MenuTitles().contains("Bilan global"));
    page = Show(kZEBGroupBilanPage);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Selection(*page).IsRowSelected(2));
    EXPECT_EQ(page->GetSubId(), 3);
    EXPECT_TRUE(MenuTitles().contains("Graphique"));
}

TEST_F(GroupReportPages, SettingsCommandsShowTheGroupsLists)
{
    OpenFixture();
    const std::tuple<SInt32, CPCommand, SInt32> cases[] = {
        {kZEBGroupBilanDepensesPage, 4110, kZEBGroupCategoriesPage},
        {kZEBGroupBilanAffectationsPage, 4110, kZEBGroupAllocationsPage},
        {kZEBGroupBilanCroisePage, 4610, kZEBGroupCategoriesPage},
        {kZEBGroupBilanCroisePage, 4612, kZEBGroupAllocationsPage},
    };
    for (const auto& [from, command, to] : cases) {
        ASSERT_NE(Show(from), nullptr) << from;
        const SInt32 document = Window()->GetSelectedDocument();
        ASSERT_TRUE(Window()->RunCommand(command)) << from << " " << command;
        EXPECT_EQ(Window()->GetCurrentPage(), to) << from << " " << command;
        EXPECT_EQ(Window()->GetSelectedDocument(), document);
    }
}

TEST_F(GroupReportPages, TheReportMenusHoldTheirItemsAndKeys)
{
    OpenFixture();
    ASSERT_NE(Show(kZEBGroupBilanPage), nullptr);
    QMenu* menu = Menu("Bilan global");
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (QAction* action : menu->actions())
        items << (action->isSeparator() ? QString("-") : CocoaFromControlText(action->text()) + "|" + action->shortcut().toString());
    EXPECT_EQ(items.size(), 17) << items.join(",").toStdString();
    EXPECT_TRUE(items.contains("Montants|Ctrl+5")) << items.join(",").toStdString();
    EXPECT_TRUE(items.contains(QString::fromUtf8("Périodes N, N-1, N-2|Ctrl+9")));
    EXPECT_TRUE(items.contains(QString::fromUtf8("Prévu|Ctrl+1")));
    EXPECT_TRUE(items.contains("Tout|Ctrl+0"));
    QMenu* edit = Menu(QString::fromUtf8("Édition"));
    ASSERT_NE(edit, nullptr);
    QStringList editItems;
    for (QAction* action : edit->actions())
        if (!action->isSeparator())
            editItems << CocoaFromControlText(action->text());
    EXPECT_EQ(editItems, (QStringList{"Annuler", "Couper", "Copier", "Coller", "Effacer",
                                      QString::fromUtf8("Tout sélectionner"), QString::fromUtf8("Editer…"),
                                      QString::fromUtf8("Renommer…"), QString::fromUtf8("Regrouper…")}));

    ASSERT_NE(Show(kZEBGroupBilanAffectationsPage), nullptr);
    menu = Menu("Bilan global");
    ASSERT_NE(menu, nullptr);
    QStringList allocation;
    for (QAction* action : menu->actions())
        allocation << CocoaFromControlText(action->text());
    EXPECT_TRUE(allocation.contains("Affectations"));
    EXPECT_TRUE(allocation.contains("Trier les affectations"));
    ASSERT_NE(Show(kZEBGroupBilanCroisePage), nullptr);
    menu = Menu("Bilan global");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().size(), 19);
}


// A report page shown again after others shows the menus of its first showing, opened
// as the user opens them: its own menu, which the pages between took out of the bar,
// comes back kept and set again as made from its description.
TEST_F(GroupReportPages, AReportPageShownAgainHasTheMenusOfItsFirstShowing)
{
    OpenFixture();
    for (SInt32 page : {kZEBGroupBilanPage, kZEBGroupBilanCroisePage, kZEBGroupBilanAffectationsPage}) {
        SCOPED_TRACE(page);
        ASSERT_NE(Show(page), nullptr);
        QPointer<QMenu> report = Menu("Bilan global");
        ASSERT_NE(report, nullptr);
        const std::string made = MenuShown(report, false);
        const std::string first = BarShown(static_cast<QMainWindow*>(NativeOf(Window()))->menuBar());
        ASSERT_GT(std::count(first.begin(), first.end(), '\n'), 30);
        for (SInt32 other : {kZEBGroupAccountsPage, kZEBGroupBilanPage + 1, kZEBGroupAccountsPage}) {
            Window()->ShowPage(other);
            QCoreApplication::processEvents();
        }
        ASSERT_NE(Show(page), nullptr);
        EXPECT_EQ(Menu("Bilan global"), report.data());
        EXPECT_EQ(MenuShown(Menu("Bilan global"), false), made);
        EXPECT_EQ(BarShown(static_cast<QMainWindow*>(NativeOf(Window()))->menuBar()), first);
    }
    // Its keys reach the page shown again.
    ASSERT_NE(Show(kZEBGroupBilanPage), nullptr);
    QAction* amounts = MenuItemOf(Window(), "Bilan global", "Montants");
    ASSERT_NE(amounts, nullptr);
    EXPECT_TRUE(amounts->isEnabled());
    EXPECT_EQ(amounts->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_5));
}

TEST_F(GroupReportPages, SortingTheAllocationsReachesTheReportNotTheDetail)
{
    OpenFixture();
    // Allocations stored out of order.
    CPResourceSet* allocations = app->Group()->GetAffectations();
    Affectation record;
    Affectation::Init(record);
    AddNamedRecord(allocations, "Assurance", &record, sizeof record);
    ZEBMainWindowGroupeReportDisplay* page = Show(kZEBGroupBilanAffectationsPage);
    ASSERT_NE(page, nullptr);
    Selection(*page).SelectCell(1, 1, 0);   // a detail below
    ASSERT_EQ(page->GetSubId(), 1);
    ASSERT_TRUE(Window()->RunCommand(4111));
    Str255 first = {};
    allocations->NameAt(1, first);
    EXPECT_EQ(PString(first).ToUTF8(), "Assurance");
    EXPECT_EQ(page->GetSubId(), 1);
    // The statuses are the report's too, not the detail's.
    const bool planned = page->GetReport()->ShowsPlanned();
    ASSERT_TRUE(Window()->RunCommand(1900));
    EXPECT_NE(page->GetReport()->ShowsPlanned(), planned);
}

TEST_F(GroupReportPages, ACurrencyRefreshRefillsThePopUp)
{
    OpenFixture();
    ZEBMainWindowGroupeReportDisplay* page = Show(kZEBGroupBilanPage);
    ASSERT_NE(page, nullptr);
    ZEBDevisesPopUpButton* popUp = page->GetFrame().GetCurrencyPopUp();
    ASSERT_NE(popUp, nullptr);
    const SInt16 before = popUp->CountItems();
    popUp->AppendItem(PString("XXX").Data(), true, false, false);   // a stale item
    ASSERT_EQ(popUp->CountItems(), before + 1);
    page->GetReport()->RefreshCurrency();
    EXPECT_EQ(popUp->CountItems(), before);
    EXPECT_EQ(popUp->GetChosenCurrency(), page->GetReport()->GetCurrency());
}

}  // namespace

namespace {

TEST_F(GroupReportPages, TheTableOpensWindowsOutOfTheLowerPaneAndBeepsWithoutAViewer)
{
    OpenFixture();
    ZEBMainWindowGroupeReportDisplay* page = Show(kZEBGroupBilanPage);
    ASSERT_NE(page, nullptr);
    ZEBMainWindowTableView* view = page->GetFrame().GetTableView();
    ZEBUserPreferences* group = app->Group();

    // A double click on a figure: its detail window (the window half), the pane unchanged.
    const UInt32 modules = group->CountModules();
    view->OpenCell(1, 1, 1, 0);
    EXPECT_EQ(group->CountModules(), modules + 1);
    EXPECT_EQ(page->GetSubId(), 0);

    // Without a viewer nothing opens, with a beep.
    view->GetSelection()->SelectRow(1, 0);
    const UInt32 withChart = group->CountModules();
    view->SetCellViewer(nullptr);
    const int beeps = services.beeps;
    view->OpenCell(1, 1, 1, 0);
    EXPECT_EQ(services.beeps, beeps + 1);
    EXPECT_FALSE(view->NewGraph(0, 1));
    EXPECT_EQ(services.beeps, beeps + 2);
    EXPECT_EQ(group->CountModules(), withChart);
    view->SetCellViewer(&page->GetFrame());
}

}  // namespace




namespace {

// A year of months printed from the page: every page's header names the report and its
// period.
TEST_F(GroupReportPages, APrintedYearNamesTheReportAndItsPeriodOnEveryPage)
{
    ZEBUserReport* report = nullptr;
    CPQtPrintInfo* info = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowYearUpright(report, info));
    ASSERT_EQ(report->CountMonths(), 12);
    const std::string pdf = folder.Path("Bilan.pdf");
    info->SetOutputFile(QString::fromStdString(pdf));
    ASSERT_TRUE(Window()->RunCommand(kCPPrintCommand));
    info->SetOutputFile(QString());
    const int pages = PdfPageCount(pdf);
    ASSERT_GE(pages, 1);
    PdfToPng(pdf, "/tmp/zeb_group_bilan_print");
    // Scaled down so a year of months takes fewer pages than four of four columns,
    // every month's title whole.
    EXPECT_LE(pages, 3);
    std::string all;
    for (int n = 1; n <= pages; ++n)
        all += PdfPageText(pdf, n);
    for (const char* month : {"Janvier 24", "Février 24", "Mars 24", "Avril 24", "Mai 24", "Juin 24", "Juillet 24",
                              "Août 24", "Septembre 24", "Octobre 24", "Novembre 24", "Décembre 24", "Total"})
        EXPECT_NE(all.find(month), std::string::npos) << month;
    for (int n = 1; n <= pages; ++n) {
        SCOPED_TRACE(n);
        const std::string text = PdfPageText(pdf, n);
        std::istringstream in(text);
        std::string first;
        while (first.find_first_not_of(' ') == std::string::npos && std::getline(in, first)) {
        }
        EXPECT_NE(first.find("Famille (Bilan global) - Janvier/Décembre 2024"), std::string::npos) << first;
    }
}

// The printer's settings are one for every window: a year of months prints on its side
// for that job, on fewer pages than upright, and the settings stay upright, so an
// account's list printed next from the same settings comes upright.
TEST_F(GroupReportPages, AYearOfMonthsPrintsLandscapeForItsJobAndAListStillPrintsPortrait)
{
    ZEBUserReport* report = nullptr;
    CPQtPrintInfo* info = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowYearUpright(report, info));

    const std::string pdf = folder.Path("Bilan paysage.pdf");
    info->SetOutputFile(QString::fromStdString(pdf));
    ASSERT_TRUE(Window()->RunCommand(kCPPrintCommand));
    info->SetOutputFile(QString());
    const int pages = PdfPageCount(pdf);
    ASSERT_GE(pages, 1);
    PdfToPng(pdf, "/tmp/zeb_group_bilan_landscape");
    EXPECT_LE(pages, 2);
    for (int n = 1; n <= pages; ++n) {
        const PdfSize size = PdfPageSize(pdf, n);
        EXPECT_NEAR(size.width, 841.89, 1) << n;   // A4 on its side
        EXPECT_NEAR(size.height, 595.28, 1) << n;
    }
    std::string all;
    for (int n = 1; n <= pages; ++n)
        all += PdfPageText(pdf, n);
    for (const char* text : {"Famille (Bilan global) - Janvier/Décembre 2024", "Janvier 24", "Juin 24",
                             "Décembre 24", "Total", "Alimentation", "Salaire"})
        EXPECT_NE(all.find(text), std::string::npos) << text << " in\n" << all;
    // The shared settings are as they were.
    EXPECT_EQ(info->GetPageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_FALSE(report->GetPrintFormat().IsLandscape());

    // An account's list, from its page on the same settings, prints upright.
    ZEBMainWindowCompteListDisplay* listPage = ShowAccountList();
    ASSERT_NE(listPage, nullptr);
    EXPECT_EQ(&listPage->GetList()->GetPrintInfo(), static_cast<CPPrintInfo*>(info));
    const std::string listed = folder.Path("Courant.pdf");
    info->SetOutputFile(QString::fromStdString(listed));
    ASSERT_TRUE(Window()->RunCommand(kCPPrintCommand));
    info->SetOutputFile(QString());
    ASSERT_GE(PdfPageCount(listed), 1);
    PdfToPng(listed, "/tmp/zeb_group_list_portrait");
    const PdfSize size = PdfPageSize(listed, 1);
    EXPECT_NEAR(size.width, 595.28, 1);
    EXPECT_NEAR(size.height, 841.89, 1);
    std::string text;
    for (int n = 1; n <= PdfPageCount(listed); ++n)
        text += PdfPageText(listed, n);
    for (const char* heading : {"Date", "Libellé", "Montant"})
        EXPECT_NE(text.find(heading), std::string::npos) << heading << " in\n" << text;
}

}  // namespace



namespace {

// The preview shows the pages as the job prints them: a year of months on A4 on its
// side, as many pages as printed, printed and saved from the preview on its side too;
// the shared settings stay upright while it is open and once it is closed, and a list's
// preview from them is upright.
TEST_F(GroupReportPages, ThePreviewOfAYearOfMonthsIsLandscapeAsItsPrintoutAndAListsStaysPortrait)
{
    ZEBUserReport* report = nullptr;
    CPQtPrintInfo* info = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowYearUpright(report, info));
    auto expectSide = [](const std::string& pdf, int pages, bool landscape) {
        ASSERT_EQ(PdfPageCount(pdf), pages) << pdf;
        for (int n = 1; n <= pages; ++n) {
            const PdfSize size = PdfPageSize(pdf, n);
            EXPECT_NEAR(size.width, landscape ? 841.89 : 595.28, 1) << pdf << " " << n;
            EXPECT_NEAR(size.height, landscape ? 595.28 : 841.89, 1) << pdf << " " << n;
        }
    };

    // The printout, straight from the page.
    const std::string printed = folder.Path("Bilan.pdf");
    info->SetOutputFile(QString::fromStdString(printed));
    ASSERT_TRUE(Window()->RunCommand(kCPPrintCommand));
    info->SetOutputFile(QString());
    const int pages = PdfPageCount(printed);
    ASSERT_GE(pages, 1);
    EXPECT_LE(pages, 2);
    expectSide(printed, pages, true);

    // The preview: the same pages on the same side.
    const UInt32 windowsBefore = app->CountModuleWindows();
    ASSERT_TRUE(Window()->RunCommand(kCPPrintPreviewCommand));
    ASSERT_EQ(app->CountModuleWindows(), windowsBefore + 1);
    QWidget* native = nullptr;
    ZEBPrintPreview* preview = NewestPreview(*app, native);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->CountPages(), pages);
    const Rect paper = preview->GetPaperRect(), area = preview->GetStoredPageRect();
    EXPECT_NEAR(paper.right - paper.left, 842, 1);
    EXPECT_NEAR(paper.bottom - paper.top, 595, 1);
    EXPECT_GT(area.right - area.left, area.bottom - area.top);
    EXPECT_EQ(info->GetPageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_FALSE(report->GetPrintFormat().IsLandscape());
    auto* bar = native->findChild<QToolBar*>("PrintPreview");
    ASSERT_NE(bar, nullptr);
    QLabel* label = nullptr;
    for (QLabel* l : bar->findChildren<QLabel*>())
        if (l->text().startsWith("Page "))
            label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString("Page 1/%1").arg(pages));
    Click(bar, kCPPreviewZoomOut);
    EXPECT_EQ(preview->GetZoom(), 0);
    native->resize(1100, 800);
    QTest::qWait(50);
    native->grab().toImage().save("/tmp/zeb_group_bilan_preview.png");

    // Printed and saved from the preview: its pages on their side.
    const std::string fromPreview = folder.Path("Bilan aperçu.pdf");
    info->SetOutputFile(QString::fromStdString(fromPreview));
    Click(bar, kCPPrintCommand);
    info->SetOutputFile(QString());
    expectSide(fromPreview, pages, true);
    EXPECT_NE(PdfPageText(fromPreview, 1).find("Janvier 24"), std::string::npos);
    const std::string saved = folder.Path("Bilan enregistré.pdf");
    services.ExpectSaveFile(saved);
    ASSERT_TRUE(preview->RunCommand(kCPSaveAsCommand));
    expectSide(saved, pages, true);
    PdfToPng(saved, "/tmp/zeb_group_bilan_preview_pdf");
    EXPECT_EQ(info->GetPageLayout().orientation(), QPageLayout::Portrait);

    // Closed: the settings as they were.
    ASSERT_TRUE(preview->RunCommand(kCPCloseCommand));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app->CountModuleWindows(), windowsBefore);
    EXPECT_EQ(info->GetPageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_FALSE(report->GetPrintFormat().IsLandscape());

    // An account's list previews upright on the same settings.
    ZEBMainWindowCompteListDisplay* listPage = ShowAccountList();
    ASSERT_NE(listPage, nullptr);
    ASSERT_TRUE(listPage->RunCommand(kCPPrintPreviewCommand));
    QWidget* listNative = nullptr;
    ZEBPrintPreview* listPreview = NewestPreview(*app, listNative);
    ASSERT_NE(listPreview, nullptr);
    const Rect listPaper = listPreview->GetPaperRect();
    EXPECT_NEAR(listPaper.right - listPaper.left, 595, 1);
    EXPECT_NEAR(listPaper.bottom - listPaper.top, 842, 1);
    const std::string list = folder.Path("Liste aperçu.pdf");
    services.ExpectSaveFile(list);
    ASSERT_TRUE(listPreview->RunCommand(kCPSaveAsCommand));
    expectSide(list, listPreview->CountPages(), false);
    listNative->resize(1100, 800);
    QTest::qWait(50);
    listNative->grab().toImage().save("/tmp/zeb_group_list_preview.png");
}

}  // namespace
