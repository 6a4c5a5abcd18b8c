// The built-in descriptions as the directory lists them and as the engine builds them on
// the recording platform: titles, entries, counts, windows, views, combos, tab pages and
// a few items of each dialog with their kind, title, page and scaled frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "builtin/dialogs/ZEBCocoaDialogs.h"
#include "core/CPException.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogItem.h"
#include "tests/dialogs/support/FakeDialogPeer.h"
#include "tests/support/DialogDescriptionRows.h"

namespace {

int32_t HighestIndex(const CPDialogDescription& d)
{
    int32_t highest = 0;
    for (const CPDialogItemEntry& e : d.items)
        highest = std::max(highest, e.index);
    return highest;
}

FakeDialogItemPeer* ItemOfKind(FakeDialogPeer& peer, const std::string& kind)
{
    for (FakeDialogItemPeer* item : peer.AllItems())
        if (item->kind == kind)
            return item;
    return nullptr;
}

} // namespace

TEST(DialogDirectory, EveryDescribedIdAnswersItsRow)
{
    for (const DirectoryRow& row : kDirectory) {
        const CPDialogDescription* d = CPGetDialogDescription(row.id);
        ASSERT_NE(d, nullptr) << row.id;
        EXPECT_EQ(d->title, row.title) << row.id;
        EXPECT_EQ(int32_t(d->items.size()), row.entries) << row.id;
        EXPECT_EQ(d->count, row.count) << row.id;
        EXPECT_EQ(HighestIndex(*d), row.highest) << row.id;
        EXPECT_FLOAT_EQ(d->hScale, 1.1f) << row.id;
        EXPECT_FLOAT_EQ(d->vScale, 1.2f) << row.id;
        EXPECT_EQ(CPGetDialogDescription(row.id), d) << "the same description on every call";
    }
    EXPECT_EQ(std::size(kDirectory), 54u);
    for (int32_t id : {0, 1302, 1303, 1306, 1506, 2000, 1299, 1511})
        EXPECT_EQ(CPGetDialogDescription(id), nullptr) << id;
}

TEST(DialogDirectory, EveryTitleConvertsToMacRomanUnchanged)
{
    size_t titles = 0;
    for (const DirectoryRow& row : kDirectory) {
        const CPDialogDescription* d = CPGetDialogDescription(row.id);
        ASSERT_NE(d, nullptr) << row.id;
        std::vector<std::string> all{d->title};
        for (const CPDialogItemEntry& e : d->items)
            all.push_back(e.title);
        for (const std::string& title : all) {
            PString converted = CPDialogTitleFromUTF8(title);
            EXPECT_EQ(converted.ToUTF8(), title) << row.id;
            EXPECT_LE(converted.GetLength(), 254u) << row.id;
            ++titles;
        }
    }
    EXPECT_GT(titles, 800u);
}

TEST(DialogDescriptionBuild, ViewsCombosPagesAndWindows)
{
    for (const BuildRow& row : kBuilds) {
        SCOPED_TRACE(row.id);
        FakeDialogPlatform platform;
        CPDialog dialog(row.id, nullptr, 1, 2);
        FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
        EXPECT_EQ(peer.AllItems().size(), row.views);
        std::vector<SInt32> combos;
        for (FakeDialogItemPeer* item : peer.AllItems())
            if (item->kind == "combo")
                combos.push_back(item->index());
        EXPECT_EQ(combos, row.combos);
        std::vector<std::string> pages;
        if (FakeDialogItemPeer* tabView = ItemOfKind(peer, "tabview"))
            for (const PString& label : tabView->tabs)
                pages.push_back(label.ToUTF8());
        EXPECT_EQ(pages, row.pages);
        SInt16 width = 0, height = 0;
        dialog.GetSize(width, height);
        EXPECT_EQ(width, row.width) << "the frame holds its items";
        EXPECT_EQ(height, row.height) << "the frame holds its items";
        PString title;
        dialog.GetTitle(title);
        EXPECT_EQ(title.ToUTF8(), CPGetDialogDescription(row.id)->title);
    }
}

