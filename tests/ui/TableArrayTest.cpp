#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/ui/TableTestSupport.h"

namespace {

// Cells of the array tests: 16-bit numbers, row x 10 + column when made; 0 is the default.
const SInt16 kDefaultCell = 0;

using Cells = std::vector<std::vector<SInt16>>;

void Fill(CPTableArray& array, SInt16 rows, SInt16 columns)
{
    for (SInt16 c = 0; c < columns; ++c)
        array.AddColumn();
    for (SInt16 r = 0; r < rows; ++r)
        array.AddRow();
    for (SInt16 r = 1; r <= rows; ++r)
        for (SInt16 c = 1; c <= columns; ++c) {
            const SInt16 cell = SInt16(r * 10 + c);
            array.SetCell({r, c}, &cell);
        }
}

Cells Read(const CPTableArray& array)
{
    Cells cells;
    for (SInt16 r = 1; r <= array.GetRowCount(); ++r) {
        std::vector<SInt16> row;
        for (SInt16 c = 1; c <= array.GetColumnCount(); ++c) {
            SInt16 cell = -1;
            EXPECT_TRUE(array.GetCell({r, c}, &cell));
            row.push_back(cell);
        }
        cells.push_back(row);
    }
    EXPECT_EQ(array.GetCount(), UInt32(array.GetRowCount()) * UInt32(array.GetColumnCount()));
    return cells;
}

struct ArrayCase {
    const char* name;
    SInt16 rows, columns;
    std::function<void(CPTableArray&)> change;
    Cells expected;
};

void PrintTo(const ArrayCase& c, std::ostream* os) { *os << c.name; }

class TableArrayCasesTest : public ServicesTest, public ::testing::WithParamInterface<ArrayCase> {};
class TableCellsTest : public ServicesTest {};

} // namespace

