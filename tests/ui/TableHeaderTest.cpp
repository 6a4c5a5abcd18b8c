#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "storage/CPHierarchicResourceSet.h"
#include "tests/records/MemoryStorage.h"
#include "tests/ui/TableTestSupport.h"

namespace {

// Titles as the header gives them, from a caller's text "·"; bold ones marked with "*".
std::vector<std::string> Titles(CPTableHeader& header)
{
    std::vector<std::string> titles;
    for (SInt16 i = 1; i <= header.Count(); ++i) {
        Str255 text;
        CPCopyPString(PString("."), text);
        UInt8 style = 0;
        CPRGBColor colour{0, 0, 0};
        header.GetTitle(i, text, style, colour);
        titles.push_back(Text(text) + (style == kCPStyleBold ? "*" : ""));
    }
    return titles;
}

struct TitlesCase {
    SInt16 entries;
    bool total, cumul;
    std::vector<std::string> titles;
};

void PrintTo(const TitlesCase& c, std::ostream* os) { *os << c.entries << (c.total ? " Total" : "") << (c.cumul ? " Cumul" : ""); }

class TableHeaderTitlesTest : public ServicesTest, public ::testing::WithParamInterface<TitlesCase> {};
class TableHeaderTest : public ServicesTest {};

} // namespace

TEST_P(TableHeaderTitlesTest, CountAndTitlesOfTotalAndCumulLines)
{
    const TitlesCase& c = GetParam();
    GridTable table;
    CountHeader header(&table, true, c.entries, c.total, c.cumul);
    EXPECT_EQ(header.Count(), SInt16(c.titles.size()));
    EXPECT_EQ(Titles(header), c.titles);
}

INSTANTIATE_TEST_SUITE_P(Cases, TableHeaderTitlesTest,
                         ::testing::Values(TitlesCase{3, true, true, {".", ".", ".", "Total*", "Cumul*"}},
                                           TitlesCase{2, false, true, {".", ".", "Cumul*"}},
                                           TitlesCase{2, true, false, {".", ".", "Total*"}},
                                           TitlesCase{0, true, true, {"Total*", "Cumul*"}},
                                           TitlesCase{2, false, false, {".", "."}},
                                           TitlesCase{0, false, false, {}}));

TEST_F(TableHeaderTest, RegistersWithItsTable)
{
    GridTable table;
    CountHeader rows(&table, true, 1, false, false);
    CountHeader columns(&table, false, 2, false, false);
    EXPECT_EQ(table.GetRowHeader(), &rows);
    EXPECT_EQ(table.GetColumnHeader(), &columns);
    EXPECT_EQ(rows.GetTable(), &table);
    EXPECT_EQ(rows.EntryToId(2), 2);
    EXPECT_EQ(rows.IdToEntry(7), 7);
    CPTableTopLeft corner(&table);
    EXPECT_EQ(corner.GetObject(), &table);
}

namespace {

class LoyerHeader : public CountHeader {
public:
    using CountHeader::CountHeader;
    void GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour) override
    {
        if (index == 1)
            CPCopyPString(PString("Loyer"), text);
        else if (index == 2)
            CPCopyPString(PString("^1 ^2"), text);
        else
            CountHeader::GetTitle(index, text, style, colour);
    }
};

class LineNamesTable : public GridTable {
public:
    void GetLineName(SInt16 line, StringPtr text, CPRGBColor& colour) override
    {
        text[0] = 0;
        if (line == 1) {
            CPCopyPString(PString::FromUTF8("Prévu"), text);
            colour = {0, 0, 65535};
        } else if (line == 3) {
            CPCopyPString(PString("^1"), text);
        }
    }
};

std::string TitleWithLine(CPTableHeader& header, SInt16 index, SInt16 line, UInt8* outStyle = nullptr,
                          CPRGBColor* outColour = nullptr)
{
    Str255 text;
    text[0] = 0;
    UInt8 style = 0;
    CPRGBColor colour{0, 0, 0};
    header.GetTitleWithLine(index, line, text, style, colour);
    if (outStyle)
        *outStyle = style;
    if (outColour)
        *outColour = colour;
    return PString(text).ToUTF8();
}

} // namespace

