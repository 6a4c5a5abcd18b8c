#include <gtest/gtest.h>

#include "tests/support/ScriptedServices.h"
#include "tests/ui/support/FakeControls.h"
#include "tests/ui/support/ProbeMenu.h"
#include "tests/ui/support/RecordingTarget.h"
#include "ui/menus/CPMenu.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/views/CPView.h"

namespace {

FakeMenuPeer& PeerOf(CPMenu& menu)
{
    return *static_cast<FakeMenuPeer*>(menu.GetNSMenu());
}

struct Fixture {
    FakePlatform platform;
    RecordingTarget target;
    CPContainerView host{nullptr, nullptr, 1, 0, 0, 400, 300, 0};
};

} // namespace

TEST(Menu, ItemsOfAPullDownCountAfterItsTitle)
{
    Fixture f;
    CPPullDownButton pullDown(&f.target, nullptr, 10, nullptr, &f.host, 2, 0, 0, 80, 20, 0);
    pullDown.AppendItem(PString("A"), true, false, true);
    pullDown.AppendItem(PString("B"), true, false, true);
    EXPECT_EQ(pullDown.CountItems(), 2);
    pullDown.CheckItem(1);
    auto& items = PeerOf(pullDown).state->items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FALSE(items[0].checked);
    EXPECT_TRUE(items[1].checked);
    pullDown.CheckItem(9);   // past the end: nothing
    PString text = PString::FromUTF8("inchangé");
    pullDown.GetItemText(5, text);
    EXPECT_EQ(text.ToUTF8(), "inchangé");
}

TEST(Menu, RemoveNonFixedItemsKeepsTheMenusOwn)
{
    FakePlatform platform;
    CPMenu menu;
    menu.AppendItem(PString("A"), true, false, true);
    menu.AppendItem(PString("B"), true, false, false);
    menu.RemoveNonFixedItems();
    EXPECT_EQ(PeerOf(menu).Titles(), std::vector<std::string>{"A"});

    CPMenu sort(SInt16(45), 0);
    EXPECT_EQ(sort.CountItems(), 6);
    EXPECT_EQ(PeerOf(sort).Titles()[4], "-");
    sort.AppendItem(PString("Un"), true, false, false);
    sort.AppendItem(PString("Deux"), true, false, false);
    sort.RemoveNonFixedItems();
    EXPECT_EQ(sort.CountItems(), 6);
}

TEST(Menu, UnknownMenuIdGivesAnEmptyMenu)
{
    FakePlatform platform;
    CPMenu menu(SInt16(31999), 0);
    EXPECT_EQ(menu.CountItems(), 0);
    EXPECT_FALSE(menu.GetDescription().has_value());
}

TEST(Menu, FindItemByTextIsExact)
{
    FakePlatform platform;
    CPMenu months(SInt16(14), 0);
    SInt16 item = 0;
    EXPECT_TRUE(months.FindItemByText(PString("Mars"), item));
    EXPECT_EQ(item, 3);
    EXPECT_FALSE(months.FindItemByText(PString("mars"), item));
    EXPECT_TRUE(months.FindItemByText(PString::FromUTF8("Décembre"), item));
    EXPECT_EQ(item, 12);
}

TEST(Menu, PopUpAnswersTheChoice)
{
    FakePlatform platform;
    ProbeMenu menu;
    menu.AppendItem(PString("Copier"), true, false, true);
    CPSubMenu sub(SInt16(14));
    menu.AppendSubMenu(PString("Mois"), true, sub);
    CPView view(nullptr, nullptr, 1, 0, 0, 100, 100, 0);

    // Dismissed: 0 everywhere.
    SInt16 tag = 9, inSub = 9;
    EXPECT_EQ(menu.PopUp(&view, &tag, &inSub), 0);
    EXPECT_EQ(tag, 0);
    EXPECT_EQ(inSub, 0);

    platform.popUpChoice = 1;
    EXPECT_EQ(menu.PopUp(&view, &tag, &inSub), 1);
    EXPECT_EQ(tag, 0);
    EXPECT_EQ(menu.handled, std::vector<SInt16>{1});

    platform.popUpChoice = 2;
    platform.popUpSubChoice = 3;
    EXPECT_EQ(menu.PopUp(&view, &tag, &inSub), 2);
    EXPECT_EQ(tag, 14);
    EXPECT_EQ(inSub, 3);
    EXPECT_EQ(menu.PopUp(&view, nullptr, nullptr), 0);   // absent outputs are skipped
}

TEST(Menu, ItemsAreValidatedBeforeTheMenuOpens)
{
    FakePlatform platform;
    ProbeMenu menu;
    menu.disabledItem = 2;
    for (const char* t : {"Un", "Deux", "Trois"})
        menu.AppendItem(PString(t), true, false, true);
    PeerOf(menu).SendValidate();
    auto& items = PeerOf(menu).state->items;
    EXPECT_TRUE(items[0].enabled);
    EXPECT_FALSE(items[1].enabled);
    EXPECT_TRUE(items[2].enabled);
}

TEST(TextMenus, SizesShowEachSizeOnceInOrder)
{
    FakePlatform platform;
    CPTextSizesMenu sizes;
    EXPECT_EQ(PeerOf(sizes).Titles(), (std::vector<std::string>{"6", "9", "10", "11", "12", "13", "14", "15", "16",
                                                                  "17", "18", "24"}));
    EXPECT_EQ(sizes.GetItemSize(7), 14);
    sizes.AppendItem(PString(""), true, false, false);
    EXPECT_EQ(sizes.GetItemSize(13), 12);
    sizes.CheckSize(14);
    sizes.CheckSize(18);
    auto& items = PeerOf(sizes).state->items;
    EXPECT_FALSE(items[6].checked);
    EXPECT_TRUE(items[10].checked);
}

