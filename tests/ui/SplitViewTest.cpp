#include <gtest/gtest.h>

#include "tests/ui/support/FakePlatform.h"
#include "ui/views/CPSplitLayout.h"
#include "ui/views/CPSplitView.h"
#include "ui/views/CPView.h"

namespace {
struct Split {
    FakePlatform platform;
    CPSplitView split;
    CPContainerView left, right;
    Split(SInt32 width, SInt32 height, UInt8 direction)
        : split(nullptr, nullptr, 1, 0, 0, width, height, 0, direction),
          left(nullptr, &split, 1, 0, 0, width / 2, height, 0),
          right(nullptr, &split, 2, width / 2, 0, width / 2, height, 0)
    {
    }
    ~Split()
    {
        split.RemovePane(&left);
        split.RemovePane(&right);
    }
    Rect Frame(CPPane& p)
    {
        Rect r;
        p.GetFrame(r);
        return r;
    }
};
} // namespace

TEST(SplitView, DividerPositionKeepsTheMinimumSizes)
{
    struct Case {
        SInt32 width, asked, expected;
    } cases[] = {{150, 100, 75}, {500, 450, 400}, {500, 200, 200}, {201, 150, 101}};
    for (const Case& c : cases) {
        Split s(c.width, 100, kCPSplitSideBySide);
        s.split.SetDividerPosition(1, c.asked);
        EXPECT_EQ(s.split.GetDividerPosition(1), c.expected) << c.width << " " << c.asked;
    }
}

TEST(SplitView, StackedLayoutKeepsSideTwoAtItsMinimum)
{
    Split s(300, 400, kCPSplitStacked);
    s.split.SetDividerPosition(1, 350);
    EXPECT_EQ(s.split.GetDividerPosition(1), 300);
    EXPECT_EQ(s.Frame(s.left), (Rect{0, 0, 300, 300}));
    EXPECT_EQ(s.Frame(s.right).top, 301);
    EXPECT_EQ(CPRectHeight(s.Frame(s.right)), 99);
}

TEST(SplitView, CollapsingOneSideExpandsTheOther)
{
    Split s(400, 100, kCPSplitSideBySide);
    s.split.SetDividerPosition(1, 150);
    s.split.CollapseSubView(1, false);
    EXPECT_TRUE(s.split.IsSubViewCollapsed(1));
    EXPECT_EQ(CPRectWidth(s.Frame(s.left)), 0);
    EXPECT_EQ(s.Frame(s.right).left, 0);
    EXPECT_EQ(CPRectWidth(s.Frame(s.right)), 400);
    s.split.CollapseSubView(2, false);   // side 2 now: side 1 is expanded again
    EXPECT_FALSE(s.split.IsSubViewCollapsed(1));
    EXPECT_TRUE(s.split.IsSubViewCollapsed(2));
    EXPECT_EQ(CPRectWidth(s.Frame(s.left)), 400);
    s.split.UncollapseSubView(2, false);
    EXPECT_EQ(CPRectWidth(s.Frame(s.left)), 150);

    FakeSplitPeer* peer = s.platform.SplitPeerOf(&s.split);
    peer->setDisplayCollapsedDivider(true);
    s.split.CollapseSubView(1, false);
    EXPECT_EQ(s.Frame(s.right).left, 1);   // after the displayed divider

    s.split.AnimateCollapse(1, false);
    EXPECT_DOUBLE_EQ(peer->lastAnimationDuration, 2.0);
    EXPECT_FALSE(s.split.IsSubViewCollapsed(1));
}

TEST(SplitView, OtherSideNumbersChangeNothing)
{
    Split s(400, 100, kCPSplitSideBySide);
    s.split.SetDividerPosition(1, 200);
    s.platform.ClearLog();
    for (SInt32 side : {0, 3, -1}) {
        s.split.CollapseSubView(side, false);
        EXPECT_FALSE(s.split.IsSubViewCollapsed(side));
        s.split.SetDividerPosition(side == 0 ? 2 : side, 50);
        EXPECT_EQ(s.split.GetDividerPosition(side == 0 ? 2 : side), -1);
    }
    EXPECT_EQ(s.split.GetDividerPosition(1), 200);
    EXPECT_FALSE(s.split.IsSubViewCollapsed(1));
    EXPECT_FALSE(s.split.IsSubViewCollapsed(2));
    EXPECT_EQ(s.split.GetMinSubViewSize(1), 100);
    EXPECT_EQ(s.split.GetMaxSubViewSize(2), 10000);
}

TEST(SplitLayout, HitStripAndUnsetWantedSize)
{
    CPSplitState s;
    s.width = 400;
    s.height = 100;
    Rect a{0, 0, 100, 120}, b{0, 121, 100, 400};
    CPSplitLayout::Layout(s, a, b);
    EXPECT_EQ(s.wanted, 120);   // the first layout takes side 1's size
    EXPECT_EQ(CPSplitLayout::DividerHitRect(s, a), (Rect{0, 118, 100, 122}));
    s.collapsed[0] = true;
    CPSplitLayout::Layout(s, a, b);
    EXPECT_EQ(CPSplitLayout::DividerHitRect(s, a), (Rect{0, 0, 100, 0}));
    // While collapsing the minimum sizes are not applied.
    CPSplitState t;
    t.width = 150;
    t.min1 = t.min2 = 100;
    t.wanted = 140;
    t.collapsing = true;
    Rect c{0, 0, 100, 10}, d{0, 11, 100, 150};
    CPSplitLayout::Layout(t, c, d);
    EXPECT_EQ(CPRectWidth(c), 140);
}
