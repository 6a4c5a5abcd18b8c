// The cash flow and the schedule in windows of their own, offscreen through the Qt
// bridge: grabbed to PNG, clicked and typed into as a user would.
#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "cocoa/CocoaPlatform.h"
#include "cocoa/CocoaWindowController_.h"
#include "cocoa/views/CocoaViewController.h"
#include "reports/group/ZEBUserEcheancier.h"
#include "reports/group/ZEBUserEcheancierView.h"
#include "reports/group/ZEBUserTresorHeaderView.h"
#include "reports/group/ZEBUserTresorRuleView.h"
#include "reports/group/ZEBUserTresorView.h"
#include "reports/group/ZEBUserTresorWindow.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "tests/reports/ReportsFixture.h"
#include "ui/CPWindow.h"

namespace {

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

class ReportWindowsTest : public G1Group {
protected:
    void SetUp() override
    {
        CPSetPlatform(&TestCocoaPlatform());
        G1Group::SetUp();
    }
    void TearDown() override
    {
        Settle();
        G1Group::TearDown();
    }
    static QWidget* Native(CPWindow* window)
    {
        return static_cast<CocoaWindowController_*>(window->GetController())->window();
    }
    static QWidget* WidgetOf(CPPane* pane)
    {
        auto* controller = dynamic_cast<CocoaViewController*>(pane->GetController());
        return controller ? controller->widget() : nullptr;
    }
    // The share of the image's pixels near a colour.
    static double Share(const QImage& image, const QRect& area, QColor colour)
    {
        int near = 0, all = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x, ++all) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
                    std::abs(c.blue() - colour.blue()) < 40)
                    ++near;
            }
        return all ? double(near) / all : 0;
    }
};

TEST_F(ReportWindowsTest, TheCashFlowWindowShowsItsPanesAndFollowsTheMouse)
{
    auto* module = new ZEBUserTresorWindow(&G());   // the group's dependant
    module->OpenDisplay(nullptr);
    // Three pixels a day, so that the year fills the window.
    module->RunCommand(kTresorCmdWiden);
    module->RunCommand(kTresorCmdWiden);
    while (module->GetVertZoom() < 140)
        module->RunCommand(kTresorCmdRaise);
    QPointer<QWidget> native = Native(module->GetWindow());
    ASSERT_TRUE(native);
    native->resize(1200, 600);
    native->show();
    Settle();
    EXPECT_EQ(native->windowTitle(), QString::fromUtf8("Famille (Trésorerie globale)"));

    QWidget* curve = WidgetOf(module->GetCurveView());
    QWidget* header = WidgetOf(module->GetHeaderView());
    ASSERT_TRUE(curve && header);
    EXPECT_EQ(header->height(), kZEBTresorHeaderHeight);
    EXPECT_EQ(header->mapTo(native, QPoint(0, 0)).y(), kZEBTresorToolbarHeight);
    EXPECT_EQ(WidgetOf(module->GetRuleView())->width(), kZEBTresorRuleWidth);

    // A click on 15 January (columns 41 to 43 at three pixels a day) puts the cursor there.
    QTest::mouseClick(curve, Qt::LeftButton, {}, QPoint(42, 40));
    Settle();
    EXPECT_TRUE(CPSameDate(module->GetCurveView()->GetCursorDate(), CPMakeDate(15, 1, 2024), false));
    EXPECT_DOUBLE_EQ(module->GetHeaderView()->GetBalances().pointe, 860);
    // The right arrow moves it a day on.
    curve->setFocus();
    Settle();
    QTest::keyClick(curve, Qt::Key_Right);
    Settle();
    EXPECT_TRUE(CPSameDate(module->GetCurveView()->GetCursorDate(), CPMakeDate(16, 1, 2024), false));
    // A shift-drag to the 31st selects a range.
    QTest::mousePress(curve, Qt::LeftButton, Qt::ShiftModifier, QPoint(47, 40));
    QTest::mouseMove(curve, QPoint(80, 40));
    QTest::mouseMove(curve, QPoint(92, 40));
    QTest::mouseRelease(curve, Qt::LeftButton, Qt::ShiftModifier, QPoint(92, 40));
    Settle();
    CPDate first = 0, last = 0;
    EXPECT_TRUE(module->GetSelectionDates(first, last));
    EXPECT_EQ(module->GetHeaderView()->Texts().size(), 2u);

    QImage shot = native->grab().toImage();
    EXPECT_TRUE(shot.save("/tmp/zeb_tresor_window.png"));
    // The curves: the bank balance in the group's colour 5 crosses the drawing.
    CPRGBColor bank{};
    ASSERT_TRUE(G().GetColor(5, bank));
    const QPoint origin = curve->mapTo(native, QPoint(0, 0));
    EXPECT_GT(Share(shot, QRect(origin.x(), origin.y(), 1000, 400),
                    QColor(bank.red >> 8, bank.green >> 8, bank.blue >> 8)),
              0.0005);
    module->GetWindow()->Close();
    Settle();
}

TEST_F(ReportWindowsTest, TheScheduleWindowShowsTheMonthWithItsItems)
{
    Add(A, 12, 2, -250, kOpPrevu, "Assurance habitation");
    auto* module = new ZEBUserEcheancier(&G(), true);
    module->SetUpWindow(nullptr);
    QPointer<QWidget> native = Native(module->GetWindow());
    ASSERT_TRUE(native);
    native->resize(1000, 640);
    native->show();
    Settle();
    EXPECT_EQ(native->windowTitle(), QString::fromUtf8("Famille (Echéancier) - Février 2024"));
    QImage shot = native->grab().toImage();
    EXPECT_TRUE(shot.save("/tmp/zeb_echeancier_window.png"));
    // The previous month through the toolbar's command.
    module->RunCommand(kEcheancierCmdPreviousMonth);
    Settle();
    EXPECT_EQ(native->windowTitle(), QString::fromUtf8("Famille (Echéancier) - Janvier 2024"));
    shot = native->grab().toImage();
    EXPECT_TRUE(shot.save("/tmp/zeb_echeancier_janvier.png"));
    module->GetWindow()->Close();
    Settle();
}

} // namespace
