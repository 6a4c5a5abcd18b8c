#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CPException.h"
#include "core/streams/CPHandleStream.h"
#include "core/text/CPDataEncoding.h"
#include "core/CPHandle.h"
#include "tests/ui/support/FakeHierarchicPeer.h"
#include "tests/ui/support/HierarchicProbe.h"
#include "ui/views/CPHierarchicView.h"

namespace {

using ProbeTree = HierarchicProbe;

CPHierarchicItem Item(SInt64 id, const char* name, SInt32 icon = 0, bool selectable = true)
{
    return HierarchicItem(id, name, icon, selectable);
}

// One group "Comptes" (not selectable) holding two accounts and a spacer of height 6.
struct Fixture {
    FakePlatform platform;
    ProbeTree view{nullptr, nullptr, 1, 0, 0, 200, 300, 0};
    FakeHierarchicPeer& peer = *platform.HierarchicPeerOf(&view);
    HierarchicFixtureRefs refs = BuildAccountsTree(view);
    SInt32 group = refs.group, first = refs.first, second = refs.second, space = refs.space;
};

std::vector<SInt32> TopRefs(CPHierarchicView& view)
{
    std::vector<SInt32> refs;
    CPHierarchicItem item;
    bool expanded;
    SInt32 ref;
    for (SInt32 i = 1; view.GetNthChild(0, i, item, expanded, ref); ++i)
        refs.push_back(ref);
    return refs;
}

} // namespace

TEST(HierarchicView, ReferencesAreHandedOutOnceFromOne)
{
    FakePlatform platform;
    ProbeTree view(nullptr, nullptr, 1, 0, 0, 200, 300, 0);
    SInt32 a = 0, b = 0, c = 0, d = 0;
    ASSERT_TRUE(view.InsertItem(0, 0, Item(1, "a"), a));
    ASSERT_TRUE(view.InsertItem(0, 0, Item(2, "b"), b));
    ASSERT_TRUE(view.InsertItem(0, 0, Item(3, "c"), c));
    EXPECT_EQ(std::vector<SInt32>({a, b, c}), std::vector<SInt32>({1, 2, 3}));
    ASSERT_TRUE(view.InsertItem(0, 1, Item(4, "d"), d));
    EXPECT_EQ(TopRefs(view), std::vector<SInt32>({4, 1, 2, 3}));

    // Under a leaf: refused, and no reference is spent.
    SInt32 refused = -5;
    EXPECT_FALSE(view.AddItem(a, Item(5, "e"), refused));
    EXPECT_EQ(refused, -5);
    SInt32 g = 0, child = 0, after = 0;
    ASSERT_TRUE(view.AddGroup(0, Item(6, "g"), g));
    EXPECT_EQ(g, 5);
    ASSERT_TRUE(view.AddItem(g, Item(7, "child"), child));

    // Removing a group takes its children; their references never come back.
    EXPECT_TRUE(view.RemoveItem(g));
    SInt32 index = 0;
    EXPECT_FALSE(view.FindChildByRef(0, g, index, nullptr, nullptr));
    SInt32 found = 0;
    EXPECT_FALSE(view.FindByRef(child, found));
    ASSERT_TRUE(view.AddItem(0, Item(8, "f"), after));
    EXPECT_EQ(after, 7);
    EXPECT_FALSE(view.RemoveItem(child));
}

