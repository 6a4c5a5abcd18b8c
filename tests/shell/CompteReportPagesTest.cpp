// The account's category report pages offscreen in the main window over an account of
// three categories (an expense, a revenue, a savings) and two allocations used over
// three months: the frame, the lower pane following the selection with the account's
// operations, the split shared by the four pages in the account, the categories jump
// and the menus.
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "account/ZEBCompte.h"
#include "account/sets/ZEBCompteCategoriesSet.h"
#include "cocoa/CocoaStrings.h"
#include "modules/records/ZEBUserResourceHandler.h"
#include "modules/strips/ZEBReportStripControls.h"
#include "records/Affectation.h"
#include "records/Categorie.h"
#include "records/prefs/ZEBModuleDisplayPrefsSet.h"
#include "reports/account/ZEBCompteAffectations.h"
#include "reports/account/ZEBCompteBilan.h"
#include "reports/account/ZEBCompteBilanCroise.h"
#include "reports/account/ZEBCompteReportDetailFilter.h"
#include "reports/ZEBReportsInstall.h"
#include "shell/ZEBMainWindowCompteBilanDisplay.h"
#include "shell/ZEBMainWindowDetailSubDisplay.h"
#include "shell/ZEBMainWindowGraphSubDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "shell/ZEBMainWindowReportDisplay.h"
#include "shell/ZEBMainWindowTableView.h"
#include "tests/shell/ReportPagesSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/shell/StubAccountPage.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/views/CPMessageView.h"

namespace {

class CompteReportPages : public ReportPagesTest<ZEBMainWindowCompteBilanDisplay> {
protected:
    CompteReportPages() : ReportPagesTest(kZEBAccountKind, kZEBCompteBilanPage, kZEBCompteBilanCroisePage) {}

    ZEBCompte* account = nullptr;
    SInt32 accountDocument = 0;

    void SetUp() override
    {
        ZEBRegisterGroupPages();
        ZEBMainWindowCompteBilanDisplay::Register();
        ZEBPageFactory::Register(kZEBAccountKind, kZEBCompteCategoriesPage, &StubAccountPage::Make);
        ZEBPageFactory::Register(kZEBAccountKind, kZEBCompteAllocationsPage, &StubAccountPage::Make);
        services.SetNow(2024, 3, 20);
    }
    void TearDown() override
    {
        ReportPagesTest::TearDown();
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBCompteCategoriesPage);
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBCompteAllocationsPage);
    }

    // "Alimentation" (expense, -100 a month more each month), "Salaire" (revenue, 2000),
    // "Livret" (savings, -300), on the 10th of January to March 2024, all reconciled.
    void OpenFixture()
    {
        Start();
        ZEBInstallReports();
        MakeGroup("Famille.zebgroupe", {"Courant.zebcompte", "Joint.zebcompte"});
        ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), account));
        FillReportAccount(*account);
        Window()->RebuildTree();
        ASSERT_TRUE(Window()->FindAccountTreeId(account, accountDocument));
    }
    ZEBMainWindowCompteBilanDisplay* Show(SInt32 page) { return ReportPagesTest::Show(page, accountDocument); }
};

