// Lists on the fake platform: the model following its source, the column set (stream,
// saved sets, declarations, fitting, titles, sort clicks), the list view (keys, moves,
// printing), the list with columns (cells, clicks, copy) and the title strip.
#include <cstring>

#include "core/collections/CPBroadcastArray.h"
#include "core/text/CPDataEncoding.h"
#include "core/streams/CPHandleStream.h"
#include "core/streams/CPTabCrStream.h"
#include "storage/CPResourceSet.h"
#include "storage/CocoaResourceStorage.h"
#include "tests/support/ScriptedServices.h"
#include "tests/ui/support/FakeListPeer.h"
#include "tests/ui/support/FakePlatform.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/lists/CPListColumnsMenu.h"
#include "ui/lists/CPListHeaderView.h"
#include "ui/lists/CPListWithHeaderDisplayView.h"
#include "ui/lists/CPListWithHeaderView.h"
#include "ui/menus/CPMenu.h"
#include "ui/views/CPView.h"

namespace {

PString P(const char* utf8) { return PString::FromUTF8(utf8); }
std::string U(const PString& s) { return s.ToUTF8(); }

// The 'LSTH' messages a header sends.
struct HeaderSpy : CPListener {
    std::vector<SInt32> codes;
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void*) override
    {
        if (kind == kCPListHeaderMessage)
            codes.push_back(code);
    }
};

// A header with a sort of its own.
struct SortedHeader : CPListHeader {
    bool hasSort = false;
    CPListHeaderColumnID p = 0, s = 0;
    bool pa = true, sa = true;
    bool GetSort(CPListHeaderColumnID& a, bool& aa, CPListHeaderColumnID& b, bool& ba) override
    {
        if (!hasSort)
            return false;
        a = p, aa = pa, b = s, ba = sa;
        return true;
    }
    bool ShowSortColumn(CPListHeaderColumnID a, bool aa, CPListHeaderColumnID b, bool ba) override
    {
        hasSort = true;
        p = a, pa = aa, s = b, sa = ba;
        return CPListHeader::ShowSortColumn(a, aa, b, ba);
    }
};

// A list with columns whose cell texts are "<column id>:<line>", column 99 failing.
struct TextList : CPListWithHeaderView {
    using CPListWithHeaderView::CPListWithHeaderView;
    std::vector<std::string> clicks;
    void GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text) override
    {
        if (id == 99)
            throw OSErr(-1);
        text = P((std::to_string(id) + ":" + std::to_string(line)).c_str());
    }
    bool HandleCellClick(SInt32 row, CPListHeaderColumnID id, Point where, SInt16 kind, UInt32) override
    {
        clicks.push_back("click " + std::to_string(row) + " " + std::to_string(id) + " " + std::to_string(where.h) +
                         " " + std::to_string(kind));
        return true;
    }
    void HandleCellContextualClick(SInt32 row, CPListHeaderColumnID id, Point) override
    {
        clicks.push_back("context " + std::to_string(row) + " " + std::to_string(id));
    }
};

// A strip with no list.
struct Strip : CPListHeaderView {
    using CPListHeaderView::CPListHeaderView;
    std::vector<std::string> calls;
    CPPane* GetList() override { return nullptr; }
    SInt32 ColumnTitleClicked(CPPane*, UInt32 index, Point, UInt32) override
    {
        calls.push_back("title " + std::to_string(index));
        return 0;
    }
    SInt32 ColumnTitleMenuClicked(CPPane*, UInt32 index, Point, UInt32) override
    {
        calls.push_back("menu " + std::to_string(index));
        return 0;
    }
};

// A list model over a collection, recording its line calls.
struct ModelList : CPList {
    using CPList::CPList;
    SInt32 lines = 0;
    std::vector<std::string> calls;
    SInt32 CountLines() override { return lines; }
    SInt32 AddLines(SInt32 count, SInt32 at) override
    {
        calls.push_back("add " + std::to_string(count) + " at " + std::to_string(at));
        lines += count;
        return lines;
    }
    SInt32 RemoveLines(SInt32 count, SInt32 at) override
    {
        calls.push_back("remove " + std::to_string(count) + " at " + std::to_string(at));
        lines -= count;
        return lines;
    }
    void LineChanged(SInt32 line) override { calls.push_back("changed " + std::to_string(line)); }
    void LinesChanged() override { calls.push_back("all changed"); }
};

struct NamedSet : CPResourceSet {
    explicit NamedSet(CPResourceStorage* storage) : CPResourceSet(storage, 'LCOL', -1) {}
};

void AddColumns(CPListHeader& h, int n, UInt16 width = 50)
{
    for (int i = 1; i <= n; ++i)
        h.AddColumn(CPListHeaderColumnID(i), true, width, 10, 400, P(("Col " + std::to_string(i)).c_str()), 0);
}

std::vector<int> Ids(CPListHeader& h)
{
    std::vector<int> ids;
    for (UInt32 i = 1; i <= h.CountColumns(); ++i)
        ids.push_back(h.GetColumnIdAt(i));
    return ids;
}

