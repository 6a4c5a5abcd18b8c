#include <gtest/gtest.h>

#include "tests/ui/support/FakePlatform.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/views/CPScrollerView.h"
#include "ui/views/CPScrollingView.h"
#include "ui/CPWindow.h"

namespace {

class ProbeScrolling : public CPScrollingView {
public:
    using CPScrollingView::CPScrollingView;
    CPScrollerView* scroller = nullptr;
    int scrolledBy = 0, scrolledTo = 0;
    std::vector<Rect> drawn;
    CPScrollerView* GetScroller() override { return scroller; }
    void ScrolledBy(SInt32, SInt32, bool) override { ++scrolledBy; }
    void ScrolledTo(SInt32, SInt32, bool) override { ++scrolledTo; }
    void Draw(CPGraphicEnv&, const Rect& area) override { drawn.push_back(area); }
};

} // namespace

TEST(ScrollingView, ContentSizeAndScrollBounds)
{
    FakePlatform platform;
    ProbeScrolling view(nullptr, nullptr, 1, 10, 20, 100, 50, 0);
    view.SetContentSize(800, 600, false);
    EXPECT_EQ(view.GetContentRect(), (Rect{20, 10, 620, 810}));
    Rect bounds;
    view.GetScrollBounds(bounds);
    EXPECT_EQ(bounds, (Rect{0, 0, 600, 800}));
    EXPECT_EQ(view.GetContentWidth(), 800);
    EXPECT_EQ(view.GetContentHeight(), 600);
    view.GrowContent(10, -100, false);
    EXPECT_EQ(view.GetContentRect(), (Rect{20, 10, 520, 820}));
    // GetBounds is the frame in the container.
    EXPECT_EQ(view.GetBounds(), (Rect{20, 10, 70, 110}));
}

TEST(ScrollingView, ScrollByNothingDoesNothing)
{
    FakePlatform platform;
    ProbeScrolling view(nullptr, nullptr, 1, 0, 0, 100, 50, 0);
    FakePanePeer* peer = platform.PeerOf(&view);
    int before = peer->nativeView->needsDisplay;
    view.ScrollBy(0, 0, true);
    EXPECT_EQ(peer->nativeView->needsDisplay, before);
    EXPECT_EQ(view.scrolledBy, 0);

    view.ScrollBy(5, 3, true);   // without a scroller: origin (x + dh, y - dv)
    EXPECT_EQ(peer->nativeView->BoundsX(), 5);
    EXPECT_EQ(peer->nativeView->BoundsY(), -3);
    EXPECT_EQ(view.scrolledBy, 1);
    EXPECT_GT(peer->nativeView->needsDisplay, before);
    SInt16 h, v;
    view.GetScrollOffset(h, v);
    EXPECT_EQ(h, 5);
    EXPECT_EQ(v, 3);

    view.ScrollTo(7, 9, false);
    EXPECT_EQ(peer->nativeView->BoundsX(), 7);
    EXPECT_EQ(peer->nativeView->BoundsY(), 9);
    EXPECT_EQ(view.scrolledTo, 1);
}

TEST(ScrollingView, DrawReceivesTheWholeContent)
{
    FakePlatform platform;
    ProbeScrolling view(nullptr, nullptr, 1, 0, 0, 100, 50, 0);
    view.SetContentSize(800, 600, false);
    RecordingGraphicEnv env;
    platform.PeerOf(&view)->SendDraw(env);
    ASSERT_EQ(view.drawn.size(), 1u);
    EXPECT_EQ(view.drawn[0], (Rect{0, 0, 600, 800}));
}

