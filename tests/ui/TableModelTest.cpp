#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/TableTestSupport.h"

namespace {

using Texts = std::vector<std::vector<std::string>>;

const Grid kNine = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};

class TableModelTest : public ServicesTest {};

// A table over the grid with a three-line buffer and headers of the grid's size.
struct BufferedTable {
    ZEBTableBuffer buffer;
    GridTable table{&buffer};
    CountHeader rows;
    CountHeader columns;

    BufferedTable(const Grid& grid, bool rowTotal, bool rowCumul, bool columnTotal, bool columnCumul)
        : rows(&table, true, SInt16(grid.size()), rowTotal, rowCumul),
          columns(&table, false, SInt16(grid.empty() ? 0 : grid[0].size()), columnTotal, columnCumul)
    {
        table.grid = grid;
    }
};

struct TotalsCase {
    const char* name;
    Grid grid;
    bool rowTotal, rowCumul, columnTotal, columnCumul;
    Texts expected;
};

void PrintTo(const TotalsCase& c, std::ostream* os) { *os << c.name; }

class TableTotalsTest : public ServicesTest, public ::testing::WithParamInterface<TotalsCase> {};

} // namespace

TEST_P(TableTotalsTest, TotalAndCumulLinesOfTheBuffer)
{
    const TotalsCase& c = GetParam();
    BufferedTable t(c.grid, c.rowTotal, c.rowCumul, c.columnTotal, c.columnCumul);
    EXPECT_EQ(ReadTexts(t.table), c.expected);
    // The same figures travel on every value line.
    if (c.rowTotal && c.columnTotal) {
        const SInt16 total = SInt16(c.grid.size() + 1);
        const SInt16 totalColumn = SInt16(c.grid[0].size() + 1);
        CellStyle s;
        t.table.PrepareRow(1);
        EXPECT_DOUBLE_EQ(t.table.GetTotalRowValue(1, 2, s.colour, s.style, s.alignment),
                         10 * t.buffer.GetValue({total, 1}, 1));
        EXPECT_DOUBLE_EQ(t.buffer.GetValue({total, totalColumn}, 3), 100 * t.buffer.GetValue({total, totalColumn}, 1));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableTotalsTest,
    ::testing::Values(
        TotalsCase{"RowsTotalCumulColumnsTotal", kNine, true, true, true, false,
                   {{"1,00", "2,00", "3,00", "6,00"},
                    {"4,00", "5,00", "6,00", "15,00"},
                    {"7,00", "8,00", "9,00", "24,00"},
                    {"12,00", "15,00", "18,00", "45,00"},
                    {"12,00", "27,00", "45,00", ""}}},
        TotalsCase{"NoTotalNoCumul", kNine, false, false, false, false,
                   {{"1,00", "2,00", "3,00"}, {"4,00", "5,00", "6,00"}, {"7,00", "8,00", "9,00"}}},
        TotalsCase{"CumulLinesOnly", kNine, false, true, false, true,
                   {{"1,00", "2,00", "3,00", "6,00"},
                    {"4,00", "5,00", "6,00", "21,00"},
                    {"7,00", "8,00", "9,00", "45,00"},
                    {"12,00", "27,00", "45,00", ""}}},
        TotalsCase{"RowsTotalColumnsTotalCumul", kNine, true, false, true, true,
                   {{"1,00", "2,00", "3,00", "6,00", "6,00"},
                    {"4,00", "5,00", "6,00", "15,00", "21,00"},
                    {"7,00", "8,00", "9,00", "24,00", "45,00"},
                    {"12,00", "15,00", "18,00", "45,00", ""}}},
        TotalsCase{"BothTotalAndCumul", kNine, true, true, true, true,
                   {{"1,00", "2,00", "3,00", "6,00", "6,00"},
                    {"4,00", "5,00", "6,00", "15,00", "21,00"},
                    {"7,00", "8,00", "9,00", "24,00", "45,00"},
                    {"12,00", "15,00", "18,00", "45,00", ""},
                    {"12,00", "27,00", "45,00", "", ""}}},
        TotalsCase{"SignsAndZeroSums", {{1.5, -1.5}, {0, 2}}, true, false, true, false,
                   {{"1,50", "-1,50", ""}, {"", "2,00", "2,00"}, {"1,50", "0,50", "2,00"}}},
        TotalsCase{"ColumnsTotalOnly", {{1, 2}, {3, 4}}, false, false, true, false,
                   {{"1,00", "2,00", "3,00"}, {"3,00", "4,00", "7,00"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableModelTest, WithoutTotalsKeepsItsBufferThroughComputeTotals)
{
    BufferedTable t(kNine, false, false, false, false);
    t.table.PrepareRow(1);
    t.buffer.SetValue({2, 2}, 1, 99);
    std::vector<double> before;
    for (SInt16 r = 1; r <= 3; ++r)
        for (SInt16 c = 1; c <= 3; ++c)
            for (SInt16 l = 1; l <= 3; ++l)
                before.push_back(t.buffer.GetValue({r, c}, l));
    t.table.ComputeTotals(3, false, false, 3, false, false);
    std::vector<double> after;
    for (SInt16 r = 1; r <= 3; ++r)
        for (SInt16 c = 1; c <= 3; ++c)
            for (SInt16 l = 1; l <= 3; ++l)
                after.push_back(t.buffer.GetValue({r, c}, l));
    EXPECT_EQ(after, before);
}

TEST_F(TableModelTest, UncomputedCrossingsHoldTheDefaultCellAfterAResize)
{
    // The grand total sits at (4, 4); the row header then trades its Total line for a
    // Cumul line, and (4, 4) becomes the uncomputed crossing of Cumul row and Total column.
    BufferedTable t(kNine, true, false, true, false);
    t.table.PrepareRow(1);
    ASSERT_EQ(t.buffer.GetValue({4, 4}, 1), 45);
    t.rows.total = false;
    t.rows.cumul = true;
    t.table.HeaderChanged(&t.rows);
    EXPECT_EQ(ReadTexts(t.table)[3], (std::vector<std::string>{"12,00", "27,00", "45,00", ""}));
    EXPECT_EQ(t.buffer.GetValue({4, 4}, 1), 0);
}

// Texts ------------------------------------------------------------------------------------

namespace {

struct TextCase {
    double value;
    const char* text;
    UInt8 alignment;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.value; }

class TableCellTextTest : public ServicesTest, public ::testing::WithParamInterface<TextCase> {};

} // namespace

TEST_P(TableCellTextTest, FigureTextAndAlignment)
{
    const TextCase& c = GetParam();
    // Without a buffer the figure is computed on demand; with one it is read back.
    GridTable direct;
    CountHeader rows(&direct, true, 1, false, false);
    CountHeader columns(&direct, false, 1, false, false);
    BufferedTable buffered({{c.value}}, false, false, false, false);
    direct.grid = {{c.value}};
    for (CPTable* table : {static_cast<CPTable*>(&direct), static_cast<CPTable*>(&buffered.table)}) {
        table->PrepareRow(1);
        Str255 text;
        CPCopyPString(PString("avant"), text);
        CellStyle s;
        table->GetCellText(1, 1, 1, text, s.colour, s.style, s.alignment);
        EXPECT_EQ(Text(text), c.text);
        EXPECT_EQ(s.alignment, c.alignment);
        table->FinishRow(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TableCellTextTest,
                         ::testing::Values(TextCase{0, "", kCPAlignLeft}, TextCase{1234.5, "1234,50", kCPAlignRight},
                                           TextCase{-3, "-3,00", kCPAlignRight},
                                           TextCase{1e6, "1000000,00", kCPAlignRight},
                                           TextCase{0.004, "0,00", kCPAlignRight}));

namespace {

// Whole numbers with grouping, and a record of the cells the format was asked for.
class GroupedTable : public GridTable {
public:
    std::vector<std::pair<SInt16, SInt16>> asked;
    void GetCellNumberFormat(SInt16 row, SInt16 column, SInt16& decimals, bool& grouping, double) override
    {
        asked.emplace_back(row, column);
        decimals = 0;
        grouping = true;
    }
};

} // namespace

TEST_F(TableModelTest, TextsTakeTheModelsFormatTheTotalRowAsRowZero)
{
    GroupedTable table;
    CountHeader rows(&table, true, 1, true, false);
    CountHeader columns(&table, false, 2, false, false);
    table.grid = {{1234.4, 5}};
    Str255 text;
    CellStyle s;
    table.GetCellText(1, 1, 1, text, s.colour, s.style, s.alignment);
    EXPECT_EQ(Text(text), "1 234");
    table.GetTotalRowText(2, 1, text, s.colour, s.style, s.alignment);   // 1000 x 2 + 1
    EXPECT_EQ(Text(text), "2 001");
    EXPECT_EQ(table.asked, (std::vector<std::pair<SInt16, SInt16>>{{1, 1}, {0, 2}}));
}

namespace {

// A model that shows its figures rounded to units, with no decimals.
class UnitsTable : public GridTable {
public:
    using GridTable::GridTable;
    void GetNumberFormat(SInt16& decimals, bool& grouping) override
    {
        decimals = 0;
        grouping = true;
    }
    double ShownFigure(SInt16, SInt16, double value) override { return std::round(value); }
};

} // namespace

// Cells, totals and cumulative figures read as the model shows them; the totals are
// summed from the figures held, so each is its exact sum rounded, not a sum of rounded
// cells (1,4 + 1,4 + 1,4 totals 4, not 3), and a cell that rounds to 0 stays empty.
TEST_F(TableModelTest, TotalsAreTheShownExactSumsNotSumsOfShownCells)
{
    ZEBTableBuffer buffer;
    UnitsTable table(&buffer);
    CountHeader rows(&table, true, 3, true, true);
    CountHeader columns(&table, false, 2, true, false);
    table.grid = {{1.4, 0.3}, {1.4, 0.3}, {1.4, -0.4}};
    table.Changed();
    EXPECT_EQ(ReadTexts(table), (Texts{{"1", "", "2"},
                                       {"1", "", "2"},
                                       {"1", "", "1"},
                                       {"4", "", "4"},
                                       {"4", "4", ""}}));
    CellStyle s;
    table.PrepareRow(1);
    EXPECT_DOUBLE_EQ(table.GetCellValue(1, 1, 1, s.colour, s.style, s.alignment), 1);
    EXPECT_DOUBLE_EQ(table.GetTotalRowValue(1, 1, s.colour, s.style, s.alignment), 4);
    EXPECT_DOUBLE_EQ(buffer.GetValue({4, 1}, 1), 4.2);   // held as summed
    // Without a buffer the computed figures read the same way.
    UnitsTable computed;
    CountHeader computedRows(&computed, true, 1, true, false);
    CountHeader computedColumns(&computed, false, 1, false, false);
    computed.grid = {{2.6}};
    computed.PrepareRow(1);
    EXPECT_DOUBLE_EQ(computed.GetCellValue(1, 1, 1, s.colour, s.style, s.alignment), 3);
    EXPECT_DOUBLE_EQ(computed.GetTotalRowValue(1, 1, s.colour, s.style, s.alignment), 1001);
}

TEST_F(TableModelTest, ComputedTotalTextsLeaveTextAndAlignmentAlone)
{
    GridTable table;
    Str255 text;
    CellStyle s;
    table.GetComputedTotalRowText(2, 3, text, s.colour, s.style, s.alignment);
    EXPECT_EQ(Text(text), "2003,00");
    table.GetComputedCumulRowText(1, 1, text, s.colour, s.style, s.alignment);
    EXPECT_EQ(Text(text), "2001,00");
    EXPECT_EQ(s.alignment, kCPAlignLeft);
    CPCopyPString(PString::FromUTF8("gardé"), text);
    table.GetComputedTotalRowText(0, 0, text, s.colour, s.style, s.alignment);   // a figure of 0
    EXPECT_EQ(Text(text), "gardé");
}

namespace {

class NamedLinesTable : public GridTable {
public:
    void GetLineName(SInt16 line, StringPtr text, CPRGBColor& colour) override
    {
        text[0] = 0;
        if (line == 1) {
            CPCopyPString(PString::FromUTF8("Prévu"), text);
            colour = {65535, 0, 0};
        }
    }
};

} // namespace

TEST_F(TableModelTest, LineSymbolIsTheNamesFirstCharacter)
{
    NamedLinesTable named;
    CPRGBColor colour{0, 0, 0};
    EXPECT_EQ(named.GetLineSymbol(1, colour), 'P');
    EXPECT_EQ(colour.red, 65535);
    EXPECT_EQ(named.GetLineSymbol(2, colour), 0);
    GridTable plain;
    Str255 name;
    CPCopyPString(PString("x"), name);
    plain.GetLineName(1, name, colour);
    EXPECT_EQ(name[0], 0);
    EXPECT_EQ(plain.GetLineSymbol(1, colour), 0);
}

// Lazy refill and Invalidate -----------------------------------------------------------------

TEST_F(TableModelTest, BufferIsFilledOnFirstUseAndAfterInvalidate)
{
    BufferedTable t(kNine, true, true, true, false);
    CellStyle s;
    EXPECT_FALSE(t.table.IsBufferValid());
    EXPECT_EQ(t.table.GetCellValue(2, 3, 1, s.colour, s.style, s.alignment), 0);
    EXPECT_EQ(t.table.calls["BeginFill"], 0);

    t.table.PrepareRow(1);
    EXPECT_TRUE(t.table.IsBufferValid());
    EXPECT_EQ(t.table.GetCellValue(2, 3, 1, s.colour, s.style, s.alignment), 6);
    t.table.PrepareRow(2);   // valid: nothing again
    EXPECT_EQ(t.table.calls["BeginFill"], 1);

    TableMessages log;
    t.table.AttachListener(&log);
    t.table.calls.clear();
    t.table.Invalidate();
    EXPECT_EQ(log.messages, (std::vector<TableMessage>{{kCPTableChanged, nullptr, std::nullopt}}));
    EXPECT_FALSE(t.table.IsBufferValid());
    EXPECT_EQ(t.table.GetCellValue(2, 3, 1, s.colour, s.style, s.alignment), 0);
    EXPECT_EQ(t.table.GetTotalRowValue(1, 1, s.colour, s.style, s.alignment), 0);
    EXPECT_EQ(t.table.GetCumulRowValue(2, 1, s.colour, s.style, s.alignment), 0);
    EXPECT_TRUE(t.table.calls.empty());

    t.table.PrepareRow(3);
    EXPECT_EQ(t.table.GetCellValue(2, 3, 1, s.colour, s.style, s.alignment), 6);
    EXPECT_EQ(t.table.GetTotalRowValue(1, 1, s.colour, s.style, s.alignment), 12);
    EXPECT_EQ(t.table.GetCumulRowValue(2, 1, s.colour, s.style, s.alignment), 27);
    EXPECT_EQ(t.table.calls["BeginFill"], 1);
    EXPECT_EQ(t.table.calls["EndFill"], 1);
    EXPECT_EQ(t.table.calls["BeginRowCompute"], 3);
    EXPECT_EQ(t.table.calls["EndRowCompute"], 3);
    EXPECT_EQ(t.table.calls["ComputeCellValue"], 3 * 3 * ZEBTableBuffer::kValueCount);
    EXPECT_EQ(log.messages.size(), 1u);
}

TEST_F(TableModelTest, TotalAndCumulRowsAlsoRefillLazily)
{
    for (bool cumul : {false, true}) {
        BufferedTable t(kNine, true, true, false, false);
        CellStyle s;
        if (cumul) {
            t.table.PrepareCumulRow(5);
            EXPECT_EQ(t.table.GetCumulRowValue(3, 1, s.colour, s.style, s.alignment), 45);
        } else {
            t.table.PrepareTotalRow(4);
            EXPECT_EQ(t.table.GetTotalRowValue(3, 1, s.colour, s.style, s.alignment), 18);
        }
        EXPECT_EQ(t.table.calls["BeginTotalRowCompute"] + t.table.calls["BeginCumulRowCompute"], 0);
    }
}

TEST_F(TableModelTest, WithoutBufferComputesOnDemand)
{
    GridTable table;
    CountHeader rows(&table, true, 3, true, true);
    CountHeader columns(&table, false, 3, false, false);
    table.grid = kNine;
    CellStyle s;
    EXPECT_FALSE(table.GetBuffer(nullptr));
    EXPECT_EQ(table.CountRows(), 5);
    EXPECT_EQ(table.CountColumns(), 3);
    EXPECT_EQ(table.GetCellValue(2, 3, 2, s.colour, s.style, s.alignment), 60);
    EXPECT_EQ(table.GetTotalRowValue(3, 1, s.colour, s.style, s.alignment), 3001);
    EXPECT_EQ(table.GetCumulRowValue(2, 1, s.colour, s.style, s.alignment), 4001);
    SInt16 n = 0, dataRows = 0, m = 0, dataColumns = 0;
    bool flags[4] = {};
    EXPECT_FALSE(table.SizeBuffer(n, flags[0], flags[1], dataRows, m, flags[2], flags[3], dataColumns));

    // Through the row header, as a view draws: the hooks of each kind of row.
    for (SInt16 r = 1; r <= 5; ++r) {
        rows.PrepareEntry(r);
        rows.FinishEntry(r);
    }
    EXPECT_EQ(table.trace, (std::vector<std::string>{"BeginRowCompute 1", "EndRowCompute 1", "BeginRowCompute 2",
                                                      "EndRowCompute 2", "BeginRowCompute 3", "EndRowCompute 3",
                                                      "BeginTotalRowCompute 4", "EndTotalRowCompute 4",
                                                      "BeginCumulRowCompute 5", "EndCumulRowCompute 5"}));
    EXPECT_EQ(ReadTexts(table)[4], (std::vector<std::string>{"2001,00", "4001,00", "6001,00"}));
    EXPECT_EQ(ReadTexts(table)[3], (std::vector<std::string>{"1001,00", "2001,00", "3001,00"}));
}

// Messages -----------------------------------------------------------------------------------

TEST_F(TableModelTest, MessagesNameTheirHeaderOrCell)
{
    BufferedTable t(kNine, false, false, true, false);
    BufferedTable other(kNine, false, false, false, false);
    t.table.PrepareRow(1);
    TableMessages log;
    t.table.AttachListener(&log);
    t.table.calls.clear();

    t.table.HeaderChanged(&t.rows);
    t.table.HeaderChanged(&t.columns);
    t.table.HeaderItemChanged(&t.rows);
    t.table.HeaderItemChanged(&t.columns);
    t.table.Changed();
    EXPECT_EQ(t.table.calls["BeginFill"], 5);
    // A header of another table: the buffer is refilled, nothing is said.
    t.table.HeaderChanged(&other.rows);
    t.table.HeaderItemChanged(&other.columns);
    EXPECT_EQ(t.table.calls["BeginFill"], 7);
    EXPECT_EQ(log.messages, (std::vector<TableMessage>{{kCPTableRowHeaderChanged, &t.rows, std::nullopt},
                                                       {kCPTableColumnHeaderChanged, &t.columns, std::nullopt},
                                                       {kCPTableRowEntryChanged, &t.rows, std::nullopt},
                                                       {kCPTableColumnEntryChanged, &t.columns, std::nullopt},
                                                       {kCPTableChanged, nullptr, std::nullopt}}));
}

TEST_F(TableModelTest, CellRowAndColumnUpdatesRecomputeOnlyTheirPartAndTheTotals)
{
    BufferedTable t(kNine, true, false, true, false);
    t.table.PrepareRow(1);
    TableMessages log;
    t.table.AttachListener(&log);
    CellStyle s;

    t.table.calls.clear();
    t.table.grid[1][2] = 60;
    t.table.grid[0][0] = 100;   // not asked for: stays 1 in the buffer
    t.table.CellChanged({2, 3});
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].code, kCPTableCellChanged);
    EXPECT_EQ(log.messages[0].coord, (CPTableCoord{2, 3}));
    EXPECT_EQ(t.table.calls["ComputeCellValue"], ZEBTableBuffer::kValueCount);
    EXPECT_EQ(t.table.calls["BeginRowCompute"], 1);
    EXPECT_EQ(t.table.GetCellValue(2, 4, 1, s.colour, s.style, s.alignment), 69);
    EXPECT_EQ(t.table.GetTotalRowValue(3, 1, s.colour, s.style, s.alignment), 72);
    EXPECT_EQ(t.table.GetCellValue(1, 1, 1, s.colour, s.style, s.alignment), 1);

    t.table.calls.clear();
    t.table.UpdateRow(1);
    EXPECT_EQ(t.table.calls["ComputeCellValue"], 3 * ZEBTableBuffer::kValueCount);
    EXPECT_EQ(t.table.calls["BeginRowCompute"], 1);
    EXPECT_EQ(t.table.GetTotalRowValue(1, 1, s.colour, s.style, s.alignment), 111);

    t.table.calls.clear();
    t.table.grid[2][1] = 0;
    t.table.UpdateColumn(2);
    EXPECT_EQ(t.table.calls["ComputeCellValue"], 3 * ZEBTableBuffer::kValueCount);
    EXPECT_EQ(t.table.calls["BeginRowCompute"], 3);
    EXPECT_EQ(t.table.calls["EndRowCompute"], 3);
    EXPECT_EQ(t.table.GetTotalRowValue(2, 1, s.colour, s.style, s.alignment), 7);
    EXPECT_EQ(t.table.GetTotalRowValue(4, 1, s.colour, s.style, s.alignment), 100 + 2 + 3 + 4 + 5 + 60 + 7 + 9);

    // A row outside the data computes nothing but the totals.
    t.table.calls.clear();
    t.table.UpdateRow(4);
    t.table.UpdateRow(0);
    EXPECT_EQ(t.table.calls["ComputeCellValue"], 0);
    EXPECT_TRUE(t.table.IsBufferValid());
}

// Failures ----------------------------------------------------------------------------------

TEST_F(TableModelTest, ModelFailureLeavesTheBufferNotValid)
{
    BufferedTable t(kNine, true, false, false, false);
    CellStyle s;
    t.table.throwAt = CPTableCoord{2, 2};

    // The drawing action reports the model's exception.
    services.ExpectAlert("Erreur : 12");
    EXPECT_FALSE(CPCatchAndAlert([&] { t.rows.PrepareEntry(1); }));
    EXPECT_FALSE(t.table.IsBufferValid());
    EXPECT_EQ(t.table.GetCellValue(1, 1, 1, s.colour, s.style, s.alignment), 0);

    t.table.throwAt.reset();
    t.table.PrepareRow(1);
    EXPECT_TRUE(t.table.IsBufferValid());
    EXPECT_EQ(t.table.GetTotalRowValue(2, 1, s.colour, s.style, s.alignment), 15);

    // A refill of a valid buffer that fails does not leave it valid, nor says anything.
    TableMessages log;
    t.table.AttachListener(&log);
    t.table.throwAt = CPTableCoord{3, 1};
    EXPECT_THROW(t.table.Changed(), CPException);
    EXPECT_FALSE(t.table.IsBufferValid());
    EXPECT_TRUE(log.messages.empty());

    t.table.throwAt.reset();
    t.table.PrepareRow(1);
    t.table.throwAt = CPTableCoord{1, 3};
    EXPECT_THROW(t.table.UpdateCell({1, 3}), CPException);
    EXPECT_FALSE(t.table.IsBufferValid());
    t.table.throwAt.reset();
    t.table.PrepareRow(1);
    EXPECT_EQ(t.table.GetCellValue(1, 3, 1, s.colour, s.style, s.alignment), 3);
}

TEST_F(TableModelTest, BufferOperationsNeedTheBufferAndBothHeaders)
{
    ZEBTableBuffer buffer;
    GridTable table;
    table.grid = kNine;
    CountHeader rows(&table, true, 3, false, false);
    table.SetBuffer(&buffer);   // no column header yet: nothing filled
    CPTableBuffer* got = nullptr;
    EXPECT_TRUE(table.GetBuffer(&got));
    EXPECT_EQ(got, &buffer);
    EXPECT_FALSE(table.IsBufferValid());
    EXPECT_EQ(buffer.GetRowCount(), 0);
    CountHeader columns(&table, false, 3, false, false);
    table.SetBuffer(&buffer);
    EXPECT_TRUE(table.IsBufferValid());
    EXPECT_EQ(buffer.GetRowCount(), 3);
    EXPECT_EQ(buffer.GetValue({3, 3}, 1), 9);
}

// Cell filters --------------------------------------------------------------------------------

namespace {

class CountedFilter : public ZEBDetailFilter {
public:
    CountedFilter(int* destroyed, SInt16 row, SInt16 column) : row(row), column(column), mDestroyed(destroyed) {}
    ~CountedFilter() override { ++*mDestroyed; }
    SInt16 row, column;

private:
    int* mDestroyed;
};

class FilterTable : public GridTable {
public:
    int destroyed = 0;
    std::unique_ptr<ZEBDetailFilter> NewCellFilter(SInt16 row, SInt16 column, SInt16, SInt16) override
    {
        return std::make_unique<CountedFilter>(&destroyed, row, column);
    }
};

// Stands for the view that shows the records of a filter: it takes the filter over.
struct FilterShower {
    std::unique_ptr<ZEBDetailFilter> shown;
    void ShowCellFilter(std::unique_ptr<ZEBDetailFilter> filter) { shown = std::move(filter); }
};

} // namespace

TEST_F(TableModelTest, CellFilterHasOneOwnerAtEveryStep)
{
    GridTable plain;
    EXPECT_EQ(plain.NewCellFilter(1, 1, 0, 1), nullptr);

    FilterTable table;
    {
        FilterShower shower;
        std::unique_ptr<ZEBDetailFilter> filter = table.NewCellFilter(2, 3, 0, 1);
        ASSERT_NE(filter, nullptr);
        ZEBDetailFilter* raw = filter.get();
        shower.ShowCellFilter(std::move(filter));
        EXPECT_EQ(filter, nullptr);
        EXPECT_EQ(shower.shown.get(), raw);
        EXPECT_EQ(static_cast<CountedFilter*>(raw)->column, 3);
        EXPECT_EQ(table.destroyed, 0);
    }
    EXPECT_EQ(table.destroyed, 1);
    // A filter nobody takes goes with the caller's result.
    table.NewCellFilter(1, 1, 0, 1);
    EXPECT_EQ(table.destroyed, 2);
}

// Changes announced during a fill ---------------------------------------------------------------

namespace {

// A model that keeps its row's figures in members, as the reports do, over a source
// computed on its first use: asked from inside a row's compute, the source computes
// itself and announces it (as the totals do) before it answers.
class LazySourceTable : public CPTable {
public:
    explicit LazySourceTable(CPTableBuffer* buffer) : CPTable(buffer) {}

    std::function<void(LazySourceTable&)> announce;   // what the source announces
    bool computed = false;
    int depth = 0, deepest = 0;

    void BeginFill() override { deepest = std::max(deepest, ++depth); }
    void EndFill() override { --depth; }
    void BeginRowCompute(SInt16 row) override
    {
        mRowFigures.clear();
        Fetch(row, mRowFigures);
    }
    double ComputeCellValue(SInt16, SInt16 column, SInt16, CPRGBColor&, UInt8&, UInt8&) override
    {
        return size_t(column) <= mRowFigures.size() ? mRowFigures[size_t(column) - 1] : 0;
    }

private:
    // Row r's figures are r, 10 r, 100 r once the source is computed, 0 before.
    void Fetch(SInt16 row, std::vector<double>& out)
    {
        if (!computed) {
            computed = true;
            if (announce)
                announce(*this);
        }
        for (double scale : {1.0, 10.0, 100.0})
            out.push_back(row * scale);
    }
    std::vector<double> mRowFigures;
};

struct AnnounceCase {
    const char* name;
    std::function<void(LazySourceTable&)> announce;
    std::function<void(LazySourceTable&)> fill;
    bool invalidFirst = false;   // the buffer marked not valid before
};

void PrintTo(const AnnounceCase& c, std::ostream* os) { *os << c.name; }

class TableAnnouncedDuringFillTest : public ServicesTest, public ::testing::WithParamInterface<AnnounceCase> {};

} // namespace

TEST_P(TableAnnouncedDuringFillTest, EachRowKeepsItsOwnFiguresAndTheMessagesFollowTheFill)
{
    const AnnounceCase& c = GetParam();
    ZEBTableBuffer buffer;
    LazySourceTable table(&buffer);
    CountHeader rows(&table, true, 3, true, false);
    CountHeader columns(&table, false, 3, false, false);
    table.announce = c.announce;
    // Filled once while nothing announces, as a new page's grid is.
    table.computed = true;
    table.Changed();
    table.computed = false;
    if (c.invalidFirst)
        table.Invalidate();
    TableMessages log;
    bool validWhenTold = true;
    struct Check : CPListener {
        LazySourceTable* table;
        bool* valid;
        void ReceiveMessage(CPBroadcaster*, OSType, SInt32, void*) override { *valid = *valid && table->IsBufferValid(); }
    } check;
    check.table = &table;
    check.valid = &validWhenTold;
    table.AttachListener(&log);
    table.AttachListener(&check);

    c.fill(table);
    EXPECT_EQ(table.deepest, 1) << "a fill within the fill";
    EXPECT_TRUE(table.IsBufferValid());
    EXPECT_EQ(ReadTexts(table), (Texts{{"1,00", "10,00", "100,00"},
                                       {"2,00", "20,00", "200,00"},
                                       {"3,00", "30,00", "300,00"},
                                       {"6,00", "60,00", "600,00"}}));
    EXPECT_FALSE(log.messages.empty());
    EXPECT_TRUE(validWhenTold) << "told while the buffer was being filled";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableAnnouncedDuringFillTest,
    ::testing::Values(
        AnnounceCase{"ChangedOnFirstDrawing", [](LazySourceTable& t) { t.Changed(); },
                     [](LazySourceTable& t) { t.PrepareRow(1); }, true},
        AnnounceCase{"InvalidatedThenChangedDuringChanged",
                     [](LazySourceTable& t) {
                         t.Invalidate();
                         t.Changed();
                     },
                     [](LazySourceTable& t) { t.Changed(); }},
        AnnounceCase{"RowsRecountedDuringARowUpdate", [](LazySourceTable& t) { t.HeaderChanged(t.GetRowHeader()); },
                     [](LazySourceTable& t) { t.UpdateRow(2); }},
        AnnounceCase{"EntryChangedDuringACellUpdate",
                     [](LazySourceTable& t) { t.HeaderItemChanged(t.GetColumnHeader()); },
                     [](LazySourceTable& t) { t.UpdateCell({1, 1}); }},
        AnnounceCase{"CellChangedDuringAColumnUpdate", [](LazySourceTable& t) { t.CellChanged({3, 3}); },
                     [](LazySourceTable& t) { t.UpdateColumn(3); }},
        AnnounceCase{"HeldChangesReleasedDuringTheFill",
                     [](LazySourceTable& t) {
                         CPTableChangesHold hold(t);
                         t.Changed();
                         t.HeaderChanged(t.GetRowHeader());
                     },
                     [](LazySourceTable& t) { t.Changed(); }}));
