#include <gtest/gtest.h>

#include "tests/ui/support/FakePlatform.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/views/CPBoxView.h"
#include "ui/views/CPImageView.h"
#include "ui/views/CPMessageView.h"
#include "ui/views/CPPageTabsView.h"
#include "ui/views/CPWindowHeaderView.h"

namespace {

PString P(const char* s)
{
    return PString(s);
}

std::vector<std::string> Matching(const RecordingGraphicEnv& env, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& c : env.calls)
        if (c.compare(0, prefix.size(), prefix) == 0)
            out.push_back(c);
    return out;
}

} // namespace

TEST(SmallViews, StripsAndPlacardDrawTheirStockLooks)
{
    FakePlatform platform;
    CPWindowHeaderView header(nullptr, nullptr, 1, 0, 0, 300, 30, 16);
    CPPlacardView placard(nullptr, nullptr, 2, 0, 0, 80, 16, 0);
    CPWindowBottomView bottom(nullptr, nullptr, 3, 0, 0, 300, 22, 16);
    RecordingGraphicEnv env;
    platform.PeerOf(&header)->SendDraw(env);
    platform.PeerOf(&placard)->SendDraw(env);
    platform.PeerOf(&bottom)->SendDraw(env);
    RecordingGraphicEnv print;
    print.dark = false;
    placard.BeginPrint(print);
    platform.PeerOf(&placard)->SendDraw(env);
    placard.EndPrint();
    EXPECT_EQ(env.calls, (std::vector<std::string>{
                             "DrawHeaderBackground 0 0 30 300 1 1",
                             "DrawPlacardBackground 0 0 16 80 1 1 0",
                             "DrawImageNamed window_bottom.tiff 0 0 22 300",
                             "DrawPlacardBackground 0 0 16 80 0 1 1",
                         }));

    // The active state changing redraws each of them.
    for (CPView* v : std::initializer_list<CPView*>{&header, &placard, &bottom}) {
        auto* native = static_cast<FakeNativeView*>(v->GetView());
        int before = native->needsDisplay;
        v->Deactivate();
        v->Activate();
        EXPECT_EQ(native->needsDisplay, before + 2);
    }
}

TEST(SmallViews, ImageViewDrawsItsImageByName)
{
    FakePlatform platform;
    CPImageView image(P("logo"), nullptr, nullptr, 1, 10, 10, 64, 48, 0);
    RecordingGraphicEnv env;
    platform.PeerOf(&image)->SendDraw(env);
    EXPECT_EQ(env.calls, std::vector<std::string>{"DrawImageNamed logo 0 0 48 64"});
}

TEST(SmallViews, MessageViewFontSizeFollowsItsHeight)
{
    struct Case {
        SInt32 height;
        UInt16 size;
    } cases[] = {{30, 14}, {50, 20}, {59, 23}, {60, 24}, {80, 24}, {35, 14}, {38, 15}};
    for (const Case& c : cases)
        EXPECT_EQ(CPMessageView::FontSizeFor(c.height, 24, 60), c.size) << c.height;
}

TEST(SmallViews, MessageViewSplitsAtMostThreeLines)
{
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"Aucune opération", {"Aucune opération"}},
        {"A\rB", {"A", "B"}},
        {"\rAB", {"\rAB"}},                  // a first CR does not split
        {"\rA\rB", {"\rA", "B"}},
        {"A\rB\rC", {"A", "B", "C"}},
        {"A\rB\rC\rD", {"A", "B", "C\rD"}},  // the third line keeps the rest
        {"A\r", {"A", ""}},
        {"", {""}},
    };
    for (const Case& c : cases) {
        std::vector<PString> lines = CPMessageView::SplitLines(P(c.text));
        std::vector<std::string> got;
        for (const PString& l : lines)
            got.emplace_back(reinterpret_cast<const char*>(l.Data() + 1), l.GetLength());
        EXPECT_EQ(got, c.lines) << c.text;
    }
}