TEST_P(TableArrayCasesTest, InsertionsAndRemovalsKeepTheRowsInPlace)
{
    const ArrayCase& c = GetParam();
    CPTableArray array(sizeof(SInt16), &kDefaultCell);
    Fill(array, c.rows, c.columns);
    c.change(array);
    EXPECT_EQ(Read(array), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableArrayCasesTest,
    ::testing::Values(
        ArrayCase{"InsertColumn2", 2, 3, [](CPTableArray& a) { a.InsertColumn(2); },
                  {{11, 0, 12, 13}, {21, 0, 22, 23}}},
        ArrayCase{"InsertColumn1", 2, 2, [](CPTableArray& a) { a.InsertColumn(1); }, {{0, 11, 12}, {0, 21, 22}}},
        ArrayCase{"AddColumn", 2, 2, [](CPTableArray& a) { EXPECT_EQ(a.AddColumn(), 3); },
                  {{11, 12, 0}, {21, 22, 0}}},
        ArrayCase{"InsertColumnPastTheEndAppends", 2, 2, [](CPTableArray& a) { a.InsertColumn(9); },
                  {{11, 12, 0}, {21, 22, 0}}},
        ArrayCase{"RemoveColumn1", 3, 3, [](CPTableArray& a) { a.RemoveColumn(1); },
                  {{12, 13}, {22, 23}, {32, 33}}},
        ArrayCase{"RemoveLastColumn", 2, 3, [](CPTableArray& a) { a.RemoveColumn(3); }, {{11, 12}, {21, 22}}},
        ArrayCase{"InsertRow1", 2, 2, [](CPTableArray& a) { a.InsertRow(1); }, {{0, 0}, {11, 12}, {21, 22}}},
        ArrayCase{"AddRow", 2, 2, [](CPTableArray& a) { EXPECT_EQ(a.AddRow(), 3); }, {{11, 12}, {21, 22}, {0, 0}}},
        ArrayCase{"InsertRowPastTheEndAppends", 1, 2, [](CPTableArray& a) { a.InsertRow(5); }, {{11, 12}, {0, 0}}},
        ArrayCase{"RemoveRow2", 3, 2, [](CPTableArray& a) { a.RemoveRow(2); }, {{11, 12}, {31, 32}}},
        ArrayCase{"ColumnsIntoAnArrayOfEmptyRows", 0, 0,
                  [](CPTableArray& a) {
                      a.AddRow();
                      a.AddRow();
                      a.AddColumn();
                      const SInt16 cell = 7;
                      a.SetCell({2, 1}, &cell);
                      a.InsertColumn(1);
                  },
                  {{0, 0}, {0, 7}}},
        ArrayCase{"RemoveEverything", 2, 2,
                  [](CPTableArray& a) {
                      a.RemoveColumn(1);
                      a.RemoveRow(1);
                      a.RemoveRow(1);
                      a.RemoveColumn(1);
                  },
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableCellsTest, ArrayCoordinatesPastTheCountsReadFalseAndWriteNothing)
{
    CPTableArray array(sizeof(SInt16), &kDefaultCell);
    Fill(array, 2, 3);
    const Cells before = Read(array);
    SInt16 cell = 99;
    EXPECT_FALSE(array.GetCell({3, 1}, &cell));
    EXPECT_FALSE(array.GetCell({1, 4}, &cell));
    EXPECT_EQ(cell, 99);
    EXPECT_FALSE(array.SetCell({3, 1}, &cell));
    EXPECT_FALSE(array.SetCell({2, 4}, &cell));
    EXPECT_EQ(Read(array), before);

    // Below 1: the array's index error.
    for (CPTableCoord bad : {CPTableCoord{0, 1}, CPTableCoord{1, 0}, CPTableCoord{2, 0}, CPTableCoord{-1, -1}}) {
        try {
            array.GetCell(bad, &cell);
            ADD_FAILURE() << "no exception";
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetCode(), kCPBadIndexError);
        }
        EXPECT_THROW(array.SetCell(bad, &cell), CPException);
    }
    EXPECT_THROW(array.RemoveRow(3), CPException);
    EXPECT_THROW(array.RemoveColumn(0), CPException);
    EXPECT_THROW(array.InsertRow(0), CPException);
    EXPECT_EQ(Read(array), before);
}

TEST_F(TableCellsTest, BufferValuesPastTheCountsReadZeroAndWriteNothing)
{
    ZEBTableBuffer buffer;
    buffer.Resize(2, false, false, 3, false, false);
    buffer.SetValue({1, 1}, 1, 5);
    buffer.SetValue({3, 1}, 1, 7);
    buffer.SetValue({1, 4}, 2, 7);
    EXPECT_EQ(buffer.GetValue({3, 1}, 1), 0);
    EXPECT_EQ(buffer.GetValue({1, 4}, 2), 0);
    EXPECT_EQ(buffer.GetValue({1, 1}, 1), 5);
    EXPECT_EQ(buffer.GetCount(), 6u);
    EXPECT_THROW(buffer.GetValue({0, 1}, 1), CPException);
    EXPECT_THROW(buffer.SetValue({1, 0}, 1, 1), CPException);
}

TEST_F(TableCellsTest, BufferResizeKeepsTheLastRowsAndColumns)
{
    ZEBTableBuffer buffer;
    buffer.Resize(3, false, false, 3, false, false);
    for (SInt16 r = 1; r <= 3; ++r)
        for (SInt16 c = 1; c <= 3; ++c)
            buffer.SetValue({r, c}, 1, r * 10 + c);
    buffer.Resize(2, true, false, 2, false, true);
    EXPECT_TRUE(buffer.RowsHaveTotal());
    EXPECT_FALSE(buffer.RowsHaveCumul());
    EXPECT_FALSE(buffer.ColumnsHaveTotal());
    EXPECT_TRUE(buffer.ColumnsHaveCumul());
    EXPECT_EQ(buffer.GetRowCount(), 2);
    EXPECT_EQ(buffer.GetValue({1, 1}, 1), 22);
    EXPECT_EQ(buffer.GetValue({2, 2}, 1), 33);
    buffer.Resize(3, false, false, 0, false, false);   // columns left as they are
    EXPECT_EQ(buffer.GetColumnCount(), 2);
    EXPECT_EQ(buffer.GetValue({3, 2}, 1), 0);
    EXPECT_EQ(buffer.GetValue({2, 1}, 1), 32);
}

TEST_F(TableCellsTest, BufferReadsTheTotalAndLastLines)
{
    ZEBTableBuffer buffer;
    EXPECT_EQ(buffer.ReadTotalRow(1, 1), 0);   // empty: no Total line to read
    EXPECT_EQ(buffer.ReadLastColumn(1, 1), 0);
    buffer.Resize(4, true, true, 4, true, true);
    for (SInt16 r = 1; r <= 4; ++r)
        for (SInt16 c = 1; c <= 4; ++c)
            buffer.SetValue({r, c}, 2, r * 10 + c);
    EXPECT_EQ(buffer.ReadTotalRow(2, 2), 32);
    EXPECT_EQ(buffer.ReadLastRow(2, 2), 42);
    EXPECT_EQ(buffer.ReadTotalColumn(1, 2), 13);
    EXPECT_EQ(buffer.ReadLastColumn(1, 2), 14);
    buffer.Resize(4, true, false, 4, true, false);
    EXPECT_EQ(buffer.ReadTotalRow(2, 2), 42);
    EXPECT_EQ(buffer.ReadTotalColumn(1, 2), 14);
}

TEST_F(TableCellsTest, ZEBTableBufferHoldsThreeValueLines)
{
    ZEBTableBuffer buffer;
    EXPECT_EQ(buffer.CountValues(), 3);
    EXPECT_EQ(buffer.GetNbOfLines(), 3);
    EXPECT_EQ(buffer.GetItemSize(), 24u);
    buffer.Resize(1, false, false, 1, false, false);
    for (SInt16 line = 1; line <= 3; ++line)
        buffer.SetValue({1, 1}, line, line * 1.5);
    ZEBTableCell cell{};
    ASSERT_TRUE(buffer.GetCell({1, 1}, &cell));
    EXPECT_EQ(cell.values[0], 1.5);
    EXPECT_EQ(cell.values[2], 4.5);
    // Lines outside 1 to 3 read 0 and write nothing.
    for (SInt16 line : {SInt16(0), SInt16(-1), SInt16(4), SInt16(100), SInt16(-32768)}) {
        buffer.SetValue({1, 1}, line, 99);
        EXPECT_EQ(buffer.GetValue({1, 1}, line), 0) << line;
        EXPECT_EQ(buffer.GetBufferValue(&cell, line), 0) << line;
        ZEBTableCell copy = cell;
        buffer.SetBufferValue(&copy, line, 99);
        EXPECT_EQ(std::memcmp(&copy, &cell, sizeof cell), 0) << line;
    }
    ZEBTableCell after{};
    buffer.GetCell({1, 1}, &after);
    EXPECT_EQ(std::memcmp(&after, &cell, sizeof cell), 0);
    // New cells are zeros.
    buffer.AddRow();
    EXPECT_EQ(buffer.GetValue({2, 1}, 1), 0);
}
