#include "ui/tables/CPTable.h"

#include <algorithm>

#include "core/text/CPNumberText.h"
#include "ui/tables/CPTableBuffer.h"
#include "ui/tables/CPTableHeader.h"

namespace {

// The style outputs of a computation whose figure goes into the buffer.
struct DiscardedStyle {
    CPRGBColor colour{0, 0, 0};
    UInt8 style = 0;
    UInt8 alignment = kCPAlignLeft;
};

void Empty(StringPtr text) { text[0] = 0; }

// A fill marked as under way for a scope.
class FillScope {
public:
    explicit FillScope(bool& filling) : mFilling(filling) { mFilling = true; }
    ~FillScope() { mFilling = false; }
    FillScope(const FillScope&) = delete;
    FillScope& operator=(const FillScope&) = delete;

private:
    bool& mFilling;
};

// A fill started over at most this many times for changes announced during it.
constexpr int kMaxFillPasses = 4;

} // namespace

CPTable::CPTable() = default;

CPTable::CPTable(CPTableBuffer* buffer) : mBuffer(buffer) {}

CPTable::~CPTable() = default;

void CPTable::SetBuffer(CPTableBuffer* buffer)
{
    mBuffer = buffer;
    mBufferValid = false;
    FillBuffer();
}

bool CPTable::GetBuffer(CPTableBuffer** outBuffer) const
{
    if (outBuffer)
        *outBuffer = mBuffer;
    return mBuffer != nullptr;
}

SInt16 CPTable::CountRows() { return mRowHeader ? mRowHeader->Count() : 0; }

SInt16 CPTable::CountColumns() { return mColumnHeader ? mColumnHeader->Count() : 0; }

void CPTable::GetNumberFormat(SInt16& decimals, bool& grouping)
{
    decimals = 2;
    grouping = false;
}

void CPTable::GetCellNumberFormat(SInt16, SInt16, SInt16& decimals, bool& grouping, double)
{
    GetNumberFormat(decimals, grouping);
}

double CPTable::ShownFigure(SInt16, SInt16, double value) { return value; }

void CPTable::FormatFigure(SInt16 row, SInt16 column, double value, StringPtr text)
{
    SInt16 decimals = 2;
    bool grouping = false;
    GetCellNumberFormat(row, column, decimals, grouping, value);
    CPAmountToString(text, decimals, grouping, value);
}

void CPTable::ShowFigure(SInt16 row, SInt16 column, double value, StringPtr text, UInt8& alignment)
{
    if (value == 0) {
        Empty(text);
        return;
    }
    FormatFigure(row, column, value, text);
    alignment = kCPAlignRight;
}

// Cells ----------------------------------------------------------------------------------

void CPTable::PrepareRow(SInt16 row)
{
    if (!mBuffer)
        BeginRowCompute(row);
    else if (!mBufferValid)
        FillBuffer();
}

void CPTable::FinishRow(SInt16 row)
{
    if (!mBuffer)
        EndRowCompute(row);
}

void CPTable::GetCellText(SInt16 row, SInt16 column, SInt16 line, StringPtr text, CPRGBColor& colour,
                          UInt8& style, UInt8& alignment)
{
    ShowFigure(row, column, GetCellValue(row, column, line, colour, style, alignment), text, alignment);
}

double CPTable::GetCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                             UInt8& alignment)
{
    if (!mBuffer)
        return ShownFigure(row, column, ComputeCellValue(row, column, line, colour, style, alignment));
    if (!mBufferValid)
        return 0;
    return ShownFigure(row, column, mBuffer->GetValue({row, column}, line));
}

// Total and Cumul rows ---------------------------------------------------------------------

void CPTable::PrepareTotalRow(SInt16 column)
{
    if (!mBuffer)
        BeginTotalRowCompute(column);
    else if (!mBufferValid)
        FillBuffer();
}

void CPTable::FinishTotalRow(SInt16 column)
{
    if (!mBuffer)
        EndTotalRowCompute(column);
}

void CPTable::GetTotalRowText(SInt16 column, SInt16 line, StringPtr text, CPRGBColor& colour, UInt8& style,
                              UInt8& alignment)
{
    ShowFigure(0, column, GetTotalRowValue(column, line, colour, style, alignment), text, alignment);
}

double CPTable::GetTotalRowValue(SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                                 UInt8& alignment)
{
    if (!mBuffer)
        return ShownFigure(0, column, ComputeTotalRowValue(column, line, colour, style, alignment));
    if (!mBufferValid)
        return 0;
    return ShownFigure(0, column, mBuffer->ReadTotalRow(column, line));
}

void CPTable::PrepareCumulRow(SInt16 column)
{
    if (!mBuffer)
        BeginCumulRowCompute(column);
    else if (!mBufferValid)
        FillBuffer();
}

