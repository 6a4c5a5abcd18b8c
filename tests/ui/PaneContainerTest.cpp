#include <gtest/gtest.h>

#include "tests/ui/support/FakePlatform.h"
#include "ui/CPResizeRule.h"
#include "ui/views/CPTabView.h"
#include "ui/views/CPView.h"

namespace {

FakeNativeView* NativeOf(CPPane& pane)
{
    return static_cast<FakeNativeView*>(pane.GetView());
}

} // namespace

TEST(PaneContainer, MinusOneExtentsReachTheContainersEdges)
{
    FakePlatform platform;
    CPContainerView container(nullptr, nullptr, 1, 0, 0, 300, 200, 0);
    struct Case {
        SInt32 left, top, width, height;
        Rect frame;
    } cases[] = {
        {10, 0, -1, 50, {0, 10, 50, 300}},      // 290 wide
        {0, 25, 40, -1, {25, 0, 200, 40}},      // 175 high
        {10, 25, -1, -1, {25, 10, 200, 300}},
        {5, 5, 20, 30, {5, 5, 35, 25}},         // given extents stay
        {400, 0, -1, 10, {0, 400, 10, 300}},    // not clamped: negative width
    };
    for (const Case& c : cases) {
        CPView child(nullptr, &container, 2, c.left, c.top, c.width, c.height, 0);
        Rect f;
        child.GetFrame(f);
        EXPECT_EQ(f, c.frame) << c.left << "," << c.top;
        container.RemovePane(&child);
    }
}

TEST(PaneContainer, MinusOneInATabViewsContentAreaReachesItsEdges)
{
    FakePlatform platform;
    CPTabView tabs(nullptr, nullptr, 1, 0, 0, 300, 200, 0);
    Rect content = tabs.GetContainerRect();
    ASSERT_EQ(content, (Rect{24, 10, 190, 290}));   // not at 0
    CPView child(nullptr, &tabs, 7, 0, 0, -1, -1, 0);
    Rect f;
    child.GetFrame(f);
    // In the tab's view, whose origin is the content area's top left.
    EXPECT_EQ(f, (Rect{0, 0, 166, 280}));
    CPView inset(nullptr, &tabs, 8, 20, 10, -1, -1, 0);
    inset.GetFrame(f);
    EXPECT_EQ(f, (Rect{10, 20, 166, 280}));
    tabs.RemoveAllPanes();
}

TEST(PaneContainer, SearchesAnswerTheFirstMatchAndLeaveOutputsAloneOnFailure)
{
    FakePlatform platform;
    CPContainerView container(nullptr, nullptr, 1, 0, 0, 300, 200, 0);
    CPView a(nullptr, &container, 5, 0, 0, 10, 10, 0);
    CPView b(nullptr, &container, 5, 0, 0, 10, 10, 0);
    CPView c(nullptr, &container, 9, 0, 0, 10, 10, 0);
    CPView stranger(nullptr, nullptr, 5, 0, 0, 10, 10, 0);

    CPPane* pane = nullptr;
    EXPECT_TRUE(container.FindPaneById(5, pane));
    EXPECT_EQ(pane, &a);
    SInt32 index = -7, id = -7;
    EXPECT_TRUE(container.FindIndexOfId(9, index));
    EXPECT_EQ(index, 3);
    EXPECT_TRUE(container.FindIndexOfPane(&b, index));
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(container.FindIdOfPane(&c, id));
    EXPECT_EQ(id, 9);
    EXPECT_TRUE(container.GetIdAt(1, id));
    EXPECT_EQ(id, 5);

    // Failures write nothing.
    CPPane* const sentinel = &stranger;
    pane = sentinel;
    index = -7;
    id = -7;
    struct Failure {
        const char* what;
        bool answer;
    } failures[] = {
        {"GetPaneAt 0", container.GetPaneAt(0, pane)},
        {"GetPaneAt count+1", container.GetPaneAt(container.CountPanes() + 1, pane)},
        {"FindPaneById", container.FindPaneById(42, pane)},
        {"FindIdOfPane", container.FindIdOfPane(&stranger, id)},
        {"FindIndexOfPane", container.FindIndexOfPane(&stranger, index)},
        {"FindIndexOfId", container.FindIndexOfId(42, index)},
        {"GetIdAt 0", container.GetIdAt(0, id)},
        {"GetIdAt 4", container.GetIdAt(4, id)},
    };
    for (const Failure& f : failures)
        EXPECT_FALSE(f.answer) << f.what;
    EXPECT_EQ(pane, sentinel);
    EXPECT_EQ(index, -7);
    EXPECT_EQ(id, -7);
    container.RemoveAllPanes();
}

