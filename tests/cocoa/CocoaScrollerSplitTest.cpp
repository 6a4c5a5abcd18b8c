#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "cocoa/views/CocoaNativeView.h"
#include "cocoa/views/CocoaScrollerViewController.h"
#include "cocoa/views/CocoaSplitViewController.h"
#include "cocoa/CocoaWindowController_.h"
#include "ui/views/CPScrollerView.h"
#include "ui/views/CPScrollingView.h"
#include "ui/views/CPSplitView.h"
#include "ui/views/CPView.h"
#include "ui/CPWindow.h"

namespace {

QWidget* WidgetOf(CPPane& pane)
{
    return static_cast<CocoaNativeView*>(pane.GetView())->widget();
}

class Content : public CPScrollingView {
public:
    using CPScrollingView::CPScrollingView;
    CPScrollerView* scroller = nullptr;
    std::vector<Point> clicks;
    CPScrollerView* GetScroller() override { return scroller; }
    bool HandleClick(CPGraphicEnv&, Point where, SInt16, SInt16, UInt32) override
    {
        clicks.push_back(where);
        return true;
    }
};

} // namespace

TEST(CocoaScroller, DocumentFollowsTheContentAndTheScroll)
{
    CPWindow window(nullptr, 1, nullptr, 14, nullptr);
    CPScrollerView scroller(&window, nullptr, 1, 0, 0, 1000, 400, 0);
    auto* controller = dynamic_cast<CocoaScrollerViewController*>(scroller.GetController());
    ASSERT_NE(controller, nullptr);
    controller->scrollArea()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    controller->scrollArea()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    window.Show();
    (void)QTest::qWaitForWindowExposed(static_cast<CocoaWindowController_*>(window.GetController())->window());
    EXPECT_EQ(CPRectWidth(scroller.GetScrollerController()->clipView()->frame()), 1000);

    Content main(nullptr, &scroller, 2, 40, 30, 100, 100, 0);
    Content other(nullptr, &scroller, 3, 0, 0, 40, 100, 0);
    main.scroller = &scroller;
    main.SetContentSize(800, 600, false);
    scroller.SetScrolledView(&main);
    QWidget* background = controller->background();
    EXPECT_EQ(background->size(), QSize(1000, 630));
    EXPECT_EQ(WidgetOf(main)->size(), QSize(1000, 630));
    EXPECT_EQ(WidgetOf(other)->size(), QSize(40, 630));

    // Scrolling sideways: the main view stays and shows its content shifted; the other
    // view stays pinned.
    controller->scrollArea()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    main.SetContentSize(1600, 600, false);
    scroller.ScrollTo(120, 0, false);
    SInt16 h, v;
    scroller.GetScrollOffset(h, v);
    EXPECT_EQ(h, 120);
    EXPECT_EQ(WidgetOf(main)->x(), 160);
    EXPECT_EQ(static_cast<CocoaNativeView*>(main.GetView())->boundsOrigin().x(), 120);
    EXPECT_EQ(WidgetOf(other)->x(), 120);
    EXPECT_EQ(static_cast<CocoaNativeView*>(other.GetView())->boundsOrigin().x(), 0);

    // A click on the main view reaches the scrolled view through the background.
    QTest::mouseClick(WidgetOf(main), Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    ASSERT_EQ(main.clicks.size(), 1u);
    EXPECT_EQ(main.clicks[0], (Point{20, 130}));

    scroller.RemovePane(&other);
    scroller.RemovePane(&main);
    window.RemovePane(&scroller);
}

namespace {
struct SplitFixture {
    CPWindow window{nullptr, 1, nullptr, 14, nullptr};
    CPSplitView split;
    CPContainerView left, right;
    SplitFixture(SInt32 width, SInt32 height, UInt8 direction)
        : split(&window, nullptr, 1, 0, 0, width, height, 0, direction),
          left(nullptr, &split, 1, 0, 0, direction == kCPSplitSideBySide ? width / 2 : width,
               direction == kCPSplitSideBySide ? height : height / 2, 0),
          right(nullptr, &split, 2, direction == kCPSplitSideBySide ? width / 2 + 1 : 0,
                direction == kCPSplitSideBySide ? 0 : height / 2 + 1, -1, -1, 0)
    {
        window.Show();
        (void)QTest::qWaitForWindowExposed(static_cast<CocoaWindowController_*>(window.GetController())->window());
    }
    ~SplitFixture()
    {
        split.RemovePane(&left);
        split.RemovePane(&right);
        window.RemovePane(&split);
    }
};
} // namespace

TEST(CocoaSplit, DividerKeepsTheMinimumSizes)
{
    {
        SplitFixture f(150, 100, kCPSplitSideBySide);
        f.split.SetDividerPosition(1, 120);
        EXPECT_EQ(f.split.GetDividerPosition(1), 75);
        EXPECT_EQ(WidgetOf(f.left)->width(), 75);
    }
    SplitFixture f(500, 300, kCPSplitSideBySide);
    f.split.SetDividerPosition(1, 450);
    EXPECT_EQ(f.split.GetDividerPosition(1), 400);
    EXPECT_EQ(WidgetOf(f.left)->geometry(), QRect(0, 0, 400, 300));
    EXPECT_EQ(WidgetOf(f.right)->geometry(), QRect(401, 0, 99, 300));
    QImage image = WidgetOf(f.split)->grab().toImage();
    image.save("/tmp/zeb_cocoa_split.png");
    EXPECT_EQ(image.pixelColor(400, 150), QColor(Qt::darkGray));   // the 1-pixel divider

    // Resizing keeps side 1 while there is room, then side 2's minimum.
    f.split.SetSize(450, 300, false);
    EXPECT_EQ(WidgetOf(f.left)->width(), 350);
    f.split.SetSize(700, 300, false);
    EXPECT_EQ(WidgetOf(f.left)->width(), 400);
    EXPECT_FALSE(f.split.IsSubViewCollapsed(3));
    EXPECT_EQ(f.split.GetDividerPosition(2), -1);
}

TEST(CocoaSplit, DraggingTheDivider)
{
    SplitFixture f(500, 300, kCPSplitSideBySide);
    f.split.SetDividerPosition(1, 200);
    QWidget* split = WidgetOf(f.split);
    auto* controller = dynamic_cast<CocoaSplitViewController*>(f.split.GetController());
    EXPECT_EQ(controller->dividerHitRect(), QRect(198, 0, 4, 300));
    // The strip reaches into the sides: a press 1 pixel inside side 1 grabs the divider.
    QTest::mousePress(WidgetOf(f.left), Qt::LeftButton, Qt::NoModifier, QPoint(199, 50));
    QTest::mouseMove(split, QPoint(260, 50));
    QTest::mouseRelease(split, Qt::LeftButton, Qt::NoModifier, QPoint(260, 50));
    EXPECT_EQ(f.split.GetDividerPosition(1), 260);
    EXPECT_EQ(WidgetOf(f.left)->width(), 260);
}

TEST(CocoaSplit, AnimatedCollapseBlocksUntilItHasRun)
{
    SplitFixture f(500, 300, kCPSplitStacked);
    f.split.SetDividerPosition(1, 150);
    CocoaSplitViewController::SetAnimationScale(0.05);   // 2 s become 100 ms
    QElapsedTimer timer;
    timer.start();
    f.split.CollapseSubView(1, true);
    EXPECT_GE(timer.elapsed(), 80);
    CocoaSplitViewController::SetAnimationScale(1);
    EXPECT_TRUE(f.split.IsSubViewCollapsed(1));
    EXPECT_EQ(WidgetOf(f.left)->height(), 0);
    EXPECT_EQ(WidgetOf(f.right)->geometry(), QRect(0, 0, 500, 300));
    f.split.UncollapseSubView(1, false);
    EXPECT_EQ(WidgetOf(f.left)->height(), 150);
    EXPECT_EQ(WidgetOf(f.right)->y(), 151);
}
