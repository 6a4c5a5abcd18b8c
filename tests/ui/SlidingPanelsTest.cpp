#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/ui/support/FakePlatform.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/views/ZEBSlidingPanels.h"

namespace {

struct HookCall {
    std::string hook;
    SInt16 panel;
    Rect bounds;
    Point where;
};

// A strip of numbered panels that records its hook calls; SetFirstShownPanel only
// records (and remembers) the panel asked for, unless slides is set.
class NumberedStrip : public ZEBSlidingPanels {
public:
    NumberedStrip(SInt16 count, SInt16 shown, SInt32 width, SInt32 height = 60)
        : ZEBSlidingPanels(nullptr, nullptr, 1, 0, 0, width, height, 0), count(count), shown(shown)
    {
        LayoutPanels();
    }

    SInt16 CountPanels() override { return count; }
    SInt16 GetFirstShownPanel() override { return shown; }
    void SetFirstShownPanel(SInt16 panel) override
    {
        asked.push_back(panel);
        shown = panel;
        if (slides)
            SlideToPanel(panel, 30);
    }
    void DrawPanelContent(CPGraphicEnv& env, SInt16 panel, const Rect* r) override
    {
        drawn.push_back({"draw", panel, *r, {0, 0}});
        drawnAfter.push_back(static_cast<RecordingGraphicEnv&>(env).calls.size());
    }
    void AdjustPanelCursor(SInt16 panel, const Rect* bounds, Point where, Rect& area) override
    {
        hooks.push_back({"cursor", panel, *bounds, where});
        area = Rect{1, 2, 3, 4};
    }
    SInt32 HandlePanelClick(const Point* click, SInt16 panel, const Rect* bounds, Point where, SInt16, SInt16,
                            UInt32) override
    {
        hooks.push_back({"click", panel, *bounds, where});
        clickPoint = *click;
        return 1;
    }
    bool GetPanelToolTip(const Point*, SInt16 panel, const Rect* bounds, Point where, PString& text,
                         Rect& area) override
    {
        hooks.push_back({"tip", panel, *bounds, where});
        text = PString("Solde");
        area = Rect{0, 0, 10, 10};
        return true;
    }
    void ScrolledBy(SInt32 dh, SInt32, bool) override
    {
        if (++steps == throwAtStep)
            throw std::runtime_error("step");
        (void)dh;
    }
    void AddFlavor(CPDragSession*, UInt32 item, OSType type, UInt32 size, const void* data, UInt32 flags) override
    {
        flavors.push_back(std::to_string(item) + " " + std::to_string(type) + " " +
                          std::string(static_cast<const char*>(data), size) + " " + std::to_string(flags));
    }

    SInt16 count, shown;
    bool slides = false;
    int steps = 0, throwAtStep = -1;
    std::vector<SInt16> asked;
    std::vector<HookCall> hooks, drawn;
    std::vector<size_t> drawnAfter;
    std::vector<std::string> flavors;
    Point clickPoint{0, 0};
};

class SlidingPanelsTest : public ::testing::Test {
protected:
    void SetUp() override { ZEBSlidingPanels::SetStepDelay(0); }
    void TearDown() override { ZEBSlidingPanels::SetStepDelay(8); }

    SInt16 Offset(NumberedStrip& strip)
    {
        SInt16 h, v;
        strip.GetScrollOffset(h, v);
        return h;
    }
    // The horizontal ScrollBy steps since the last call.
    std::vector<SInt32> Steps(NumberedStrip& strip)
    {
        auto& origins = platform.PeerOf(&strip)->nativeView->origins;
        std::vector<SInt32> steps;
        for (size_t i = 1; i < origins.size(); ++i)
            steps.push_back(origins[i].first - origins[i - 1].first);
        origins.erase(origins.begin(), origins.end() - (origins.empty() ? 0 : 1));
        return steps;
    }

    FakePlatform platform;
    RecordingGraphicEnv env;
};

} // namespace

