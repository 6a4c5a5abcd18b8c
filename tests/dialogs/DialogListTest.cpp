// Dialog lists on the recording peer: rows, selection, keys, type-ahead, moves, marks and
// the resource-set list.
#include <gtest/gtest.h>

#include <algorithm>

#include "builtin/dialogs/ZEBCocoaDialogs.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogListItem.h"
#include "storage/CPResourceSet.h"
#include "storage/CocoaResourceStorage.h"
#include "tests/dialogs/support/FakeDialogPeer.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "tests/support/ScriptedServices.h"
#include "ui/CPKeyMap.h"

ScriptedServices& TestServices();

namespace {

constexpr auto E = &CPMakeDialogItemEntry;

// OK, Cancel and a list at 3 (120 units high: 6 rows of 20 after the 1.1 scale... about).
CPDialogDescription ListDialog(bool marks = false)
{
    CPDialogDescription d;
    d.title = "Liste";
    d.count = 3;
    d.width = 400;
    d.height = 300;
    d.hScale = 1.0f;
    d.vScale = 1.0f;
    d.items.push_back(E(1, 1, "OK", 300, 250, 80, 20));
    d.items.push_back(E(2, 2, "Annuler", 200, 250, 80, 20));
    auto list = E(3, 13, "", 10, 10, 200, 100);
    list.marks = marks;
    d.items.push_back(list);
    return d;
}

PString P(const char* utf8) { return PString::FromUTF8(utf8); }

std::vector<std::string> Texts(CPDialogTextListItem& list)
{
    std::vector<std::string> out;
    for (SInt32 r = 0; r < list.CountRows(); ++r) {
        PString t;
        list.GetString(r, t);
        out.push_back(t.ToUTF8());
    }
    return out;
}

SInt32 Selected(CPDialogListItem& list)
{
    SInt32 row = -1;
    return list.GetFirstSelectedRow(row) ? row : -1;
}

void Wait(std::chrono::milliseconds ms) { TestServices().now += ms; }

class Records : public CPResourceSet {
public:
    explicit Records(CPResourceStorage* storage) : CPResourceSet(storage, 'CATG', 4) {}
    ResID AddNamed(const char* name)
    {
        ResID id = UniqueID();
        UInt32 bytes = 0;
        PString n = P(name);
        Add(id, n, &bytes, 4, nullptr);
        return id;
    }
    bool colours = false;
    bool GetDisplayColor(ResID id, CPRGBColor& color) override
    {
        if (!colours)
            return false;
        color = CPRGBColor{UInt16(id * 1000), 0, 0};
        return true;
    }
};

} // namespace

TEST(DialogList, RowsOfBytesAndTexts)
{
    FakeDialogPlatform platform;
    CPDialog dialog(ListDialog(), nullptr, 1, 2);
    CPDialogTextListItem list(dialog, 3);
    EXPECT_TRUE(list.TakesFocus());
    const UInt32 word = 0x01020304;
    EXPECT_EQ(list.AddRow(&word, 4), 0);
    EXPECT_EQ(list.AddString(P("Bêta"), false), 1);
    EXPECT_EQ(list.AddEmptyRows(2), 3);
    UInt8 buffer[8] = {};
    EXPECT_EQ(list.GetRowData(0, buffer, 2), 4);   // the whole length, two bytes copied
    EXPECT_EQ(buffer[0], reinterpret_cast<const UInt8*>(&word)[0]);
    EXPECT_EQ(buffer[2], 0);
    EXPECT_EQ(list.GetRowData(1, buffer, 8), 5);   // "Bêta" in UTF-8
    PString text;
    list.GetString(0, text);
    EXPECT_TRUE(text.IsEmpty());
    list.InsertString(P("Zéro"), 0);
    list.SetString(2, P("Deux"));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"Zéro", "", "Deux", "", ""}));
    list.DeleteRow(1);
    list.DeleteAllRows();
    EXPECT_EQ(list.CountRows(), 0);
    list.AddString(P("Moyen"), true);
    list.AddString(P("Aa"), true);
    list.AddString(P("Zz"), true);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"Aa", "Moyen", "Zz"}));
}