TEST(HierarchicView, RefusedInsertionsChangeNothing)
{
    Fixture f;
    struct Case {
        SInt32 parent, index;
        bool ok;
    } cases[] = {
        {f.group, 5, false},   // beyond the three children plus one
        {f.group, -1, false},
        {f.first, 0, false},   // a leaf
        {f.space, 0, false},   // a spacer
        {999, 0, false},       // not held
        {f.group, 4, true},    // the children plus one: at the end
    };
    SInt32 expectedRef = f.peer.tree().LastRef();
    for (const Case& c : cases) {
        SInt32 ref = -1;
        SInt32 before = f.view.CountChildren(f.group);
        bool ok = f.view.InsertItem(c.parent, c.index, Item(9, "x"), ref);
        EXPECT_EQ(ok, c.ok) << c.parent << " " << c.index;
        if (ok) {
            EXPECT_EQ(ref, ++expectedRef);
            EXPECT_EQ(f.view.CountChildren(f.group), before + 1);
            SInt32 at = 0;
            ASSERT_TRUE(f.view.FindChildByRef(f.group, ref, at, nullptr, nullptr));
            EXPECT_EQ(at, 4);
        } else {
            EXPECT_EQ(ref, -1);
            EXPECT_EQ(f.view.CountChildren(f.group), before);
        }
    }
    EXPECT_EQ(f.peer.tree().LastRef(), expectedRef);
    EXPECT_FALSE(f.view.InsertSpace(f.first, 0, 6, expectedRef));
    EXPECT_FALSE(f.view.InsertGroup(0, 3, Item(9, "x"), expectedRef));
}

TEST(HierarchicView, LinesChildrenAndLookups)
{
    Fixture f;
    EXPECT_EQ(f.view.CountItems(), 4);
    CPHierarchicItem item;
    SInt32 level = -1, ref = 0;
    bool expanded = false;
    ASSERT_TRUE(f.view.GetNthItem(1, item, level, expanded, ref));
    EXPECT_EQ(ref, f.group);
    EXPECT_EQ(level, 0);
    EXPECT_TRUE(expanded);
    EXPECT_EQ(item.id, 100);
    EXPECT_EQ(item.selectable, 0);
    EXPECT_EQ(item.icon, 1);
    ASSERT_TRUE(f.view.GetNthItem(4, item, level, expanded, ref));
    EXPECT_EQ(ref, f.space);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(item.id, 0);
    EXPECT_EQ(item.selectable, 0);
    EXPECT_FALSE(f.view.GetNthItem(0, item, level, expanded, ref));
    EXPECT_FALSE(f.view.GetNthItem(5, item, level, expanded, ref));

    EXPECT_EQ(f.view.CountChildren(f.group), 3);
    EXPECT_EQ(f.view.CountChildren(f.first), 0);
    EXPECT_EQ(f.view.CountChildren(999), 0);
    SInt32 index = 0;
    CPHierarchicItem child;
    bool childExpanded = true;
    ASSERT_TRUE(f.view.FindChildByRef(f.group, f.second, index, &child, &childExpanded));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(PString(child.name), PString("Livret A"));
    EXPECT_FALSE(childExpanded);
    SInt32 childRef = 0;
    ASSERT_TRUE(f.view.FindChildByID(f.group, 2, index, nullptr, nullptr, &childRef));
    EXPECT_EQ(childRef, f.second);
    // Every child tried, none matches: out values are left.
    index = -3;
    EXPECT_FALSE(f.view.FindChildByRef(f.group, f.group, index, nullptr, nullptr));
    EXPECT_FALSE(f.view.FindChildByID(0, 2, index, nullptr, nullptr, nullptr));
    EXPECT_EQ(index, -3);

    SInt32 number = 0;
    ASSERT_TRUE(f.view.FindByRef(f.group, number));
    EXPECT_EQ(number, 2);   // the first line
    ASSERT_TRUE(f.view.FindByRef(f.second, number));
    EXPECT_EQ(number, 4);
    SInt32 line = 0;
    ASSERT_TRUE(f.view.FindByID(2, ref, &line));
    EXPECT_EQ(ref, f.second);
    EXPECT_EQ(line, 3);
    ASSERT_TRUE(f.view.FindByName(PString("Compte courant"), ref, &line));
    EXPECT_EQ(ref, f.first);
    EXPECT_FALSE(f.view.FindByName(PString("COMPTES"), ref, &line));
    EXPECT_FALSE(f.view.FindByID(77, ref, nullptr));

    CPHierarchicItem got;
    CPHierarchicItem::Clear(got);
    ASSERT_TRUE(f.view.GetItem(f.first, got));
    EXPECT_EQ(got.id, 1);
    EXPECT_EQ(PString(got.name), PString("Compte courant"));
    f.view.SetItemName(f.first, Item(0, "Compte joint"));
    ASSERT_TRUE(f.view.GetItem(f.first, got));
    EXPECT_EQ(PString(got.name), PString("Compte joint"));
    f.view.SetItemName(999, Item(0, "rien"));   // nothing happens
    EXPECT_FALSE(f.view.GetItem(999, got));
    EXPECT_EQ(f.peer.changes, 1);

    // Closed, the group's children have no line.
    EXPECT_TRUE(f.view.ExpandItem(f.group, false));
    EXPECT_FALSE(f.view.ExpandItem(f.group, false));
    EXPECT_EQ(f.view.CountItems(), 1);
    ASSERT_TRUE(f.view.FindByRef(f.second, number));
    EXPECT_EQ(number, 1);
    EXPECT_FALSE(f.view.ExpandItem(f.first, true));   // a leaf does not open
}

