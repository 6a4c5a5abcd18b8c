#include <gtest/gtest.h>

#include "tests/ui/support/FakePlatform.h"
#include "ui/views/CPView.h"
#include "ui/views/CPViewEvents.h"

namespace {
class TipView : public CPView {
public:
    using CPView::CPView;
    int cursorAsks = 0, tipAsks = 0;
    void UpdateCursor(Point, Rect& area) override
    {
        ++cursorAsks;
        area = Rect{0, 0, 10, 10};
    }
    bool GetToolTip(Point where, PString& text, Rect& area) override
    {
        ++tipAsks;
        if (where.h >= 50)
            return false;
        text = PString("Solde");
        area = Rect{0, 0, 20, 40};
        return true;
    }
};
} // namespace

TEST(ViewEvents, CursorAndToolTipAreasAreAskedOnce)
{
    FakePlatform platform;
    TipView a(nullptr, nullptr, 1, 0, 0, 100, 100, 0), b(nullptr, nullptr, 2, 0, 0, 100, 100, 0);
    FakePanePeer* pa = platform.PeerOf(&a);
    pa->SendMouseMoved(Point{5, 5});
    pa->SendMouseMoved(Point{10, 10});   // edges inside
    EXPECT_EQ(a.cursorAsks, 1);
    EXPECT_EQ(a.tipAsks, 1);
    ASSERT_EQ(pa->toolTipAreas.size(), 1u);
    EXPECT_EQ(pa->toolTipAreas[0], (Rect{0, 0, 20, 40}));
    pa->SendMouseMoved(Point{15, 30});   // new cursor area, same tool tip area
    EXPECT_EQ(a.cursorAsks, 2);
    EXPECT_EQ(a.tipAsks, 1);
    pa->SendMouseMoved(Point{5, 60});    // outside both; no tip there
    EXPECT_EQ(a.tipAsks, 2);
    EXPECT_EQ(pa->toolTipAreas.size(), 1u);

    // Another view asks again even inside the same rectangle.
    platform.PeerOf(&b)->SendMouseMoved(Point{5, 60});
    EXPECT_EQ(b.cursorAsks, 1);
    a.CursorChanged();
    pa->SendMouseMoved(Point{5, 60});
    EXPECT_EQ(a.cursorAsks, 4);

    PString text;
    EXPECT_TRUE(CPViewEvents::ToolTipText(a, Point{1, 1}, text));
    EXPECT_EQ(StringWithPString(text), "Solde");
    EXPECT_FALSE(CPViewEvents::ToolTipText(a, Point{1, 70}, text));
}

TEST(ViewEvents, DetachedPeerSendsNothing)
{
    FakePlatform platform;
    auto* view = new TipView(nullptr, nullptr, 1, 0, 0, 100, 100, 0);
    FakePanePeer* peer = platform.PeerOf(view);
    view->GetController()->setCPPane(nullptr);
    peer->SendMouseMoved(Point{5, 5});
    peer->SendFrameChanged(10, 10);
    EXPECT_EQ(view->cursorAsks, 0);
    delete view;
}
