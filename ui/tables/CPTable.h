// CPTable: the grid model behind a report table. Rows and columns are the entries of
// two headers (CPTableHeader), each possibly followed by a Total line and a Cumul line;
// an optional buffer (CPTableBuffer) caches every cell's value lines and the totals.
// Models override the compute operations; the base gives neutral answers.
//
// Indexes count from 1. Every value and text operation takes a colour, a style byte
// (1 bold) and an alignment byte (1 left, 2 right, 3 centred) that the caller sets
// (black, 0, 1) and the model may change. Texts are length-prefixed (Str255).
//
// Messages ('TABL', code, parameter): 1 row header changed and 2 column header
// changed (the CPTableHeader*), 3 and 4 an entry of the row or column header changed
// (the header), 5 one cell changed (CPTableCoord*), 6 the whole table changed (null).
//
// The buffer holds the figures as computed, and the totals are summed from them; what a
// cell, a Total or a Cumul figure reads is that figure as the model shows it
// (ShownFigure), so a model that rounds its cells shows totals that are the rounded
// exact sums, not sums of rounded cells.
//
// Exceptions of a model's overrides pass through to the caller; a fill or update that
// fails leaves the buffer not valid, so the next PrepareRow fills it again.
//
// A change announced while the buffer is being filled (a model whose figures are
// computed on their first use, and announced, from inside its row's compute) starts no
// fill within the fill: the fill under way starts over once it ends, and the messages
// of the change follow it.
#pragma once

#include <utility>

#include <memory>

#include "core/CPBroadcaster.h"
#include "core/CPRect.h"
#include "ui/tables/CPTableArray.h"
#include "ui/ZEBDetailFilter.h"

class CPTableBuffer;
class CPTableHeader;

constexpr OSType kCPTableMessage = 'TABL';

enum : SInt32 {
    kCPTableRowHeaderChanged = 1,
    kCPTableColumnHeaderChanged = 2,
    kCPTableRowEntryChanged = 3,
    kCPTableColumnEntryChanged = 4,
    kCPTableCellChanged = 5,
    kCPTableChanged = 6,
};

// Alignments of the cell style outputs.
enum : UInt8 { kCPAlignLeft = 1, kCPAlignRight = 2, kCPAlignCentre = 3 };
constexpr UInt8 kCPStyleBold = 1;

class CPTable : public CPBroadcaster {
public:
    CPTable();
    // The buffer is not owned; it is filled on first use.
    explicit CPTable(CPTableBuffer* buffer);
    CPTable(const CPTable&) = delete;
    CPTable& operator=(const CPTable&) = delete;
    ~CPTable() override;

    // Headers register themselves when constructed (not owned).
    virtual void SetRowHeader(CPTableHeader* header) { mRowHeader = header; }
    virtual CPTableHeader* GetRowHeader() const { return mRowHeader; }
    virtual void SetColumnHeader(CPTableHeader* header) { mColumnHeader = header; }
    virtual CPTableHeader* GetColumnHeader() const { return mColumnHeader; }
    // Stores the buffer (not owned) and fills it.
    virtual void SetBuffer(CPTableBuffer* buffer);
    virtual bool GetBuffer(CPTableBuffer** outBuffer) const;
    // Reserved operations without effect here.
    virtual void ReservedOperation1() {}
    virtual bool ReservedOperation2() { return true; }
    virtual SInt32 ReservedOperation3() { return 0; }

    virtual SInt16 CountRows();
    virtual void ReservedRowsOperation() {}
    virtual SInt16 CountColumns();
    virtual void ReservedColumnsOperation() {}

    // 2 decimals, no grouping.
    virtual void GetNumberFormat(SInt16& decimals, bool& grouping);
    virtual void GetCellNumberFormat(SInt16 row, SInt16 column, SInt16& decimals, bool& grouping, double value);
    // The figure read of a value held or computed (row 0 for the Total and Cumul lines):
    // the value itself here; a model that rounds what it shows rounds here.
    virtual double ShownFigure(SInt16 row, SInt16 column, double value);

