// Building dialogs from descriptions: the lookup, scaling, fixed heights, the combo
// conversion, pop-up labels, tab pages, boxes, titles and the window's size.
#include <gtest/gtest.h>

#include "builtin/dialogs/ZEBCocoaDialogs.h"
#include "core/CPException.h"
#include "dialogs/CPDialog.h"
#include "tests/dialogs/support/FakeDialogPeer.h"
#include "tests/support/ScriptedServices.h"

ScriptedServices& TestServices();

namespace {

constexpr auto E = &CPMakeDialogItemEntry;

CPDialogDescription Fixture(std::vector<CPDialogItemEntry> items, int32_t count = 10, bool convert = true)
{
    CPDialogDescription d;
    d.title = "Essai";
    d.count = count;
    d.width = 600;
    d.height = 400;
    d.hScale = 1.1f;
    d.vScale = 1.2f;
    d.convert = convert;
    d.items = std::move(items);
    return d;
}

bool Logged(const std::string& text)
{
    for (const std::string& line : TestServices().logLines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(DialogDescriptions, StockIdsAnswerAndOthersDoNot)
{
    struct Case {
        int32_t id;
        const char* title;
        int32_t count, entries, width, height;
    } cases[] = {
        {900, "Alerte", 3, 3, 400, 113},           {901, "Demander", 5, 5, 435, 157},
        {902, "Confirmer", 4, 4, 400, 106},        {903, "Information", 2, 2, 400, 90},
        {904, "Message", 3, 3, 399, 113},          {905, "Mot de passe", 5, 5, 435, 157},
        {906, "Progression", 2, 2, 309, 71},       {907, "Enumération", 3, 3, 273, 397},
        {908, "Enumération/Edition", 8, 8, 385, 270}, {909, "Picture", 2, 2, 327, 124},
        {910, "Picture Yes Or Not", 3, 3, 382, 140},
    };
    for (const Case& c : cases) {
        const CPDialogDescription* d = CPGetDialogDescription(c.id);
        ASSERT_NE(d, nullptr) << c.id;
        EXPECT_EQ(d->title, c.title);
        EXPECT_EQ(d->count, c.count);
        EXPECT_EQ(int32_t(d->items.size()), c.entries);
        EXPECT_EQ(d->width, c.width);
        EXPECT_EQ(d->height, c.height);
        EXPECT_FLOAT_EQ(d->hScale, 1.1f);
        EXPECT_FLOAT_EQ(d->vScale, 1.2f);
        EXPECT_TRUE(d->convert);
        EXPECT_EQ(CPGetDialogDescription(c.id), d) << "one call never changes another";
    }
    for (int32_t id : {0, 899, 911, 1302, 1303, 1306, 1506, 2000, -1})
        EXPECT_EQ(CPGetDialogDescription(id), nullptr) << id;
}

TEST(DialogBuild, ScalesEachEdgeAndFixesHeights)
{
    FakeDialogPlatform platform;
    CPDialog dialog(Fixture({E(1, 4, "Case", 287, 82, 100, 20)}), nullptr, 1, 2);
    FakeDialogItemPeer* box = FakeDialogPlatform::Peer(dialog).Item(1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->frame, (Rect{98, 315, 122, 425}));

    struct Case {
        int16_t type;
        Rect expected;
    } cases[] = {
        {1, {98, 315, 130, 425}},  {2, {98, 315, 130, 425}},  {3, {98, 315, 130, 425}},
        {5, {98, 315, 122, 425}},  {6, {99, 315, 122, 425}},  {7, {98, 315, 120, 425}},
        {21, {98, 315, 120, 425}}, {12, {98, 315, 122, 425}}, {10, {98, 315, 124, 425}},
        {11, {96, 315, 124, 425}}, {13, {98, 315, 122, 425}}, {20, {98, 315, 122, 425}},
    };
    for (const Case& c : cases) {
        CPDialog d(Fixture({E(1, c.type, "", 287, 82, 100, 20)}, 10, false), nullptr, 1, 2);
        FakeDialogItemPeer* item = FakeDialogPlatform::Peer(d).Item(1);
        ASSERT_NE(item, nullptr) << c.type;
        EXPECT_EQ(item->frame, c.expected) << c.type;
    }
}

TEST(DialogBuild, Dialog901AsTheUserSeesIt)
{
    FakeDialogPlatform platform;
    CPDialog dialog(901, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    PString title;
    dialog.GetTitle(title);
    EXPECT_EQ(title.ToUTF8(), "Demander");
    EXPECT_EQ(peer.frame(), (Rect{0, 0, 135, 435}));
    ASSERT_EQ(peer.AllItems().size(), 4u);
    struct Case {
        SInt32 index;
        const char* kind;
        SInt16 left, top, width, height;
        const char* title;
    } cases[] = {
        {1, "button", 315, 96, 110, 32, "OK"},
        {2, "button", 191, 96, 110, 32, "Annuler"},
        {3, "static", 85, 16, 344, 17, "^0"},
        {4, "edit", 91, 49, 323, 22, ""},
    };
    for (const Case& c : cases) {
        FakeDialogItemPeer* item = peer.Item(c.index);
        ASSERT_NE(item, nullptr) << c.index;
        EXPECT_EQ(item->kind, c.kind);
        EXPECT_EQ(item->frame.left, c.left) << c.index;
        EXPECT_EQ(item->frame.top, c.top) << c.index;
        EXPECT_EQ(CPRectWidth(item->frame), c.width) << c.index;
        EXPECT_EQ(CPRectHeight(item->frame), c.height) << c.index;
        EXPECT_EQ(item->titleText.ToUTF8(), c.title);
    }
    EXPECT_EQ(peer.Item(1)->buttonType, 1);
    EXPECT_EQ(peer.Item(2)->buttonType, 0);
    EXPECT_EQ(peer.Item(5), nullptr) << "an icon creates nothing";
    EXPECT_EQ(dialog.GetDefaultItem(), 1);
    EXPECT_EQ(dialog.GetCancelItem(), 2);
}

TEST(DialogBuild, ConvertsAnEditTextAndItsUserItemIntoOneCombo)
{
    struct Case {
        const char* name;
        int32_t userLeft, userTop, userBottom;
        bool convert, editLast;
        bool merges;
    } cases[] = {
        {"the table's pair", 207, 98, 118, true, false, true},
        {"4 and 9 included", 209, 104, 120, true, false, true},
        {"left 210", 210, 98, 118, true, false, false},
        {"top off by 5", 207, 95, 118, true, false, false},
        {"convert off", 207, 98, 118, false, false, false},
        {"edit text last", 207, 98, 118, true, true, false},
    };
    for (const Case& c : cases) {
        FakeDialogPlatform platform;
        CPDialogItemEntry edit = E(1, 7, "", 100, 100, 100, 16);   // right 200, bottom 116
        CPDialogItemEntry user = E(2, 20, "", c.userLeft, c.userTop, 225 - c.userLeft, c.userBottom - c.userTop);
        std::vector<CPDialogItemEntry> items =
            c.editLast ? std::vector<CPDialogItemEntry>{user, edit} : std::vector<CPDialogItemEntry>{edit, user};
        CPDialog dialog(Fixture(items, 10, c.convert), nullptr, 1, 2);
        FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
        FakeDialogItemPeer* one = peer.Item(1);
        ASSERT_NE(one, nullptr) << c.name;
        if (c.merges) {
            EXPECT_EQ(one->kind, "combo") << c.name;
            EXPECT_EQ(one->frame.right, SInt16(225 * 1.1f)) << c.name;
            EXPECT_EQ(peer.Item(2), nullptr) << c.name;
            EXPECT_EQ(dialog.GetItemType(2), 0) << c.name;
        } else {
            EXPECT_EQ(one->kind, "edit") << c.name;
            ASSERT_NE(peer.Item(2), nullptr) << c.name;
            EXPECT_EQ(peer.Item(2)->kind, "user") << c.name;
        }
    }
}

TEST(DialogBuild, PopUpLabelUnderTheNegativeIndex)
{
    FakeDialogPlatform platform;
    CPDialogItemEntry withLabel = E(3, 10, "Type", 20, 10, 250, 20);
    withLabel.offset = 100;
    CPDialogItemEntry noLabel = E(4, 10, "Type", 20, 50, 250, 20);
    CPDialog dialog(Fixture({withLabel, noLabel}), nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    FakeDialogItemPeer* label = peer.Item(-3);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->kind, "static");
    EXPECT_EQ(label->titleText.ToUTF8(), "Type");
    EXPECT_EQ(label->frame.left, 22);
    EXPECT_EQ(label->frame.right, 110);
    EXPECT_EQ(peer.Item(3)->frame.left, 110);
    EXPECT_EQ(peer.Item(3)->frame.right, 297);
    EXPECT_EQ(peer.Item(-4), nullptr);
    EXPECT_EQ(peer.Item(4)->frame.left, 22);
    EXPECT_EQ(peer.Item(4)->frame.right, 297);
}

TEST(DialogBuild, TabPagesShiftTheirItemsAndBoxesHoldTheirs)
{
    FakeDialogPlatform platform;
    CPDialogItemEntry tabs = E(1, 14, "", 10, 10, 300, 200);
    CPDialogItemEntry page = E(0, 15, "Général", 0, 0, 0, 0);
    page.hOffset = 10;
    CPDialogItemEntry inPage = E(2, 4, "Dans la page", 20, 40, 100, 20);
    CPDialogItemEntry again = E(0, 15, "Autre", 0, 0, 0, 0);
    CPDialogItemEntry end = E(3, 16, "", 0, 0, 0, 0);
    end.tab = 1;
    CPDialogItemEntry box = E(4, 17, "", 10, 220, 200, 60);
    CPDialogItemEntry begin = E(5, 18, "", 0, 0, 0, 0);
    CPDialogItemEntry inBox = E(6, 4, "Dans la boîte", 5, 5, 100, 20);
    CPDialogItemEntry boxEnd = E(7, 19, "", 0, 0, 0, 0);
    CPDialog dialog(Fixture({tabs, page, inPage, again, end, box, begin, inBox, boxEnd}), nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);

    ASSERT_EQ(peer.tabPages.size(), 1u);
    FakeDialogItemPeer* shifted = peer.Item(2);
    ASSERT_NE(shifted, nullptr);
    EXPECT_EQ(shifted->container, peer.tabPages[0]);
    EXPECT_EQ(shifted->frame.left, SInt16(30 * 1.1f));
    EXPECT_EQ(shifted->frame.right, SInt16(130 * 1.1f));
    EXPECT_TRUE(Logged("CocoaDialogItem kItemTypeTabItemBegin error = already in tab item"));
    ASSERT_NE(peer.Item(1), nullptr);
    ASSERT_EQ(peer.Item(1)->tabs.size(), 1u);
    EXPECT_EQ(peer.Item(1)->tabs[0].ToUTF8(), "Général");
    ASSERT_NE(peer.Item(3), nullptr);

    ASSERT_EQ(peer.boxContents.size(), 1u);
    ASSERT_NE(peer.Item(6), nullptr);
    EXPECT_EQ(peer.Item(6)->container, peer.boxContents[0]);
    EXPECT_EQ(peer.Item(6)->frame, (Rect{6, 5, 30, 115}));
    EXPECT_EQ(peer.Item(5), nullptr);
    EXPECT_EQ(peer.Item(7), nullptr);
}

TEST(DialogBuild, ARepeatedIndexReachesTheLaterView)
{
    FakeDialogPlatform platform;
    CPDialog dialog(Fixture({E(2, 4, "Premier", 10, 10, 50, 20), E(2, 5, "Second", 10, 40, 50, 20)}), nullptr, 1, 2);
    EXPECT_EQ(dialog.GetItemType(2), 5);
    EXPECT_EQ(FakeDialogPlatform::Peer(dialog).AllItems().size(), 2u);
}

TEST(DialogBuild, AnIdWithoutDescriptionIsAnError)
{
    FakeDialogPlatform platform;
    try {
        CPDialog dialog(1302, nullptr, 1, 2);
        FAIL() << "no dialog without a description";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetCode(), kCPDialogNotFoundError);
    }
    EXPECT_TRUE(Logged("1302"));
    EXPECT_TRUE(platform.Calls("dialog.").empty()) << "no window was made";

    TestServices().ExpectAlert("-192");
    EXPECT_FALSE(CPCatchAndAlert([] { CPDialog dialog(2000, nullptr, 1, 2); }));
}

TEST(DialogBuild, FramesGrowToHoldTheirItems)
{
    FakeDialogPlatform platform;
    struct Case {
        int32_t id;
        SInt16 width, height;
    } cases[] = {
        {900, 436, 162}, {901, 435, 157}, {902, 435, 151}, {903, 437, 124}, {904, 436, 161}, {905, 435, 157},
        {906, 340, 102}, {907, 273, 397}, {908, 385, 270}, {909, 359, 181}, {910, 417, 196},
    };
    for (const Case& c : cases) {
        CPDialog dialog(c.id, nullptr, 1, 2);
        SInt16 w = 0, h = 0;
        dialog.GetSize(w, h);
        EXPECT_EQ(w, c.width) << c.id;
        EXPECT_EQ(h, c.height) << c.id;
        Rect extent = FakeDialogPlatform::Peer(dialog).itemsExtent();
        Rect client = FakeDialogPlatform::Peer(dialog).frame();
        EXPECT_LE(extent.right, client.right) << c.id;
        EXPECT_LE(extent.bottom, client.bottom) << c.id;
    }
}

TEST(DialogBuild, TitlesKeepWhatMacRomanHolds)
{
    struct Case {
        const char* utf8;
        const char* shown;
    } cases[] = {
        {"Opération", "Opération"},
        {"Prix \u20AC", "Prix \u20AC"},
        {"Taux \u263A 3", "Taux ? 3"},
        {"\u6F22\u5B57 ok", "?? ok"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPDialogTitleFromUTF8(c.utf8).ToUTF8(), c.shown) << c.utf8;
    EXPECT_EQ(CPDialogTitleFromUTF8(std::string(300, 'a')).GetLength(), 254);

    FakeDialogPlatform platform;
    CPDialogDescription d = Fixture({E(1, 1, "Oui \u2192 Non", 10, 10, 80, 20)});
    d.title = "Choix \u2192 suite";
    CPDialog dialog(d, nullptr, 1, 2);
    PString title;
    dialog.GetTitle(title);
    EXPECT_EQ(title.ToUTF8(), "Choix ? suite");
    EXPECT_EQ(FakeDialogPlatform::Peer(dialog).Item(1)->titleText.ToUTF8(), "Oui ? Non");

    PString given("Mon titre");
    CPDialog titled(907, &given, 1, 2);
    titled.GetTitle(title);
    EXPECT_EQ(title.ToUTF8(), "Mon titre");
}

TEST(DialogBuild, EveryTypeHasItsName)
{
    struct Case {
        SInt16 type;
        const char* name;
    } cases[] = {
        {1, "kItemTypeDefaultButton"},  {2, "kItemTypeCancelButton"}, {3, "kItemTypeButton"},
        {7, "kItemTypeEditText"},       {16, "kItemTypeTabItemEnd"},  {17, "kItemTypeBoxItem"},
        {18, "kItemTypeBoxItemBegin"},  {19, "kItemTypeBoxItemEnd"},  {20, "kItemTypeUserItem"},
        {21, "kItemTypePasswordText"},  {22, "kItemTypeColorSelector"}, {0, ""}, {23, ""}, {-4, ""},
    };
    for (const Case& c : cases) {
        PString name;
        CPDialog::GetItemTypeName(c.type, name);
        EXPECT_EQ(name.ToUTF8(), c.name) << c.type;
    }
}

TEST(DialogBuild, DefaultAndCancelOfZeroKeepNone)
{
    FakeDialogPlatform platform;
    CPDialog dialog(902, nullptr, 0, 0);
    EXPECT_FALSE(dialog.HasDefaultItem());
    EXPECT_FALSE(dialog.HasCancelItem());
    EXPECT_EQ(dialog.GetDefaultItem(), -1);
}

TEST(DialogBuild, PositionsArePackedFromTheBottomLeft)
{
    FakeDialogPlatform platform;   // screen 1440 x 900
    CPDialog dialog(901, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    dialog.MoveTo(0);
    EXPECT_EQ(peer.window.left, 0);
    EXPECT_EQ(peer.window.bottom, 900);
    EXPECT_EQ(dialog.GetPosition(), 0);
    for (SInt32 p : {SInt32((100 << 16) | 200), SInt32((1000 << 16) | 5), SInt32(7 << 16)}) {
        dialog.MoveTo(p);
        EXPECT_EQ(dialog.GetPosition(), p);
    }
    dialog.MoveTo(SInt32((100 << 16) | 200));
    EXPECT_EQ(peer.window.left, 100);
    EXPECT_EQ(peer.window.bottom, 700);
    dialog.MoveTo(-1);
    EXPECT_EQ(peer.window.left, (1440 - 435) / 2);
    SInt16 w = 0, h = 0;
    dialog.GetSize(w, h);
    EXPECT_EQ(w, 435) << "centring keeps the size";
    EXPECT_EQ(h, 157);
}

TEST(DialogBuild, ValidationMessagesAreListed)
{
    struct Case {
        SInt16 entry;
        const char* text;
    } cases[] = {
        {1, "Cette zone de texte est obligatoire."}, {7, "Cette valeur ne peut être nulle."},
        {8, "Cette valeur doit être comprise entre "}, {9, " et "}, {10, "."},
        {13, "Cette valeur doit être supérieure à "}, {16, "."},
        {17, "Cette valeur n'est pas un nombre valide."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPGetIndString(260, c.entry).ToUTF8(), c.text) << c.entry;
}

TEST(DialogBuild, MissingKeysReadAsZero)
{
    FakeDialogPlatform platform;
    CPDialogDescription noScale = Fixture({E(1, 1, "OK", 287, 82, 100, 20), E(2, 4, "Case", 10, 10, 50, 20)});
    noScale.hScale = 0;
    noScale.vScale = 0;
    CPDialog dialog(noScale, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    EXPECT_EQ(peer.Item(1)->frame, (Rect{0, 0, 32, 0})) << "only the fixed height is left";
    EXPECT_EQ(peer.Item(2)->frame, (Rect{0, 0, 0, 0}));

    CPDialogDescription empty = Fixture({});
    empty.width = 250;
    empty.height = 90;
    CPDialog bare(empty, nullptr, 1, 2);
    SInt16 w = 0, h = 0;
    bare.GetSize(w, h);
    EXPECT_EQ(w, 250);
    EXPECT_EQ(h, 90);
    EXPECT_TRUE(FakeDialogPlatform::Peer(bare).AllItems().empty());
}

TEST(DialogBuild, IndexesAboveTheCountAreShownWithoutHandlers)
{
    FakeDialogPlatform platform;
    CPDialog dialog(Fixture({E(1, 3, "Imprimer", 10, 10, 80, 20), E(2, 4, "Détail", 10, 40, 80, 20)}, 1), nullptr, 1,
                    -1);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    ASSERT_NE(peer.Item(2), nullptr);
    EXPECT_EQ(dialog.GetItemType(2), 4);
    EXPECT_EQ(dialog.GetItemObject(2), nullptr);
    EXPECT_THROW(dialog.SetItemObject(nullptr, 2), CPException);
    dialog.HideItem(2);
    EXPECT_TRUE(peer.Item(2)->hidden) << "operations on views reach it";
    EXPECT_FALSE(dialog.HandleItemHit(2));
}

TEST(DialogBuild, ATabEndNamingNoTabViewAddsItsPageNowhere)
{
    FakeDialogPlatform platform;
    CPDialogItemEntry tabs = E(1, 14, "", 10, 10, 300, 200);
    CPDialogItemEntry page = E(0, 15, "Page", 0, 0, 0, 0);
    CPDialogItemEntry end = E(3, 16, "", 0, 0, 0, 0);
    end.tab = 9;
    CPDialog dialog(Fixture({tabs, page, E(2, 4, "Perdu", 10, 10, 50, 20), end}), nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    EXPECT_TRUE(peer.Item(1)->tabs.empty());
    EXPECT_EQ(peer.Item(3), nullptr);
    ASSERT_NE(peer.Item(2), nullptr);
    EXPECT_EQ(peer.Item(2)->container, peer.tabPages.at(0));

    CPDialog noTabView(Fixture({page, E(2, 4, "Seul", 10, 10, 50, 20)}), nullptr, 1, 2);
    EXPECT_TRUE(Logged("CocoaDialogItem kItemTypeTabItemBegin error = no tab"));
    EXPECT_EQ(FakeDialogPlatform::Peer(noTabView).Item(2)->container, nullptr);
}