TEST(PaneContainer, RemoveAllPanesLeavesNoChildAndNoParent)
{
    FakePlatform platform;
    CPContainerView container(nullptr, nullptr, 1, 0, 0, 300, 200, 0);
    CPView a(nullptr, &container, 1, 0, 0, 10, 10, 0);
    CPView b(nullptr, &container, 2, 0, 0, 10, 10, 0);
    CPView c(nullptr, &container, 3, 0, 0, 10, 10, 0);
    container.RemoveAllPanes();
    EXPECT_EQ(container.CountPanes(), 0);
    for (CPView* v : {&a, &b, &c}) {
        EXPECT_EQ(v->GetParent(), nullptr);
        EXPECT_EQ(NativeOf(*v)->superview(), nullptr);
    }
    EXPECT_EQ(NativeOf(container)->countSubviews(), 0);
}

TEST(PaneContainer, RemovePaneOfAnotherParentTakesItsViewOnly)
{
    FakePlatform platform;
    CPContainerView one(nullptr, nullptr, 1, 0, 0, 300, 200, 0);
    CPContainerView two(nullptr, nullptr, 2, 0, 0, 300, 200, 0);
    CPView child(nullptr, &one, 3, 0, 0, 10, 10, 0);
    two.RemovePane(&child);
    EXPECT_EQ(NativeOf(child)->superview(), nullptr);
    EXPECT_EQ(one.CountPanes(), 1);
    EXPECT_EQ(two.CountPanes(), 0);
    EXPECT_EQ(child.GetParent(), &one);
    one.RemovePane(&child);
}

TEST(PaneContainer, SwapWithoutAnimationsHidesTheOldAndShowsTheNewAtOnce)
{
    FakePlatform platform;
    CPContainerView container(nullptr, nullptr, 1, 0, 0, 300, 200, 0);
    CPView oldPane(nullptr, &container, 1, 0, 0, 10, 10, 0);
    CPView newPane(nullptr, &container, 2, 0, 0, 10, 10, 0);
    newPane.Hide();
    container.SwapPanesAnimated(&oldPane, &newPane);
    EXPECT_FALSE(oldPane.IsVisible());
    EXPECT_TRUE(newPane.IsVisible());
    EXPECT_EQ(platform.Calls("animateFade"), std::vector<std::string>{"animateFade custom custom (none)"});

    // With animations the platform fades them; nothing is hidden at once.
    platform.animations = true;
    container.SwapPanesAnimated(&newPane, &oldPane);
    EXPECT_TRUE(newPane.IsVisible());
    container.RemoveAllPanes();
}

TEST(ResizeRule, SharesTheChangeAmongFlexiblePartsInProportion)
{
    // Container 300 x 200 grows to 400 x 260 (or shrinks to 200 x 100).
    struct Case {
        UInt32 rule;
        Rect frame;
        SInt32 newWidth, newHeight;
        Rect expected;
    } cases[] = {
        {0, {10, 20, 40, 120}, 400, 260, {10, 20, 40, 120}},        // none flexible: stays
        {16, {0, 0, 34, 300}, 400, 260, {0, 0, 34, 400}},           // a strip across the top
        {48, {0, 0, 200, 300}, 400, 260, {0, 0, 260, 400}},         // fills
        {12, {10, 20, 40, 120}, 400, 260, {10, 20, 40, 120}},       // pinned top left
        {2, {10, 200, 40, 280}, 400, 260, {10, 300, 40, 380}},      // follows the right edge
        {1, {150, 0, 190, 50}, 400, 260, {210, 0, 250, 50}},        // follows the bottom edge
        {18, {0, 100, 10, 200}, 400, 260, {0, 150, 10, 300}},       // left 100 + width 100 share 100
        {26, {0, 100, 10, 200}, 400, 260, {0, 133, 10, 266}},       // three parts of 100: 33, 33, 34
        {48, {0, 0, 200, 300}, 200, 100, {0, 0, 100, 200}},         // shrinking
        {10, {0, 0, 10, 300}, 400, 260, {0, 50, 10, 350}},          // margins of 0 share equally
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyResizeRule(c.rule, c.frame, 300, 200, c.newWidth, c.newHeight), c.expected) << c.rule;
}

TEST(ResizeRule, BindingsRoundTripThroughTheNativeMask)
{
    for (UInt32 bindings = 0; bindings < 64; ++bindings)
        EXPECT_EQ(CPBindingsOfAutoresizingMask(CPAutoresizingMaskOf(bindings)), bindings);
    EXPECT_EQ(CPBindingsOfAutoresizingMask(CPAutoresizingMaskOf(0xC0 | 16)), 16u);   // other bits ignored
}
