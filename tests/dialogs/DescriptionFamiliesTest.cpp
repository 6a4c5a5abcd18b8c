// The descriptions of the column choosers, the calculator, categories and allocations,
// the group's records, the operation, its companions and the selection, read by the
// engine on the recording platform: what each description holds, what a dialog built
// from it creates and where, and the handler slots "count" gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "builtin/dialogs/ZEBCocoaDialogs.h"
#include "core/CPException.h"
#include "core/text/CPMacRoman.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogItem.h"
#include "tests/dialogs/support/DescriptionFamilyCases.h"
#include "tests/dialogs/support/FakeDialogPeer.h"

namespace {

using namespace DescriptionFamilyCases;

std::string Joined(const std::vector<std::string>& parts, const char* separator)
{
    std::string out;
    for (const std::string& p : parts) {
        if (!out.empty())
            out += separator;
        out += p;
    }
    return out;
}

class Handler : public CPDialogItem {
public:
    using CPDialogItem::CPDialogItem;
};

} // namespace

TEST(DescriptionFamilies, EachDescriptionHoldsItsEntries)
{
    for (const DescriptionCase& c : kDescriptions) {
        SCOPED_TRACE(c.id);
        const CPDialogDescription* d = CPGetDialogDescription(c.id);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->title, c.title);
        EXPECT_EQ(d->count, c.count);
        EXPECT_EQ(d->width, c.width);
        EXPECT_EQ(d->height, c.height);
        EXPECT_EQ(d->convert, c.convert);
        EXPECT_FLOAT_EQ(d->hScale, 1.1f);
        EXPECT_FLOAT_EQ(d->vScale, 1.2f);
        ASSERT_EQ(int32_t(d->items.size()), c.entries);
        std::vector<std::string> indexes, types, titles;
        int32_t sums[4] = {0, 0, 0, 0};
        for (const CPDialogItemEntry& e : d->items) {
            indexes.push_back(std::to_string(e.index));
            types.push_back(std::to_string(e.type));
            sums[0] += e.left;
            sums[1] += e.top;
            sums[2] += e.width;
            sums[3] += e.height;
            // Code titles (control bytes) are checked on their own below.
            if (!e.title.empty() && static_cast<unsigned char>(e.title.back()) >= 0x20)
                titles.push_back(e.title);
        }
        EXPECT_EQ(Joined(indexes, " "), c.indexes);
        EXPECT_EQ(Joined(types, " "), c.types);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(sums[k], c.sums[k]) << "left, top, width, height: " << k;
        EXPECT_EQ(Joined(titles, "|"), c.titles);
        EXPECT_EQ(CPGetDialogDescription(c.id), d) << "the same answer on every call";
    }
}

TEST(DescriptionFamilies, OtherIdsAnswerNothing)
{
    for (int32_t id : {959, 963, 999, 1004, 1040, 1042, 1099, 1106, 1199, 1214, 1302, 1303, 1306, 1506, 0, -960})
        EXPECT_EQ(CPGetDialogDescription(id), nullptr) << id;
}

TEST(DescriptionFamilies, EveryTitleConvertsToMacRoman)
{
    for (const DescriptionCase& c : kDescriptions) {
        const CPDialogDescription* d = CPGetDialogDescription(c.id);
        ASSERT_NE(d, nullptr) << c.id;
        std::vector<std::string> all{d->title};
        for (const CPDialogItemEntry& e : d->items)
            all.push_back(e.title);
        for (const std::string& title : all) {
            std::string macRoman;
            EXPECT_TRUE(CPUTF8ToMacRoman(title, macRoman)) << c.id << " " << title;
            EXPECT_LE(macRoman.size(), 254u);
            EXPECT_EQ(CPDialogTitleFromUTF8(title).ToUTF8(), title) << c.id << ": no \"?\" in its place";
        }
    }
    // The list titles of 962 that hold codes keep their Mac Roman bytes.
    const CPDialogDescription* print = CPGetDialogDescription(962);
    ASSERT_NE(print, nullptr);
    std::map<int32_t, std::string> codes;
    for (const CPDialogItemEntry& e : print->items)
        codes[e.index] = CPDialogTitleFromUTF8(e.title).ToStdString();
    EXPECT_EQ(codes[4], std::string("\xC0\x03"));
    EXPECT_EQ(codes[10], std::string("\xC1\x03"));
    EXPECT_EQ(codes[14], std::string("\x01"));
    EXPECT_EQ(codes[13], "");
}