TEST_F(TableHeaderTest, TitleWithLineAddsTheLineName)
{
    LineNamesTable table;
    LoyerHeader header(&table, true, 2, true, false);
    CPRGBColor colour{};
    EXPECT_EQ(TitleWithLine(header, 1, 1, nullptr, &colour), "Loyer (Prévu)");
    EXPECT_EQ(colour.blue, 65535);
    EXPECT_EQ(TitleWithLine(header, 1, 2), "Loyer");
    UInt8 style = 0;
    EXPECT_EQ(TitleWithLine(header, 3, 1, &style), "Total (Prévu)");
    EXPECT_EQ(style, kCPStyleBold);
    // Texts are joined as they are, never read for placeholders.
    EXPECT_EQ(TitleWithLine(header, 2, 1), "^1 ^2 (Prévu)");
    EXPECT_EQ(TitleWithLine(header, 1, 3), "Loyer (^1)");
}

TEST_F(TableHeaderTest, CellTextsComeFromTheTableByKindOfEntry)
{
    ZEBTableBuffer buffer;
    GridTable table(&buffer);
    CountHeader rows(&table, true, 2, true, true);
    CountHeader columns(&table, false, 2, false, false);
    table.grid = {{1, 2}, {3, 4}};
    struct Expect {
        SInt16 row;
        const char* text;
    };
    for (const Expect& e : {Expect{2, "4,00"}, Expect{3, "6,00"}, Expect{4, "10,00"}}) {
        rows.PrepareEntry(e.row);
        Str255 text;
        CellStyle s;
        rows.GetCellText(e.row, 2, 1, text, s.colour, s.style, s.alignment);
        EXPECT_EQ(Text(text), e.text) << "row " << e.row;
        EXPECT_EQ(s.alignment, kCPAlignRight);
        rows.FinishEntry(e.row);
    }
    EXPECT_FALSE(rows.HasCellMarker(1, 1));
}

// Resource headers ---------------------------------------------------------------------------

namespace {

constexpr SInt32 kRecordSize = 4;

void AddRecord(CPResourceSet& set, ResID id, const char* name)
{
    PString n = PString::FromUTF8(name);
    const char bytes[kRecordSize] = {};
    set.Add(id, n, bytes, kRecordSize, nullptr);
}

// Categories with a colour for record 51.
class CategorySet : public CPResourceSet {
public:
    explicit CategorySet(CPResourceStorage* storage, OSType type = 'CATE') : CPResourceSet(storage, type, kRecordSize) {}
    bool GetDisplayColor(ResID id, CPRGBColor& outColor) override
    {
        if (id != 51)
            return false;
        outColor = {65535, 0, 0};
        return true;
    }
};

class UndefinedHeader : public CPResourceTableHeader {
public:
    UndefinedHeader(CPTable* table, CPResourceSet* set, bool isRow, bool total)
        : CPResourceTableHeader(table, set, isRow), total(total)
    {
    }
    bool total;
    bool HasUndefinedEntry() override { return true; }
    bool HasTotal() override { return total; }
};

class TotalResourceHeader : public CPResourceTableHeader {
public:
    using CPResourceTableHeader::CPResourceTableHeader;
    bool HasTotal() override { return true; }
};

class ResourceTableHeaderTest : public ServicesTest {
protected:
    MemoryStorage storage;
    CategorySet categories{&storage};
};

} // namespace

TEST_F(ResourceTableHeaderTest, EntriesAreTheRecordsThenTheUndefinedEntry)
{
    AddRecord(categories, 50, "Loyer");
    AddRecord(categories, 51, "Essence");
    GridTable table;
    UndefinedHeader header(&table, &categories, true, true);
    EXPECT_EQ(header.GetEntryCount(), 3);
    EXPECT_EQ(Titles(header), (std::vector<std::string>{"Loyer", "Essence", "Non défini", "Total*"}));
    Str255 text;
    UInt8 style = 0;
    CPRGBColor colour{1, 2, 3};
    header.GetTitle(2, text, style, colour);
    EXPECT_EQ(colour.red, 65535);
    colour = {1, 2, 3};
    header.GetTitle(1, text, style, colour);
    EXPECT_EQ(colour.red, 1);   // no colour of its own: the caller's
    EXPECT_EQ((std::vector<SInt16>{header.EntryToId(1), header.EntryToId(2), header.EntryToId(3),
                                   header.EntryToId(4), header.EntryToId(0)}),
              (std::vector<SInt16>{50, 51, 0, 0, 0}));
    EXPECT_EQ((std::vector<SInt16>{header.IdToEntry(50), header.IdToEntry(51), header.IdToEntry(0),
                                   header.IdToEntry(99)}),
              (std::vector<SInt16>{1, 2, 3, 0}));

    CPResourceTableHeader plain(&table, &categories, false);
    EXPECT_EQ(plain.Count(), 2);
    EXPECT_EQ(plain.IdToEntry(0), 0);
}

