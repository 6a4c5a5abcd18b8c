#include "ui/tables/CPTableArray.h"

namespace {

constexpr UInt32 kGrowBlock = 5;

[[noreturn]] void BadIndex() { throw CPException(kCPBadIndexError); }

} // namespace

CPTableArray::CPTableArray(UInt32 cellSize, const void* defaultCell)
    : CPArray(cellSize, kGrowBlock), mDefaultCell(defaultCell)
{
}

CPTableArray::~CPTableArray() = default;

UInt32 CPTableArray::ItemOf(CPTableCoord coord) const
{
    if (coord.row < 1 || coord.column < 1)
        BadIndex();
    if (coord.row > mRows || coord.column > mColumns)
        return 0;
    return UInt32(coord.row - 1) * UInt32(mColumns) + UInt32(coord.column);
}

bool CPTableArray::SetCell(CPTableCoord coord, const void* cell)
{
    const UInt32 item = ItemOf(coord);
    if (item == 0)
        return false;
    SetItem(item, cell);
    return true;
}

bool CPTableArray::GetCell(CPTableCoord coord, void* cell) const
{
    const UInt32 item = ItemOf(coord);
    if (item == 0)
        return false;
    GetItem(item, cell);
    return true;
}

bool CPTableArray::ClearCell(CPTableCoord coord) { return SetCell(coord, mDefaultCell); }

SInt16 CPTableArray::AddRow()
{
    InsertRow(SInt16(mRows + 1));
    return mRows;
}

void CPTableArray::InsertRow(SInt16 row)
{
    if (row < 1)
        BadIndex();
    if (row > mRows + 1)
        row = SInt16(mRows + 1);
    const UInt32 first = UInt32(row - 1) * UInt32(mColumns) + 1;
    for (SInt16 c = 0; c < mColumns; ++c)
        InsertItemAt(first, mDefaultCell);
    ++mRows;
}

void CPTableArray::RemoveRow(SInt16 row)
{
    if (row < 1 || row > mRows)
        BadIndex();
    const UInt32 first = UInt32(row - 1) * UInt32(mColumns) + 1;
    for (SInt16 c = 0; c < mColumns; ++c)
        RemoveItemAt(first);
    --mRows;
}

SInt16 CPTableArray::AddColumn()
{
    InsertColumn(SInt16(mColumns + 1));
    return mColumns;
}

void CPTableArray::InsertColumn(SInt16 column)
{
    if (column < 1)
        BadIndex();
    if (column > mColumns + 1)
        column = SInt16(mColumns + 1);
    const UInt32 wider = UInt32(mColumns) + 1;
    for (SInt16 r = 1; r <= mRows; ++r)
        InsertItemAt(UInt32(r - 1) * wider + UInt32(column), mDefaultCell);
    ++mColumns;
}

void CPTableArray::RemoveColumn(SInt16 column)
{
    if (column < 1 || column > mColumns)
        BadIndex();
    const UInt32 narrower = UInt32(mColumns) - 1;
    for (SInt16 r = 1; r <= mRows; ++r)
        RemoveItemAt(UInt32(r - 1) * narrower + UInt32(column));
    --mColumns;
}
