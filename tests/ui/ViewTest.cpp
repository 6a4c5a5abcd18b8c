#include <gtest/gtest.h>

#include "core/CPException.h"
#include "tests/ui/support/FakePlatform.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/printing/CPPrintDoc.h"
#include "ui/printing/CPPrintPage.h"
#include "ui/views/CPView.h"
#include "ui/CPWindow.h"

namespace {

// A view that records its hooks.
class ProbeView : public CPView {
public:
    using CPView::CPView;
    bool hiliteAnswer = true;
    int hiliteOn = 0, hiliteOff = 0, idle = 0;
    std::vector<std::pair<SInt16, SInt16>> frames;
    std::vector<Rect> drawn;
    std::vector<UInt16> keys;
    bool keyAnswer = false;
    bool throwInDraw = false;
    bool HiliteOn() override
    {
        ++hiliteOn;
        return hiliteAnswer;
    }
    void HiliteOff() override { ++hiliteOff; }
    void SpendIdleTime() override { ++idle; }
    void ContentResized(SInt16 w, SInt16 h) override { frames.emplace_back(w, h); }
    void Draw(CPGraphicEnv& env, const Rect& area) override
    {
        if (throwInDraw)
            throw CPException(5);
        drawn.push_back(area);
        env.PaintRect(area);
    }
    bool HandleKey(UInt16 c, UInt32) override
    {
        keys.push_back(c);
        return keyAnswer;
    }
};

class VisibleView : public ProbeView {
public:
    using ProbeView::ProbeView;
    Rect visible{0, 0, 100, 200};
    Rect& GetVisibleRect(Rect& r) override { return r = visible; }
};

} // namespace

TEST(View, HiliteHooksRunOnlyOnChange)
{
    FakePlatform platform;
    ProbeView view(nullptr, nullptr, 1, 0, 0, 10, 10, 0);
    EXPECT_FALSE(view.SetHilited(false));   // not hilited: no hook
    EXPECT_EQ(view.hiliteOff, 0);
    EXPECT_FALSE(view.SetHilited(true));
    EXPECT_TRUE(view.IsHilited());
    EXPECT_TRUE(view.SetHilited(true));   // already: no hook, answers true
    EXPECT_EQ(view.hiliteOn, 1);
    EXPECT_TRUE(view.SetHilited(false));
    EXPECT_EQ(view.hiliteOff, 1);

    view.hiliteAnswer = false;   // HiliteOn refuses
    EXPECT_FALSE(view.SetHilited(true));
    EXPECT_FALSE(view.IsHilited());
}

TEST(View, HiliteSaverUnhilitesForItsScope)
{
    FakePlatform platform;
    ProbeView view(nullptr, nullptr, 1, 0, 0, 10, 10, 0);
    view.SetHilited(true);
    {
        CPViewHiliteSaver saver(&view);
        EXPECT_FALSE(view.IsHilited());
    }
    EXPECT_TRUE(view.IsHilited());
}

TEST(View, VisibleRectEdgesAreOutsideAndPinning)
{
    FakePlatform platform;
    VisibleView view(nullptr, nullptr, 1, 0, 0, 10, 10, 0);
    EXPECT_FALSE(view.IsPointVisible(Point{0, 50}));
    EXPECT_TRUE(view.IsPointVisible(Point{1, 50}));
    Point p{150, -5};
    view.PinPointToVisible(p);
    EXPECT_EQ(p, (Point{100, 0}));
}

TEST(View, MadeWithMinusOneFillsTheContainer)
{
    FakePlatform platform;
    CPWindow window(nullptr, 1, nullptr, 14, nullptr);
    CPContainerView container(&window, nullptr, 1, 0, 0, 300, 200, 0);
    ProbeView view(nullptr, &container, 2, 50, 20, -1, -1, 0);
    Rect frame;
    view.GetFrame(frame);
    EXPECT_EQ(frame, (Rect{20, 50, 200, 300}));
    EXPECT_EQ(container.FindPane(2), &view);
    EXPECT_EQ(view.GetParent(), &container);
    EXPECT_EQ(view.GetWindow(), &window);
    container.RemovePane(&view);
    EXPECT_EQ(view.GetParent(), nullptr);
    window.RemovePane(&container);
}

TEST(View, FrameChangesAreSaturatedAndStopAfterDetaching)
{
    FakePlatform platform;
    auto* view = new ProbeView(nullptr, nullptr, 1, 0, 0, 10, 10, 0);
    FakePanePeer* peer = platform.PeerOf(view);
    ASSERT_NE(peer, nullptr);
    peer->SendFrameChanged(40000, 20.7);
    ASSERT_EQ(view->frames.size(), 1u);
    EXPECT_EQ(view->frames[0], (std::pair<SInt16, SInt16>(32767, 20)));

    view->StartIdleTimer();
    peer->SendIdle();
    EXPECT_EQ(view->idle, 1);
    delete view;   // never stopped: destruction stops the idle calls
    EXPECT_EQ(platform.Calls("custom.setCPPane none").size(), 1u);
    EXPECT_EQ(platform.PeerOf(view), nullptr);
    EXPECT_EQ(platform.log.back(), "custom.release");
}

TEST(View, DrawsTheWholeViewAndPrintingSwallowsErrors)
{
    FakePlatform platform;
    ProbeView view(nullptr, nullptr, 1, 5, 5, 120, 40, 0);
    RecordingGraphicEnv env;
    platform.PeerOf(&view)->SendDraw(env);
    ASSERT_EQ(view.drawn.size(), 1u);
    EXPECT_EQ(view.drawn[0], (Rect{0, 0, 40, 120}));

    view.throwInDraw = true;
    CPPrintFormat format;
    CPPrintDoc doc(format, 1, 1, 1, 1);
    CPPrintPage page(doc, 1, 1, 1);
    EXPECT_FALSE(view.PrintPage(doc, page, env, Rect{0, 0, 10, 10}));   // swallowed
}

TEST(View, KeysAreOfferedAsCodeThenText)
{
    FakePlatform platform;
    ProbeView view(nullptr, nullptr, 1, 0, 0, 10, 10, 0);
    CPKeyEvent left;
    left.navigationCode = kCPLeftArrowKey;
    EXPECT_FALSE(platform.PeerOf(&view)->SendKey(left));
    EXPECT_EQ(view.keys, (std::vector<UInt16>{28}));
}

TEST(View, APeerThatCannotBeMadeLeavesNoView)
{
    FakePlatform platform;
    CPContainerView container(nullptr, nullptr, 1, 0, 0, 300, 200, 0);
    platform.failNext = "custom";
    EXPECT_THROW(ProbeView(nullptr, &container, 2, 0, 0, 10, 10, 0), CPException);
    EXPECT_EQ(container.CountPanes(), 0);
}
