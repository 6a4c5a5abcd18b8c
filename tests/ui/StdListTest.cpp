// The standard list on the fake platform: the catalogue completing saved column sets,
// the linked columns 20, 21 and 22, the sort from titles and the title menu, fonts, and
// the cells of operation rows of a real account file.
#include <algorithm>
#include <random>

#include "core/streams/CPHandleStream.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/ui/support/FakeListPeer.h"
#include "tests/ui/support/FakePlatform.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "group/ZEBUserPreferences.h"
#include "records/OperationOrdering.h"
#include "ui/views/CPView.h"
#include "ui/lists/ZEBStdListHeader.h"
#include "ui/lists/ZEBStdListHeaderView.h"
#include "ui/lists/ZEBStdListOwner.h"
#include "ui/lists/ZEBStdListView.h"

namespace {

std::string U(const PString& s) { return s.ToUTF8(); }

struct TestOwner : ZEBStdListOwner {
    SInt16 k1 = 0, k2 = 15;
    bool a1 = true, a2 = true;
    int sorts = 0;
    bool GetSort(SInt16& key1, bool& asc1, SInt16& key2, bool& asc2) override
    {
        key1 = k1, asc1 = a1, key2 = k2, asc2 = a2;
        return true;
    }
    void SetSort(SInt16 key1, bool asc1, SInt16 key2, bool asc2) override
    {
        k1 = key1, a1 = asc1, k2 = key2, a2 = asc2;
        ++sorts;
        ZEBStdListOwner::SetSort(key1, asc1, key2, asc2);
    }
    CPResourceSet* GetGroupColumnSets() override { return nullptr; }
    CPResourceSet* GetAccountColumnSets() override { return nullptr; }
    void GetCurrencyName(PString& text) override { text = PString("USD"); }
};

struct RowList : ZEBStdListView {
    using ZEBStdListView::ZEBStdListView;
    std::vector<ZEBStdListData> rows;
    bool GetRow(SInt32 line, ZEBStdListData& row) override
    {
        if (line < 1 || size_t(line) > rows.size())
            return false;
        row = rows[size_t(line - 1)];
        return true;
    }
    bool FindRow(const ZEBStdListData& row, SInt32& line) override
    {
        for (size_t i = 0; i < rows.size(); ++i)
            if (ZEBStdListOwner::EqualKeys(rows[i], row)) {
                line = SInt32(i + 1);
                return true;
            }
        return false;
    }
};

struct StdList : AccountTest {
    FakePlatform platform;
    TestOwner owner;
    ZEBStdListHeader header{&owner};
    CPContainerView host{nullptr, nullptr, 1, 0, 0, 800, 400, 0};
    std::unique_ptr<RowList> list;

    void SetUp() override
    {
        header.ColumnsChanged();
        list = std::make_unique<RowList>(&owner, nullptr, &host, 2, 0, 0, 800, 300, 0, &header);
    }
    bool Shown(CPListHeaderColumnID id) { return header.IsColumnVisible(header.IndexOfColumnId(id)); }
    std::string Cell(SInt32 line, CPListHeaderColumnID id)
    {
        list->PrepareLine(line);
        PString text;
        list->GetCellText(line, id, text);
        return U(text);
    }
};

}  // namespace

TEST_F(StdList, TheCatalogueCompletesSavedSets)
{
    // A saved set of three columns, 23 missing and 20 hidden.
    ZEBStdListHeader saved(nullptr);
    saved.AddColumn(7, true, 120, 20, 2000, PString("Libellé"), 256);
    saved.AddColumn(2, true, 70, 45, 100, PString("Date"), 0);
    saved.AddColumn(20, false, 90, 20, 400, PString("Montant"), 1);
    CPHandleStream stream;
    saved.CPListHeader::Write(stream, CPDataEncoding::BigEndian());
    stream.SetPosition(0, kCPFromStart);
    header.Read(stream, CPDataEncoding::BigEndian());
    // Column 4 goes in before 7, the forced 1 and 23 at the end.
    ASSERT_EQ(header.GetColumnIdAt(1), 4);
    ASSERT_EQ(header.GetColumnIdAt(3), 7);
    const UInt32 last = header.IndexOfColumnId(23);
    EXPECT_EQ(last, header.CountColumns());
    CPListHeaderItem item;
    header.GetColumn(last, item);
    EXPECT_TRUE(item.visible);
    EXPECT_EQ(item.width, 18);
    EXPECT_FALSE(Shown(20));
    EXPECT_TRUE(Shown(21));
    EXPECT_TRUE(Shown(22));
    // Forced columns come back, earlier presentations' columns stay hidden.
    header.SetColumnVisible(header.IndexOfColumnId(23), false);
    header.AddColumn(24, true, 50, 10, 100, PString("Ancien"), 0);
    header.ColumnsChanged();
    EXPECT_TRUE(Shown(23));
    EXPECT_FALSE(Shown(24));
    PString title;
    header.GetColumnTitle(header.IndexOfColumnId(19), title);
    EXPECT_EQ(U(title), "Montant devise [USD]");
}