std::string Record(const CPListHeaderItem& item, const CPDataEncoding& context)
{
    CPListHeaderItem copy = item;
    CPListHeaderItem::ToFormat(copy, context);
    return std::string(reinterpret_cast<const char*>(&copy), sizeof copy);
}

}  // namespace

// ---- the model -------------------------------------------------------------------------

TEST(ListModel, FollowsItsCollectionOnly)
{
    CPBroadcastArray array(4), other(4);
    for (UInt32 v = 1; v <= 3; ++v)
        array.AddItem(&v);
    ModelList list;
    list.SetCollection(&array);
    EXPECT_EQ(list.lines, 3);
    UInt32 v = 9;
    array.InsertItemAt(1, &v);
    other.AddItem(&v);
    EXPECT_EQ(list.lines, 4);
    EXPECT_EQ(list.calls.back(), "add 1 at 0");
    array.SetItem(2, &v);
    EXPECT_EQ(list.calls.back(), "changed 2");
    array.RemoveAll();
    EXPECT_EQ(list.lines, 0);
    // A message of the right kind from another array changes nothing.
    const size_t calls = list.calls.size();
    UInt32 index = 1;
    other.NotifyListeners(kCPArrayMessage, kCPArrayItemRemoved, &index);
    EXPECT_EQ(list.calls.size(), calls);
}

TEST(ListModel, FollowsItsResourceSetAndMovesItsSource)
{
    CocoaResourceStorage storage, otherStorage;
    NamedSet set(&storage), other(&otherStorage);
    ModelList list;
    list.SetResourceSet(&set);
    PString name = P("Un");
    set.Add(5, name, "x", 1, nullptr);
    EXPECT_EQ(list.calls, (std::vector<std::string>{"add 1 at 0"}));
    PString name2 = P("Deux");
    other.Add(5, name2, "x", 1, nullptr);
    EXPECT_EQ(list.calls.size(), 1u);
    EXPECT_EQ(list.SetLineCount(1), 1);
    EXPECT_EQ(list.calls.size(), 1u);   // the same count adds and removes nothing
    set.Remove(5);
    EXPECT_EQ(list.calls.back(), "remove 1 at 0");

    CPBroadcastArray array(4);
    for (UInt32 v = 1; v <= 4; ++v)
        array.AddItem(&v);
    ModelList onArray;
    onArray.SetCollection(&array);
    onArray.MoveLine(0, 2);
    UInt32 got = 0;
    array.GetItem(3, &got);
    EXPECT_EQ(got, 1u);
    EXPECT_EQ(onArray.calls.back(), "all changed");
}

// ---- the column set --------------------------------------------------------------------