TEST(ScrollerView, FirstPaneIsTheMainViewAndFillsTheClipArea)
{
    FakePlatform platform;
    CPScrollerView scroller(nullptr, nullptr, 1, 0, 0, 300, 200, 0);
    ProbeScrolling main(nullptr, &scroller, 2, 0, 0, -1, -1, 0);
    ProbeScrolling header(nullptr, &scroller, 3, 0, 0, 40, -1, 0);
    Rect f;
    main.GetFrame(f);
    EXPECT_EQ(CPRectWidth(f), 300);
    EXPECT_EQ(CPRectHeight(f), 200);
    EXPECT_EQ(platform.Calls("scroller.setMainScrollingView"), (std::vector<std::string>{"scroller.setMainScrollingView 0 0"}));
    EXPECT_EQ(platform.Calls("scroller.addOtherScrollingView"), (std::vector<std::string>{"scroller.addOtherScrollingView 0 0"}));
    EXPECT_TRUE(static_cast<FakeNativeView*>(main.GetView())->handleMouseDown);
    EXPECT_EQ(main.GetParent(), &scroller);
    scroller.RemovePane(&header);
    scroller.RemovePane(&main);
}

TEST(ScrollerView, LayoutSizesTheDocumentAndPinsOtherViews)
{
    FakePlatform platform;
    CPScrollerView scroller(nullptr, nullptr, 1, 0, 0, 1000, 400, 0);
    ProbeScrolling main(nullptr, &scroller, 2, 40, 30, 100, 100, 0);
    ProbeScrolling other(nullptr, &scroller, 3, 0, 0, 40, 100, 0);
    main.scroller = &scroller;
    main.SetContentSize(800, 600, false);
    scroller.SetScrolledView(&main);
    FakeScrollerPeer* peer = platform.ScrollerPeerOf(&scroller);
    EXPECT_EQ(CPRectWidth(peer->document->frame()), 1000);
    EXPECT_EQ(CPRectHeight(peer->document->frame()), 630);
    Rect f;
    main.GetFrame(f);
    EXPECT_EQ(CPRectWidth(f), 1000);
    EXPECT_EQ(CPRectHeight(f), 630);
    other.GetFrame(f);
    EXPECT_EQ(CPRectWidth(f), 40);   // keeps its width
    EXPECT_EQ(CPRectHeight(f), 630);

    scroller.ScrollTo(120, 0, false);
    main.GetFrame(f);
    EXPECT_EQ(f.left, 160);
    EXPECT_EQ(static_cast<FakeNativeView*>(main.GetView())->BoundsX(), 120);
    other.GetFrame(f);
    EXPECT_EQ(f.left, 120);
    EXPECT_EQ(static_cast<FakeNativeView*>(other.GetView())->BoundsX(), 0);
    SInt16 h, v;
    main.GetScrollOffset(h, v);   // through the scroller
    EXPECT_EQ(h, 120);

    // SetContentSize through the scroller goes back to the origin.
    main.SetContentSize(900, 600, false);
    scroller.GetScrollOffset(h, v);
    EXPECT_EQ(h, 0);
    scroller.RemovePane(&other);
    scroller.RemovePane(&main);
}

TEST(ScrollerView, ScrollWheelColourAndInnerRect)
{
    FakePlatform platform;
    CPScrollerView scroller(nullptr, nullptr, 1, 0, 0, 300, 200, 0);
    scroller.SetBackgroundColor(65535, 0, 0);
    FakeScrollerPeer* peer = platform.ScrollerPeerOf(&scroller);
    EXPECT_DOUBLE_EQ(peer->color[0], 65535.0 / 65536.0);
    EXPECT_DOUBLE_EQ(peer->color[1], 0);
    EXPECT_DOUBLE_EQ(peer->color[3], 1);
    scroller.ScrollTo(10, 10, false);
    scroller.HandleScroll(0, 0, true, 3);
    SInt16 h, v;
    scroller.GetScrollOffset(h, v);
    EXPECT_EQ(h, 10);
    EXPECT_EQ(v, 7);
    scroller.HandleScroll(0, 0, false, 4);
    scroller.GetScrollOffset(h, v);
    EXPECT_EQ(h, 6);
    Rect inner;
    scroller.GetInnerRect(inner);
    EXPECT_EQ(inner, (Rect{0, 0, 185, 285}));
    // Without a scrolled view the forwarding does nothing.
    SInt16 a = -1, b = -1, c = -1;
    scroller.GetHorizontalScrollInfo(a, b, c);
    EXPECT_EQ(a, -1);
}
