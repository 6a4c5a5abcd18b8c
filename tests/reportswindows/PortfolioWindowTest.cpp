// The group portfolio in a window of its own, offscreen through the Qt bridge: its title,
// its header strip and its grid of French figures, grabbed to PNG, clicked as a user would.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "cocoa/CocoaPlatform.h"
#include "cocoa/CocoaWindowController_.h"
#include "modules/list/ZEBCompteListDetailFilter.h"
#include "reports/ZEBReportsInstall.h"
#include "reports/ZEBUserReportWindow.h"
#include "reports/group/ZEBUserTitres.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "tests/reports/ReportsFixture.h"
#include "ui/CPWindow.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/tables/ZEBTableView.h"

namespace {

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

class PortfolioWindowTest : public G1Group {
protected:
    ZEBCompte* C = nullptr;
    ResID actionX = 0;

    void SetUp() override
    {
        CPSetPlatform(&TestCocoaPlatform());
        G1Group::SetUp();
        services.SetNow(2024, 6, 1);
        G().SetQuantityDecimals(5);
        G().SetDecimals(2);
        const SInt16 position = AddAccountFile("C");
        G().GetAccounts().SetModuleFlag(position, 7, true);
        C = Open(position);
        ASSERT_TRUE(C);
        Titre t;
        Titre::Init(t);
        t.coursVente = 130;
        t.dateMAJ = CPGetCurrentDate();
        actionX = C->GetTitres()->UniqueID();
        C->GetTitres()->AddRecord(actionX, PString("Action X"), t, nullptr);
        Move(1000, 10, 15, 1);
        Move(1400, 10, 15, 2);
        Move(-750, -5, 15, 3);
        ZEBCompteTitresPrefs prefs;
        prefs.period.begin = CPMakeDate(1, 1, 2024);
        prefs.period.end = CPMakeDate(31, 12, 2024);
        G().SetTitresPrefs(prefs);
    }
    void TearDown() override
    {
        Settle();
        ZEBSetCompteDetailMaker(nullptr);
        ZEBTableView::SetDetailMaker(nullptr);
        G1Group::TearDown();
    }
    void Move(double amount, double quantity, SInt16 day, SInt16 month)
    {
        Operation op;
        Operation::Init(op);
        op.date = CPMakeDate(day, month, 2024);
        op.mois = CPMonth(month);
        op.montant = amount;
        op.status = kOpPointe;
        op.isATitre = 1;
        op.titre = actionX;
        op.quantity = quantity;
        UInt32 id = 0;
        C->AddOperation(op, id);
    }
    static QWidget* Native(CPWindow* window)
    {
        return static_cast<CocoaWindowController_*>(window->GetController())->window();
    }
    static bool Enabled(ZEBUserTitres& report, CPCommand command)
    {
        bool enabled = false, marked = false;
        return report.GetCommandState(command, enabled, marked) && enabled;
    }
};

TEST_F(PortfolioWindowTest, TheWindowShowsTheGridAndItsCellsOpenTheOperations)
{
    ZEBInstallReports();
    std::vector<UInt32> detail;
    ZEBSetCompteDetailMaker([&](std::unique_ptr<ZEBCompteOperationFilter> filter) { filter->Collect(detail); });

    auto* report = new ZEBUserTitres(&G(), true);   // the group's dependant
    report->SetUpWindow(nullptr);
    ASSERT_NE(report->GetOwnWindow(), nullptr);
    QPointer<QWidget> native = Native(report->GetWindow());
    ASSERT_TRUE(native);
    native->resize(1400, 300);
    native->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
    Settle();
    EXPECT_EQ(native->windowTitle(), QString::fromUtf8("Famille (Portefeuille global)"));
    QImage shot = native->grab().toImage();
    EXPECT_TRUE(shot.save("/tmp/zeb_portefeuille_window.png"));

    // A click in the first line selects the security: its commands are offered, but no
    // information page without a web display.
    ZEBTableView* view = report->GetOwnWindow()->GetTableView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Enabled(*report, kZEBTitresEditCommand));
    QAbstractScrollArea* area = native->findChild<QAbstractScrollArea*>();
    ASSERT_NE(area, nullptr);
    const int left = view->GetHeaderSize(0), top = view->GetHeaderSize(1);
    const int width = view->GetColumnWidth(1), height = view->GetRowHeight(1);
    const QPoint bought(left + 2 * width + width / 2, top + height / 2);   // "Qté achetée"
    QTest::mouseClick(area->viewport(), Qt::LeftButton, Qt::NoModifier, bought);
    Settle();
    ASSERT_GT(view->GetSelection()->CountItems(), 0);
    CPTableSelectionItem item{};
    view->GetSelection()->GetItem(1, item);
    EXPECT_EQ(item.row, 1);
    EXPECT_EQ(item.column, 3);
    EXPECT_TRUE(Enabled(*report, kZEBTitresEditCommand));
    EXPECT_TRUE(Enabled(*report, kZEBTitresUpdateQuoteCommand));
    EXPECT_FALSE(Enabled(*report, kZEBTitresInfoCommand));

    // A double click on it lists the two purchases in the account's detail.
    QTest::mouseDClick(area->viewport(), Qt::LeftButton, Qt::NoModifier, bought);
    Settle();
    EXPECT_EQ(detail.size(), 2u);
    report->GetWindow()->Close();
    Settle();
}

}  // namespace