void CPTable::FinishCumulRow(SInt16 column)
{
    if (!mBuffer)
        EndCumulRowCompute(column);
}

void CPTable::GetCumulRowText(SInt16 column, SInt16 line, StringPtr text, CPRGBColor& colour, UInt8& style,
                              UInt8& alignment)
{
    ShowFigure(0, column, GetCumulRowValue(column, line, colour, style, alignment), text, alignment);
}

double CPTable::GetCumulRowValue(SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                                 UInt8& alignment)
{
    if (!mBuffer)
        return ShownFigure(0, column, ComputeCumulRowValue(column, line, colour, style, alignment));
    if (!mBufferValid)
        return 0;
    return ShownFigure(0, column, mBuffer->ReadLastRow(column, line));
}

// Value lines and model hooks -------------------------------------------------------------------

void CPTable::GetLineName(SInt16, StringPtr text, CPRGBColor&) { Empty(text); }

unsigned char CPTable::GetLineSymbol(SInt16 line, CPRGBColor& colour)
{
    Str255 name;
    name[0] = 0;
    GetLineName(line, name, colour);
    return name[0] > 0 ? name[1] : 0;
}

bool CPTable::HasCellMarker(SInt16, SInt16) { return false; }

double CPTable::ComputeCellValue(SInt16, SInt16, SInt16, CPRGBColor&, UInt8&, UInt8&) { return 0; }

void CPTable::GetComputedTotalRowText(SInt16 column, SInt16 line, StringPtr text, CPRGBColor& colour,
                                      UInt8& style, UInt8& alignment)
{
    const double value = ShownFigure(0, column, ComputeTotalRowValue(column, line, colour, style, alignment));
    if (value != 0)
        FormatFigure(0, column, value, text);
}

double CPTable::ComputeTotalRowValue(SInt16, SInt16, CPRGBColor&, UInt8&, UInt8&) { return 0; }

void CPTable::GetComputedCumulRowText(SInt16 column, SInt16 line, StringPtr text, CPRGBColor& colour,
                                      UInt8& style, UInt8& alignment)
{
    const double value = ShownFigure(0, column, ComputeCumulRowValue(column, line, colour, style, alignment));
    if (value != 0)
        FormatFigure(0, column, value, text);
}

double CPTable::ComputeCumulRowValue(SInt16, SInt16, CPRGBColor&, UInt8&, UInt8&) { return 0; }

std::unique_ptr<ZEBDetailFilter> CPTable::NewCellFilter(SInt16, SInt16, SInt16, SInt16) { return nullptr; }

// Changes ----------------------------------------------------------------------------------

void CPTable::ReleaseChanges()
{
    if (mHolds == 0 || --mHolds > 0 || !mHeldChange)
        return;
    const bool rows = mHeldRowRecount, columns = mHeldColumnRecount;
    mHeldChange = mHeldRowRecount = mHeldColumnRecount = false;
    if (mFilling) {
        mChangedWhileFilling = true;
        mDeferred.rows |= rows && mRowHeader;
        mDeferred.columns |= columns && mColumnHeader;
        mDeferred.table = true;
        return;
    }
    if (mBuffer)
        FillBuffer();
    if (rows && mRowHeader)
        NotifyListeners(kCPTableMessage, kCPTableRowHeaderChanged, mRowHeader);
    if (columns && mColumnHeader)
        NotifyListeners(kCPTableMessage, kCPTableColumnHeaderChanged, mColumnHeader);
    NotifyListeners(kCPTableMessage, kCPTableChanged, nullptr);
}

bool CPTable::DeferredToFillEnd(SInt32 message, CPTableHeader* header)
{
    if (!mFilling)
        return false;
    mChangedWhileFilling = true;
    switch (message) {
    case kCPTableRowHeaderChanged:
    case kCPTableColumnHeaderChanged:
        mDeferred.rows |= header && header == mRowHeader;
        mDeferred.columns |= header && header == mColumnHeader;
        break;
    case kCPTableRowEntryChanged:
    case kCPTableColumnEntryChanged:
        mDeferred.rowEntry |= header && header == mRowHeader;
        mDeferred.columnEntry |= header && header == mColumnHeader;
        break;
    default: mDeferred.table = true; break;
    }
    return true;
}

void CPTable::SendDeferredMessages()
{
    const Deferred sent = std::exchange(mDeferred, Deferred{});
    if (sent.rows && mRowHeader)
        NotifyListeners(kCPTableMessage, kCPTableRowHeaderChanged, mRowHeader);
    if (sent.columns && mColumnHeader)
        NotifyListeners(kCPTableMessage, kCPTableColumnHeaderChanged, mColumnHeader);
    if (sent.rowEntry && mRowHeader)
        NotifyListeners(kCPTableMessage, kCPTableRowEntryChanged, mRowHeader);
    if (sent.columnEntry && mColumnHeader)
        NotifyListeners(kCPTableMessage, kCPTableColumnEntryChanged, mColumnHeader);
    if (sent.table)
        NotifyListeners(kCPTableMessage, kCPTableChanged, nullptr);
}

