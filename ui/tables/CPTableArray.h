// CPTableArray: a grid of fixed-size cells stored row after row in one CPArray.
// Cell (r, c), both from 1, is item (r - 1) x columns + c. Rows and columns are
// inserted and removed whole; new cells are copies of the default cell.
//
// A coordinate past the counts reads false and writes nothing; a row or column below
// 1 throws the array's index error (CPException 7).
#pragma once

#include "core/collections/CPArray.h"
#include "core/CPBroadcaster.h"

// A cell of a table: row first, then column, both from 1.
struct CPTableCoord {
    SInt16 row;
    SInt16 column;
    bool operator==(const CPTableCoord&) const = default;
};

class CPTableArray : public CPArray, public CPBroadcaster {
public:
    // The default cell (not owned, cellSize bytes) must outlive the array.
    CPTableArray(UInt32 cellSize, const void* defaultCell);
    CPTableArray(const CPTableArray&) = delete;
    CPTableArray& operator=(const CPTableArray&) = delete;
    ~CPTableArray() override;

    virtual bool SetCell(CPTableCoord coord, const void* cell);
    virtual bool GetCell(CPTableCoord coord, void* cell) const;
    // Answers the new row count.
    virtual SInt16 AddRow();
    // A row past the end is added at the end.
    virtual void InsertRow(SInt16 row);
    virtual void RemoveRow(SInt16 row);
    virtual SInt16 GetRowCount() const { return mRows; }
    virtual SInt16 AddColumn();
    // A column past the end is added at the end.
    virtual void InsertColumn(SInt16 column);
    virtual void RemoveColumn(SInt16 column);
    virtual SInt16 GetColumnCount() const { return mColumns; }

    // Puts the default cell back; false outside the counts.
    bool ClearCell(CPTableCoord coord);
    const void* GetDefaultCell() const { return mDefaultCell; }

private:
    // The item of a cell, 0 when past the counts; throws 7 below 1.
    UInt32 ItemOf(CPTableCoord coord) const;

    SInt16 mRows = 0;
    SInt16 mColumns = 0;
    const void* mDefaultCell;
};