TEST(TextMenus, StylesAndFonts)
{
    FakePlatform platform;
    platform.fontFamilies = {PString("Sans"), PString("Serif")};
    CPTextStylesMenu styles;
    EXPECT_EQ(PeerOf(styles).Titles(),
              (std::vector<std::string>{"Normal", "-", "Gras", "Italique", "Souligné", "Relief", "Ombré", "-",
                                        "Condensé", "Étendu"}));
    ASSERT_TRUE(styles.GetDescription().has_value());
    EXPECT_EQ(styles.GetDescription()->items[2].command, 402);

    CPTextFontsMenu fonts;
    EXPECT_EQ(fonts.CountItems(), 2);
    fonts.CheckFont(PString("Serif"));
    EXPECT_TRUE(PeerOf(fonts).state->items[1].checked);
    PString family;
    fonts.GetItemFont(1, family);
    EXPECT_EQ(family.ToUTF8(), "Sans");
}

TEST(PopUpButton, MonthsFromTheItemTable)
{
    Fixture f;
    CPPopUpButton months(14, &f.target, nullptr, 20, nullptr, &f.host, 2, 0, 0, 120, 20, 0);
    EXPECT_EQ(months.CountItems(), 12);
    months.SetValue(3);
    EXPECT_EQ(months.GetValue(), 3);
    PString text;
    months.GetSelectedText(text);
    EXPECT_EQ(text.ToUTF8(), "Mars");
    months.SetValue(0);
    months.SetValue(13);
    EXPECT_EQ(months.GetValue(), 3);
}

TEST(PopUpButton, ChoosingAnItemRunsTheCommandWhichReadsTheValue)
{
    Fixture f;
    f.target.states[20] = {true, false};
    CPPopUpButton months(14, &f.target, nullptr, 20, nullptr, &f.host, 2, 0, 0, 120, 20, 0);
    SInt32 seen = 0;
    f.target.onRun = [&](CPCommand) { seen = months.GetValue(); };
    f.platform.ControlPeerOf<FakePopUpPeer>(&months)->SendChoose(4);
    EXPECT_EQ(f.target.runs, std::vector<CPCommand>{20});
    EXPECT_EQ(seen, 5);
}

TEST(PopUpButton, DisabledCommandDisablesEveryItemWhenOpened)
{
    Fixture f;
    f.target.states[20] = {false, false};
    CPPopUpButton months(14, &f.target, nullptr, 20, nullptr, &f.host, 2, 0, 0, 120, 20, 0);
    auto* peer = f.platform.ControlPeerOf<FakePopUpPeer>(&months);
    peer->SendChoose(1);
    EXPECT_TRUE(f.target.runs.empty());
    for (const FakeMenuItem& item : peer->state->items)
        EXPECT_FALSE(item.enabled);
    // Without a command every item is enabled.
    CPPopUpButton free(14, &f.target, nullptr, 0, nullptr, &f.host, 3, 0, 0, 120, 20, 0);
    auto* freePeer = f.platform.ControlPeerOf<FakePopUpPeer>(&free);
    freePeer->Menu()->SendValidate();
    for (const FakeMenuItem& item : freePeer->state->items)
        EXPECT_TRUE(item.enabled);
}

TEST(PullDownButton, ValueCountsBelowTheTitle)
{
    Fixture f;
    f.target.states[30] = {true, false};
    CPPullDownButton actions(&f.target, nullptr, 30, nullptr, &f.host, 2, 0, 0, 120, 20, 0);
    actions.SetText(PString("Actions"));
    actions.AppendItem(PString("Copier"), true, false, true);
    actions.AppendItem(PString("Coller"), true, false, true);
    auto* peer = f.platform.ControlPeerOf<FakePopUpPeer>(&actions);
    EXPECT_EQ(peer->state->items[0].title.ToUTF8(), "Actions");
    actions.SetValue(1);
    EXPECT_EQ(actions.GetValue(), 1);
    EXPECT_EQ(peer->selected, 1);
    peer->SendChoose(2);
    EXPECT_EQ(actions.GetValue(), 2);
    EXPECT_EQ(f.target.runs, std::vector<CPCommand>{30});
    peer->SendTitleClick();
    EXPECT_EQ(f.target.runs.size(), 2u);
    f.target.states[30] = {false, false};
    peer->SendTitleClick();
    EXPECT_EQ(f.target.runs.size(), 2u);
}

TEST(PullDownButton, EmptyPullDownHasItsTitleItem)
{
    Fixture f;
    CPImagePullDownButton tools(PString("roue"), PString("Outils"), &f.target, nullptr, 30, nullptr, &f.host, 2, 0, 0,
                                24, 24, 0);
    auto* peer = f.platform.ControlPeerOf<FakePopUpPeer>(&tools);
    EXPECT_EQ(peer->state->items.size(), 1u);
    EXPECT_EQ(tools.CountItems(), 0);
    EXPECT_EQ(peer->image.ToUTF8(), "roue");
    EXPECT_EQ(peer->toolTip.ToUTF8(), "Outils");
}