TEST(DialogList, KeysMoveTheSelection)
{
    FakeDialogPlatform platform;
    CPDialog dialog(ListDialog(), nullptr, 1, 2);
    CPDialogListItem list(dialog, 3);
    auto& peer = FakeDialogPlatform::Peer(dialog);
    const SInt32 page = peer.Item(3)->visibleRowCount();
    ASSERT_GE(page, 2);
    for (int i = 0; i < 30; ++i)
        list.AddRow(&i, sizeof i);

    struct Case {
        SInt32 before;
        unsigned char key;
        UInt16 modifiers;
        SInt32 after;
    };
    const Case cases[] = {
        {5, kCPHomeKey, 0, 0},
        {5, kCPPageUpKey, 0, 0},
        {5, kCPEndKey, 0, 29},
        {5, kCPUpArrowKey, 0, 4},
        {0, kCPUpArrowKey, 0, 0},
        {5, kCPDownArrowKey, 0, 6},
        {29, kCPDownArrowKey, 0, 29},
        {-1, kCPDownArrowKey, 0, -1},
        {5, kCPPageDownKey, 0, 5 + page},
        {-1, kCPPageDownKey, 0, page},
        {28, kCPPageDownKey, 0, 29},
        {5, 'a', kCPCmdKey, 5},   // single selection: no select-all
        {5, 'x', 0, 5},
    };
    for (const Case& c : cases) {
        list.SelectOnly(c.before);
        list.HandleKeyDown(c.key, c.modifiers);
        EXPECT_EQ(Selected(list), c.after) << "key " << int(c.key) << " from " << c.before;
    }
    list.SetSingleSelection(false);
    list.HandleKeyDown('A', kCPCmdKey);
    SInt32 row = 0, n = 1;
    while (list.GetNextSelectedRow(row))
        ++n;
    EXPECT_EQ(n, 30);
    EXPECT_EQ(row, 29);
    // Back to single selection keeps only the first row.
    list.SetSingleSelection(true);
    EXPECT_EQ(Selected(list), 0);
    EXPECT_FALSE(list.IsRowSelected(1));

    list.DeleteAllRows();
    list.HandleKeyDown(kCPEndKey, 0);
    EXPECT_EQ(Selected(list), -1);
}

TEST(DialogList, TypeAheadByPrefixThenRowNumber)
{
    FakeDialogPlatform platform;
    CPDialog dialog(ListDialog(), nullptr, 1, 2);
    CPDialogTextListItem list(dialog, 3);
    for (const char* t : {"Alpha", "Beta", "Bêta 2"})
        list.AddString(P(t), false);

    list.HandleKeyDown('b', 0);
    EXPECT_EQ(Selected(list), 1);
    Wait(std::chrono::milliseconds(500));   // 30 ticks
    list.HandleKeyDown('e', 0);
    EXPECT_EQ(list.GetSearchText().ToUTF8(), "be");
    EXPECT_EQ(Selected(list), 1);
    Wait(std::chrono::seconds(2));
    list.HandleKeyDown('a', 0);
    EXPECT_EQ(Selected(list), 0);
    Wait(std::chrono::seconds(2));
    list.HandleKeyDown('3', 0);
    EXPECT_EQ(Selected(list), 2);
    Wait(std::chrono::seconds(2));
    list.HandleKeyDown('e', 0);
    EXPECT_EQ(Selected(list), 2);   // nothing found: the selection stays
    EXPECT_EQ(list.GetSearchText().ToUTF8(), "e");

    SInt32 row = -1;
    EXPECT_TRUE(list.FindString(P("BETA"), row, true));
    EXPECT_EQ(row, 1);
    EXPECT_FALSE(list.FindString(P("Bet"), row, true));
    EXPECT_TRUE(list.FindString(P("Bet"), row, false));
    EXPECT_EQ(row, 1);
    EXPECT_TRUE(list.FindString(P("bêta 2"), row, true));
    EXPECT_EQ(row, 2);
    EXPECT_TRUE(list.FindString(P("BÊTA"), row, true));
    EXPECT_EQ(row, 1);   // accents are ignored: "Beta" is the first equal row
    EXPECT_TRUE(list.FindString(P(""), row, false));
    EXPECT_EQ(row, 0);
    EXPECT_FALSE(list.FindString(P("4"), row, false));

    // Backspace goes to row 0 and forgets the search; navigation keys are the list's.
    list.HandleKeyDown(kCPBackspaceKey, 0);
    EXPECT_EQ(Selected(list), 0);
    EXPECT_TRUE(list.GetSearchText().IsEmpty());
    list.HandleKeyDown(kCPEndKey, 0);
    EXPECT_EQ(Selected(list), 2);
    list.HandleChar(200, 0);   // beyond 127: ignored
    EXPECT_EQ(Selected(list), 2);
}

TEST(DialogList, SearchTextStopsAt31Characters)
{
    FakeDialogPlatform platform;
    CPDialog dialog(ListDialog(), nullptr, 1, 2);
    CPDialogTextListItem list(dialog, 3);
    list.AddString(P("x"), false);
    for (int i = 0; i < 33; ++i)
        list.HandleKeyDown('z', 0);
    EXPECT_EQ(list.GetSearchText().GetLength(), 31);
    EXPECT_EQ(TestServices().beeps, 2);
}