TEST(DescriptionFamilies, BuiltDialogsCreateTheirViewsAndCombos)
{
    for (const DescriptionCase& c : kDescriptions) {
        SCOPED_TRACE(c.id);
        FakeDialogPlatform platform;
        CPDialog dialog(c.id, nullptr, 1, 2);
        FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
        EXPECT_EQ(dialog.GetItemCount(), c.count);
        PString title;
        dialog.GetTitle(title);
        EXPECT_EQ(title.ToUTF8(), c.title);
        SInt16 w = 0, h = 0, expectedW = 0, expectedH = 0;
        dialog.GetSize(w, h);
        BuiltFrame(c, expectedW, expectedH);
        EXPECT_EQ(w, expectedW);
        EXPECT_EQ(h, expectedH);

        std::vector<std::string> combos;
        size_t views = 0;
        for (FakeDialogItemPeer* item : peer.AllItems()) {
            if (item->index() > 0)
                ++views;
            if (item->kind == "combo")
                combos.push_back(std::to_string(item->index()));
        }
        EXPECT_EQ(views, c.views);
        EXPECT_EQ(Joined(combos, " "), c.combos);
        // Each index of the table reaches one view, save the user items a combo absorbed.
        std::set<SInt32> withView;
        for (FakeDialogItemPeer* item : peer.AllItems())
            withView.insert(item->index());
        for (SInt32 index = 1; index <= c.count; ++index)
            EXPECT_EQ(peer.Item(index) != nullptr, withView.count(index) == 1) << index;
    }
}

TEST(DescriptionFamilies, ItemsStandWhereTheUserSeesThem)
{
    std::unique_ptr<FakeDialogPlatform> platform;
    std::unique_ptr<CPDialog> dialog;
    int32_t built = 0;
    for (const ItemCase& c : kItems) {
        SCOPED_TRACE(std::to_string(c.id) + " item " + std::to_string(c.index));
        if (built != c.id) {
            dialog.reset();
            platform.reset();
            platform = std::make_unique<FakeDialogPlatform>();
            dialog = std::make_unique<CPDialog>(c.id, nullptr, 1, 2);
            built = c.id;
        }
        FakeDialogPeer& peer = FakeDialogPlatform::Peer(*dialog);
        FakeDialogItemPeer* item = peer.Item(c.index);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->kind, c.kind);
        EXPECT_EQ(item->titleText.ToUTF8(), c.title);
        EXPECT_EQ(item->frame.left, c.left);
        EXPECT_EQ(item->frame.top, c.top);
        EXPECT_EQ(CPRectWidth(item->frame), c.width);
        EXPECT_EQ(CPRectHeight(item->frame), c.height);
        if (c.inBox) {
            ASSERT_EQ(peer.boxContents.size(), 1u);
            EXPECT_EQ(item->container, peer.boxContents[0]);
        } else {
            EXPECT_EQ(item->container, nullptr);
        }
    }
    dialog.reset();
}

TEST(DescriptionFamilies, AbsorbedUserItemsAndMissingIndexesHaveNoView)
{
    struct Case {
        int32_t id;
        std::vector<SInt32> none;
    } cases[] = {
        {1201, {14, 22, 29, 36, 39, 42, 45, 48, 51}},
        {1202, {9, 15, 23, 26, 29, 32, 35}},
        {1001, {15, 25, 27, 29, 35}},
    };
    for (const Case& c : cases) {
        FakeDialogPlatform platform;
        CPDialog dialog(c.id, nullptr, 1, 2);
        for (SInt32 index : c.none) {
            EXPECT_EQ(dialog.GetItemType(SInt16(index)), 0) << c.id << " " << index;
            // The slot is there all the same.
            Handler handler(dialog, SInt16(index));
            EXPECT_EQ(dialog.GetItemObject(index), &handler) << c.id << " " << index;
        }
    }
}

TEST(DescriptionFamilies, OperationDialogKeysAndSeparators)
{
    FakeDialogPlatform platform;
    CPDialog dialog(1201, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    ASSERT_NE(peer.Item(1), nullptr);
    ASSERT_NE(peer.Item(2), nullptr);
    EXPECT_EQ(peer.Item(1)->buttonType, 1) << "Return";
    EXPECT_EQ(peer.Item(2)->buttonType, 2) << "Escape";
    EXPECT_EQ(peer.Item(-58), nullptr) << "the predefined operations pop-up has no label";
    // The four pairs sharing a frame are all created.
    for (auto [a, b] : {std::pair{10, 19}, {16, 17}, {24, 25}, {53, 54}}) {
        ASSERT_NE(peer.Item(a), nullptr);
        ASSERT_NE(peer.Item(b), nullptr);
        EXPECT_EQ(peer.Item(a)->frame.left, peer.Item(b)->frame.left) << a;
        EXPECT_EQ(peer.Item(a)->frame.top + (peer.Item(a)->kind == "edit" ? 1 : 0), peer.Item(b)->frame.top) << a;
    }
    // Elsewhere item 2 is a plain button that ends the dialog as its cancel item.
    for (int32_t id : {1200, 1202, 1203, 1213, 1001, 1000, 960}) {
        FakeDialogPlatform other;
        CPDialog d(id, nullptr, 1, 2);
        ASSERT_NE(FakeDialogPlatform::Peer(d).Item(2), nullptr) << id;
        EXPECT_EQ(FakeDialogPlatform::Peer(d).Item(2)->buttonType, 0) << id;
        EXPECT_EQ(d.GetCancelItem(), 2);
    }
}

TEST(DescriptionFamilies, HandlersAboveCountFailAndChangeNothing)
{
    FakeDialogPlatform platform;
    {
        CPDialog invoice(1041, nullptr, 0, 0);
        Handler first(invoice, 1);
        try {
            Handler second(invoice, 2);
            FAIL() << "slot 2 is above the count";
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetCode(), kCPBadIndexError);
        }
        EXPECT_EQ(invoice.GetItemObject(1), &first) << "unchanged";
        EXPECT_EQ(invoice.GetItemObject(2), nullptr);
        FakeDialogItemPeer* two = FakeDialogPlatform::Peer(invoice).Item(2);
        ASSERT_NE(two, nullptr) << "item 2 is shown all the same";
        EXPECT_FALSE(two->hidden);
        EXPECT_EQ(two->kind, "checkbox");
    }
    {
        CPDialog import(961, nullptr, 1, 2);
        EXPECT_EQ(import.GetItemObject(15), nullptr);
        EXPECT_EQ(import.GetItemType(15), 0);
        try {
            Handler beyond(import, 16);
            FAIL() << "slot 16 is above the count";
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetCode(), kCPBadIndexError);
        }
        EXPECT_EQ(import.GetItemObject(15), nullptr) << "slot 15 stays empty";
        EXPECT_EQ(import.GetItemObject(16), nullptr);
    }
}

