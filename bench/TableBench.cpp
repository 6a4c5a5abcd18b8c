// A report table of 200 rows (categories) by 12 months plus Total and Cumul lines in
// both directions, three value lines a cell: the full fill of the buffer, then the
// update of one cell with its totals.

#include <benchmark/benchmark.h>

#include "ui/tables/CPTable.h"
#include "ui/tables/CPTableHeader.h"
#include "ui/tables/ZEBTableBuffer.h"

namespace {

class MonthsTable : public CPTable {
public:
    using CPTable::CPTable;
    double ComputeCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor&, UInt8&, UInt8&) override
    {
        return row * 0.5 + column * line;
    }
};

class Header : public CPTableHeader {
public:
    Header(CPTable* table, bool isRow, SInt16 entries) : CPTableHeader(table, isRow), mEntries(entries) {}
    SInt16 GetEntryCount() override { return mEntries; }
    bool HasTotal() override { return true; }
    bool HasCumul() override { return true; }

private:
    SInt16 mEntries;
};

void BM_FillBuffer(benchmark::State& state)
{
    ZEBTableBuffer buffer;
    MonthsTable table(&buffer);
    Header rows(&table, true, 200);
    Header columns(&table, false, 12);
    for (auto _ : state) {
        table.FillBuffer();
        benchmark::DoNotOptimize(buffer.GetValue({201, 13}, 1));
    }
    state.SetItemsProcessed(state.iterations() * 200 * 12);
}
BENCHMARK(BM_FillBuffer);

void BM_FirstFillOfANewBuffer(benchmark::State& state)
{
    for (auto _ : state) {
        ZEBTableBuffer buffer;
        MonthsTable table(&buffer);
        Header rows(&table, true, 200);
        Header columns(&table, false, 12);
        table.PrepareRow(1);
        benchmark::DoNotOptimize(buffer.GetValue({201, 13}, 1));
    }
}
BENCHMARK(BM_FirstFillOfANewBuffer);

void BM_UpdateCell(benchmark::State& state)
{
    ZEBTableBuffer buffer;
    MonthsTable table(&buffer);
    Header rows(&table, true, 200);
    Header columns(&table, false, 12);
    table.FillBuffer();
    for (auto _ : state)
        table.UpdateCell({100, 6});
}
BENCHMARK(BM_UpdateCell);

} // namespace