void CPTable::HeaderChanged(CPTableHeader* header)
{
    if (mHolds > 0) {
        mHeldChange = true;
        mHeldRowRecount |= header && header == mRowHeader;
        mHeldColumnRecount |= header && header == mColumnHeader;
        return;
    }
    if (DeferredToFillEnd(kCPTableRowHeaderChanged, header))
        return;
    if (mBuffer)
        FillBuffer();
    if (header && header == mRowHeader)
        NotifyListeners(kCPTableMessage, kCPTableRowHeaderChanged, header);
    else if (header && header == mColumnHeader)
        NotifyListeners(kCPTableMessage, kCPTableColumnHeaderChanged, header);
}

void CPTable::HeaderItemChanged(CPTableHeader* header)
{
    if (mHolds > 0) {
        mHeldChange = true;
        return;
    }
    if (DeferredToFillEnd(kCPTableRowEntryChanged, header))
        return;
    if (mBuffer)
        FillBuffer();
    if (header && header == mRowHeader)
        NotifyListeners(kCPTableMessage, kCPTableRowEntryChanged, header);
    else if (header && header == mColumnHeader)
        NotifyListeners(kCPTableMessage, kCPTableColumnEntryChanged, header);
}

void CPTable::CellChanged(CPTableCoord coord)
{
    if (mHolds > 0) {
        mHeldChange = true;
        return;
    }
    if (DeferredToFillEnd(kCPTableChanged))
        return;
    if (mBuffer)
        UpdateCell(coord);
    NotifyListeners(kCPTableMessage, kCPTableCellChanged, &coord);
}

void CPTable::Changed()
{
    if (mHolds > 0) {
        mHeldChange = true;
        return;
    }
    if (DeferredToFillEnd(kCPTableChanged))
        return;
    if (mBuffer)
        FillBuffer();
    NotifyListeners(kCPTableMessage, kCPTableChanged, nullptr);
}

void CPTable::Invalidate()
{
    if (DeferredToFillEnd(kCPTableChanged))
        return;
    if (mBuffer)
        mBufferValid = false;
    NotifyListeners(kCPTableMessage, kCPTableChanged, nullptr);
}

// The buffer ---------------------------------------------------------------------------------

bool CPTable::SizeBuffer(SInt16& rows, bool& rowHasTotal, bool& rowHasCumul, SInt16& dataRows, SInt16& columns,
                         bool& columnHasTotal, bool& columnHasCumul, SInt16& dataColumns)
{
    if (!mBuffer || !mRowHeader || !mColumnHeader)
        return false;
    rows = mRowHeader->Count();
    rowHasTotal = mRowHeader->HasTotal();
    rowHasCumul = mRowHeader->HasCumul();
    dataRows = SInt16(rows - (rowHasTotal ? 1 : 0) - (rowHasCumul ? 1 : 0));
    columns = mColumnHeader->Count();
    columnHasTotal = mColumnHeader->HasTotal();
    columnHasCumul = mColumnHeader->HasCumul();
    dataColumns = SInt16(columns - (columnHasTotal ? 1 : 0) - (columnHasCumul ? 1 : 0));
    mBuffer->Resize(rows, rowHasTotal, rowHasCumul, columns, columnHasTotal, columnHasCumul);
    return true;
}

