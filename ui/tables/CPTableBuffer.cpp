#include "ui/tables/CPTableBuffer.h"

CPTableBuffer::CPTableBuffer(UInt32 cellSize, const void* defaultCell, void* scratchCell)
    : CPTableArray(cellSize, defaultCell), mScratchCell(scratchCell)
{
}

CPTableBuffer::~CPTableBuffer() = default;

double CPTableBuffer::GetItemValue(const void*, SInt16) const { return 0; }

void CPTableBuffer::SetItemValue(void*, SInt16, double) {}

void CPTableBuffer::SetValue(CPTableCoord coord, SInt16 line, double value)
{
    if (!GetCell(coord, mScratchCell))
        return;
    SetItemValue(mScratchCell, line, value);
    SetCell(coord, mScratchCell);
}

double CPTableBuffer::GetValue(CPTableCoord coord, SInt16 line)
{
    if (!GetCell(coord, mScratchCell))
        return 0;
    return GetItemValue(mScratchCell, line);
}

// An empty buffer has no last or Total line: those read 0.
double CPTableBuffer::ReadTotalColumn(SInt16 row, SInt16 line)
{
    const SInt16 column = SInt16(GetColumnCount() - (mColumnsHaveCumul ? 1 : 0));
    return column < 1 ? 0 : GetValue({row, column}, line);
}

double CPTableBuffer::ReadLastColumn(SInt16 row, SInt16 line)
{
    return GetColumnCount() < 1 ? 0 : GetValue({row, GetColumnCount()}, line);
}

double CPTableBuffer::ReadTotalRow(SInt16 column, SInt16 line)
{
    const SInt16 row = SInt16(GetRowCount() - (mRowsHaveCumul ? 1 : 0));
    return row < 1 ? 0 : GetValue({row, column}, line);
}

double CPTableBuffer::ReadLastRow(SInt16 column, SInt16 line)
{
    return GetRowCount() < 1 ? 0 : GetValue({GetRowCount(), column}, line);
}

void CPTableBuffer::Resize(SInt16 rows, bool rowsHaveTotal, bool rowsHaveCumul, SInt16 columns,
                           bool columnsHaveTotal, bool columnsHaveCumul)
{
    mRowsHaveTotal = rowsHaveTotal;
    mRowsHaveCumul = rowsHaveCumul;
    mColumnsHaveTotal = columnsHaveTotal;
    mColumnsHaveCumul = columnsHaveCumul;
    if (rows > 0) {
        while (GetRowCount() > rows)
            RemoveRow(1);
        while (GetRowCount() < rows)
            AddRow();
    }
    if (columns > 0) {
        while (GetColumnCount() > columns)
            RemoveColumn(1);
        while (GetColumnCount() < columns)
            AddColumn();
    }
}