    // Around the cells of one data row: without a buffer the row's compute hooks; with
    // a buffer that is not valid, a fill.
    virtual void PrepareRow(SInt16 row);
    virtual void FinishRow(SInt16 row);
    // An empty text for 0 (alignment untouched), else the formatted figure, right.
    virtual void GetCellText(SInt16 row, SInt16 column, SInt16 line, StringPtr text, CPRGBColor& colour,
                             UInt8& style, UInt8& alignment);
    virtual double GetCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                                UInt8& alignment);

    virtual void PrepareTotalRow(SInt16 column);
    virtual void FinishTotalRow(SInt16 column);
    virtual void GetTotalRowText(SInt16 column, SInt16 line, StringPtr text, CPRGBColor& colour, UInt8& style,
                                 UInt8& alignment);
    virtual double GetTotalRowValue(SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                                    UInt8& alignment);
    virtual void PrepareCumulRow(SInt16 column);
    virtual void FinishCumulRow(SInt16 column);
    virtual void GetCumulRowText(SInt16 column, SInt16 line, StringPtr text, CPRGBColor& colour, UInt8& style,
                                 UInt8& alignment);
    virtual double GetCumulRowValue(SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                                    UInt8& alignment);

    // The name of a value line (empty here) and its one-character symbol (the name's
    // first character here, 0 for no name).
    virtual void GetLineName(SInt16 line, StringPtr text, CPRGBColor& colour);
    virtual unsigned char GetLineSymbol(SInt16 line, CPRGBColor& colour);
    virtual bool HasCellMarker(SInt16 row, SInt16 column);

    // Hooks, empty here.
    virtual void BeginFill() {}
    virtual void EndFill() {}
    virtual void BeginRowCompute(SInt16) {}
    virtual void EndRowCompute(SInt16) {}
    virtual double ComputeCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                                    UInt8& alignment);
    virtual void BeginTotalRowCompute(SInt16) {}
    virtual void EndTotalRowCompute(SInt16) {}
    // The figure's text, left as it was for 0; the alignment is never set.
    virtual void GetComputedTotalRowText(SInt16 column, SInt16 line, StringPtr text, CPRGBColor& colour,
                                         UInt8& style, UInt8& alignment);
    virtual double ComputeTotalRowValue(SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                                        UInt8& alignment);
    virtual void BeginCumulRowCompute(SInt16) {}
    virtual void EndCumulRowCompute(SInt16) {}
    virtual void GetComputedCumulRowText(SInt16 column, SInt16 line, StringPtr text, CPRGBColor& colour,
                                         UInt8& style, UInt8& alignment);
    virtual double ComputeCumulRowValue(SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                                        UInt8& alignment);

    virtual SInt16 MapRow(SInt16 index) { return index; }
    virtual SInt16 MapColumn(SInt16 index) { return index; }

    // The filter of the records behind a figure, owned by the caller; none here.
    virtual std::unique_ptr<ZEBDetailFilter> NewCellFilter(SInt16 row, SInt16 column, SInt16 line,
                                                           SInt16 options);

    // A header recounted (refill, then 'TABL' 1 or 2) or one of its entries changed
    // (refill, then 'TABL' 3 or 4); nothing is sent for a header of another table.
    virtual void HeaderChanged(CPTableHeader* header);
    virtual void HeaderItemChanged(CPTableHeader* header);
    virtual void CellChanged(CPTableCoord coord);
    // Refill and 'TABL' 6.
    virtual void Changed();
    // Marks the buffer not valid and sends 'TABL' 6; the next PrepareRow refills it.
    virtual void Invalidate();
    // Between HoldChanges and the matching ReleaseChanges (they nest), the four changes
    // above are kept; the outermost release of held changes refills once, then sends
    // 'TABL' 1 and 2 for the headers recounted meanwhile and 'TABL' 6.
    void HoldChanges() { ++mHolds; }
    void ReleaseChanges();

    // false unless the buffer and both headers exist; otherwise sizes the buffer to the
    // headers' counts and flags.
    virtual bool SizeBuffer(SInt16& rows, bool& rowHasTotal, bool& rowHasCumul, SInt16& dataRows, SInt16& columns,
                            bool& columnHasTotal, bool& columnHasCumul, SInt16& dataColumns);
    // The Total and Cumul cells from the data cells of the buffer.
    virtual void ComputeTotals(SInt16 dataRows, bool rowHasTotal, bool rowHasCumul, SInt16 dataColumns,
                               bool columnHasTotal, bool columnHasCumul);
    virtual void FillBuffer();
    // One data row, column or cell again, then the totals.
    virtual void UpdateRow(SInt16 row);
    virtual void UpdateColumn(SInt16 column);
    virtual void UpdateCell(CPTableCoord coord);

    bool IsBufferValid() const { return mBufferValid; }

private:
    // The data rows (or only *onlyRow) and data columns (or only *onlyColumn) computed
    // into the buffer between BeginFill and EndFill, then the totals; false when the
    // buffer could not be sized.
    bool Refill(const SInt16* onlyRow, const SInt16* onlyColumn);
    // Refill of a part; a failure leaves the buffer not valid.
    void Update(const SInt16* onlyRow, const SInt16* onlyColumn);
    void FormatFigure(SInt16 row, SInt16 column, double value, StringPtr text);
    // The text of a figure as a cell shows it: empty for 0, else formatted and right.
    void ShowFigure(SInt16 row, SInt16 column, double value, StringPtr text, UInt8& alignment);

    // Whether a change is announced during a fill: kept, with its messages, for the
    // fill's end.
    bool DeferredToFillEnd(SInt32 message, CPTableHeader* header = nullptr);
    // The messages of the changes announced during the fill, sent once.
    void SendDeferredMessages();

    CPTableHeader* mRowHeader = nullptr;
    CPTableHeader* mColumnHeader = nullptr;
    CPTableBuffer* mBuffer = nullptr;
    bool mBufferValid = false;
    int mHolds = 0;
    bool mHeldChange = false, mHeldRowRecount = false, mHeldColumnRecount = false;
    // A fill or an update under way, a change announced meanwhile, and its messages.
    bool mFilling = false;
    bool mChangedWhileFilling = false;
    struct Deferred {
        bool rows = false, columns = false, rowEntry = false, columnEntry = false, table = false;
    } mDeferred;
};

// A table's changes held for a scope: filled once when it ends (Release), or at its end
// (a fault in the refill then goes unreported).
class CPTableChangesHold {
public:
    explicit CPTableChangesHold(CPTable& table) : mTable(&table) { mTable->HoldChanges(); }
    ~CPTableChangesHold()
    {
        if (mTable) {
            try {
                mTable->ReleaseChanges();
            } catch (...) {
            }
        }
    }
    CPTableChangesHold(const CPTableChangesHold&) = delete;
    CPTableChangesHold& operator=(const CPTableChangesHold&) = delete;
    void Release() { std::exchange(mTable, nullptr)->ReleaseChanges(); }

private:
    CPTable* mTable;
};
