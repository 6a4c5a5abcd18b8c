#include <gtest/gtest.h>

#include "tests/ui/support/FakePlatform.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/views/CPViewToolbarView.h"

namespace {

int gAlive = 0;

// A control as the toolbar sees one: a view with SetEnabled and SetFont.
class ProbeControl : public CPView {
public:
    ProbeControl(CPPaneContainer* container, SInt32 width, SInt32 top = 6)
        : CPView(nullptr, container, 0, 0, top, width, 22, 0)
    {
        ++gAlive;
    }
    ~ProbeControl() override { --gAlive; }
    void SetEnabled(bool on) { enabled = on; }
    void SetFont(bool b, UInt16 s, bool fit)
    {
        bold = b;
        size = s;
        sizeToFit = fit;
    }
    bool enabled = false, bold = true, sizeToFit = true;
    UInt16 size = 0;
};

Rect FrameOf(CPPane& pane)
{
    Rect f;
    pane.GetFrame(f);
    return f;
}

} // namespace

TEST(ViewToolbarView, PlacesLeftRightAndFlexibleItems)
{
    FakePlatform platform;
    CPViewToolbarView toolbar(nullptr, nullptr, 1, 0, 0, 600, 34, 16, false);
    auto* button = new ProbeControl(&toolbar, 60);
    auto* field = new ProbeControl(&toolbar, 100);
    auto* popUp = new ProbeControl(&toolbar, 50);
    toolbar.AddButton(button, kCPToolbarLeft);
    toolbar.AddTextField(field, kCPToolbarRight);
    toolbar.AddPopUpButton(popUp, kCPToolbarFlexible);
    EXPECT_EQ(FrameOf(*button), (Rect{6, 5, 28, 65}));
    EXPECT_EQ(FrameOf(*field), (Rect{6, 495, 28, 595}));
    EXPECT_EQ(FrameOf(*popUp), (Rect{6, 70, 28, 490}));   // 420 wide
    EXPECT_EQ(button->GetAutoresize(), 12u);
    EXPECT_EQ(field->GetAutoresize(), 2u);
    EXPECT_EQ(popUp->GetAutoresize(), 16u);
    EXPECT_TRUE(field->enabled);
}

TEST(ViewToolbarView, OnlyTheLastFlexibleItemStretchesAndOnlyWhenThereIsRoom)
{
    FakePlatform platform;
    CPViewToolbarView toolbar(nullptr, nullptr, 1, 0, 0, 300, 34, 16, false);
    auto* first = new ProbeControl(&toolbar, 40);
    auto* second = new ProbeControl(&toolbar, 40);
    first->MoveTo(100, 6, false);
    toolbar.AddSegmentedControl(first, kCPToolbarFlexible);
    toolbar.AddPullDownButton(second, kCPToolbarFlexible);
    EXPECT_EQ(FrameOf(*first), (Rect{6, 5, 28, 295}));   // stretched while it was the last
    EXPECT_EQ(FrameOf(*second), (Rect{6, 5, 28, 295}));

    // Fixed items filling the width leave the flexible one where it is.
    CPViewToolbarView narrow(nullptr, nullptr, 2, 0, 0, 200, 34, 16, false);
    auto* wide = new ProbeControl(&narrow, 190);
    auto* flexible = new ProbeControl(&narrow, 30);
    flexible->MoveTo(12, 6, false);
    narrow.AddButton(wide, kCPToolbarLeft);
    narrow.AddButton(flexible, kCPToolbarFlexible);
    EXPECT_EQ(FrameOf(*flexible), (Rect{6, 12, 28, 42}));
}

TEST(ViewToolbarView, StaticTextsUseThe14PointFontAndLiftMovesItemsUp)
{
    FakePlatform platform;
    CPViewToolbarView toolbar(nullptr, nullptr, 1, 0, 0, 400, 34, 16, true);
    auto* text = new ProbeControl(&toolbar, 80);
    toolbar.AddStaticText(text, kCPToolbarLeft);
    EXPECT_TRUE(text->enabled);
    EXPECT_FALSE(text->bold);
    EXPECT_EQ(text->size, 14);
    EXPECT_FALSE(text->sizeToFit);
    EXPECT_EQ(FrameOf(*text), (Rect{4, 5, 26, 85}));
}

