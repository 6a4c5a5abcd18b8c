// The group cross report in a window of its own, offscreen through the Qt bridge: its
// title, its grid of French figures grabbed to PNG, a row header clicked to select a
// category and a cell double-clicked to open the operations behind it.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "cocoa/CocoaPlatform.h"
#include "cocoa/CocoaWindowController_.h"
#include "cocoa/views/CocoaViewController.h"
#include "reports/ZEBUserReportWindow.h"
#include "reports/group/ZEBUserBilanCroise.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "tests/reports/ReportsTestSupport.h"
#include "ui/CPWindow.h"
#include "ui/tables/ZEBTableView.h"

namespace {

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

class BilanCroiseWindowTest : public ReportsGroupTest {
protected:
    void SetUp() override
    {
        ReportsGroupTest::SetUp();
        CPSetPlatform(&TestCocoaPlatform());
    }
    void TearDown() override
    {
        Settle();
        ZEBTableView::SetDetailMaker(nullptr);
        ReportsGroupTest::TearDown();
    }
};

TEST_F(BilanCroiseWindowTest, TheGridShowsItsFiguresAndOpensThem)
{
    std::vector<std::vector<std::string>> opened;
    ZEBTableView::SetDetailMaker([&](ZEBTableView&, std::unique_ptr<ZEBDetailFilter> filter, const ZEBDetailRequest&) {
        auto* own = dynamic_cast<ZEBUserDetailFilter*>(filter.get());
        opened.push_back(own ? Labels(*own) : std::vector<std::string>{"?"});
    });
    auto* report = new ZEBUserBilanCroise(&G(), true);   // the group's dependant
    report->GetPeriod() = CPMonthPeriod(1, 2024, 3, 2024);
    report->PeriodChangeSteps(false);
    report->SetUpWindow(nullptr);
    ASSERT_NE(report->GetOwnWindow(), nullptr);
    QPointer<QWidget> native = static_cast<CocoaWindowController_*>(report->GetWindow()->GetController())->window();
    ASSERT_TRUE(native);
    native->resize(760, 300);
    native->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
    Settle();
    EXPECT_EQ(native->windowTitle(), QString::fromUtf8("Famille (Bilan global croise) - Janvier/Mars 2024"));
    QImage shot = native->grab().toImage();
    EXPECT_TRUE(shot.save("/tmp/zeb_bilan_croise_window.png"));

    // The cells of the grid: the row strip on the left, the column strip on top.
    ZEBTableView* view = report->GetOwnWindow()->GetTableView();
    ASSERT_NE(view, nullptr);
    auto* area = qobject_cast<QAbstractScrollArea*>(
        dynamic_cast<CocoaViewController*>(view->GetController())->widget());
    ASSERT_NE(area, nullptr);
    CPTableDisplayInfos infos;
    view->GetDisplayInfos(infos);
    const int left = infos.RowHeaderWidth, top = infos.ColumnHeaderHeight;
    const int width = view->GetColumnWidth(1), height = view->GetRowHeight(1);

    // A click on "Salaire" in the row strip selects the category.
    QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, QPoint(left / 2, top + height + height / 2));
    Settle();
    ResID id = 0;
    EXPECT_TRUE(report->GetSelectedCategory(id) && id == salaire);
    bool enabled = false, marked = false;
    ASSERT_TRUE(report->GetCommandState(kZEBBilanCroiseRenameCommand, enabled, marked));
    EXPECT_TRUE(enabled);

    // A double click on (Alimentation, Maison) lists A1 and B1; on (Total, Total) all five.
    QTest::mouseDClick(area->viewport(), Qt::LeftButton, {}, QPoint(left + width / 2, top + height / 2));
    Settle();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (std::vector<std::string>{"A1", "B1"}));
    QTest::mouseDClick(area->viewport(), Qt::LeftButton, {}, QPoint(left + 2 * width + width / 2, top + 3 * height + height / 2));
    Settle();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], (std::vector<std::string>{"A1", "B1", "A3", "A2", "B2"}));

    // Mode 3 draws three lines a cell.
    ASSERT_TRUE(report->RunCommand(9102));
    Settle();
    shot = native->grab().toImage();
    EXPECT_TRUE(shot.save("/tmp/zeb_bilan_croise_mode3.png"));
    EXPECT_EQ(view->GetNbOfLines(), 3);
    report->GetWindow()->Close();
    Settle();
}

} // namespace