TEST(DialogDescriptionBuild, ItemsStandWhereTheirEntriesPutThem)
{
    int32_t built = 0;
    std::unique_ptr<FakeDialogPlatform> platform;
    std::unique_ptr<CPDialog> dialog;
    for (const ProbeRow& row : kProbes) {
        SCOPED_TRACE(std::to_string(row.id) + " item " + std::to_string(row.index));
        if (row.id != built) {
            dialog.reset();
            platform.reset();
            platform = std::make_unique<FakeDialogPlatform>();
            dialog = std::make_unique<CPDialog>(row.id, nullptr, 1, 2);
            built = row.id;
        }
        FakeDialogPeer& peer = FakeDialogPlatform::Peer(*dialog);
        FakeDialogItemPeer* item = peer.Item(row.index);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->kind, row.kind);
        EXPECT_EQ(item->titleText.ToUTF8(), row.title);
        if (row.page == 0) {
            EXPECT_EQ(item->container, nullptr);
        } else {
            ASSERT_LE(row.page, peer.tabPages.size());
            EXPECT_EQ(item->container, peer.tabPages[row.page - 1]);
        }
        if (item->kind != "tabitem") {
            EXPECT_EQ(item->frame, row.frame);
        }
    }
}

TEST(DialogDescriptionBuild, ButtonsOfOneTabShareTheButtonRow)
{
    FakeDialogPlatform platform;
    CPDialog automatic(1204, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(automatic);
    // "Placement ou emprunt…" 180 wide and "Ajouter" 85 wide, both at (10, 264) units.
    for (SInt32 index : {61, 74}) {
        ASSERT_NE(peer.Item(index), nullptr) << index;
        EXPECT_EQ(peer.Item(index)->container, nullptr) << index;
        EXPECT_EQ(peer.Item(index)->frame.left, 11) << index;
        EXPECT_EQ(peer.Item(index)->frame.top, 316) << index;
        EXPECT_LE(peer.Item(index)->frame.bottom, 380 - 22) << "inside the client area";
        EXPECT_LT(peer.Item(index)->frame.right, peer.Item(2)->frame.left) << "left of the buttons";
    }
    EXPECT_EQ(peer.Item(61)->frame.right, 209);
    EXPECT_EQ(peer.Item(74)->frame.right, 104);
    EXPECT_EQ(peer.Item(61)->titleText.ToUTF8(), "Placement ou emprunt…");
    ASSERT_NE(peer.Item(72), nullptr);
    EXPECT_TRUE(peer.Item(72)->marks);
    EXPECT_EQ(peer.Item(62)->frame.left, 22) << "TVA moved onto its page";

    CPDialog predefined(1206, nullptr, 1, 2);
    FakeDialogPeer& other = FakeDialogPlatform::Peer(predefined);
    ASSERT_NE(other.Item(51), nullptr);
    EXPECT_EQ(other.Item(51)->frame, (Rect{336, 11, 368, 104}));
    EXPECT_LE(other.Item(51)->frame.bottom, 395 - 22);
    EXPECT_EQ(other.Item(10)->kind, "edit");
    EXPECT_EQ(other.Item(11)->kind, "user");
    EXPECT_TRUE(other.Item(49)->marks);
}

TEST(DialogDescriptionBuild, SplitRowsOfTheSecurity)
{
    FakeDialogPlatform platform;
    CPDialog security(1209, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(security);
    for (SInt32 n = 1; n <= 8; ++n) {
        for (SInt32 index : {6 * n + 17, 6 * n + 18, 6 * n + 20}) {
            ASSERT_NE(peer.Item(index), nullptr) << index;
            EXPECT_EQ(peer.Item(index)->kind, "edit") << index;
            EXPECT_EQ(peer.Item(index)->frame.top, SInt16((272 + 30 * (n - 1)) * 1.2f)) << index;
        }
        EXPECT_EQ(peer.Item(6 * n + 16)->titleText.ToUTF8(), "Le");
    }
    EXPECT_EQ(peer.Item(65)->frame.left, 61);
    EXPECT_EQ(peer.Item(65)->frame.top, 578);
}

TEST(DialogDescriptionBuild, TheCardTabIsIndex37AndNothingCoversTheCardFields)
{
    const CPDialogDescription* description = CPGetDialogDescription(1211);
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->items.size(), 41u);
    EXPECT_EQ(description->count, 39);
    std::vector<int32_t> userItems;
    for (const CPDialogItemEntry& e : description->items)
        if (e.type == 20)
            userItems.push_back(e.index);
    EXPECT_EQ(userItems, (std::vector<int32_t>{23, 26})) << "only the combo boxes' user items";

    FakeDialogPlatform platform;
    CPDialog payment(1211, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(payment);
    ASSERT_NE(peer.Item(37), nullptr);
    EXPECT_EQ(peer.Item(37)->kind, "tabitem");
    EXPECT_EQ(peer.Item(37)->titleText.ToUTF8(), "Carte");
    for (FakeDialogItemPeer* item : peer.AllItems())
        EXPECT_NE(item->kind, "user") << item->index();
    ASSERT_EQ(peer.tabPages.size(), 2u);
    for (SInt32 index = 28; index <= 36; ++index)
        EXPECT_EQ(peer.Item(index)->container, peer.tabPages[1]) << index;
    for (SInt32 index : {38, 39})
        EXPECT_EQ(peer.Item(index)->container, nullptr) << index;
    EXPECT_EQ(peer.Item(-6)->frame.left, 20);
    EXPECT_EQ(peer.Item(-6)->frame.right, 99);
}

TEST(DialogDescriptionBuild, IndexesOfTheVatAllocationAndTheInvoice)
{
    const CPDialogDescription* vat = CPGetDialogDescription(1500);
    ASSERT_NE(vat, nullptr);
    std::vector<int32_t> order;
    for (const CPDialogItemEntry& e : vat->items)
        order.push_back(e.index);
    EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 3, 4, 12, 5, 6, 7, 8, 9, 10, 11}));

    FakeDialogPlatform platform;
    CPDialog invoice(1504, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(invoice);
    EXPECT_EQ(invoice.GetItemCount(), 88);
    for (SInt32 index : {10, 74, 77, 80, 84}) {
        EXPECT_EQ(peer.Item(index), nullptr) << index;
        EXPECT_EQ(invoice.GetItemType(SInt16(index)), 0) << index;
    }
    for (SInt32 index : {47, 48, 49})
        EXPECT_EQ(peer.Item(index)->container, nullptr) << "on the dialog";
    EXPECT_EQ(peer.Item(42)->kind, "edit");
    EXPECT_EQ(peer.Item(43)->kind, "user");

    CPDialog party(1502, nullptr, 1, 2);
    FakeDialogPeer& partyPeer = FakeDialogPlatform::Peer(party);
    ASSERT_GE(partyPeer.tabPages.size(), 2u);
    EXPECT_EQ(partyPeer.Item(25)->container, partyPeer.tabPages[1]);
    EXPECT_EQ(partyPeer.Item(25)->titleText.ToUTF8(), "Genre");
    EXPECT_EQ(partyPeer.Item(25)->frame.left, 27);
    EXPECT_EQ(partyPeer.Item(25)->frame.top, 12 + 1) << "static texts sit one lower";
}

