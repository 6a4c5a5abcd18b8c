// CPTableBuffer: the value cache of a table model (CPTable). Each cell holds the
// figures of every value line of one table cell; the last rows and columns may be
// Total and Cumul lines. A subclass says how many lines a cell holds and where each
// line's value sits inside the cell; values always travel through the scratch cell.
#pragma once

#include "ui/tables/CPTableArray.h"

class CPTableBuffer : public CPTableArray {
public:
    // Neither cell is owned; both have cellSize bytes and must outlive the buffer.
    CPTableBuffer(UInt32 cellSize, const void* defaultCell, void* scratchCell);
    ~CPTableBuffer() override;

    // The value lines of a cell, from 1.
    virtual SInt16 GetNbOfLines() const { return 0; }
    virtual double GetItemValue(const void* cell, SInt16 line) const;
    virtual void SetItemValue(void* cell, SInt16 line, double value);

    // Nothing is written, and 0 is read, past the counts.
    virtual void SetValue(CPTableCoord coord, SInt16 line, double value);
    virtual double GetValue(CPTableCoord coord, SInt16 line);
    // The Total column (the one before a Cumul column) and the last column.
    virtual double ReadTotalColumn(SInt16 row, SInt16 line);
    virtual double ReadLastColumn(SInt16 row, SInt16 line);
    // The Total row (the one before a Cumul row) and the last row.
    virtual double ReadTotalRow(SInt16 column, SInt16 line);
    virtual double ReadLastRow(SInt16 column, SInt16 line);

    // Stores the flags, then brings the counts to rows x columns (a count of 0 leaves
    // that dimension as it is): surplus rows and columns go from the front, new ones
    // are added at the end. The caller refills the cells.
    void Resize(SInt16 rows, bool rowsHaveTotal, bool rowsHaveCumul, SInt16 columns, bool columnsHaveTotal,
                bool columnsHaveCumul);

    bool RowsHaveTotal() const { return mRowsHaveTotal; }
    bool RowsHaveCumul() const { return mRowsHaveCumul; }
    bool ColumnsHaveTotal() const { return mColumnsHaveTotal; }
    bool ColumnsHaveCumul() const { return mColumnsHaveCumul; }

private:
    bool mRowsHaveTotal = false;
    bool mRowsHaveCumul = false;
    bool mColumnsHaveTotal = false;
    bool mColumnsHaveCumul = false;
    void* mScratchCell;
};