void CPTable::ComputeTotals(SInt16 dataRows, bool rowHasTotal, bool rowHasCumul, SInt16 dataColumns,
                            bool columnHasTotal, bool columnHasCumul)
{
    if (!mBuffer)
        return;
    const SInt16 totalRow = SInt16(dataRows + 1);
    const SInt16 cumulRow = SInt16(dataRows + (rowHasTotal ? 1 : 0) + 1);
    const SInt16 totalColumn = SInt16(dataColumns + 1);
    const SInt16 cumulColumn = SInt16(dataColumns + (columnHasTotal ? 1 : 0) + 1);
    const SInt16 lastRow = SInt16(cumulRow - (rowHasCumul ? 0 : 1));
    const SInt16 lastColumn = SInt16(cumulColumn - (columnHasCumul ? 0 : 1));

    // Where the other header's Total or Cumul lines cross, only the grand total is
    // computed; the other cells hold the default cell, whatever a resize left there.
    for (SInt16 r = totalRow; r <= lastRow; ++r)
        for (SInt16 c = totalColumn; c <= lastColumn; ++c)
            if (!(rowHasTotal && columnHasTotal && r == totalRow && c == totalColumn))
                mBuffer->ClearCell({r, c});

    const SInt16 lines = mBuffer->GetNbOfLines();
    for (SInt16 l = 1; l <= lines; ++l) {
        if (rowHasTotal || rowHasCumul) {
            double running = 0;
            for (SInt16 c = 1; c <= dataColumns; ++c) {
                double sum = 0;
                for (SInt16 r = 1; r <= dataRows; ++r)
                    sum += mBuffer->GetValue({r, c}, l);
                if (rowHasTotal)
                    mBuffer->SetValue({totalRow, c}, l, sum);
                if (rowHasCumul) {
                    running += sum;
                    mBuffer->SetValue({cumulRow, c}, l, running);
                }
            }
        }
        if (columnHasTotal || columnHasCumul) {
            double running = 0;
            for (SInt16 r = 1; r <= dataRows; ++r) {
                double sum = 0;
                for (SInt16 c = 1; c <= dataColumns; ++c)
                    sum += mBuffer->GetValue({r, c}, l);
                if (columnHasTotal)
                    mBuffer->SetValue({r, totalColumn}, l, sum);
                if (columnHasCumul) {
                    running += sum;
                    mBuffer->SetValue({r, cumulColumn}, l, running);
                }
            }
        }
        if (rowHasTotal && columnHasTotal) {
            double sum = 0;
            for (SInt16 r = 1; r <= dataRows; ++r)
                sum += mBuffer->GetValue({r, totalColumn}, l);
            mBuffer->SetValue({totalRow, totalColumn}, l, sum);
        }
    }
}

bool CPTable::Refill(const SInt16* onlyRow, const SInt16* onlyColumn)
{
    SInt16 rows = 0, dataRows = 0, columns = 0, dataColumns = 0;
    bool rowHasTotal = false, rowHasCumul = false, columnHasTotal = false, columnHasCumul = false;
    if (!SizeBuffer(rows, rowHasTotal, rowHasCumul, dataRows, columns, columnHasTotal, columnHasCumul,
                    dataColumns))
        return false;
    const SInt16 lines = mBuffer->GetNbOfLines();
    // Only data cells are computed: a row or column outside them computes nothing.
    const SInt16 firstRow = onlyRow ? std::max<SInt16>(*onlyRow, 1) : 1;
    const SInt16 endRow = onlyRow ? std::min(*onlyRow, dataRows) : dataRows;
    const SInt16 firstColumn = onlyColumn ? std::max<SInt16>(*onlyColumn, 1) : 1;
    const SInt16 endColumn = onlyColumn ? std::min(*onlyColumn, dataColumns) : dataColumns;
    BeginFill();
    for (SInt16 r = firstRow; r <= endRow; ++r) {
        BeginRowCompute(r);
        for (SInt16 c = firstColumn; c <= endColumn; ++c)
            for (SInt16 l = 1; l <= lines; ++l) {
                DiscardedStyle out;
                const double value = ComputeCellValue(r, c, l, out.colour, out.style, out.alignment);
                mBuffer->SetValue({r, c}, l, value);
            }
        EndRowCompute(r);
    }
    EndFill();
    ComputeTotals(dataRows, rowHasTotal, rowHasCumul, dataColumns, columnHasTotal, columnHasCumul);
    return true;
}

void CPTable::FillBuffer()
{
    // Within a fill, the fill under way starts over instead.
    if (mFilling) {
        mChangedWhileFilling = true;
        return;
    }
    // Not valid until the whole fill went through, so a model's exception leaves it
    // to be filled again.
    mBufferValid = false;
    bool filled = false;
    {
        FillScope scope(mFilling);
        for (int pass = 1;; ++pass) {
            mChangedWhileFilling = false;
            filled = Refill(nullptr, nullptr);
            if (!filled || !mChangedWhileFilling || pass == kMaxFillPasses)
                break;
        }
        mChangedWhileFilling = false;
    }
    mBufferValid = filled;
    SendDeferredMessages();
}

void CPTable::UpdateRow(SInt16 row) { Update(&row, nullptr); }

void CPTable::UpdateColumn(SInt16 column) { Update(nullptr, &column); }

void CPTable::UpdateCell(CPTableCoord coord) { Update(&coord.row, &coord.column); }

void CPTable::Update(const SInt16* onlyRow, const SInt16* onlyColumn)
{
    if (mFilling) {
        mChangedWhileFilling = true;
        return;
    }
    bool changed = false;
    try {
        FillScope scope(mFilling);
        mChangedWhileFilling = false;
        Refill(onlyRow, onlyColumn);
        changed = std::exchange(mChangedWhileFilling, false);
    } catch (...) {
        mChangedWhileFilling = false;
        mDeferred = Deferred{};
        mBufferValid = false;
        throw;
    }
    // What changed meanwhile may be anywhere: the whole buffer again.
    if (changed)
        FillBuffer();
    else
        SendDeferredMessages();
}