TEST(DescriptionFamilies, PrintColumnsStandUnderTheirLabelsWithMoveButtons)
{
    FakeDialogPlatform platform;
    CPDialog dialog(962, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    auto* printed = peer.Item(4);
    auto* notPrinted = peer.Item(10);
    auto* printedLabel = peer.Item(3);
    auto* notPrintedLabel = peer.Item(9);
    ASSERT_TRUE(printed && notPrinted && printedLabel && notPrintedLabel);
    EXPECT_EQ(printedLabel->titleText.ToUTF8(), "Rubriques imprimées :");
    EXPECT_EQ(notPrintedLabel->titleText.ToUTF8(), "Rubriques non imprimées :");
    // Each list starts under its label and the two lists do not meet.
    EXPECT_LE(printed->frame.left, printedLabel->frame.left);
    EXPECT_GT(printed->frame.right, printedLabel->frame.left);
    EXPECT_LE(notPrinted->frame.left, notPrintedLabel->frame.left);
    EXPECT_LT(notPrinted->frame.right, printed->frame.left);
    // The move buttons stand between the lists, one under the other.
    const char* captions[] = {"<", "<<", ">", ">>"};
    for (SInt32 index = 5; index <= 8; ++index) {
        FakeDialogItemPeer* button = peer.Item(index);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->kind, "button");
        EXPECT_EQ(button->titleText.ToUTF8(), captions[index - 5]);
        EXPECT_GE(button->frame.left, notPrinted->frame.right);
        EXPECT_LE(button->frame.right, printed->frame.left);
    }
    // No list lies over the labels' text: every list begins below their tops.
    for (FakeDialogItemPeer* item : peer.AllItems()) {
        if (item->kind == "list") {
            EXPECT_GT(item->frame.top, notPrintedLabel->frame.top + 10) << item->index();
        }
    }
    EXPECT_EQ(peer.Item(13)->kind, "user");
    EXPECT_EQ(peer.Item(14)->kind, "user");
}

TEST(DescriptionFamilies, CalculatorPanelsLieOutsideTheWindow)
{
    FakeDialogPlatform platform;
    CPDialog dialog(1000, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    const Rect client = peer.frame();
    auto inside = [&](const Rect& r) {
        return r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom;
    };
    for (FakeDialogItemPeer* item : peer.AllItems()) {
        if (OnCalculatorPanel(1000, item->index()))
            EXPECT_FALSE(inside(item->frame)) << item->index();
        else
            EXPECT_TRUE(inside(item->frame)) << item->index();
    }
    // "Copier" is created after "Calculer" on the same frame.
    std::vector<FakeDialogItemPeer*> all = peer.AllItems();
    auto at = [&](SInt32 index) { return std::find(all.begin(), all.end(), peer.Item(index)) - all.begin(); };
    EXPECT_GT(at(43), at(41));
    EXPECT_EQ(peer.Item(43)->frame, peer.Item(41)->frame);
}

TEST(DescriptionFamilies, AKeptSizeIgnoresItemsOutside)
{
    FakeDialogPlatform platform;
    CPDialogDescription d;
    d.width = 300;
    d.height = 200;
    d.hScale = 1.1f;
    d.vScale = 1.2f;
    d.items = {CPMakeDialogItemEntry(1, 20, "", 400, 300, 100, 100)};
    {
        CPDialog grows(d, nullptr, 1, 2);
        SInt16 w = 0, h = 0;
        grows.GetSize(w, h);
        EXPECT_EQ(w, 560);
        EXPECT_EQ(h, 512);
    }
    d.keepSize = true;
    CPDialog kept(d, nullptr, 1, 2);
    SInt16 w = 0, h = 0;
    kept.GetSize(w, h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 200);
}