TEST(ListHeader, StreamRoundTripAndRefusedVersions)
{
    CPListHeader h;
    AddColumns(h, 3);
    h.SetColumnVisible(2, false);
    CPHandleStream stream;
    h.Write(stream, CPDataEncoding::BigEndian());
    stream.SetPosition(0, kCPFromStart);
    CPListHeader back;
    back.Read(stream, CPDataEncoding::BigEndian());
    EXPECT_EQ(Ids(back), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(back.IsColumnVisible(2));
    PString title;
    back.GetColumnTitle(3, title);
    EXPECT_EQ(U(title), "Col 3");

    // Version 2: code 6, columns untouched.
    CPHandleStream v2;
    CPStreamWriteInt32Swapped(v2, 2, CPDataEncoding::BigEndian());
    v2.SetPosition(0, kCPFromStart);
    try {
        back.Read(v2, CPDataEncoding::BigEndian());
        FAIL() << "version 2 read";
    } catch (SInt16 code) {
        EXPECT_EQ(code, 6);
    }
    EXPECT_EQ(back.CountColumns(), 3u);

    // Item size 40: no columns, nothing read past the size.
    CPHandleStream odd;
    for (SInt32 v : {1, 3, 40, 77})
        CPStreamWriteInt32Swapped(odd, v, CPDataEncoding::BigEndian());
    odd.SetPosition(0, kCPFromStart);
    back.Read(odd, CPDataEncoding::BigEndian());
    EXPECT_EQ(back.CountColumns(), 0u);
    EXPECT_EQ(odd.GetPosition(), 12u);
}

TEST(ListHeader, SavedSetsReadByTheirSize)
{
    CocoaResourceStorage storage;
    NamedSet set(&storage);
    CPListHeaderItem item{};
    item.columnId = 7;
    item.visible = 1;
    item.width = item.wantedWidth = 60;
    item.min = 10;
    item.max = 100;
    item.title[0] = 3;
    std::memcpy(item.title + 1, "Abc", 3);
    const CPDataEncoding big = CPDataEncoding::BigEndian();
    struct Case {
        std::string count;
        bool ok;
        UInt32 columns;
    };
    const Case cases[] = {
        {std::string("\x00\x05", 2), true, 5},
        {std::string("\x00\x00\x00\x05", 4), true, 5},
        {std::string("\x00\x05\x00", 3), false, 0},
    };
    ResID id = 100;
    for (const Case& c : cases) {
        std::string bytes = c.count;
        for (int i = 0; i < 5; ++i)
            bytes += Record(item, big);
        PString name = P(("Set " + std::to_string(id)).c_str());
        set.AddRaw(id, big, name, bytes.data(), SInt32(bytes.size()), nullptr);
        CPListHeader h;
        AddColumns(h, 2);
        EXPECT_EQ(set.ReadArray(id, h.GetColumnArray()), c.ok) << c.count.size();
        EXPECT_EQ(h.CountColumns(), c.columns) << c.count.size();
        if (c.columns) {
            EXPECT_EQ(h.GetColumnIdAt(5), 7);
        }
        ++id;
    }
    // Written back with a 16-bit count.
    CPListHeader h;
    AddColumns(h, 3);
    ASSERT_TRUE(set.WriteArray(200, P("Trois"), h.GetColumnArray()));
    EXPECT_EQ(set.GetSize(200), 2u + 3 * 48);
}

TEST(ListHeader, DeclarationsKeepTheUsersPlaceAndVisibility)
{
    CPListHeader h;
    AddColumns(h, 3);
    h.SetColumnWidth(2, 150);
    h.SetColumnVisible(2, false);
    HeaderSpy spy;
    h.AttachListener(&spy);
    h.DefineColumn(2, false, true, 70, 45, 100, P("Date"), 0, 0);
    CPListHeaderItem item;
    ASSERT_TRUE(h.GetColumn(2, item));
    EXPECT_EQ(item.width, 100);
    EXPECT_EQ(item.wantedWidth, 100);
    EXPECT_EQ(item.visible, 0);
    EXPECT_EQ(Ids(h), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(spy.codes, (std::vector<SInt32>{kCPListHeaderColumnDefined}));
    // A new column goes before the named one, or at the end.
    h.DefineColumn(8, false, true, 30, 10, 90, P("Huit"), 0, 3);
    h.DefineColumn(9, false, false, 30, 10, 90, P("Neuf"), 0, 42);
    EXPECT_EQ(Ids(h), (std::vector<int>{1, 2, 8, 3, 9}));
    EXPECT_FALSE(h.IsColumnVisible(5));
    // A 40-character title keeps 31.
    h.AddColumn(10, true, 20, 10, 30, P("0123456789012345678901234567890123456789"), 0);
    PString title;
    h.GetColumnTitle(6, title);
    EXPECT_EQ(title.GetLength(), 31);
    // Showing a shown column answers false and sends nothing.
    spy.codes.clear();
    EXPECT_FALSE(h.SetColumnVisible(1, true));
    EXPECT_TRUE(spy.codes.empty());
}

TEST(ListHeader, FittingSharesTheRoom)
{
    CPListHeader h;
    h.AddColumn(1, true, 70, 20, 200, P("A"), 0);
    h.AddColumn(2, true, 100, 45, 400, P("B"), 0x0100);
    h.AddColumn(3, true, 70, 20, 200, P("C"), 0);
    h.FitColumns(300);
    CPListHeaderItem a, b, c;
    h.GetColumn(1, a), h.GetColumn(2, b), h.GetColumn(3, c);
    EXPECT_EQ(a.width, 70);
    EXPECT_EQ(b.width, 148);
    EXPECT_EQ(c.width, 70);
    EXPECT_EQ(h.GetLastFitWidth(), 288);
    // Too narrow for the fixed minimums: the last columns go, quietly.
    h.FitColumns(90);
    EXPECT_LT(h.CountVisibleColumns(), 3u);
}

// A fixed column whose cells need more grows out of the room the elastic column does
// not need, up to its maximum, never into what the elastic column needs itself.
TEST(ListHeader, FittingGrowsFixedColumnsToTheirNeedsOutOfTheElasticSpare)
{
    struct Case {
        SInt32 width;
        UInt16 needA, needB, needC;
        UInt16 a, b, c;
    };
    const Case cases[] = {
        {300, 0, 0, 0, 70, 148, 70},       // no needs: as before
        {300, 90, 60, 0, 90, 128, 70},     // A takes 20 of B's 88 to spare
        {300, 90, 140, 85, 78, 140, 70},   // B keeps its need; A gets what is left, C nothing
        {300, 250, 0, 0, 173, 45, 70},     // B down to its minimum, no further
        {300, 250, 40, 0, 173, 45, 70},    // a need under the minimum counts as the minimum
        {260, 0, 0, 400, 70, 45, 133},     // C up to what B spares
        {200, 90, 0, 0, 73, 45, 70},       // 3 to spare
    };
    for (const Case& k : cases) {
        CPListHeader h;
        h.AddColumn(1, true, 70, 20, 200, P("A"), 0);
        h.AddColumn(2, true, 100, 45, 400, P("B"), 0x0100);
        h.AddColumn(3, true, 70, 20, 200, P("C"), 0);
        CPListHeader::ColumnNeeds needs;
        if (k.needA)
            needs.emplace_back(1, k.needA);
        if (k.needB)
            needs.emplace_back(2, k.needB);
        if (k.needC)
            needs.emplace_back(3, k.needC);
        h.SetColumnNeeds(needs);
        h.FitColumns(k.width);
        CPListHeaderItem a, b, c;
        h.GetColumn(1, a), h.GetColumn(2, b), h.GetColumn(3, c);
        EXPECT_EQ((std::vector<int>{a.width, b.width, c.width}), (std::vector<int>{k.a, k.b, k.c})) << k.width;
        EXPECT_EQ(a.wantedWidth, 70);
    }
}

TEST(ListHeader, TitlesImagesAndShortForms)
{
    struct Case {
        const char* title;
        const char* shortForm;
    };
    const Case cases[] = {{"Montant HT [HT]", "HT"},
                          {"Solde en banque (B)", "Solde en banque"},
                          {" (x)", ""},
                          {"Libellé", "Libellé"},
                          {"Numéro [N°]", "N°"},
                          {"Montant (débit)", "Montant"}};
    for (const Case& c : cases)
        EXPECT_EQ(U(CPListShortTitle(P(c.title))), c.shortForm) << c.title;

    CPListHeader h;
    h.AddColumn(4, true, 18, 18, 18, P("Note [N]"), 2);
    ASSERT_TRUE(h.SetColumnImage(1, P("header_note.tiff")));
    PString title, name;
    h.GetColumnTitle(1, title);
    EXPECT_EQ(U(title), "Note [header_note.tiff]");
    CPListHeaderItem item;
    h.GetColumn(1, item);
    EXPECT_EQ(item.style & kCPListKindMask, kCPListImageKind);
    CPListHeaderColumnID id;
    bool visible;
    h.GetColumnName(1, id, visible, name);
    EXPECT_EQ(U(name), "Note");
    EXPECT_EQ(U(CPListShortTitle(title)), "header_note.tiff");
    h.SetColumnTitle(1, P("Autre"));
    h.GetColumn(1, item);
    EXPECT_EQ(item.style & kCPListKindMask, 0);
}

TEST(ListHeader, SortClicksAndTheFontColumn)
{
    SortedHeader h;
    AddColumns(h, 3);
    h.ColumnClicked(2);
    EXPECT_EQ(h.p, 2);
    EXPECT_TRUE(h.pa);
    h.ColumnClicked(2);
    EXPECT_FALSE(h.pa);
    h.ColumnClicked(2);
    EXPECT_TRUE(h.pa);
    h.ColumnClicked(3);
    EXPECT_EQ(h.p, 3);
    EXPECT_EQ(h.s, 2);
    // The option key sets the secondary key and leaves the primary alone.
    h.ColumnClicked(1, kCPOptionKey);
    EXPECT_EQ(h.p, 3);
    EXPECT_EQ(h.s, 1);

    h.SetListFont(P("Courier"), 10);
    EXPECT_EQ(h.GetListFontSize(11), 10);
    EXPECT_FALSE(h.IsColumnVisible(h.IndexOfColumnId(kCPListFontColumn)));
    CPListHeader plain;
    EXPECT_EQ(plain.GetListFontSize(11), 11);
}

// ---- the list view ---------------------------------------------------------------------

namespace {
struct ListFixture : ServicesTest {
    FakePlatform platform;
    CPContainerView host{nullptr, nullptr, 1, 0, 0, 400, 300, 0};
    CPListHeader header;
    std::unique_ptr<TextList> list;
    FakeListPeer* peer = nullptr;
    void SetUp() override
    {
        header.AddColumn(1, true, 60, 10, 200, P("Un"), 0);
        header.AddColumn(2, true, 40, 10, 200, P("Deux"), 1);
        list = std::make_unique<TextList>(nullptr, &host, 2, 0, 0, 400, 100, 0, &header);
        peer = platform.ListPeerOf(list.get());
        ASSERT_NE(peer, nullptr);
        peer->height = 20;
    }
    void Select(std::initializer_list<SInt32> rows)
    {
        peer->selection = std::set<SInt32>(rows);
    }
    std::vector<SInt32> Selected() const { return {peer->selection.begin(), peer->selection.end()}; }
};
}  // namespace

TEST_F(ListFixture, ArrowKeys)
{
    list->SetLineCount(8);
    struct Case {
        std::set<SInt32> before;
        UInt16 key;
        UInt32 modifiers;
        std::vector<SInt32> after;
    };
    const Case cases[] = {
        {{}, kCPListKeyDown, 0, {7}},
        {{}, kCPListKeyUp, 0, {0}},
        {{2, 3, 5}, kCPListKeyDown, kCPListShiftKey, {2, 3, 5, 6}},
        {{2, 3, 5}, kCPListKeyUp, kCPListShiftKey, {1, 2, 3, 5}},
        {{0, 3}, kCPListKeyUp, kCPListShiftKey, {0}},
        {{7}, kCPListKeyDown, kCPListShiftKey, {7}},
        {{3}, kCPListKeyDown, 0, {4}},
        {{7}, kCPListKeyPageDown, 0, {7}},
        {{0}, kCPListKeyPageDown, 0, {5}},
        {{6}, kCPListKeyPageUp, 0, {1}},
    };
    for (const Case& c : cases) {
        peer->selection = c.before;
        EXPECT_TRUE(list->HandleKey(c.key, c.modifiers));
        EXPECT_EQ(Selected(), c.after) << c.key << " from " << c.before.size();
    }
    list->SetLineCount(0);
    EXPECT_TRUE(list->HandleKey(kCPListKeyDown, 0));
    EXPECT_TRUE(peer->selection.empty());
}

TEST_F(ListFixture, DroppedRowsMoveAboveTheTarget)
{
    CPBroadcastArray array(4);
    for (UInt32 v = 0; v < 5; ++v)
        array.AddItem(&v);
    list->SetCollection(&array);
    ASSERT_EQ(list->CountLines(), 5);
    CPRowArray rows;
    rows.AddItem(SInt64(0));
    rows.AddItem(SInt64(1));
    EXPECT_TRUE(list->MoveDroppedLines(rows, 4));
    std::vector<UInt32> order;
    for (UInt32 i = 1; i <= 5; ++i) {
        UInt32 v;
        array.GetItem(i, &v);
        order.push_back(v);
    }
    EXPECT_EQ(order, (std::vector<UInt32>{2, 3, 0, 1, 4}));
    // Rows past the count, repeated or out of order are refused with a beep.
    for (std::vector<SInt64> bad : {std::vector<SInt64>{5}, {1, 1}, {3, 1}}) {
        CPRowArray r;
        for (SInt64 v : bad)
            r.AddItem(v);
        const int beeps = services.beeps;
        EXPECT_FALSE(list->MoveDroppedLines(r, 0));
        EXPECT_EQ(services.beeps, beeps + 1);
    }
    array.GetItem(1, &order[0]);
    EXPECT_EQ(order[0], 2u);
    EXPECT_FALSE(list->MoveDroppedLines(rows, 6));
}

TEST_F(ListFixture, PrintPagesAndCommands)
{
    CPListView& base = *list;
    list->SetLineCount(100);
    SInt16 across = 0, down = 0;
    bool first = true;
    // The list view's own count, without the titles.
    EXPECT_TRUE(base.CPListView::GetPrintPageCount(Rect{0, 0, 500, 300}, across, down, first));
    EXPECT_EQ(across, 1);
    EXPECT_EQ(down, 4);
    EXPECT_FALSE(first);
    EXPECT_EQ(list->LinesPerPage(Rect{0, 0, 500, 300}), 25);
    EXPECT_EQ(list->FirstLineOfPage(1), 1);
    EXPECT_EQ(list->LastLineOfPage(1, 1, Rect{0, 0, 500, 300}), 25);
    peer->height = 0;
    base.CPListView::GetPrintPageCount(Rect{0, 0, 500, 300}, across, down, first);
    EXPECT_EQ(down, 0);
    EXPECT_EQ(list->LinesPerPage(Rect{0, 0, 500, 300}), 0);

    bool enabled = false, marked = true;
    list->SetLineCount(0);
    EXPECT_TRUE(list->GetCommandState(kCPListSelectAllCommand, enabled, marked));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(list->GetCommandState(kCPListDefaultColumnsCommand, enabled, marked));
    EXPECT_FALSE(list->GetCommandState(13, enabled, marked));
    // Default presentation: the declarations come back (none in the base header).
    EXPECT_TRUE(list->RunCommand(kCPListDefaultColumnsCommand));
    EXPECT_EQ(header.CountColumns(), 0u);
}

TEST_F(ListFixture, CellsDrawWithinTheirRoom)
{
    // "ABC" is 18 pixels: a 12-wide cell gives it 12 ("A" and the ellipsis, Mac Roman
    // 0xC9, mark the cut), a 13-wide one 5.
    struct Case {
        UInt16 width;
        std::string drawn;
    };
    struct Abc : TextList {
        using TextList::TextList;
        void GetCellText(SInt32, CPListHeaderColumnID, PString& text) override { text = P("ABC"); }
    };
    CPListHeader h;
    Abc abc(nullptr, &host, 3, 0, 0, 200, 100, 0, &h);
    platform.ListPeerOf(&abc)->height = 20;
    for (const Case& c : {Case{12, "DrawStringAt 4 16 A\xC9"}, Case{13, ""}}) {
        RecordingGraphicEnv env;
        abc.DrawCell(env, 1, 1, Rect{0, 0, 20, SInt16(c.width)}, 0, false);
        std::string drawn;
        for (const std::string& call : env.calls)
            if (call.rfind("DrawStringAt", 0) == 0)
                drawn = call;
        EXPECT_EQ(drawn, c.drawn) << c.width;
    }
    RecordingGraphicEnv env;
    abc.DrawCell(env, 1, 1, Rect{0, 0, 20, 100}, 3, false);
    for (const std::string& call : env.calls)
        EXPECT_NE(call.rfind("DrawStringAt", 0), 0u) << "alignment 3 draws no text";
}

TEST_F(ListFixture, LinesDrawCellByCellWithTheReorderMargin)
{
    RecordingGraphicEnv env;
    list->SetAllowsReordering(true);
    list->SetReorderMargin(true);
    list->DrawLine(env, 3, Rect{0, 0, 20, 400}, false);
    std::vector<std::string> texts;
    for (const std::string& call : env.calls)
        if (call.rfind("DrawStringAt", 0) == 0)
            texts.push_back(call);
    // Column 2 starts at 60 - 12 and is right-aligned: it ends at 48 + 40 - 4.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "DrawStringAt 4 16 1:3");
    EXPECT_EQ(texts[1], "DrawStringAt 66 16 2:3");
}

TEST_F(ListFixture, ClicksReachTheCellUnderThePoint)
{
    EXPECT_TRUE(list->HandleLineClick(2, Point{5, 70}, 1, 0));
    list->HandleContextualClick(4, Point{5, 10});
    EXPECT_EQ(list->clicks, (std::vector<std::string>{"click 2 2 10 1", "context 4 1"}));
}

TEST_F(ListFixture, CopyWritesOneRecordPerLineAndKeepsFailingFields)
{
    list->SetLineCount(4);
    Select({1, 3});
    list->CopySelectedLines();
    EXPECT_EQ(services.pasteboard[kCPPasteboardTextType], "1:2\t2:2\r\n1:4\t2:4\r\n");
    // A column whose text fails keeps its place, empty.
    header.InsertColumn(2, 99, true, 30, 10, 50, P("Erreur"), 0);
    Select({0});
    list->CopySelectedLines();
    EXPECT_EQ(services.pasteboard[kCPPasteboardTextType], "1:1\t\t2:1\r\n");
}

TEST_F(ListFixture, SelectionChangesBroadcastAndTheHeaderReachesTheTable)
{
    HeaderSpy spy;
    struct CommandSpy : CPListener {
        int count = 0;
        void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32, void*) override { count += kind == 'CMDN'; }
    } commands;
    list->AttachListener(&commands);
    list->SetLineCount(3);
    list->SelectOneLine(1);
    list->SelectAllLines(true);
    EXPECT_EQ(commands.count, 2);
    EXPECT_EQ(Selected(), (std::vector<SInt32>{0, 1, 2}));
    EXPECT_EQ(peer->withHeader, list.get());
    const int resets = peer->resets;
    header.SetColumnVisible(1, false);
    EXPECT_EQ(peer->resets, resets + 1);
    header.ShowSortColumn(2, false, 0, true);
    EXPECT_EQ(peer->sortKey, "2");
    EXPECT_FALSE(peer->sortAscending);
    list.reset();
    EXPECT_EQ(header.GetController(), nullptr);
}

// A batch of changes of the source (an undo, an import) is shown once, at its end: the
// lines count at once, the table neither refreshes nor draws until then, and reads its
// rows again when lines came or went (even back to the same count), else refreshes.
// Outside a batch each change shows at once.
TEST_F(ListFixture, ABatchOfTheSourceIsShownOnceAtItsEnd)
{
    CPBroadcastArray rows(4);
    for (UInt32 v = 1; v <= 500; ++v)
        rows.AddItem(&v);
    list->SetCollection(&rows);
    ASSERT_EQ(list->CountLines(), 500);
    struct Case {
        const char* name;
        int removed, added, set;
        int reloads, refreshes;   // at the batch's end
    };
    for (const Case& c : {Case{"removals", 300, 0, 0, 1, 0}, Case{"additions", 0, 250, 0, 1, 0},
                          Case{"mixed", 120, 40, 30, 1, 0}, Case{"same count", 10, 10, 5, 1, 0},
                          Case{"rewritten only", 0, 0, 20, 0, 1}, Case{"nothing", 0, 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.name);
        const SInt32 before = list->CountLines();
        const int refreshes = peer->refreshes, reloads = peer->reloads;
        rows.BeginChanges();
        for (int i = 0; i < c.removed; ++i)
            rows.RemoveItemAt(UInt32(1 + i % rows.GetCount()));
        for (UInt32 v = 0; v < UInt32(c.added); ++v)
            rows.InsertItemAt(1, &v);
        for (UInt32 v = 1; v <= UInt32(c.set); ++v)
            rows.SetItem(v, &v);
        EXPECT_EQ(list->CountLines(), before - c.removed + c.added);
        EXPECT_EQ(peer->refreshes, refreshes);
        EXPECT_EQ(peer->reloads, reloads);
        EXPECT_EQ(peer->drawing, c.removed + c.added + c.set == 0);
        rows.EndChanges();
        EXPECT_EQ(list->CountLines(), SInt32(rows.GetCount()));
        EXPECT_EQ(peer->reloads, reloads + c.reloads);
        EXPECT_EQ(peer->refreshes, refreshes + c.refreshes);
        EXPECT_TRUE(peer->drawing);
    }
    const int refreshes = peer->refreshes;
    rows.RemoveItemAt(1);
    UInt32 v = 7;
    rows.AddItem(&v);
    rows.SetItem(1, &v);
    EXPECT_EQ(peer->refreshes, refreshes + 3);
    EXPECT_TRUE(peer->drawing);
}

// ---- the title strip -------------------------------------------------------------------

namespace {
struct StripFixture : ServicesTest {
    FakePlatform platform;
    CPListHeader header;
    std::unique_ptr<Strip> strip;
    void SetUp() override
    {
        for (int i = 1; i <= 4; ++i)
            header.AddColumn(CPListHeaderColumnID(i), true, 50, 20, 200, P(("T" + std::to_string(i)).c_str()), 0);
        strip = std::make_unique<Strip>(&header, nullptr, nullptr, 1, 0, 0, 300, 18, 0);
        // The strip's fitting would change the widths: keep them at 50.
        for (UInt32 i = 1; i <= 4; ++i)
            header.SetColumnWidth(i, 50);
    }
    void Press(Point at) { strip->HandleClick(env, at, 1, 1, 0); }
    RecordingGraphicEnv env;
};
}  // namespace

TEST_F(StripFixture, BordersResizeTheRightColumn)
{
    // 3 pixels right of column 3's left edge (100): column 2 is resized.
    Press(Point{5, 103});
    ASSERT_EQ(strip->GetDragState(), 1);
    strip->HandleMouseDragged(env, Point{5, 120}, 0);
    strip->HandleMouseUp(env, Point{5, 120}, 0);
    CPListHeaderItem item;
    header.GetColumn(2, item);
    EXPECT_EQ(item.width, 70);
    // The right border of column 1, dragged below its minimum.
    Press(Point{5, 48});
    strip->HandleMouseUp(env, Point{5, 2}, 0);
    header.GetColumn(1, item);
    EXPECT_EQ(item.width, 20);
    // A column whose min equals its max cannot be resized; its border shows the arrow.
    header.DefineColumn(1, false, true, 50, 50, 50, P("T1"), 0, 0);
    Press(Point{5, 48});
    EXPECT_EQ(strip->GetDragState(), 0);
    Rect area;
    strip->UpdateCursor(Point{5, 49}, area);
    EXPECT_EQ(platform.cursors.back(), 1);
    // The column cursor (5) is one the platform does not have.
    strip->UpdateCursor(Point{5, 25}, area);
    EXPECT_EQ(platform.cursors.back(), kCPDisappearingItemCursor);
    strip->UpdateCursor(Point{5, 118}, area);
    EXPECT_EQ(platform.cursors.back(), 7);
}

TEST_F(StripFixture, TitlesClickMoveAndOpenTheirMenu)
{
    struct Case {
        SInt16 dropX;
        std::vector<int> order;
    };
    // Column 2 dropped on 3 swaps them; on 1 it goes first; beyond the last, last.
    for (const Case& c : {Case{125, {1, 3, 2, 4}}, Case{10, {2, 1, 3, 4}}, Case{290, {1, 3, 4, 2}}}) {
        header.RemoveAllColumns();
        for (int i = 1; i <= 4; ++i)
            header.AddColumn(CPListHeaderColumnID(i), true, 50, 20, 200, P(("T" + std::to_string(i)).c_str()), 0);
        for (UInt32 i = 1; i <= 4; ++i)
            header.SetColumnWidth(i, 50);
        Press(Point{5, 75});
        strip->HandleClickKind(env, Point{5, 80}, 4, 0);
        ASSERT_EQ(strip->GetDragState(), 2);
        strip->HandleMouseDragged(env, Point{5, c.dropX}, 0);
        strip->HandleMouseUp(env, Point{5, c.dropX}, 0);
        EXPECT_EQ(Ids(header), c.order) << c.dropX;
    }
    Press(Point{5, 75});
    strip->HandleMouseUp(env, Point{5, 75}, 0);
    strip->HandleClick(env, Point{5, 125}, 2, 1, 0);
    Press(Point{5, 25});
    strip->HandleClickKind(env, Point{5, 25}, 3, 0);
    EXPECT_EQ(strip->calls, (std::vector<std::string>{"title 2", "menu 3", "menu 1"}));
}

TEST_F(StripFixture, DrawsShortTitlesInTheirCells)
{
    header.SetColumnTitle(1, P("Montant (EUR)"));
    header.SetColumnTitle(2, P("Montant [EUR]"));
    strip->Draw(env, Rect{0, 0, 18, 300});
    std::vector<std::string> texts;
    for (const std::string& call : env.calls)
        if (call.rfind("DrawStringAt", 0) == 0)
            texts.push_back(call);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "DrawStringAt 4 14 Montant");
    EXPECT_EQ(texts[1], "DrawStringAt 54 14 EUR");
}

// ---- the saved sets menu ---------------------------------------------------------------

namespace {
struct MenuFixture : ServicesTest {
    FakePlatform platform;
    CocoaResourceStorage storage;
    NamedSet set{&storage};
    CPListHeader header;
    Point position{0, 0};
    void SetUp() override
    {
        AddColumns(header, 3);
        CPListHeader saved;
        AddColumns(saved, 2);
        set.WriteArray(128, P("Courte"), saved.GetColumnArray());
    }
};
}  // namespace

TEST_F(MenuFixture, FillsAndAppliesSavedSets)
{
    CPMenu menu;
    CPFillListColumnsMenu(menu, &set, nullptr);
    EXPECT_EQ(menu.CountItems(), 5);
    PString text;
    menu.GetItemText(2, text);
    EXPECT_EQ(U(text), "Présentation d'origine");
    menu.GetItemText(5, text);
    EXPECT_EQ(U(text), "Courte");

    bool isDefault = false;
    EXPECT_TRUE(CPHandleListColumnsMenu(header, &set, nullptr, 2, nullptr, isDefault, position));
    EXPECT_TRUE(isDefault);
    EXPECT_TRUE(CPHandleListColumnsMenu(header, &set, nullptr, 5, nullptr, isDefault, position));
    EXPECT_FALSE(isDefault);
    EXPECT_EQ(Ids(header), (std::vector<int>{1, 2}));
    // No editor installed: the editor item chooses nothing.
    EXPECT_FALSE(CPHandleListColumnsMenu(header, &set, nullptr, 4, nullptr, isDefault, position));
}

TEST_F(MenuFixture, OptionKeyReplacesTheSavedSetAfterTheQuestion)
{
    services.modifiers = kCPOptionKey;
    services.ExpectAsk("modifier “Courte”", false);
    bool isDefault = false;
    EXPECT_TRUE(CPHandleListColumnsMenu(header, &set, nullptr, 5, nullptr, isDefault, position));
    EXPECT_EQ(set.GetSize(128), 2u + 2 * 48);
    EXPECT_EQ(header.CountColumns(), 3u);
    services.ExpectAsk("modifier “Courte”", true);
    EXPECT_TRUE(CPHandleListColumnsMenu(header, &set, nullptr, 5, nullptr, isDefault, position));
    EXPECT_EQ(set.GetSize(128), 2u + 3 * 48);
}

// ---- printing through the print job ----------------------------------------------------

#include "tests/ui/support/FakePrintInfo.h"
#include "ui/printing/CPPrintHandler.h"

TEST_F(ListFixture, PrintsTitlesAboveTheLinesOfEveryPage)
{
    list->SetLineCount(100);
    CPPrintFormat format;
    format.GetPrintInfo();
    CPPrintHandler handler(*list, format);
    handler.Print(false);
    FakePrintInfo& info = *platform.printInfo;
    // A 802-point page less the 22-point titles holds 39 lines of 20.
    ASSERT_EQ(info.pages.size(), 3u);
    auto texts = [](const RecordingGraphicEnv& env) {
        std::vector<std::string> out;
        for (const std::string& call : env.calls)
            if (call.rfind("DrawStringAt", 0) == 0)
                out.push_back(call.substr(call.rfind(' ') + 1));
        return out;
    };
    for (size_t page = 0; page < 3; ++page) {
        const std::vector<std::string> drawn = texts(*info.pages[page]);
        ASSERT_GE(drawn.size(), 4u) << page;
        EXPECT_EQ(drawn[0], "Un");
        EXPECT_EQ(drawn[1], "Deux");
        EXPECT_EQ(drawn[2], "1:" + std::to_string(1 + 39 * page)) << page;
    }
    EXPECT_EQ(texts(*info.pages[2]).size(), 2u + 2 * 22);
    EXPECT_FALSE(list->IsPrinting());
}

#include "ui/CPPrintableWindowOwner.h"

namespace {
// A window owner printing a list: its pages are the list's.
struct ListOwner : CPPrintableWindowOwner {
    CPListView* list = nullptr;
    ListOwner() : CPPrintableWindowOwner(nullptr) {}
    void GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& first) override
    {
        list->GetPageCount(page, across, down, first);
    }
    bool PrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override
    {
        return list->PrintPage(doc, page, env, rect);
    }
};
}  // namespace

