// The group category report in a window of its own over the Qt bridge, as the user
// sees it: its title, its header strip and its grid of French figures.
#include <QTest>

#include "account/ZEBCompte.h"
#include "group/ZEBUserCategoriesSet.h"
#include "modules/base/ZEBWindow.h"
#include "records/Categorie.h"
#include "reports/group/ZEBUserBilan.h"
#include "reports/group/ZEBUserFiltres.h"
#include "reports/group/ZEBUserSoldes.h"
#include "reports/ZEBReportsInstall.h"
#include "reports/ZEBUserReportWindow.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/tables/ZEBTableView.h"

namespace {

QWidget* NativeOf(CPWindow* window)
{
    return static_cast<CocoaWindowController_*>(window->GetController())->window();
}

TEST_F(ShellTest, CategoryReportWindowShowsItsGrid)
{
    Start();
    ZEBInstallReports();   // as the application's start does
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    ZEBUserPreferences* group = app->Group();
    ASSERT_NE(group, nullptr);
    Categorie cat;
    Categorie::Init(cat);
    cat.type = 1;
    PString name("Alimentation");
    const ResID food = group->GetCategories()->UniqueID();
    group->GetCategories()->AddRecord(food, name, cat, nullptr);
    group->GetAccounts().SetModuleFlag(1, 5, true);
    ZEBCompte* account = nullptr;
    ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), account));
    ASSERT_NE(account, nullptr);
    PString own("Alimentation");
    ResID id = 0;
    try {
        id = account->GetCategories()->IdByName(own);
    } catch (...) {
        id = account->GetCategories()->UniqueID();
        account->GetCategories()->AddRecord(id, own, cat, nullptr);
    }
    Operation op;
    Operation::Init(op);
    op.date = CPMakeDate(10, 1, 2024);
    op.mois = 1;
    op.montant = -1234.5;
    op.categorie = id;
    op.status = kOpPointe;
    UInt32 opId = 0;
    account->AddOperation(op, opId);

    auto* report = new ZEBUserBilan(group, 0, group->GetCategories(), true);   // the group's dependant
    report->GetPeriod() = CPMonthPeriod(1, 2024, 3, 2024);
    report->SetUpWindow(nullptr);
    ASSERT_NE(report->GetOwnWindow(), nullptr);
    QWidget* native = NativeOf(report->GetWindow());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
    EXPECT_EQ(native->windowTitle(), "Famille (Bilan global)");
    QTest::qWait(50);
    QImage image = native->grab().toImage();
    image.save("/tmp/zeb_bilan_window.png");
    EXPECT_GT(image.width(), 900);

    // A double click on the January figure of Alimentation opens its detail window.
    const UInt32 before = group->CountModules();
    report->GetOwnWindow()->GetTableView()->OpenCell(1, 1, 1, 0);
    EXPECT_EQ(group->CountModules(), before + 1);
    ZEBTableView::SetDetailMaker(nullptr);
}

}  // namespace

namespace {

TEST_F(ShellTest, BalancesAndFiltersReportWindowsShowTheirGrids)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    ZEBUserPreferences* group = app->Group();
    ASSERT_NE(group, nullptr);
    ZEBCompte* account = nullptr;
    ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), account));
    account->SetReport(MontantSet(0, 0, 1000));
    Operation op;
    Operation::Init(op);
    op.date = CPMakeDate(10, 1, 2024);
    op.mois = 1;
    op.montant = -250;
    op.status = kOpEngage;
    UInt32 id = 0;
    account->AddOperation(op, id);

    auto* balances = new ZEBUserSoldes(group, true);   // the group's dependant
    balances->SetUpWindow(nullptr);
    QWidget* native = NativeOf(balances->GetWindow());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
    EXPECT_EQ(native->windowTitle(), "Famille (Solde global)");
    QTest::qWait(50);
    native->grab().toImage().save("/tmp/zeb_soldes_window.png");

    auto* filters = new ZEBUserFiltres(group, true);
    filters->GetPeriod() = CPMonthPeriod(1, 2024, 6, 2024);
    filters->SetUpWindow(nullptr);
    native = NativeOf(filters->GetWindow());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
    EXPECT_EQ(native->windowTitle(), "Famille (Filtres globaux)");
    QTest::qWait(50);
    native->grab().toImage().save("/tmp/zeb_filtres_window.png");
    EXPECT_NE(filters->GetSheetPopUp(), nullptr);
}

}  // namespace