TEST_F(CompteReportPages, ANewPageShowsTheAccountsReportOverTwoThirds)
{
    OpenFixture();
    Native()->resize(1200, 760);
    QTest::qWait(20);
    ZEBMainWindowCompteBilanDisplay* page = Show(kZEBCompteBilanPage);
    ASSERT_NE(page, nullptr);
    auto* report = dynamic_cast<ZEBCompteBilan*>(page->GetReport());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->GetKind(), OSType('eBil'));
    EXPECT_EQ(account->GetModule(ZEBCompteModuleKind::Bilan, 0), report);
    // Its table is pane 2 of the top pane; the other report pages' is pane 1.
    ZEBMainWindowTableView* table = page->GetFrame().GetTableView();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->GetParent(), nullptr);
    EXPECT_EQ(table->GetParent()->GetPaneID(table), 2);
    const SInt32 height = CPRectHeight(page->GetSplitView()->GetContainerRect());
    EXPECT_EQ(Divider(*page), height * 2 / 3);
    EXPECT_EQ(page->GetSubId(), 0);
    EXPECT_EQ(MessageOf(*page), "Cliquez sur une cellule pour afficher\rle détail et sur un en-tête de ligne ou de "
                                "colonne\rpour afficher un graphique.");
    EXPECT_TRUE(MenuTitles().contains("Bilan")) << MenuTitles().join(",").toStdString();
    QMenu* menu = Menu("Bilan");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().size(), 17);
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << CocoaFromControlText(action->text()) + "|" + action->shortcut().toString();
    EXPECT_TRUE(texts.contains("Montants|Ctrl+5")) << texts.join(",").toStdString();
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Périodes N, N-1, N-2|Ctrl+9"))) << texts.join(",").toStdString();
    EXPECT_TRUE(texts.contains("Tout|Ctrl+0")) << texts.join(",").toStdString();

    // The lines control follows the mode the menu chooses.
    ASSERT_TRUE(Window()->RunCommand(9102));
    EXPECT_EQ(report->GetDisplayMode(), 3);
    EXPECT_EQ(page->GetFrame().GetLinesControl()->GetSelectedSegment(), 3);
    ASSERT_TRUE(Window()->RunCommand(9100));
    EXPECT_EQ(page->GetFrame().GetLinesControl()->GetSelectedSegment(), 1);
    QTest::qWait(600);
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_compte_bilan_page.png"));
}

TEST_F(CompteReportPages, TheLowerPaneShowsTheAccountsOperationsAndCharts)
{
    OpenFixture();
    Native()->resize(1200, 760);
    ZEBMainWindowCompteBilanDisplay* page = Show(kZEBCompteBilanDepensesPage);
    ASSERT_NE(page, nullptr);
    CPTableSelection& selection = Selection(*page);

    // January of "Total": its operation below, "Détail" in the bar.
    selection.SelectCell(1, 2, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->GetSubId(), 1);
    auto* detail = dynamic_cast<ZEBMainWindowDetailSubDisplay*>(page->GetSubDisplay());
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(MenuTitles().contains(QString::fromUtf8("Détail"))) << MenuTitles().join(",").toStdString();
    QTest::qWait(600);
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_compte_bilan_detail.png"));

    // The row header: its chart and "Graphique".
    selection.SelectRow(1, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->GetSubId(), 3);
    EXPECT_NE(dynamic_cast<ZEBMainWindowGraphSubDisplay*>(page->GetSubDisplay()), nullptr);
    EXPECT_TRUE(MenuTitles().contains("Graphique"));
    EXPECT_FALSE(MenuTitles().contains(QString::fromUtf8("Détail")));

    // A figure beyond the grid: the hint, not an empty pane.
    selection.Clear();
    selection.SelectCell(1, 200, 0);
    QCoreApplication::processEvents();
    EXPECT_NE(MessageOf(*page), "");
    EXPECT_FALSE(MenuTitles().contains(QString::fromUtf8("Détail")));

    // Collapsed, a selection changes nothing below.
    page->CollapseBottomPane(false);
    selection.SelectCell(1, 1, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->GetSubId(), 0);
    EXPECT_FALSE(MenuTitles().contains(QString::fromUtf8("Détail")));
}

TEST_F(CompteReportPages, TheSplitIsSharedByTheFourPagesOfTheAccount)
{
    OpenFixture();
    ZEBMainWindowCompteBilanDisplay* page = Show(kZEBCompteBilanRecettesPage);
    ASSERT_NE(page, nullptr);
    page->GetSplitView()->SetDividerPosition(1, 320);
    page = Show(kZEBCompteBilanDepensesPage);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Divider(*page), 320);   // record 1001 of the account
    ZEBMainWindowTableView* table = page->GetFrame().GetTableView();
    ASSERT_NE(table->GetParent(), nullptr);
    EXPECT_EQ(table->GetParent()->GetPaneID(table), 1);
    page = Show(kZEBCompteBilanAffectationsPage);
    ASSERT_NE(page, nullptr);
    EXPECT_NE(Divider(*page), 320);   // record 1032 of its own
    page = Show(kZEBCompteBilanDepensesPage);
    ASSERT_NE(page, nullptr);
    bool shown = false;
    SInt32 divider = 0;
    ASSERT_TRUE(account->GetModuleDisplayPrefs()->ReadPageDisplay(kZEBCompteBilanModuleID, shown, divider));
    EXPECT_EQ(divider, 320);

    // A stored divider of 40 is shown at 50 (stored once the pages are left).
    Window()->ShowPage(kZEBCompteCategoriesPage);
    account->GetModuleDisplayPrefs()->WritePageDisplay(kZEBCompteBilanModuleID, true, 40);
    page = Show(kZEBCompteBilanEpargnePage);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Divider(*page), 50);
}