TEST_F(StdList, AmountColumnsGoTogether)
{
    header.ToggleColumn(21, false);
    EXPECT_TRUE(Shown(20));
    header.ToggleColumn(20, false);
    EXPECT_TRUE(Shown(21));
    EXPECT_TRUE(Shown(22));
    header.SetColumnWidth(header.IndexOfColumnId(21), 120);
    CPListHeaderItem item;
    header.GetColumn(header.IndexOfColumnId(22), item);
    EXPECT_EQ(item.wantedWidth, 120);
    // Hiding 21 from the title menu hides 21 and 22 and shows 20.
    platform.popUpChoice = 6;
    EXPECT_FALSE(header.HandleContextualClick(list.get(), nullptr, header.IndexOfColumnId(21), Point{0, 0}));
    EXPECT_FALSE(Shown(21));
    EXPECT_FALSE(Shown(22));
    EXPECT_TRUE(Shown(20));
}

TEST_F(StdList, TitlesSortAndTheTitleMenu)
{
    owner.k1 = 0, owner.a1 = true, owner.k2 = 7, owner.a2 = false;   // date up, amount down
    header.TitleClicked(nullptr, header.IndexOfColumnId(7), Point{0, 0}, 0);
    EXPECT_EQ(std::vector<int>({owner.k1, owner.a1, owner.k2, owner.a2}), std::vector<int>({3, 1, 0, 1}));
    header.TitleClicked(nullptr, header.IndexOfColumnId(7), Point{0, 0}, 0);
    EXPECT_EQ(std::vector<int>({owner.k1, owner.a1, owner.k2, owner.a2}), std::vector<int>({3, 0, 0, 1}));
    header.TitleClicked(nullptr, header.IndexOfColumnId(21), Point{0, 0}, 0);
    EXPECT_EQ(owner.k1, 7);

    owner.k1 = 3, owner.a1 = true, owner.k2 = 0, owner.a2 = false;   // label up, date down
    platform.popUpChoice = 1;   // marked and disabled: nothing
    EXPECT_FALSE(header.HandleContextualClick(list.get(), nullptr, header.IndexOfColumnId(7), Point{0, 0}));
    ASSERT_GE(platform.lastPopUpChecks.size(), 2u);
    EXPECT_TRUE(platform.lastPopUpChecks[0]);
    EXPECT_FALSE(platform.lastPopUpChecks[1]);
    platform.popUpChoice = 2;
    EXPECT_TRUE(header.HandleContextualClick(list.get(), nullptr, header.IndexOfColumnId(7), Point{0, 0}));
    EXPECT_EQ(std::vector<int>({owner.k1, owner.a1, owner.k2, owner.a2}), std::vector<int>({3, 0, 0, 0}));
    // Column 1 has no key: no menu.
    const int shown = platform.popUps;
    EXPECT_FALSE(header.HandleContextualClick(list.get(), nullptr, header.IndexOfColumnId(1), Point{0, 0}));
    EXPECT_EQ(platform.popUps, shown);
    // A second column without a key sorts by the creation date.
    header.ShowSortColumn(7, true, 0, true);
    EXPECT_EQ(owner.k2, 15);
    EXPECT_EQ(ZEBStdListHeader::KeyColumn(23), 0);
    EXPECT_EQ(ZEBStdListHeader::KeyColumn(7), 20);
}

