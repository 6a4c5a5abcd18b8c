// Groups, boxes, panels and lines on the recording peer.
#include <gtest/gtest.h>

#include <algorithm>

#include "builtin/dialogs/ZEBCocoaDialogs.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogGroupItem.h"
#include "dialogs/CPDialogPopUpItem.h"
#include "tests/dialogs/support/FakeDialogPeer.h"
#include "tests/ui/support/RecordingGraphicEnv.h"

namespace {

constexpr auto E = &CPMakeDialogItemEntry;

// 3: a box at (10, 23); 4: its pop-up; 5..7 panel one at (10, 280) with two fields;
// 8..10 panel two; 11, 12: lines.
CPDialogDescription Calculator()
{
    CPDialogDescription d;
    d.title = "Calcul";
    d.count = 12;
    d.width = 500;
    d.height = 600;
    d.hScale = 1.0f;
    d.vScale = 1.0f;
    d.items.push_back(E(1, 1, "OK", 400, 550, 80, 20));
    d.items.push_back(E(2, 2, "Annuler", 300, 550, 80, 20));
    d.items.push_back(E(3, 17, "", 10, 23, 400, 200));
    d.items.push_back(E(4, 10, "", 20, 5, 150, 20));
    d.items.push_back(E(5, 20, "", 10, 280, 400, 200));
    d.items.push_back(E(6, 7, "", 30, 300, 100, 20));
    d.items.push_back(E(7, 7, "", 30, 330, 100, 20));
    d.items.push_back(E(8, 20, "", 10, 280, 400, 200));
    d.items.push_back(E(9, 7, "", 30, 300, 100, 20));
    d.items.push_back(E(10, 6, "Taux", 30, 340, 100, 16));
    d.items.push_back(E(11, 20, "", 10, 500, 200, 20));
    d.items.push_back(E(12, 20, "", 450, 10, 2, 100));
    return d;
}

} // namespace

TEST(DialogGroup, ShowsHidesAndMovesItsRanges)
{
    FakeDialogPlatform platform;
    CPDialog dialog(Calculator(), nullptr, 1, 2);
    auto& peer = FakeDialogPlatform::Peer(dialog);
    CPDialogGroupItem hidden(dialog, 5, 6, 7, false);
    EXPECT_TRUE(peer.Item(5)->hidden);
    EXPECT_TRUE(peer.Item(6)->hidden);
    hidden.Show();
    EXPECT_TRUE(peer.Item(5)->hidden);   // its own item is never shown by the group
    EXPECT_FALSE(peer.Item(6)->hidden);
    EXPECT_FALSE(peer.Item(7)->hidden);

    CPDialogGroupBoxItem box(dialog, 3, 5, 7);
    box.AddRange(3, 3);   // a range holding the group itself is walked without it
    EXPECT_FALSE(peer.Item(3)->hidden);
    box.Hide();
    EXPECT_TRUE(peer.Item(3)->hidden);
    EXPECT_TRUE(peer.Item(6)->hidden);
    box.Show();
    EXPECT_FALSE(peer.Item(6)->hidden);
    const Rect before = peer.Item(7)->frame;
    box.MoveBy(5, -3);
    EXPECT_EQ(peer.Item(7)->frame.left, before.left + 5);
    EXPECT_EQ(peer.Item(7)->frame.top, before.top - 3);

    CPDialogGroupItem other(dialog, 8, false);
    other.AddRange(6, 20);
    other.AddRange(22, 40);
    CPDialogGroupItem copy(dialog, 11, false);
    copy.AddRanges(other);
    ASSERT_EQ(copy.GetRanges().size(), 2u);
    EXPECT_EQ(copy.GetRanges()[1].first, 22);
    EXPECT_EQ(copy.GetRanges()[1].last, 40);
}

TEST(DialogGroup, PanelsComeOverTheBoxWithTheirItems)
{
    FakeDialogPlatform platform;
    CPDialog dialog(Calculator(), nullptr, 1, 2);
    auto& peer = FakeDialogPlatform::Peer(dialog);
    CPDialogGroupBoxPopUpItem box(dialog, 4, 3, 14, 1);
    EXPECT_EQ(box.GetSelectedPanel(), 1);
    CPDialogPanelItem one(dialog, 5, 6, 7, box, true);
    CPDialogPanelItem two(dialog, 8, 9, 10, box, false);
    EXPECT_EQ(peer.Item(5)->frame.top, 23);
    EXPECT_EQ(peer.Item(5)->frame.left, 10);
    EXPECT_EQ(peer.Item(6)->frame.top, 300 - 257);   // moved with the panel
    EXPECT_EQ(peer.Item(9)->frame.top, 300 - 257);
    EXPECT_FALSE(peer.Item(6)->hidden);
    EXPECT_TRUE(peer.Item(9)->hidden);
    EXPECT_TRUE(peer.Item(10)->hidden);
    EXPECT_TRUE(box.GetRanges().empty());

    // The user picks the third panel; the dialog code then swaps the panels.
    peer.Script([](FakeDialogPeer& p) { p.PickEntry(4, 2); });
    EXPECT_EQ(dialog.WaitForAction(), 4);
    dialog.HandleItemHit(4);
    EXPECT_EQ(box.GetSelectedPanel(), 3);
    box.SelectPanel(2);
    one.SetVisible(box.GetSelectedPanel() == 1);
    two.SetVisible(box.GetSelectedPanel() == 2);
    EXPECT_TRUE(peer.Item(6)->hidden);
    EXPECT_FALSE(peer.Item(10)->hidden);
    EXPECT_TRUE(peer.Item(8)->hidden);   // a panel's own item stays hidden
}

TEST(DialogGroup, LinesAreThreePixelsAndDrawAlongTheirLength)
{
    FakeDialogPlatform platform;
    CPDialog dialog(Calculator(), nullptr, 1, 2);
    auto& peer = FakeDialogPlatform::Peer(dialog);
    CPDialogLineItem horizontal(dialog, 11, true);
    CPDialogLineItem vertical(dialog, 12, false);
    EXPECT_EQ(peer.Item(11)->frame.bottom - peer.Item(11)->frame.top, 3);
    EXPECT_EQ(peer.Item(11)->frame.right - peer.Item(11)->frame.left, 200);
    EXPECT_EQ(peer.Item(12)->frame.right - peer.Item(12)->frame.left, 3);
    RecordingGraphicEnv env;
    horizontal.Draw(env, Rect{0, 0, 3, 200});
    EXPECT_NE(std::find(env.calls.begin(), env.calls.end(), "LineTo 200 0"), env.calls.end());
    EXPECT_NE(std::find(env.calls.begin(), env.calls.end(), "RGBForeColor 34734 34734 34734"), env.calls.end());
    env.calls.clear();
    vertical.Draw(env, Rect{0, 0, 100, 3});
    EXPECT_NE(std::find(env.calls.begin(), env.calls.end(), "LineTo 0 100"), env.calls.end());
    EXPECT_NE(std::find(env.calls.begin(), env.calls.end(), "RGBForeColor 0 0 0"), env.calls.end());
}