TEST_F(ResourceTableHeaderTest, EmptySetWithUndefinedEntry)
{
    GridTable table;
    UndefinedHeader header(&table, &categories, true, false);
    EXPECT_EQ(header.Count(), 1);
    EXPECT_EQ(Titles(header), (std::vector<std::string>{"Non défini"}));
    EXPECT_EQ(header.EntryToId(1), 0);
    EXPECT_EQ(header.IdToEntry(0), 1);
}

namespace {

struct SetChangeCase {
    const char* name;
    std::function<void(CPResourceSet&)> change;
    SInt32 rowCode;      // what the table says when the header is its row header
    SInt16 countAfter;
};

void PrintTo(const SetChangeCase& c, std::ostream* os) { *os << c.name; }

class ResourceTableHeaderChangeTest : public ResourceTableHeaderTest, public ::testing::WithParamInterface<SetChangeCase> {};

} // namespace

TEST_P(ResourceTableHeaderChangeTest, SetChangesReachTheTable)
{
    const SetChangeCase& c = GetParam();
    AddRecord(categories, 50, "Loyer");
    AddRecord(categories, 51, "Essence");
    for (bool isRow : {true, false}) {
        ZEBTableBuffer buffer;
        GridTable table(&buffer);
        table.grid = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
        TotalResourceHeader header(&table, &categories, isRow);
        CountHeader other(&table, !isRow, 3, false, false);
        table.PrepareRow(1);
        TableMessages log;
        table.AttachListener(&log);
        table.calls.clear();

        c.change(categories);
        SInt32 code = c.rowCode;
        if (!isRow && code)
            code += 1;   // 'TABL' 2 and 4 for the column header
        ASSERT_EQ(log.messages.size(), 1u) << (isRow ? "row" : "column");
        EXPECT_EQ(log.messages[0], (TableMessage{code, static_cast<CPTableHeader*>(&header), std::nullopt}));
        // The buffer was refilled at the new size: the Total line follows the records.
        EXPECT_EQ(header.Count(), c.countAfter);
        EXPECT_EQ(table.calls["BeginFill"], 1);
        EXPECT_TRUE(table.IsBufferValid());
        CellStyle s;
        if (isRow) {
            EXPECT_EQ(buffer.GetRowCount(), c.countAfter);
            EXPECT_EQ(table.GetTotalRowValue(1, 1, s.colour, s.style, s.alignment),
                      c.countAfter == 4 ? 6 : c.countAfter == 3 ? 3 : 1);
        } else {
            EXPECT_EQ(buffer.GetColumnCount(), c.countAfter);
        }
        // Put the set back for the next orientation.
        if (categories.Exists(52))
            categories.Remove(52);
        if (!categories.Exists(51))
            AddRecord(categories, 51, "Essence");
        categories.Rename(51, PString("Essence"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceTableHeaderChangeTest,
    ::testing::Values(
        SetChangeCase{"Added", [](CPResourceSet& set) { AddRecord(set, 52, "Cinéma"); }, kCPTableRowHeaderChanged, 4},
        SetChangeCase{"Removed", [](CPResourceSet& set) { set.Remove(51); }, kCPTableRowHeaderChanged, 2},
        SetChangeCase{"Renamed", [](CPResourceSet& set) { set.Rename(51, PString("Carburant")); },
                      kCPTableRowEntryChanged, 3},
        SetChangeCase{"Written",
                      [](CPResourceSet& set) {
                          const char bytes[kRecordSize] = {1};
                          set.Write(50, bytes, kRecordSize);
                      },
                      kCPTableRowEntryChanged, 3},
        SetChangeCase{"Batch",
                      [](CPResourceSet& set) {
                          set.BeginChanges();
                          set.EndChanges();
                      },
                      kCPTableRowEntryChanged, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourceTableHeaderTest, MessagesOfOtherSetsAndOtherKindsAreIgnored)
{
    CategorySet others(&storage, 'TIER');
    GridTable table;
    CPResourceTableHeader header(&table, &categories, true);
    CountHeader columns(&table, false, 1, false, false);
    TableMessages log;
    table.AttachListener(&log);
    header.ReceiveMessage(&others, kCPResourceSetMessage, kCPResourceSetAdded, nullptr);
    header.ReceiveMessage(&categories, 'CPTE', kCPResourceSetAdded, nullptr);
    header.ReceiveMessage(&categories, kCPResourceSetMessage, kCPResourceSetWillRemove, nullptr);
    header.ReceiveMessage(&categories, kCPResourceSetMessage, kCPResourceSetBeginChanges, nullptr);
    EXPECT_TRUE(log.messages.empty());
    // A rebuilt set recounts; a move or a sort keeps the count and redraws.
    header.ReceiveMessage(&categories, kCPResourceSetMessage, kCPResourceSetRebuilt, nullptr);
    SInt16 moved[2] = {1, 2};
    header.ReceiveMessage(&categories, kCPResourceSetMessage, kCPResourceSetMoved, moved);
    header.ReceiveMessage(&categories, kCPResourceSetMessage, kCPResourceSetSorted, nullptr);
    EXPECT_EQ(log.Codes(),
              (std::vector<SInt32>{kCPTableRowHeaderChanged, kCPTableRowEntryChanged, kCPTableRowEntryChanged}));
}

TEST_F(ResourceTableHeaderTest, DestroyedHeaderNoLongerListens)
{
    GridTable table;
    {
        CPResourceTableHeader header(&table, &categories, true);
        EXPECT_EQ(categories.CountListeners(), 1u);
    }
    EXPECT_EQ(categories.CountListeners(), 0u);
}

// Sub-resource headers --------------------------------------------------------------------------

namespace {

class BudgetSet : public CPHierarchicResourceSet {
public:
    BudgetSet(CPResourceStorage* storage, CPResourceSet* hier)
        : CPHierarchicResourceSet(storage, 'PBDG', hier, CPStoredOrderID('PBDG'), kRecordSize)
    {
    }
};

class SubResourceTableHeaderTest : public ServicesTest {
protected:
    MemoryStorage storage;
    CPResourceSet hier{&storage, kCPStoredOrdersType, -1};
    CategorySet categories{&storage};
    BudgetSet budget{&storage, &hier};

    void SetUp() override
    {
        AddRecord(categories, 50, "Loyer");
        AddRecord(categories, 51, "Essence");
        AddRecord(categories, 52, "Cinéma");
        AddRecord(budget, 60, "Maison");
        AddRecord(budget, 61, "Loisirs");
        budget.AttachIndex();
        budget.SetSubSet(&categories, 0);
        ASSERT_TRUE(budget.MoveSubRecord(50, 60));
        ASSERT_TRUE(budget.MoveSubRecord(51, 60));
        ASSERT_TRUE(budget.MoveSubRecord(52, 61));
    }
    void TearDown() override
    {
        budget.DetachIndex();
        ServicesTest::TearDown();
    }
};

} // namespace

TEST_F(SubResourceTableHeaderTest, EntriesAreTheChildrenOfTheParentRecord)
{
    GridTable table;
    CPSubResourceTableHeader header(&table, &budget, &categories, true);
    EXPECT_EQ(header.GetParentRecord(), 0);
    EXPECT_EQ(header.Count(), 0);   // every category has a parent
    header.SetParentRecord(60);
    EXPECT_EQ(Titles(header), (std::vector<std::string>{"Loyer", "Essence"}));
    EXPECT_EQ(header.EntryToId(2), 51);
    EXPECT_EQ(header.EntryToId(3), 0);
    EXPECT_EQ(header.IdToEntry(51), 2);
    EXPECT_EQ(header.IdToEntry(52), 0);
    EXPECT_EQ(header.IdToEntry(0), 0);
    header.SetParentRecord(61);
    EXPECT_EQ(Titles(header), (std::vector<std::string>{"Cinéma"}));
    header.SetParentRecord(99);   // no such parent
    EXPECT_EQ(header.Count(), 0);
    EXPECT_EQ(header.IdToEntry(50), 0);
}

TEST_F(SubResourceTableHeaderTest, DeletedParentLeavesNoEntriesAndAdditionsRecount)
{
    ZEBTableBuffer buffer;
    GridTable table(&buffer);
    table.grid = {{1}, {2}, {3}};
    CPSubResourceTableHeader header(&table, &budget, &categories, true);
    CountHeader columns(&table, false, 1, false, false);
    header.SetParentRecord(60);
    table.Changed();
    ASSERT_EQ(buffer.GetRowCount(), 2);
    TableMessages log;
    table.AttachListener(&log);

    budget.Remove(60);
    EXPECT_EQ(header.GetEntryCount(), 0);
    EXPECT_EQ(log.Codes(), (std::vector<SInt32>{kCPTableRowHeaderChanged}));

    // A record added to either set refills the buffer and recounts the rows.
    header.SetParentRecord(61);
    for (CPResourceSet* set : {static_cast<CPResourceSet*>(&categories), static_cast<CPResourceSet*>(&budget)}) {
        log.messages.clear();
        table.calls.clear();
        AddRecord(*set, set == &budget ? 62 : 53, "Nouveau");
        EXPECT_EQ(log.messages, (std::vector<TableMessage>{{kCPTableRowHeaderChanged, &header, std::nullopt}}));
        EXPECT_EQ(table.calls["BeginFill"], 1);
        EXPECT_EQ(buffer.GetRowCount(), 1);
    }
    // A child moved under the parent: the rows are recounted.
    log.messages.clear();
    ASSERT_TRUE(budget.MoveSubRecord(53, 61));
    EXPECT_EQ(log.Codes(), (std::vector<SInt32>{kCPTableRowHeaderChanged}));
    EXPECT_EQ(buffer.GetRowCount(), 2);
    EXPECT_EQ(Titles(header), (std::vector<std::string>{"Cinéma", "Nouveau"}));
    // A rename only redraws.
    log.messages.clear();
    categories.Rename(52, PString("Sorties"));
    EXPECT_EQ(log.Codes(), (std::vector<SInt32>{kCPTableRowEntryChanged}));
}

TEST_F(ResourceTableHeaderTest, HeldChangesFillTheTableOnceAtTheOutermostRelease)
{
    AddRecord(categories, 50, "Loyer");
    ZEBTableBuffer buffer;
    GridTable table(&buffer);
    table.grid = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
    TotalResourceHeader header(&table, &categories, true);
    CountHeader other(&table, false, 3, false, false);
    table.PrepareRow(1);
    TableMessages log;
    table.AttachListener(&log);
    table.calls.clear();

    table.HoldChanges();
    table.HoldChanges();
    AddRecord(categories, 51, "Essence");
    const char bytes[kRecordSize] = {1};
    categories.Write(50, bytes, kRecordSize);
    categories.Rename(51, PString("Carburant"));
    table.Changed();
    table.ReleaseChanges();   // the inner one: still held
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(table.calls["BeginFill"], 0);
    table.ReleaseChanges();
    EXPECT_EQ(table.calls["BeginFill"], 1);
    EXPECT_EQ(log.Codes(), (std::vector<SInt32>{kCPTableRowHeaderChanged, kCPTableChanged}));
    EXPECT_EQ(buffer.GetRowCount(), 3);   // the record added, then the Total line
    CellStyle s;
    EXPECT_EQ(table.GetTotalRowValue(1, 1, s.colour, s.style, s.alignment), 3);

    // Nothing held: nothing at the release; a release too many does nothing; changes
    // reach the table at once again.
    log.messages.clear();
    table.HoldChanges();
    table.ReleaseChanges();
    table.ReleaseChanges();
    EXPECT_TRUE(log.messages.empty());
    categories.Rename(51, PString("Essence"));
    EXPECT_EQ(log.Codes(), (std::vector<SInt32>{kCPTableRowEntryChanged}));
    EXPECT_EQ(table.calls["BeginFill"], 2);
}