TEST_F(StdList, FontSizesSetLinesAndTitles)
{
    ZEBStdListHeaderView strip(&owner, &header, nullptr, &host, 3, 0, 0, 800, 18, 0);
    for (UInt16 size : {10, 14}) {
        owner.SetFontSize(size);
        EXPECT_EQ(list->GetLineHeight(), size + 5);
        RecordingGraphicEnv env;
        strip.PrepareTitleFont(env, 1, 7, PString("Libellé"), 0, false, false);
        EXPECT_EQ(env.calls.back(), "SetFont 0 " + std::to_string(std::min<int>(size, 12)) + " 0");
    }
    EXPECT_EQ(header.GetListFontSize(11), 14);
}

TEST_F(StdList, CellsOfARealAccount)
{
    std::unique_ptr<ZEB3Compte> account = Create();
    struct Case {
        double amount;
        std::string c20, c21, c22;
    };
    const Case cases[] = {{-12.5, "-12,50", "12,50", ""}, {0, "0,00", "", "0,00"}, {1234.5, "1 234,50", "", "1 234,50"}};
    for (const Case& c : cases) {
        Operation op = MakeOperation("Courses", c.amount, 1);
        UInt32 id = 0;
        account->AddOperation(op, id);
        list->rows.push_back(ZEBStdListData{1, account.get(), SInt32(id), 0, 0});
    }
    list->SetLineCount(SInt32(list->rows.size()));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const SInt32 line = SInt32(i + 1);
        EXPECT_EQ(Cell(line, 20), cases[i].c20);
        EXPECT_EQ(Cell(line, 21), cases[i].c21);
        EXPECT_EQ(Cell(line, 22), cases[i].c22);
        EXPECT_EQ(Cell(line, 7), "Courses");
        EXPECT_EQ(Cell(line, 23), "•");
        EXPECT_EQ(Cell(line, 1), "");
    }
    // A split operation of 100 with 80 in sub-operations: "+" closed, "-" open, and its
    // complement line.
    Operation split = MakeOperation("Partagée", 100, 0);
    UInt32 splitId = 0;
    account->AddOperation(split, splitId);
    SousOperation part = MakeSousOperation(80);
    UInt32 partId = 0;
    account->AddSousOperation(splitId, part, partId);
    list->rows.push_back(ZEBStdListData{1, account.get(), SInt32(splitId), 0, 0});
    list->rows.push_back(ZEBStdListData{3, account.get(), SInt32(splitId), 0, 0});
    list->rows.push_back(ZEBStdListData{2, account.get(), SInt32(splitId), SInt32(partId), 0});
    EXPECT_EQ(Cell(4, 1), "+");
    EXPECT_EQ(Cell(4, 23), "?");
    list->rows[3].open = 1;
    EXPECT_EQ(Cell(4, 1), "-");
    EXPECT_EQ(Cell(5, 7), "Complément");
    EXPECT_EQ(Cell(5, 20), "20,00");
    EXPECT_EQ(Cell(6, 20), "80,00");
    EXPECT_EQ(Cell(7, 20), "");   // no row: empty cells

    // Sorting by the reconciliation date: an operation not reconciled is in italic.
    owner.k1 = 1;
    RecordingGraphicEnv env;
    list->PrepareLine(1);
    list->PrepareCell(env, 1);
    EXPECT_EQ(env.calls.back(), "SetFont 0 12 2");
    // The status column draws its picture on screen and its mark when printing.
    RecordingGraphicEnv cell;
    list->DrawCell(cell, 1, 23, Rect{0, 0, 17, 18}, 0, false);
    EXPECT_EQ(cell.calls.back(), "DrawImageNamed smallpicture_engage.tiff 0 1 17 18");
}

TEST_F(StdList, GroupSettingsFollowTheirMessages)
{
    FakeListPeer* peer = platform.ListPeerOf(list.get());
    ASSERT_NE(peer, nullptr);
    UInt8 off = 0, on = 1;
    list->ReceiveMessage(nullptr, kZEBUserMessage, kUserAlternatingRowsChanged, &off);
    EXPECT_FALSE(list->HasAlternatingRows());
    list->ReceiveMessage(nullptr, kZEBUserMessage, kUserLineSeparatorsChanged, &on);
    EXPECT_TRUE(peer->lineSeparator);
    EXPECT_EQ(owner.mList, list.get());
    list.reset();
    EXPECT_EQ(owner.mList, nullptr);
}