TEST(DialogList, MovesKeepTheOrderOfTheSelectedRows)
{
    FakeDialogPlatform platform;
    CPDialog dialog(ListDialog(), nullptr, 1, 2);
    CPDialogTextListItem list(dialog, 3);
    for (const char* t : {"a", "b", "c", "d", "e", "f"})
        list.AddString(P(t), false);
    list.SetSingleSelection(false);
    list.SelectRow(2, true);
    list.SelectRow(4, true);
    list.MoveSelectedRows(0);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"c", "e", "a", "b", "d", "f"}));

    list.DeselectAll();
    list.SelectRow(0, true);
    list.SelectRow(2, true);
    list.MoveSelectedRows(5);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"e", "b", "d", "c", "a", "f"}));

    // A plain list does not move; the move still refreshes.
    auto& peer = FakeDialogPlatform::Peer(dialog);
    const int refreshes = peer.Item(3)->refreshes;
    {
        CPDialogListItem plain(dialog, 3);
        plain.SelectOnly(1);
        plain.MoveSelectedRows(0);
    }
    EXPECT_EQ(peer.Item(3)->refreshes, refreshes + 1);
    EXPECT_EQ(Texts(list)[0], "e");
}

TEST(DialogList, DragsMoveOneRowOfThisList)
{
    FakeDialogPlatform platform;
    CPDialog dialog(ListDialog(), nullptr, 1, 2);
    CPDialogTextListItem list(dialog, 3);
    auto& peer = FakeDialogPlatform::Peer(dialog);
    for (const char* t : {"r0", "r1", "r2", "r3", "r4", "r5", "r6"})
        list.AddString(P(t), false);
    EXPECT_FALSE(peer.DragRows(3, {4}, 1));   // drags not allowed
    list.SetDragAllowed(true);
    EXPECT_TRUE(peer.DragRows(3, {4}, 1));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"r0", "r4", "r1", "r2", "r3", "r5", "r6"}));
    EXPECT_EQ(Selected(list), 1);
    EXPECT_TRUE(peer.DragRows(3, {1}, 6));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"r0", "r1", "r2", "r3", "r5", "r4", "r6"}));
    EXPECT_TRUE(peer.DragRows(3, {5}, 5));   // onto itself: nothing moves
    EXPECT_EQ(Texts(list)[5], "r4");
    for (const auto& rows : std::vector<std::vector<SInt32>>{{1, 2}, {}, {7}, {-1}})
        EXPECT_FALSE(peer.DragRows(3, rows, 0));
    EXPECT_FALSE(peer.DragRows(3, {1}, 8));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"r0", "r1", "r2", "r3", "r5", "r4", "r6"}));
}

TEST(DialogList, DoubleClickEndsOnlyWhenAsked)
{
    FakeDialogPlatform platform;
    CPDialog dialog(ListDialog(), nullptr, 1, 2);
    CPDialogTextListItem list(dialog, 3);
    list.AddString(P("Un"), false);
    list.AddString(P("Deux"), false);
    auto& peer = FakeDialogPlatform::Peer(dialog);
    peer.Script([](FakeDialogPeer& p) { p.ClickRow(3, 1); });
    EXPECT_EQ(dialog.WaitForAction(), 3);
    EXPECT_FALSE(dialog.HandleItemHit(3));
    peer.Script([](FakeDialogPeer& p) { p.DoubleClickRow(3, 0); });
    EXPECT_EQ(dialog.WaitForAction(), 3);
    EXPECT_FALSE(dialog.HandleItemHit(3));   // the double click does not end this list
    list.SetDoubleClickEnds(true);
    peer.Script([](FakeDialogPeer& p) { p.DoubleClickRow(3, 1); });
    EXPECT_EQ(dialog.WaitForAction(), 3);
    EXPECT_TRUE(dialog.HandleItemHit(3));
    peer.Script([](FakeDialogPeer& p) { p.ClickRow(3, 0); });
    EXPECT_EQ(dialog.WaitForAction(), 3);
    EXPECT_FALSE(dialog.HandleItemHit(3));   // a single click only reports a hit
}

TEST(DialogList, KeysOfAPlainDialogReachTheList)
{
    FakeDialogPlatform platform;
    CPDialog dialog(ListDialog(), nullptr, 1, 2);
    CPDialogTextListItem list(dialog, 3);
    for (const char* t : {"Alpha", "Beta", "Gamma"})
        list.AddString(P(t), false);
    auto& peer = FakeDialogPlatform::Peer(dialog);
    peer.Script([](FakeDialogPeer& p) { p.ListKey(3, 'g'); });
    EXPECT_EQ(dialog.WaitForAction(), 3);
    EXPECT_EQ(Selected(list), 2);
    peer.Script([](FakeDialogPeer& p) { p.ListKey(3, kCPHomeKey); });
    EXPECT_EQ(dialog.WaitForAction(), 3);
    EXPECT_EQ(Selected(list), 0);
    peer.Script([](FakeDialogPeer& p) { p.ListKey(3, kCPEscapeKey); });
    EXPECT_EQ(dialog.WaitForAction(), 2);
}