TEST(ViewToolbarView, RemovingHandsBackOrDeletesItems)
{
    gAlive = 0;
    FakePlatform platform;
    ProbeControl* kept = nullptr;
    {
        CPViewToolbarView toolbar(nullptr, nullptr, 1, 0, 0, 400, 34, 16, false);
        auto* a = new ProbeControl(&toolbar, 50);
        auto* b = new ProbeControl(&toolbar, 50);
        kept = new ProbeControl(&toolbar, 50);
        toolbar.AddButton(a, kCPToolbarLeft);
        toolbar.AddButton(b, kCPToolbarLeft);
        toolbar.AddButton(kept, kCPToolbarLeft);
        EXPECT_EQ(FrameOf(*b).left, 60);

        toolbar.RemoveItem(a, true);   // deleted; the others move left
        EXPECT_EQ(gAlive, 2);
        EXPECT_EQ(FrameOf(*b).left, 5);
        EXPECT_EQ(FrameOf(*kept).left, 60);

        toolbar.RemoveItem(kept, false);   // handed back
        EXPECT_EQ(kept->GetParent(), nullptr);
        EXPECT_EQ(toolbar.CountItems(), 1);

        // Not an item: nothing removed, the items laid out again.
        b->MoveTo(200, 6, false);
        toolbar.RemoveItem(kept, false);
        EXPECT_EQ(FrameOf(*b).left, 5);
        EXPECT_EQ(gAlive, 2);
    }
    EXPECT_EQ(gAlive, 1);   // the toolbar deleted its last item
    delete kept;
    EXPECT_EQ(gAlive, 0);
}

TEST(ViewToolbarView, DrawsItsBackgroundUnlessDark)
{
    FakePlatform platform;
    CPViewToolbarView toolbar(nullptr, nullptr, 1, 0, 0, 400, 34, 16, false);
    RecordingGraphicEnv env;
    platform.PeerOf(&toolbar)->SendDraw(env);
    EXPECT_EQ(env.calls, std::vector<std::string>{"DrawImageNamed viewtoolbar_background.png 0 0 34 400"});
    platform.dark = true;
    env.calls.clear();
    platform.PeerOf(&toolbar)->SendDraw(env);
    EXPECT_TRUE(env.calls.empty());
}

// The right-hand items never cover the left-hand ones: at each width the field (added
// first, so rightmost) shrinks to its minimum, then hides, then the pop-up hides; widening
// brings them back at their own widths.
TEST(ViewToolbarView, RightHandItemsGiveWayToTheLeftHandOnes)
{
    FakePlatform platform;
    CPViewToolbarView toolbar(nullptr, nullptr, 1, 0, 0, 900, 34, 16, false);
    auto* a = new ProbeControl(&toolbar, 200);
    auto* b = new ProbeControl(&toolbar, 200);
    auto* field = new ProbeControl(&toolbar, 200);
    auto* popUp = new ProbeControl(&toolbar, 92);
    toolbar.AddButton(a, kCPToolbarLeft);
    toolbar.AddButton(b, kCPToolbarLeft);
    toolbar.AddTextField(field, kCPToolbarRight);
    toolbar.AddPopUpButton(popUp, kCPToolbarRight);
    // The left items take 415 pixels (5 + 200 + 5 + 200 + 5), the right ones 302 more.
    const struct {
        SInt16 width;
        bool fieldShown;
        SInt16 fieldWidth;
        bool popUpShown;
    } cases[] = {
        {900, true, 200, true},   // room for all
        {717, true, 200, true},   // just room
        {700, true, 183, true},   // the field gives way first
        {600, true, 83, true},
        {590, false, 0, true},    // narrower than 80: hidden
        {500, false, 0, false},   // the pop-up would cover "b"
        {900, true, 200, true},   // everything back at its width
    };
    for (const auto& c : cases) {
        toolbar.SetSize(c.width, 34, false);
        toolbar.LayoutItems();
        EXPECT_EQ(field->IsVisible(), c.fieldShown) << c.width;
        EXPECT_EQ(popUp->IsVisible(), c.popUpShown) << c.width;
        if (c.fieldShown) {
            EXPECT_EQ(CPRectWidth(FrameOf(*field)), c.fieldWidth) << c.width;
        }
        SInt16 leftmostRight = c.width;
        for (ProbeControl* item : {field, popUp})
            if (item->IsVisible()) {
                EXPECT_LE(FrameOf(*item).right, c.width - 5) << c.width;
                leftmostRight = std::min<SInt16>(leftmostRight, FrameOf(*item).left);
            }
        EXPECT_GE(leftmostRight, FrameOf(*b).right + 5) << c.width;
    }
}