TEST_F(SlidingPanelsTest, GeometryOfFivePanels)
{
    NumberedStrip strip(5, 3, 300);
    EXPECT_EQ(strip.GetStripStep(), 292);
    EXPECT_EQ(strip.GetContentWidth(), 1468);
    EXPECT_EQ(strip.GetContentHeight(), 60);
    EXPECT_EQ(Offset(strip), 584);
    platform.PeerOf(&strip)->SendDraw(env);
    ASSERT_EQ(strip.drawn.size(), 5u);
    EXPECT_EQ(strip.drawn[2].bounds, (Rect{6, 592, 54, 876}));
    EXPECT_TRUE(strip.IsInGap(590));
    EXPECT_FALSE(strip.IsInGap(600));
    EXPECT_TRUE(strip.IsInGap(-3));

    // A resized strip jumps to its current panel.
    platform.PeerOf(&strip)->nativeView->setFrame(Rect{0, 0, 60, 200});
    EXPECT_EQ(strip.GetContentWidth(), 8 + 5 * 192);
    EXPECT_EQ(Offset(strip), 2 * 192);
}

// Press at h (content), then move the pointer by each of moves (screen pixels, from the
// press), then release where the last move left it.
TEST_F(SlidingPanelsTest, ClicksAndGapDrags)
{
    struct Case {
        const char* name;
        SInt16 count, shown, pressH;
        std::vector<SInt16> moves;
        // A panel click: its panel and panel h; else the panel asked on release.
        SInt16 clickPanel, clickH, asked;
        SInt32 moved;   // the scroll offset's change at release
    };
    const std::vector<Case> cases = {
        {"click in panel 3", 5, 3, 600, {}, 3, 16, 0, 0},
        {"click on panel 1", 5, 1, 100, {}, 1, 100, 0, 0},
        {"press in a gap, no move", 5, 3, 590, {}, 0, 0, 3, 0},
        {"+17 on 2 of 5", 5, 2, 296, {-5, -17}, 0, 0, 3, 17},
        {"+16 on 2 of 5", 5, 2, 296, {-4, -16}, 0, 0, 2, 16},
        {"-17 on 2 of 5", 5, 2, 296, {6, 17}, 0, 0, 1, -17},
        {"-20 on 1 of 5", 5, 1, 4, {20}, 0, 0, 1, -20},
        {"+40 on the last panel", 5, 5, 1172, {-40}, 0, 0, 5, 40},
        {"back and forth", 3, 2, 294, {-30, 10, -2}, 0, 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumberedStrip strip(c.count, c.shown, 300);
        strip.SetHilited(true);
        FakePanePeer* peer = platform.PeerOf(&strip);
        const SInt16 start = Offset(strip);
        const SInt16 screenX = SInt16(c.pressH - start);
        peer->SendPress(env, Point{30, c.pressH}, 1, 0, 0);
        if (c.clickPanel) {
            ASSERT_EQ(strip.hooks.size(), 1u);
            EXPECT_EQ(strip.hooks[0].hook, "click");
            EXPECT_EQ(strip.hooks[0].panel, c.clickPanel);
            EXPECT_EQ(strip.hooks[0].where, (Point{30, c.clickH}));
            EXPECT_EQ(strip.hooks[0].bounds, (Rect{6, 8, 54, 292}));
            EXPECT_EQ(strip.clickPoint, (Point{30, c.pressH}));
            EXPECT_FALSE(strip.IsGapDragging());
            EXPECT_TRUE(strip.IsHilited());
            peer->SendRelease(env, Point{30, c.pressH});
            EXPECT_TRUE(strip.asked.empty());
            continue;
        }
        EXPECT_TRUE(strip.hooks.empty());
        EXPECT_TRUE(strip.IsGapDragging());
        EXPECT_FALSE(strip.IsHilited());
        for (SInt16 move : c.moves) {
            // Where the pointer is in content coordinates now.
            peer->SendDragged(env, Point{30, SInt16(screenX + move + Offset(strip))});
            // The grabbed point stays under the pointer.
            EXPECT_EQ(Offset(strip), start - move);
        }
        const SInt16 lastMove = c.moves.empty() ? 0 : c.moves.back();
        peer->SendRelease(env, Point{30, SInt16(screenX + lastMove + Offset(strip))});
        EXPECT_EQ(strip.asked, std::vector<SInt16>{c.asked});
        EXPECT_EQ(Offset(strip) - start, c.moved);
        EXPECT_FALSE(strip.IsGapDragging());
        EXPECT_TRUE(strip.IsHilited());
    }
}

TEST_F(SlidingPanelsTest, WheelStopsAtBothEnds)
{
    struct Case {
        SInt16 count, shown;
        SInt32 delta;
        SInt16 asked;
    };
    const std::vector<Case> cases = {
        {5, 2, -10, 5}, {5, 1, 2, 1}, {5, 3, 1, 2}, {5, 3, -1, 4},
        {5, 3, 0, 3},   {5, 4, INT_MAX, 1}, {5, 2, INT_MIN, 5}, {1, 1, -1, 1},
    };
    for (const Case& c : cases) {
        NumberedStrip strip(c.count, c.shown, 300);
        strip.HandleScroll(0, 0, true, c.delta);
        strip.HandleScroll(0, 0, false, 0);
        EXPECT_EQ(strip.asked, (std::vector<SInt16>{c.asked, c.asked})) << c.delta;
    }
}

TEST_F(SlidingPanelsTest, Slides)
{
    auto run = [](SInt32 from, SInt32 to, SInt32 step) {
        std::vector<SInt32> out;
        for (SInt32 s = from; step > 0 ? s <= to : s >= to; s += step)
            out.push_back(s);
        return out;
    };
    auto repeat = [](SInt32 value, size_t n) { return std::vector<SInt32>(n, value); };
    auto join = [](std::vector<SInt32> a, const std::vector<SInt32>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* name;
        SInt16 from, to, speed;
        std::vector<SInt32> prefix;   // the first steps (all of them when count is 0)
        size_t count;
        SInt16 end;
    };
    const std::vector<Case> cases = {
        {"1 to 3 at 20", 1, 3, 20, join(run(6, 19, 1), {27, 26}), 53, 584},
        {"1 to 2 at 30", 1, 2, 30, join(run(23, 1, -1), repeat(1, 16)), 0, 292},
        {"3 to 1 at 30", 3, 1, 30, join(run(-33, -1, 1), repeat(-1, 23)), 0, 0},
        {"1 to 5 at 30", 1, 5, 30, join(run(10, 24, 1), {41, 40, 39}), 0, 1168},
        {"stays", 2, 2, 30, {}, 0, 292},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumberedStrip strip(5, c.from, 300);
        strip.SetHilited(true);
        Steps(strip);
        FakeNativeView* view = platform.PeerOf(&strip)->nativeView.get();
        const int displayed = view->displayed;
        strip.SlideToPanel(c.to, c.speed);
        std::vector<SInt32> steps = Steps(strip);
        if (c.count == 0) {
            if (c.to == 5)
                EXPECT_EQ(std::vector<SInt32>(steps.begin(), steps.begin() + SInt32(c.prefix.size())), c.prefix);
            else
                EXPECT_EQ(steps, c.prefix);
        } else {
            EXPECT_EQ(steps.size(), c.count);
            ASSERT_GE(steps.size(), c.prefix.size());
            EXPECT_EQ(std::vector<SInt32>(steps.begin(), steps.begin() + SInt32(c.prefix.size())), c.prefix);
        }
        EXPECT_EQ(Offset(strip), c.end);
        // Each step is drawn at once.
        EXPECT_EQ(view->displayed - displayed, int(steps.size()));
        EXPECT_TRUE(strip.IsHilited());
    }

    // Speeds below 11 slide like 10, those from 50 like 50.
    auto slide = [&](SInt16 speed) {
        NumberedStrip strip(5, 1, 300);
        Steps(strip);
        strip.SlideToPanel(4, speed);
        return Steps(strip);
    };
    EXPECT_EQ(slide(5), slide(10));
    EXPECT_EQ(slide(-3), slide(10));
    EXPECT_EQ(slide(80), slide(50));
    EXPECT_NE(slide(11), slide(10));
}

TEST_F(SlidingPanelsTest, HiliteComesBackWhenAStepThrows)
{
    NumberedStrip strip(5, 1, 300);
    strip.SetHilited(true);
    strip.throwAtStep = 3;
    EXPECT_THROW(strip.SlideToPanel(3, 20), std::runtime_error);
    EXPECT_TRUE(strip.IsHilited());

    // And when the panel change at the end of a gap drag throws.
    NumberedStrip drag(5, 2, 300);
    drag.SetHilited(true);
    drag.throwAtStep = 100;
    FakePanePeer* peer = platform.PeerOf(&drag);
    peer->SendPress(env, Point{10, 296}, 1, 0, 0);
    peer->SendDragged(env, Point{10, 276});   // the strip follows by +20
    EXPECT_FALSE(drag.IsHilited());
    drag.slides = true;
    drag.throwAtStep = drag.steps + 1;
    EXPECT_THROW(peer->SendRelease(env, Point{10, 296}), std::runtime_error);
    EXPECT_EQ(drag.asked, std::vector<SInt16>{3});
    EXPECT_TRUE(drag.IsHilited());
    EXPECT_FALSE(drag.IsGapDragging());
}

TEST_F(SlidingPanelsTest, PanelBoxes)
{
    NumberedStrip strip(3, 1, 300);
    Rect area{0, 0, 40, 300}, box;
    EXPECT_EQ(strip.GetPanelRect(&area, 2, 3, box), 93);
    EXPECT_EQ(box, (Rect{0, 103, 40, 196}));
    strip.GetPanelRect(&area, 3, 3, box);
    EXPECT_EQ(box, (Rect{0, 206, 40, 299}));
    strip.GetPanelRect(&area, 1, 1, box);
    EXPECT_EQ(box, area);

    // On screen the nine-part image fills the box, corners 5 by 5.
    Rect inner{10, 20, 50, 113};
    strip.DrawPanel(env, inner, 1, 1);
    const std::vector<std::string> expected = {
        "ResetState",
        "DrawImageNamed slidingPanel_tl.png 10 20 15 25",
        "DrawImageNamed slidingPanel_t.png 10 25 15 108",
        "DrawImageNamed slidingPanel_tr.png 10 108 15 113",
        "DrawImageNamed slidingPanel_r.png 15 108 45 113",
        "DrawImageNamed slidingPanel_br.png 45 108 50 113",
        "DrawImageNamed slidingPanel_b.png 45 25 50 108",
        "DrawImageNamed slidingPanel_bl.png 45 20 50 25",
        "DrawImageNamed slidingPanel_l.png 15 20 45 25",
        "DrawImageNamed slidingPanel_c.png 15 25 45 108",
    };
    EXPECT_EQ(env.calls, expected);

    // In print, the raised frame.
    RecordingGraphicEnv print;
    strip.BeginPrint(print);
    strip.DrawPanel(print, inner, 1, 1);
    strip.EndPrint();
    for (const std::string& call : print.calls)
        EXPECT_EQ(call.find("DrawImageNamed"), std::string::npos) << call;
    EXPECT_GT(print.calls.size(), 1u);
}

TEST_F(SlidingPanelsTest, DrawingOnScreenAndInPrint)
{
    NumberedStrip strip(3, 2, 300);
    platform.PeerOf(&strip)->SendDraw(env);
    ASSERT_FALSE(env.calls.empty());
    EXPECT_EQ(env.calls[0], "DrawImageNamed slidingPanel_back.png 0 0 60 884");
    ASSERT_EQ(strip.drawn.size(), 3u);
    EXPECT_EQ(strip.drawn[1].panel, 2);
    EXPECT_EQ(strip.drawn[1].bounds, (Rect{6, 300, 54, 584}));
    EXPECT_GE(strip.drawnAfter[0], 1u);

    // Printing draws only the current panel, inside the button frame.
    strip.drawn.clear();
    RecordingGraphicEnv print;
    strip.BeginPrint(print);
    strip.Draw(print, Rect{0, 0, 60, 300});
    strip.EndPrint();
    ASSERT_EQ(strip.drawn.size(), 1u);
    EXPECT_EQ(strip.drawn[0].panel, 2);
    EXPECT_EQ(strip.drawn[0].bounds, (Rect{7, 6, 55, 294}));
    bool greyFrame = false;
    for (size_t i = 0; i + 1 < print.calls.size(); ++i)
        greyFrame |= print.calls[i] == "RGBForeColor 39321 39321 39321" && print.calls[i + 1] == "FrameRect 0 0 60 300";
    EXPECT_TRUE(greyFrame);
}

TEST_F(SlidingPanelsTest, CursorAndToolTipPoints)
{
    NumberedStrip strip(5, 3, 300);
    Rect area{9, 9, 9, 9};
    strip.UpdateCursor(Point{20, 590}, area);
    // The gap cursor, kind 3, is the platform's disappearing-item cursor.
    EXPECT_EQ(platform.cursors, std::vector<SInt16>{kCPDisappearingItemCursor});
    EXPECT_EQ(area, (Rect{9, 9, 9, 9}));
    EXPECT_TRUE(strip.hooks.empty());

    strip.UpdateCursor(Point{20, 600}, area);
    ASSERT_EQ(strip.hooks.size(), 1u);
    EXPECT_EQ(strip.hooks[0].panel, 3);
    EXPECT_EQ(strip.hooks[0].where, (Point{14, 592}));   // margins only
    EXPECT_EQ(strip.hooks[0].bounds, (Rect{6, 8, 54, 292}));
    EXPECT_EQ(area, (Rect{1, 2, 3, 4}));

    PString text;
    EXPECT_TRUE(strip.GetToolTip(Point{20, 600}, text, area));
    EXPECT_EQ(text.ToStdString(), "Solde");
    ASSERT_EQ(strip.hooks.size(), 2u);
    EXPECT_EQ(strip.hooks[1].where, (Point{14, 8}));   // panel and margins
}

TEST_F(SlidingPanelsTest, DragTextAndOutline)
{
    NumberedStrip strip(2, 1, 300);
    strip.AddDragItems(nullptr, 1);
    EXPECT_TRUE(strip.flavors.empty());
    strip.SetDragText(PString("1 234,50"));
    strip.AddDragItems(nullptr, 1);
    strip.AddDragData(0, 2);
    EXPECT_EQ(strip.flavors, (std::vector<std::string>{"1 " + std::to_string('TEXT') + " 1 234,50 0",
                                                       "2 " + std::to_string('TEXT') + " 1 234,50 0"}));
    strip.DrawDragFrame(Rect{1, 2, 3, 4}, env);
    EXPECT_EQ(env.calls, std::vector<std::string>{"FrameRect 1 2 3 4"});
}

TEST_F(SlidingPanelsTest, ActivationRedraws)
{
    NumberedStrip strip(2, 1, 300);
    FakeNativeView* view = platform.PeerOf(&strip)->nativeView.get();
    int before = view->needsDisplay;
    strip.Activate();
    strip.Deactivate();
    EXPECT_EQ(view->needsDisplay, before + 2);
}

// A strip 8 pixels wide or narrower has no room for a panel (S <= 0).
TEST_F(SlidingPanelsTest, TooNarrowStripOnlyDrawsItsBackground)
{
    for (SInt32 width : {8, 5, 0}) {
        SCOPED_TRACE(width);
        NumberedStrip strip(3, 2, width);
        FakePanePeer* peer = platform.PeerOf(&strip);
        EXPECT_TRUE(peer->nativeView->origins.empty());
        EXPECT_EQ(strip.GetContentWidth(), width);
        RecordingGraphicEnv draw;
        peer->SendDraw(draw);
        EXPECT_EQ(draw.calls.size(), 1u);
        EXPECT_TRUE(strip.drawn.empty());
        peer->SendPress(env, Point{10, 3}, 1, 0, 0);
        peer->SendDragged(env, Point{10, 30});
        peer->SendRelease(env, Point{10, 30});
        strip.HandleScroll(0, 0, true, 1);
        strip.SlideToPanel(3, 30);
        Rect area{0, 0, 0, 0};
        strip.UpdateCursor(Point{10, 3}, area);
        PString text;
        EXPECT_FALSE(strip.GetToolTip(Point{10, 3}, text, area));
        EXPECT_TRUE(strip.hooks.empty());
        EXPECT_TRUE(strip.asked.empty());
        EXPECT_FALSE(strip.IsGapDragging());
        EXPECT_TRUE(peer->nativeView->origins.empty());
        EXPECT_TRUE(platform.cursors.empty());
    }
}