// Rows of two real accounts sorted as the owner compares two rows, rows that compare equal
// kept in their order: operations of both accounts under the same ids with the same keys,
// an operation's own rows by kind, rows of no operation kind (first or last by kind), and
// a row without its account (compared by kind alone), on several keys either way; the
// rows of a list array rewritten in the same order.
TEST_F(StdList, RowsOfTwoAccountsSortAsTheOwnerComparesThem)
{
    auto a = Create("A.zebcompte");
    auto b = Create("B.zebcompte");
    const char* labels[] = {"Loyer", "loyer", "Été", "ete", "", "Virement permanent 12", "Virement permanent 9"};
    std::vector<ZEBStdListData> rows;
    for (int i = 0; i < 24; ++i) {
        // The same operations in both accounts, but for every third amount.
        const CPDate day = CPMakeDate(SInt16(1 + i % 3), 3, 2024);
        Operation op = MakeOperation(labels[i % 7], -10.0 * (i % 4), kOpEngage, day);
        UInt32 idA = 0, idB = 0;
        a->AddOperation(op, idA);
        if (i % 3 == 0)
            op.montant = 5;
        b->AddOperation(op, idB);
        ZEBStdListData row;
        row.kind = 1;
        row.account = a.get();
        row.operationId = SInt32(idA);
        rows.push_back(row);
        row.account = b.get();
        row.operationId = SInt32(idB);
        rows.push_back(row);
    }
    ZEBStdListData other;
    other.kind = 2;   // an operation's own second row
    other.account = a.get();
    other.operationId = rows[4].operationId;
    other.sousOperationId = 7;
    rows.insert(rows.begin() + 1, other);
    other = ZEBStdListData{};
    other.kind = 0;
    rows.insert(rows.begin() + 9, other);
    other.kind = 5;
    rows.insert(rows.begin() + 3, other);
    std::mt19937 random(3);
    std::shuffle(rows.begin() + 12, rows.end(), random);
    const struct {
        UInt8 key1;
        bool up1;
        UInt8 key2;
        bool up2;
    } table[] = {{kSortLibelle, true, kSortDate, true},
                 {kSortMontant, false, kSortLibelle, true},
                 {kSortDate, true, kSortMontant, true},
                 {kSortLibelle, false, kSortMontant, false}};
    const auto same = [](const std::vector<ZEBStdListData>& x, const std::vector<ZEBStdListData>& y) {
        if (x.size() != y.size())
            return false;
        for (size_t i = 0; i < x.size(); ++i)
            if (x[i].kind != y[i].kind || x[i].account != y[i].account || x[i].operationId != y[i].operationId ||
                x[i].sousOperationId != y[i].sousOperationId)
                return false;
        return true;
    };
    for (const bool unread : {false, true}) {
        std::vector<ZEBStdListData> given = rows;
        if (unread) {
            other = ZEBStdListData{};
            other.kind = 1;
            other.operationId = rows[2].operationId;
            given.insert(given.begin() + 6, other);
        }
        for (const auto& keys : table) {
            const ZEBStdListSort sort{keys.key1, UInt8(keys.up1), keys.key2, UInt8(keys.up2)};
            std::vector<ZEBStdListData> expected = given;
            std::stable_sort(expected.begin(), expected.end(), [&](const auto& x, const auto& y) {
                return owner.CompareSortKeys(x, y, sort) < 0;
            });
            std::vector<ZEBStdListData> sorted = given;
            ZEBStdListOwner::SortRows(sorted, sort);
            EXPECT_TRUE(same(sorted, expected)) << "keys " << int(keys.key1) << "/" << int(keys.key2)
                                                << (unread ? ", a row without its account" : "");
            CPBroadcastArray_T<ZEBStdListData> array(8);
            array.AppendItems(UInt32(given.size()), given.data());
            ZEBStdListOwner::SortRows(array, sort);
            std::vector<ZEBStdListData> inArray;
            for (UInt32 r = 1; r <= array.GetCount(); ++r)
                inArray.push_back(array.GetItem(r));
            EXPECT_TRUE(same(inArray, expected)) << "keys " << int(keys.key1) << "/" << int(keys.key2) << ", array";
        }
    }
}