TEST_F(ListFixture, APrintableOwnerAnswersThePrintCommands)
{
    list->SetLineCount(50);
    ListOwner owner;
    owner.list = list.get();
    bool enabled = false, marked = false;
    for (CPCommand command : {kCPPageSetupCommand, kCPPrintCommand, kCPPrintPreviewCommand}) {
        enabled = false;
        EXPECT_TRUE(owner.GetCommandState(command, enabled, marked)) << command;
        EXPECT_TRUE(enabled);
    }
    EXPECT_FALSE(owner.GetCommandState(16, enabled, marked));
    owner.GetPrintInfo();
    platform.printInfo->panelAnswer = true;
    EXPECT_TRUE(owner.RunCommand(kCPPrintCommand));
    EXPECT_EQ(platform.printInfo->pages.size(), 2u);
}

TEST(ListText, ShorteningByTheStyleBits)
{
    // 6 pixels a character: "Boulangerie" (66) into 40 pixels. A cut always shows "…";
    // the start mode (cheque numbers) keeps the last characters.
    struct Case {
        CPListHeaderStyle style;
        const char* text;
        const char* fitted;
    };
    const Case cases[] = {
        {0x0, "Boulangerie", "Boula…"},
        {0x0, "Pain", "Pain"},
        {0x4, "Boulangerie", "…gerie"},
        {0x4, "1234567", "…34567"},
        {0x4, "12345", "12345"},
        {0x8, "Le pain bis", "Le pa…"},
        {0x8, "Les pains", "Les…"},
        {0xC, "Boulangerie", "Boula…"},
        {0xC, "Pain", "Pain"},
    };
    for (const Case& c : cases) {
        RecordingGraphicEnv env;
        PString text = P(c.text);
        CPListFitText(env, text, c.text == std::string("Les pains") ? 24 : 40, c.style);
        EXPECT_EQ(U(text), c.fitted) << c.style << " " << c.text;
    }
}