TEST_F(CompteReportPages, CategoriesShowTheAccountsCategoriesList)
{
    OpenFixture();
    ZEBMainWindowCompteBilanDisplay* page = Show(kZEBCompteBilanDepensesPage);
    ASSERT_NE(page, nullptr);
    bool enabled = false, marked = false;
    ASSERT_TRUE(Window()->GetCommandState(4110, enabled, marked));
    EXPECT_TRUE(enabled);
    ASSERT_TRUE(Window()->RunCommand(4110));
    QCoreApplication::processEvents();
    EXPECT_EQ(Window()->GetCurrentDisplay()->GetPageId(), kZEBCompteCategoriesPage);
    EXPECT_EQ(Window()->GetSelectedDocument(), accountDocument);
}

// An account merely open in the window, outside the group, has no settings page to go
// to: "Catégories" and "Affectations" leave the report and the tree as they are.
TEST_F(CompteReportPages, ASettingsJumpFromAnAccountOutsideTheGroupStaysPut)
{
    OpenFixture();
    ZEBCompte* outside = nullptr;
    ASSERT_TRUE(app->CreateAccountFile(Spec("Ailleurs.zebcompte"), false, false, outside));
    FillReportAccount(*outside);
    Window()->RebuildTree();
    SInt32 outsideDocument = 0;
    ASSERT_TRUE(Window()->FindAccountTreeId(outside, outsideDocument));
    ASSERT_GE(outsideDocument, kZEBFirstOtherAccount);
    for (const auto& [pageId, command] : {std::pair{kZEBCompteBilanPage, 4110}, std::pair{kZEBCompteBilanCroisePage, 4610},
                                          std::pair{kZEBCompteBilanCroisePage, 4612},
                                          std::pair{kZEBCompteBilanAffectationsPage, 4110}}) {
        SCOPED_TRACE(pageId * 10000 + command);
        ASSERT_NE(ReportPagesTest::Show(pageId, outsideDocument), nullptr);
        Window()->RunCommand(command);
        QCoreApplication::processEvents();
        EXPECT_EQ(Window()->GetCurrentDisplay()->GetPageId(), pageId);
        EXPECT_EQ(Window()->GetSelectedDocument(), outsideDocument);
    }
}

TEST_F(CompteReportPages, TheAllocationsPageSortsAndShowsItsAllocations)
{
    OpenFixture();
    Native()->resize(1200, 760);
    ZEBMainWindowCompteBilanDisplay* page = Show(kZEBCompteBilanAffectationsPage);
    ASSERT_NE(page, nullptr);
    auto* report = dynamic_cast<ZEBCompteAffectations*>(page->GetReport());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(account->GetModule(ZEBCompteModuleKind::Affectations), report);
    QMenu* menu = Menu("Bilan");
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << CocoaFromControlText(action->text());
    EXPECT_TRUE(texts.contains("Affectations")) << texts.join(",").toStdString();
    EXPECT_TRUE(texts.contains("Trier les affectations")) << texts.join(",").toStdString();

    // "Trier les affectations" sorts the rows: "Voiture" renamed "Auto" comes first.
    CPResourceSet* allocations = account->GetAffectations();
    const ResID voiture = allocations->IdByName(PString("Voiture"));
    Str255 name = {};
    PString("Auto").CopyTo(name);
    allocations->Rename(voiture, name);
    ASSERT_TRUE(Window()->RunCommand(4111));
    EXPECT_EQ(allocations->IdAt(1), voiture);
    Selection(*page).SelectCell(1, 1, 0);   // January of "Auto"
    QCoreApplication::processEvents();
    EXPECT_EQ(page->GetSubId(), 1);
    QTest::qWait(600);
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_compte_affectations_page.png"));

    ASSERT_TRUE(Window()->RunCommand(4110));
    QCoreApplication::processEvents();
    EXPECT_EQ(Window()->GetCurrentDisplay()->GetPageId(), kZEBCompteAllocationsPage);
}

