// The group allocations report in a window of its own over the Qt bridge, as the user
// sees it: its title, its header strip, its grid of French figures and its objectives.
#include <QTest>

#include "account/ZEBCompte.h"
#include "group/ZEBUserAffectationsSet.h"
#include "modules/base/ZEBWindow.h"
#include "modules/records/ZEBUserResourceHandler.h"
#include "records/Affectation.h"
#include "reports/group/ZEBUserAffectations.h"
#include "reports/ZEBReportsInstall.h"
#include "reports/ZEBUserReportWindow.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/tables/ZEBTableView.h"

namespace {

TEST_F(ShellTest, AllocationsReportWindowShowsItsGrid)
{
    Start();
    ZEBInstallReports();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    ZEBUserPreferences* group = app->Group();
    ASSERT_NE(group, nullptr);
    Affectation record;
    Affectation::Init(record);
    record.objectif = -1000;
    PString name("Maison");
    group->GetAffectations()->AddRecord(group->GetAffectations()->UniqueID(), name, record, nullptr);
    group->GetAccounts().SetModuleFlag(1, 5, true);
    ZEBCompte* account = nullptr;
    ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), account));
    ASSERT_NE(account, nullptr);
    ResID own = 0;
    if (!ZEBFindNamedRecord(account->GetAffectations(), name.Data(), own)) {
        own = account->GetAffectations()->UniqueID();
        account->GetAffectations()->AddRecord(own, name, record, nullptr);
    }
    for (const auto& [day, amount, allocation] : {std::tuple{10, -1234.5, own}, std::tuple{12, -56.0, ResID(0)}}) {
        Operation op;
        Operation::Init(op);
        op.date = CPMakeDate(SInt16(day), 1, 2024);
        op.mois = 1;
        op.montant = amount;
        op.affectation = allocation;
        op.status = kOpPointe;
        UInt32 id = 0;
        account->AddOperation(op, id);
    }

    auto* report = new ZEBUserAffectations(group, true);   // the group's dependant
    report->GetPeriod() = CPMonthPeriod(1, 2024, 3, 2024);
    report->SetShowsObjectives(true);
    report->SetUpWindow(nullptr);
    ASSERT_NE(report->GetOwnWindow(), nullptr);
    QWidget* native = static_cast<CocoaWindowController_*>(report->GetWindow()->GetController())->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
    EXPECT_EQ(native->windowTitle(), "Famille (Bilan global des affectations)");
    QTest::qWait(50);
    QImage image = native->grab().toImage();
    image.save("/tmp/zeb_affectations_window.png");
    EXPECT_GT(image.width(), 900);

    // A double click on the January figure of Maison opens its detail window.
    const UInt32 before = group->CountModules();
    report->GetOwnWindow()->GetTableView()->OpenCell(1, 1, 1, 0);
    EXPECT_EQ(group->CountModules(), before + 1);
    ZEBTableView::SetDetailMaker(nullptr);
}

}  // namespace