TEST(SmallViews, MessageViewDrawsWhiteLinesAroundTheMiddleOnGrey)
{
    FakePlatform platform;
    struct Case {
        const char* text;
        SInt32 height;
        std::vector<std::string> calls;
    } cases[] = {
        // 80 high: size 24, middle 40, lines 18 above and below.
        {"A\rB", 80,
         {"RGBForeColor 56797 56797 56797", "PaintRect 0 0 80 200", "RGBForeColor 65535 65535 65535",
          "SetFont 0 24 0", "DrawTextInBox A 10 0 34 200 3 3", "DrawTextInBox B 46 0 70 200 3 3",
          "RGBForeColor 0 0 0", "RGBBackColor 65535 65535 65535"}},
        // 50 high: size 20, middle 25, lines 15 above and below.
        {"A\rB", 50,
         {"RGBForeColor 56797 56797 56797", "PaintRect 0 0 50 200", "RGBForeColor 65535 65535 65535",
          "SetFont 0 20 0", "DrawTextInBox A 0 0 20 200 3 3", "DrawTextInBox B 30 0 50 200 3 3",
          "RGBForeColor 0 0 0", "RGBBackColor 65535 65535 65535"}},
        // One line at the middle; a first CR does not split.
        {"\rB", 80,
         {"RGBForeColor 56797 56797 56797", "PaintRect 0 0 80 200", "RGBForeColor 65535 65535 65535",
          "SetFont 0 24 0", "DrawTextInBox \rB 28 0 52 200 3 3", "RGBForeColor 0 0 0",
          "RGBBackColor 65535 65535 65535"}},
        // Three lines 1.5 x 24 = 36 apart.
        {"A\rB\rC", 80,
         {"RGBForeColor 56797 56797 56797", "PaintRect 0 0 80 200", "RGBForeColor 65535 65535 65535",
          "SetFont 0 24 0", "DrawTextInBox A -8 0 16 200 3 3", "DrawTextInBox B 28 0 52 200 3 3",
          "DrawTextInBox C 64 0 88 200 3 3", "RGBForeColor 0 0 0", "RGBBackColor 65535 65535 65535"}},
    };
    for (const Case& c : cases) {
        CPMessageView view(nullptr, nullptr, 1, 0, 0, 200, c.height, 0, 24, 60, P(c.text));
        RecordingGraphicEnv env;
        platform.PeerOf(&view)->SendDraw(env);
        EXPECT_EQ(env.calls, c.calls) << c.text << " " << c.height;
    }

    // No text: an empty message; SetText replaces it without redrawing.
    CPMessageView empty(nullptr, nullptr, 1, 0, 0, 200, 80, 0, 24, 60, nullptr);
    EXPECT_EQ(empty.GetText().GetLength(), 0);
    auto* native = static_cast<FakeNativeView*>(empty.GetView());
    int before = native->needsDisplay;
    empty.SetText(P("Solde"));
    EXPECT_EQ(native->needsDisplay, before);
    RecordingGraphicEnv env;
    platform.PeerOf(&empty)->SendDraw(env);
    EXPECT_EQ(Matching(env, "DrawTextInBox"), std::vector<std::string>{"DrawTextInBox Solde 28 0 52 200 3 3"});
}

TEST(BoxView, TypesTitleAndContentArea)
{
    FakePlatform platform;
    struct Case {
        SInt16 type, platformType;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {7, -1}, {-1, -1}, {3, -1}};
    for (const Case& c : cases) {
        CPBoxView box(nullptr, nullptr, 1, 0, 0, 100, 60, 0, c.type, nullptr);
        EXPECT_EQ(platform.BoxPeerOf(&box)->boxType(), c.platformType) << c.type;
        EXPECT_FALSE(platform.BoxPeerOf(&box)->titleShown);
    }

    CPBoxView box(nullptr, nullptr, 1, 0, 0, 200, 120, 0, 0, P("Options"));
    FakeBoxPeer* peer = platform.BoxPeerOf(&box);
    EXPECT_EQ(peer->title, "Options");
    EXPECT_TRUE(peer->titleShown);
    box.SetTitle(P(""));
    EXPECT_FALSE(peer->titleShown);   // an empty title shows no title line
    box.SetFontSize(11);
    EXPECT_EQ(peer->fontSize, 11);

    // Children go into the content view and -1 fills it.
    EXPECT_EQ(box.GetContainerRect(), (Rect{17, 1, 119, 199}));
    CPView child(nullptr, &box, 5, 0, 0, -1, -1, 48);
    EXPECT_EQ(child.GetView()->superview(), peer->content.get());
    Rect f;
    child.GetFrame(f);
    EXPECT_EQ(f, (Rect{0, 0, 102, 198}));
    box.RemovePane(&child);
}

TEST(BoxView, AFailedPeerLeavesNothingBehind)
{
    FakePlatform platform;
    platform.failNext = "box";
    EXPECT_ANY_THROW(CPBoxView(nullptr, nullptr, 1, 0, 0, 10, 10, 0, 0, nullptr));
    EXPECT_TRUE(platform.Calls("box.").empty());
}

TEST(PageTabsView, IsAPaneOverAPlainViewKeepingItsOwner)
{
    FakePlatform platform;
    int owner = 0;
    CPContainerView container(nullptr, nullptr, 1, 0, 0, 300, 200, 0);
    {
        CPPageTabsView tabs(nullptr, &container, 4, 0, 0, -1, 30, 16, &owner);
        EXPECT_EQ(tabs.GetOwner(), &owner);
        EXPECT_EQ(container.FindPane(4), &tabs);
        Rect f;
        tabs.GetFrame(f);
        EXPECT_EQ(f, (Rect{0, 0, 30, 300}));
        container.RemovePane(&tabs);
    }
    EXPECT_EQ(platform.Calls("pagetabs.setCPPane"), std::vector<std::string>{"pagetabs.setCPPane none"});
}