TEST(DialogDescriptionBuild, SettlementComboAndTwinFrames)
{
    FakeDialogPlatform platform;
    CPDialog settlement(1300, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(settlement);
    EXPECT_EQ(peer.Item(7)->kind, "combo");
    EXPECT_EQ(peer.Item(7)->frame, (Rect{46, 66, 74, 209}));
    ASSERT_NE(peer.Item(13), nullptr);
    ASSERT_NE(peer.Item(14), nullptr);
    EXPECT_EQ(peer.Item(13)->frame.left, peer.Item(14)->frame.left);
    EXPECT_EQ(peer.Item(13)->frame.right, peer.Item(14)->frame.right);
    EXPECT_EQ(peer.Item(13)->kind, "edit");
    EXPECT_EQ(peer.Item(14)->kind, "static");

    CPDialog instalments(1301, nullptr, 1, 2);
    FakeDialogPeer& p = FakeDialogPlatform::Peer(instalments);
    EXPECT_EQ(p.Item(7)->frame, (Rect{48, 269, 74, 390}));
    EXPECT_EQ(p.Item(9)->frame, (Rect{84, 225, 106, 269}));
    EXPECT_EQ(p.Item(3)->titleText.ToUTF8(), "Date de la première échéance");
}

TEST(DialogDescriptionBuild, HandlersAboveTheCountFailAndChangeNothing)
{
    struct Case {
        int32_t id;
        SInt16 index;
    } cases[] = {{1500, 12}, {1505, 26}, {1509, 7}, {1510, 53}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        FakeDialogPlatform platform;
        CPDialog dialog(c.id, nullptr, 1, 2);
        FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
        ASSERT_NE(peer.Item(c.index), nullptr) << "shown all the same";
        EXPECT_FALSE(peer.Item(c.index)->hidden);
        CPDialogItem below(dialog, SInt16(c.index - 1));
        try {
            CPDialogItem above(dialog, c.index);
            ADD_FAILURE() << "registered above the count";
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetCode(), 7);
        }
        EXPECT_EQ(dialog.GetItemObject(c.index), nullptr);
        EXPECT_EQ(dialog.GetItemObject(c.index - 1), &below) << "the table unchanged";
    }
    FakeDialogPlatform platform;
    CPDialog rates(1510, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(rates);
    EXPECT_EQ(peer.Item(53)->titleText.ToUTF8(), "Ajuster");
    rates.Show();
    peer.Script([](FakeDialogPeer& p) { p.Click(53); });
    EXPECT_EQ(rates.WaitForAction(), 53);
}