TEST(DialogList, MarkedRowsDrawTheirMarkInsideTheRow)
{
    FakeDialogPlatform platform;
    CocoaResourceStorage storage;
    Records set(&storage);
    set.AddNamed("Loyer");
    CPDialog dialog(ListDialog(true), nullptr, 1, 2);
    CPResourceSetListItem list(dialog, set, false, nullptr, 3);
    list.SetMarksMode(true);
    list.SetMark(0, true);
    RecordingGraphicEnv env;
    list.DrawCell(env, 0, Rect{0, 0, 20, 200}, true);
    const auto& calls = env.calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "FrameRect 7 5 13 11"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "DrawStringAt 19 17 Loyer"), calls.end());
    EXPECT_EQ(calls.back(), "HiliteRect 0 0 20 200");
    for (const std::string& call : calls)
        if (call.rfind("LineTo ", 0) == 0) {
            EXPECT_LE(std::stoi(call.substr(7)), 16) << call;   // the tick stays in the mark column
        }
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("LineTo", 0) == 0; }),
              5);
}

TEST(ResourceSetList, NoneRowSelectionAndMarks)
{
    FakeDialogPlatform platform;
    CocoaResourceStorage storage;
    Records set(&storage);
    const ResID a = set.AddNamed("Alimentation");
    set.AddNamed("Banque");
    const ResID c = set.AddNamed("Courses");
    CPDialog dialog(ListDialog(), nullptr, 1, 2);
    CPResourceSetListItem list(dialog, set, true, nullptr, 3);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"Non défini", "Alimentation", "Banque", "Courses"}));

    list.SetSingleSelection(false);
    list.SelectRecords({0, c, 999});
    EXPECT_TRUE(list.IsRowSelected(0));
    EXPECT_TRUE(list.IsRowSelected(3));
    EXPECT_FALSE(list.IsRowSelected(1));
    std::vector<ResID> ids;
    list.GetSelectedRecords(ids);
    EXPECT_EQ(ids, (std::vector<ResID>{0, c}));

    list.SetMarksMode(true);
    list.SelectRecords({a});
    EXPECT_TRUE(list.IsMarked(1));
    EXPECT_FALSE(list.IsRowSelected(0));
    list.GetSelectedRecords(ids);
    EXPECT_EQ(ids, (std::vector<ResID>{a}));
    list.ToggleMark(2);
    list.ToggleMark(2);
    EXPECT_FALSE(list.IsMarked(2));
    list.ToggleMark(3);
    list.GetSelectedRecords(ids);
    EXPECT_EQ(ids, (std::vector<ResID>{a, c}));
    // Marks keep the names: they come from the set.
    EXPECT_EQ(Texts(list)[1], "Alimentation");

    // The mark column of the native list calls SetMark whatever the mode.
    auto& peer = FakeDialogPlatform::Peer(dialog);
    peer.ClickMark(3, 1);
    EXPECT_FALSE(list.IsMarked(1));

    PString none = P("Aucune");
    CPResourceSetListItem named(dialog, set, true, none, 3);
    PString first;
    named.GetString(0, first);
    EXPECT_EQ(first.ToUTF8(), "Aucune");
}

TEST(ResourceSetList, FollowsTheSet)
{
    FakeDialogPlatform platform;
    CocoaResourceStorage storage;
    Records set(&storage);
    set.AddNamed("Un");
    const ResID b = set.AddNamed("Deux");
    CPDialog dialog(ListDialog(), nullptr, 1, 2);
    auto& peer = FakeDialogPlatform::Peer(dialog);
    {
        CPResourceSetListItem list(dialog, set, false, nullptr, 3);
        EXPECT_EQ(list.CountRows(), 2);
        const ResID c = set.AddNamed("Trois");
        EXPECT_EQ(list.CountRows(), 3);
        EXPECT_EQ(Selected(list), 2);
        EXPECT_EQ(peer.Item(3)->scrolledTo, 2);
        EXPECT_EQ(Texts(list), (std::vector<std::string>{"Un", "Deux", "Trois"}));
        set.Remove(b);
        EXPECT_EQ(Texts(list), (std::vector<std::string>{"Un", "Trois"}));
        std::vector<ResID> ids;
        list.GetSelectedRecords(ids);
        EXPECT_EQ(ids, (std::vector<ResID>{c}));

        set.colours = true;
        RGBColor color{};
        EXPECT_TRUE(list.GetRowColor(1, color));
        EXPECT_EQ(color.red, UInt16(c * 1000));
    }
    EXPECT_FALSE(set.IsListenerAttached(nullptr));
    set.AddNamed("Quatre");   // the handler is gone: nothing reaches it
    EXPECT_EQ(peer.Item(3)->countRows(), 2);
}