TEST(HierarchicView, ItemRecordsAndStates)
{
    CPHierarchicItem item;
    std::memset(&item, 0x5A, sizeof item);
    CPHierarchicItem::Clear(item);
    EXPECT_EQ(item.id, 0);
    EXPECT_EQ(item.name[0], 0);
    EXPECT_EQ(item.icon, 0);
    EXPECT_EQ(item.selectable, 1);
    EXPECT_EQ(item.reservedText[0], 0);
    std::memset(&item, 0x5A, sizeof item);
    std::string longName(255, 'n');
    CPHierarchicItem::Set(item, 0x1234567890LL, PString(longName.c_str()), 3, false);
    EXPECT_EQ(item.id, 0x1234567890LL);
    EXPECT_EQ(PString(item.name).ToStdString(), longName);
    EXPECT_EQ(item.selectable, 0);
    for (UInt8 b : item.reserved)
        EXPECT_EQ(b, 0);
    EXPECT_EQ(item.reservedText[0], 0);

    // The peer keeps the id's low 32 bits.
    FakePlatform platform;
    ProbeTree view(nullptr, nullptr, 1, 0, 0, 200, 300, 0);
    SInt32 ref = 0;
    ASSERT_TRUE(view.AddItem(0, item, ref));
    SInt64 id = 0;
    view.SelectLine(1);
    ASSERT_TRUE(view.GetSelectedID(id, nullptr));
    EXPECT_EQ(id, 0x34567890);

    // The stored state: low 32 bits swapped and sign-extended, the flag left.
    CPHierViewItemState s;
    CPHierViewItemState::Clear(s);
    s.id = 0x00000080;
    s.expanded = 1;
    EXPECT_FALSE(CPHierViewItemState::ToFormat(s, CPDataEncoding::Native()));
    EXPECT_EQ(s.id, 0x80);
    EXPECT_TRUE(CPHierViewItemState::ToFormat(s, CPDataEncoding::BigEndian()));
    EXPECT_EQ(s.id, SInt64(SInt32(0x80000000u)));
    EXPECT_EQ(s.expanded, 1);
    EXPECT_TRUE(CPHierViewItemState::FromFormat(s, CPDataEncoding::BigEndian()));
    EXPECT_EQ(s.id, 0x80);

    CPHierViewStateArray states;
    s.id = 0x01020304;
    states.AddItem(s);
    CPHierViewItemState minus;
    CPHierViewItemState::Clear(minus);
    minus.id = -2;
    states.AddItem(minus);
    CPHandleStream stream;
    states.Write(stream, CPDataEncoding::BigEndian());
    Handle h = stream.GetHandle();
    std::string bytes(*h, CPGetHandleSize(h));
    ASSERT_EQ(bytes.size(), 8u + 32u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\0\0\0\2\0\0\0\x10", 8));
    SInt64 stored;
    std::memcpy(&stored, bytes.data() + 8, 8);
    EXPECT_EQ(stored, 0x04030201);
    EXPECT_EQ(bytes[16], 1);
    CPHierViewStateArray back;
    stream.SetPosition(0, kCPFromStart);
    back.Read(stream, CPDataEncoding::BigEndian());
    ASSERT_EQ(back.GetCount(), 2u);
    EXPECT_EQ(back.GetItem(1).id, 0x01020304);
    EXPECT_EQ(back.GetItem(1).expanded, 1);
    EXPECT_EQ(back.GetItem(2).id, -2);
}

TEST(HierarchicView, ExpansionStateIsSavedAndRestored)
{
    FakePlatform platform;
    auto build = [](CPHierarchicView& view, SInt32& g1, SInt32& g2, SInt32& g3, SInt32& anonymous) {
        SInt32 leaf = 0;
        view.AddGroup(0, Item(10, "G1"), g1);
        view.AddGroup(g1, Item(20, "G2"), g2);
        view.AddItem(g2, Item(21, "feuille"), leaf);
        view.AddGroup(0, Item(30, "G3"), g3);
        view.AddItem(g3, Item(31, "feuille"), leaf);
        view.AddGroup(g3, Item(0, "sans id"), anonymous);
        view.AddItem(anonymous, Item(32, "feuille"), leaf);
    };
    CPHierViewStateArray states;
    {
        ProbeTree view(nullptr, nullptr, 1, 0, 0, 200, 300, 0);
        SInt32 g1, g2, g3, anonymous;
        build(view, g1, g2, g3, anonymous);
        view.ExpandItem(g1, true);
        view.ExpandItem(g2, true);
        view.ExpandItem(anonymous, true);   // id 0: never saved, G3 closed above it anyway
        CPHierViewItemState stale;
        CPHierViewItemState::Clear(stale);
        states.AddItem(stale);
        view.SaveExpansionState(states);
    }
    ASSERT_EQ(states.GetCount(), 2u);
    EXPECT_EQ(states.GetItem(1).id, 10);
    EXPECT_EQ(states.GetItem(2).id, 20);
    EXPECT_EQ(states.GetItem(2).expanded, 1);

    ProbeTree view(nullptr, nullptr, 1, 0, 0, 200, 300, 0);
    SInt32 g1, g2, g3, anonymous;
    build(view, g1, g2, g3, anonymous);
    view.ExpandAll(g3, true);   // open before the restore: closed by it
    EXPECT_TRUE(view.IsExpanded(anonymous));
    view.RestoreExpansionState(states);
    EXPECT_TRUE(view.IsExpanded(g1));
    EXPECT_TRUE(view.IsExpanded(g2));
    EXPECT_FALSE(view.IsExpanded(g3));
    EXPECT_FALSE(view.IsExpanded(anonymous));
    EXPECT_EQ(view.CountItems(), 4);   // G1, G2, its leaf, G3

    // An open group with id 0 is neither saved nor descended into.
    view.ExpandItem(g3, true);
    view.ExpandItem(anonymous, true);
    view.SaveExpansionState(states);
    ASSERT_EQ(states.GetCount(), 3u);
    EXPECT_EQ(states.GetItem(3).id, 30);
}

TEST(HierarchicView, SelectionChangesReachThePane)
{
    Fixture f;
    SInt32 ref = -9, line = -9;
    EXPECT_FALSE(f.view.GetSelectedRef(ref, &line));
    EXPECT_EQ(ref, -9);
    EXPECT_EQ(line, 0);

    EXPECT_TRUE(f.view.SelectByRef(f.first));
    EXPECT_TRUE(f.view.SelectLine(3));
    EXPECT_TRUE(f.view.SelectLine(3));   // no change: no call
    EXPECT_TRUE(f.view.SelectLine(9));   // no such line: nothing
    EXPECT_EQ(f.view.events, std::vector<std::string>({"selection 2 single 0", "selection 3 single 0"}));
    SInt64 id = 0;
    ASSERT_TRUE(f.view.GetSelectedID(id, &line));
    EXPECT_EQ(id, 2);
    EXPECT_EQ(line, 3);
    ASSERT_TRUE(f.view.GetSelectedRef(ref, nullptr));
    EXPECT_EQ(ref, f.second);

    f.view.ClearSelection();
    EXPECT_FALSE(f.view.GetSelectedRef(ref, &line));
    EXPECT_EQ(f.view.events.size(), 2u);
    EXPECT_FALSE(f.view.SelectByRef(999));
    EXPECT_FALSE(f.view.SelectByID(999));

    // Closing the group hides the selected line: no line stays selected.
    f.view.SelectByID(1);
    f.view.ExpandItem(f.group, false);
    EXPECT_FALSE(f.view.GetSelectedRef(ref, &line));
    // Removing the selected item leaves no selection.
    f.view.ExpandItem(f.group, true);
    f.view.SelectByRef(f.second);
    f.view.RemoveItem(f.second);
    EXPECT_FALSE(f.view.GetSelectedRef(ref, &line));
    f.view.ShowSelection();
    EXPECT_EQ(f.platform.Calls("hierarchic.showSelection").size(), 1u);
}

TEST(HierarchicView, SelectingAnItemInClosedGroupsOpensThemFirst)
{
    FakePlatform platform;
    ProbeTree view(nullptr, nullptr, 1, 0, 0, 200, 300, 0);
    SInt32 outer = 0, inner = 0, leaf = 0, other = 0;
    view.AddItem(0, Item(5, "avant"), other);
    view.AddGroup(0, Item(10, "dehors", 0, false), outer);
    view.AddGroup(outer, Item(20, "dedans", 0, false), inner);
    view.AddItem(inner, Item(30, "compte"), leaf);
    view.SelectLine(1);
    view.events.clear();

    ASSERT_TRUE(view.SelectByRef(leaf));
    EXPECT_TRUE(view.IsExpanded(outer));
    EXPECT_TRUE(view.IsExpanded(inner));
    SInt32 ref = 0, line = 0;
    ASSERT_TRUE(view.GetSelectedRef(ref, &line));
    EXPECT_EQ(ref, leaf);
    EXPECT_EQ(line, 4);
    EXPECT_EQ(view.events, std::vector<std::string>({"selection 4 single 0"}));

    view.ExpandAll(0, false);
    EXPECT_FALSE(view.IsExpanded(inner));
    ASSERT_TRUE(view.SelectByID(30));
    ASSERT_TRUE(view.GetSelectedRef(ref, &line));
    EXPECT_EQ(ref, leaf);
    EXPECT_EQ(line, 4);
}

TEST(HierarchicView, ClicksOnLines)
{
    Fixture f;
    Point p{12, 40};
    // One click on the line of a non-selectable group closes it, another opens it.
    f.peer.SendClick(1, 1, 1, 0, p);
    EXPECT_FALSE(f.view.IsExpanded(f.group));
    f.peer.SendClick(1, 1, 1, 0, p);
    EXPECT_TRUE(f.view.IsExpanded(f.group));
    // A click on its arrow toggles it once.
    f.peer.SendClick(1, 1, 1, 0, p, true);
    EXPECT_FALSE(f.view.IsExpanded(f.group));
    f.peer.SendClick(1, 1, 1, 0, p, true);
    EXPECT_TRUE(f.view.IsExpanded(f.group));
    EXPECT_TRUE(f.view.events.empty());

    // A selectable group does not toggle on its line.
    SInt32 selectable = 0, inside = 0;
    f.view.AddGroup(0, Item(200, "Pages"), selectable);
    f.view.AddItem(selectable, Item(201, "Suivi"), inside);
    f.peer.SendClick(5, 1, 1, 0, p);
    EXPECT_FALSE(f.view.IsExpanded(selectable));
    EXPECT_EQ(f.view.events, std::vector<std::string>({"selection " + std::to_string(selectable) + " single 0"}));
    f.view.events.clear();

    // A double click: the selection, then the double click with the modifiers.
    f.peer.SendClick(3, 1, 1, 0, p);
    f.peer.SendClick(3, 1, 2, kCPShiftKey, p);
    EXPECT_EQ(f.view.events, std::vector<std::string>({"selection 3 single 0", "selection 3 double 512"}));
    f.view.events.clear();
    // The spacer cannot be selected; no double click for it.
    f.peer.SendClick(4, 1, 2, 0, p);
    EXPECT_TRUE(f.view.events.empty());

    // A control-click goes to ContextualClick and the selection stays.
    f.peer.SendClick(2, 1, 1, kCPControlKey, p);
    EXPECT_EQ(f.view.events, std::vector<std::string>({"contextual 2 12,40 4096"}));
    SInt32 ref = 0;
    f.view.GetSelectedRef(ref, nullptr);
    EXPECT_EQ(ref, f.second);
    f.view.events.clear();
    // A right click: the outline's own handling (it selects), then ContextualClick.
    f.peer.SendClick(2, 2, 1, 0, p);
    EXPECT_EQ(f.view.events, std::vector<std::string>({"selection 2 single 0", "contextual 2 12,40 0"}));
    f.view.events.clear();
    f.peer.SendClick(40, 2, 1, 0, p);   // no row
    f.peer.SendClick(40, 1, 1, kCPControlKey, p);
    EXPECT_TRUE(f.view.events.empty());
}

TEST(HierarchicView, KeysReachThePaneFirst)
{
    Fixture f;
    f.view.SelectLine(3);
    f.view.events.clear();
    CPKeyEvent up;
    up.navigationCode = kCPUpArrowKey;
    EXPECT_FALSE(f.peer.SendKey(up));
    // Unhandled: the outline moves its selection up.
    EXPECT_EQ(f.view.events, std::vector<std::string>({"key 30 0", "selection 2 single 0"}));
    f.view.handleKeys = true;
    f.view.events.clear();
    EXPECT_TRUE(f.peer.SendKey(up));
    EXPECT_EQ(f.view.events, std::vector<std::string>({"key 30 0"}));
    EXPECT_EQ(f.platform.Calls("hierarchic.navigate").size(), 1u);

    struct Case {
        UInt16 navigation;
        const char* text;
        UInt32 modifiers;
        std::vector<std::string> expected;
    } cases[] = {
        {kCPHomeKey, "", 0, {"key 1 0"}},
        {kCPEndKey, "", 0, {"key 4 0"}},
        {kCPPageUpKey, "", 0, {"key 11 0"}},
        {kCPPageDownKey, "", 0, {"key 12 0"}},
        {kCPLeftArrowKey, "", kCPShiftKey, {"key 28 512"}},
        {0, "\x7f", 0, {"key 8 0"}},       // delete, not tried as a character after
        {0, "a", kCPCmdKey, {"key 97 256"}},
        {0, "", 0, {}},                    // nothing to pass
    };
    f.view.handleKeys = false;
    for (const Case& c : cases) {
        f.view.events.clear();
        CPKeyEvent key;
        key.navigationCode = c.navigation;
        key.text = PString(c.text);
        key.modifiers = c.modifiers;
        EXPECT_FALSE(f.peer.SendKey(key));
        EXPECT_EQ(f.view.events, c.expected) << c.navigation << " " << c.text;
    }
}

TEST(HierarchicView, ToolTipsAskThePane)
{
    Fixture f;
    PString text("reste");
    EXPECT_FALSE(f.peer.SendToolTip(2, text));
    EXPECT_EQ(text.GetLength(), 0);   // a cleared buffer
    f.view.tip = PString("Solde : 12,50 €");
    EXPECT_TRUE(f.peer.SendToolTip(2, text));
    EXPECT_EQ(text, f.view.tip);
    EXPECT_EQ(f.view.events, std::vector<std::string>({"tooltip 2", "tooltip 2"}));
    EXPECT_FALSE(f.peer.SendToolTip(9, text));
}

TEST(HierarchicView, NothingReachesADetachedPane)
{
    Fixture f;
    f.view.tip = PString("tip");
    f.view.handleKeys = true;
    f.peer.setCPPane(nullptr);
    Point p{1, 1};
    f.peer.SendClick(2, 1, 2, 0, p);
    f.peer.SendClick(3, 1, 1, kCPControlKey, p);
    f.peer.SendClick(3, 2, 1, 0, p);
    f.peer.SendClick(1, 1, 1, 0, p);
    CPKeyEvent key;
    key.text = PString("a");
    EXPECT_FALSE(f.peer.SendKey(key));
    PString text;
    EXPECT_FALSE(f.peer.SendToolTip(2, text));
    f.view.SelectLine(2);
    EXPECT_TRUE(f.view.events.empty());
    EXPECT_TRUE(f.view.IsExpanded(f.group));   // the click on the group's line toggled nothing

    // Attached again, the events reach it again.
    f.peer.setCPPane(&f.view);
    f.peer.SendClick(2, 1, 1, kCPControlKey, p);
    EXPECT_EQ(f.view.events, std::vector<std::string>({"contextual 2 1,1 4096"}));
}

TEST(HierarchicView, SettingsGoToThePeer)
{
    Fixture f;
    EXPECT_EQ(f.peer.fontSize, 12);
    f.view.SetFontSize(8);
    f.view.SetLineHeight(20);
    f.view.SetIconHeight(18);
    f.view.SetBackgroundColor(CPRGBColor{0x8000, 0, 0xFFFF});
    f.view.SetTransparentBackground();
    f.view.SetTitle(PString("Documents"), kCPHierAlignCenter);
    EXPECT_EQ(f.peer.fontSize, 8);
    EXPECT_EQ(f.peer.lineHeight, 20);
    EXPECT_EQ(f.peer.iconHeight(), 18);
    EXPECT_DOUBLE_EQ(f.peer.background[0], 0.5);
    EXPECT_DOUBLE_EQ(f.peer.background[2], 65535.0 / 65536.0);
    EXPECT_DOUBLE_EQ(f.peer.background[3], 1.0);
    EXPECT_TRUE(f.peer.transparent);
    EXPECT_EQ(f.peer.title, PString("Documents"));
    EXPECT_EQ(f.peer.alignment, 3);
    f.view.SetTitle(PString("Documents"), 7);   // an unknown alignment leaves it
    EXPECT_EQ(f.peer.alignment, 3);
}

TEST(HierarchicView, IconNamesStayInTheListAndAreBare)
{
    Fixture f;
    CPHierarchicIcon icons[4] = {{1, "group.png"}, {2, "account"}, {3, "../secret.png"}, {4, "sub/dir.png"}};
    f.view.SetIconList(CPHierarchicIconList{icons, 4});
    CPHierarchicRecord r;
    struct Case {
        SInt32 icon;
        const char* name;
    } cases[] = {{0, ""}, {1, "group.png"}, {2, "account"}, {3, ""}, {4, ""}, {5, ""}, {-1, ""}};
    for (const Case& c : cases) {
        r.icon = c.icon;
        EXPECT_EQ(f.peer.IconName(r), c.name) << c.icon;
    }
    f.view.SetIconList(CPHierarchicIconList{});
    r.icon = 1;
    EXPECT_EQ(f.peer.IconName(r), "");

    r.type = CPHierarchicType::kGroup;
    r.name = PString("Comptes \x8E" "pargne");   // Mac Roman é
    EXPECT_EQ(CPHierarchicTreePeer::DisplayName(r).ToUTF8(), "COMPTES ÉPARGNE");
    r.type = CPHierarchicType::kLeaf;
    EXPECT_EQ(CPHierarchicTreePeer::DisplayName(r).ToUTF8(), "Comptes épargne");
}

TEST(HierarchicView, LifeCycleWithThePeer)
{
    FakePlatform platform;
    {
        CPHierarchicView view(nullptr, nullptr, 1, 0, 0, 100, 100, 0);
        EXPECT_NE(platform.HierarchicPeerOf(&view), nullptr);
        EXPECT_EQ(view.GetView(), platform.HierarchicPeerOf(&view)->view());
    }
    EXPECT_EQ(platform.Calls("hierarchic.setCPPane none").size(), 1u);
    EXPECT_EQ(platform.Calls("hierarchic.release").size(), 1u);

    platform.failNext = "hierarchic";
    EXPECT_THROW(CPHierarchicView(nullptr, nullptr, 1, 0, 0, 100, 100, 0), CPException);
}

TEST(HierarchicView, APlatformWithoutTheKindRefusesIt)
{
    CPSetPlatform(nullptr);
    EXPECT_THROW(CPHierarchicView(nullptr, nullptr, 1, 0, 0, 100, 100, 0), CPException);
}