TEST_F(CompteReportPages, TheCrossPageShowsCategoriesByAllocationsAndItsLists)
{
    OpenFixture();
    Native()->resize(1200, 760);
    ZEBMainWindowCompteBilanDisplay* page = Show(kZEBCompteBilanCroisePage);
    ASSERT_NE(page, nullptr);
    auto* report = dynamic_cast<ZEBCompteBilanCroise*>(page->GetReport());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(account->GetModule(ZEBCompteModuleKind::BilanCroise), report);

    // "Bilan" of nineteen items, "Montants algébriques" first of the modes.
    QMenu* menu = Menu("Bilan");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().size(), 19);
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << CocoaFromControlText(action->text()) + "|" + action->shortcut().toString();
    for (const char* expected : {"Montants algébriques|Ctrl+5", "Catégories|", "Trier les catégories|",
                                 "Affectations|", "Trier les affectations|", "Tout|Ctrl+0"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected << " in " << texts.join(",").toStdString();
    QMenu* edit = Menu(QString::fromUtf8("Édition"));
    ASSERT_NE(edit, nullptr);
    QStringList editTexts;
    for (QAction* action : edit->actions())
        editTexts << CocoaFromControlText(action->text());
    EXPECT_TRUE(editTexts.contains(QString::fromUtf8("Regrouper…"))) << editTexts.join(",").toStdString();

    // Rows Alimentation, Salaire, Livret; January to March, Alimentation with Maison.
    EXPECT_EQ(report->GetRows().GetEntryCount(), 4);
    EXPECT_EQ(report->GetColumns().GetEntryCount(), 3);
    report->GetPeriod() = CPMonthPeriod(1, 2024, 3, 2024);
    report->PeriodChangeSteps(false);
    CPTable& table = report->GetTable();
    Str255 text = {};
    CPRGBColor colour{0, 0, 0};
    UInt8 style = 0, alignment = 0;
    table.PrepareRow(1);
    table.GetCellText(1, 1, 1, text, colour, style, alignment);
    EXPECT_EQ(PString(text).ToUTF8(), "-600");

    // A cell: its operations below.
    Selection(*page).SelectCell(1, 1, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->GetSubId(), 1);
    EXPECT_TRUE(MenuTitles().contains(QString::fromUtf8("Détail")));
    QTest::qWait(600);
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_compte_croise_page.png"));

    // Its split is its own (1033).
    page->GetSplitView()->SetDividerPosition(1, 300);
    ASSERT_NE(Show(kZEBCompteBilanPage), nullptr);
    page = Show(kZEBCompteBilanCroisePage);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Divider(*page), 300);
    bool shown = false;
    SInt32 divider = 0;
    ASSERT_TRUE(account->GetModuleDisplayPrefs()->ReadPageDisplay(kZEBCompteBilanCroiseModuleID, shown, divider));
    EXPECT_FALSE(account->GetModuleDisplayPrefs()->ReadPageDisplay(kZEBCompteBilanModuleID, shown, divider) &&
                 divider == 300);

    // "Trier les catégories" sorts the rows; "Catégories" and "Affectations" lead to the lists.
    CPResourceSet* categories = account->GetCategories();
    const ResID livret = categories->IdByName(PString("Livret"));
    ASSERT_TRUE(Window()->RunCommand(4611));
    EXPECT_EQ(categories->IdAt(2), livret);
    ASSERT_TRUE(Window()->RunCommand(4610));
    QCoreApplication::processEvents();
    EXPECT_EQ(Window()->GetCurrentDisplay()->GetPageId(), kZEBCompteCategoriesPage);
    EXPECT_EQ(Window()->GetSelectedDocument(), accountDocument);
    ASSERT_NE(Show(kZEBCompteBilanCroisePage), nullptr);
    ASSERT_TRUE(Window()->RunCommand(4612));
    QCoreApplication::processEvents();
    EXPECT_EQ(Window()->GetCurrentDisplay()->GetPageId(), kZEBCompteAllocationsPage);
    EXPECT_EQ(Window()->GetSelectedDocument(), accountDocument);
}

} // namespace
