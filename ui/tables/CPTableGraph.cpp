#include "ui/tables/CPTableGraph.h"

#include "ui/tables/CPTable.h"
#include "ui/tables/CPTableHeader.h"
#include "ui/tables/CPTableView.h"

// ---- one series ---------------------------------------------------------------------------

CPTableGraphSerie::CPTableGraphSerie(CPGraph* chart, CPTableView* view, CPTableHeader* seriesHeader,
                                     CPTableHeader* itemHeader, SInt16 line, SInt16 valueLine)
    : mView(view), mChart(chart), mTable(view->GetTable()), mSeriesHeader(seriesHeader), mItemHeader(itemHeader),
      mLine(line), mValueLine(valueLine), mNumber(SInt16(chart->GetSerieCount() + 1))
{
    mChart->SetSerieCount(mNumber);
    try {
        Fill();
    } catch (...) {
        // The series stays empty; the others are built all the same.
    }
}

CPTableGraphSerie::~CPTableGraphSerie() = default;

bool CPTableGraphSerie::LineIsRow() const { return mTable && mSeriesHeader == mTable->GetRowHeader(); }

void CPTableGraphSerie::Fill()
{
    if (!mTable || !mSeriesHeader || !mItemHeader)
        return;
    CPRGBColor colour{0, 0, 0};
    Str255 name;
    name[0] = 0;
    UInt8 style = 0;
    mSeriesHeader->GetTitleWithLine(mLine, mValueLine, name, style, colour);
    mChart->ClearSerie(mNumber);
    mChart->SetSerie(mNumber, name, colour);
    CPRGBColor symbolColour{0, 0, 0};
    unsigned char symbol = mTable->GetLineSymbol(mValueLine, symbolColour);
    PString text;
    if (symbol >= '1' && symbol <= '9')
        text += (unsigned char)'-';
    if (symbol)
        text += symbol;
    mChart->SetSerieSymbol(mNumber, text);
    const bool row = LineIsRow();
    const SInt16 items = mItemHeader->CountChartItems();
    if (row)
        mTable->PrepareRow(mLine);
    // The series is drawn in its values' colours (a curve wholly in its first one), not
    // in its header's: its legend swatch takes the first value's colour.
    CPRGBColor shown{0, 0, 0};
    for (SInt16 j = 1; j <= items; ++j) {
        CPRGBColor valueColour{0, 0, 0};
        UInt8 valueStyle = 0, alignment = kCPAlignLeft;
        double value = 0;
        if (row)
            value = mTable->GetCellValue(mLine, j, mValueLine, valueColour, valueStyle, alignment);
        else {
            mTable->PrepareRow(j);
            value = mTable->GetCellValue(j, mLine, mValueLine, valueColour, valueStyle, alignment);
            mTable->FinishRow(j);
        }
        mChart->SetValue(mNumber, j, valueColour, value);
        if (j == 1)
            shown = valueColour;
    }
    if (row)
        mTable->FinishRow(mLine);
    if (items >= 1)
        mChart->SetSerie(mNumber, name, shown);
}

void CPTableGraphSerie::OpenItem(SInt16 item)
{
    if (!mTable)
        return;
    const bool row = LineIsRow();
    std::unique_ptr<ZEBDetailFilter> filter =
        mTable->NewCellFilter(row ? mLine : item, row ? item : mLine, mValueLine, 0);
    if (filter)
        mView->ShowCellFilter(std::move(filter), 1);
}

// ---- the chart model ----------------------------------------------------------------------

CPTableGraph::CPTableGraph(CPTableView* view)
    : mView(view), mTable(view->GetTable()),
      mKind(view->GetSelection() ? view->GetSelection()->GetKind() : UInt8(CPTableSelection::kNothing))
{
    if (mTable) {
        bool rows = mKind != CPTableSelection::kColumns;
        if (mView->GetOrientation() == 1)
            rows = !rows;
        mSeriesHeader = rows ? mTable->GetRowHeader() : mTable->GetColumnHeader();
        mItemHeader = rows ? mTable->GetColumnHeader() : mTable->GetRowHeader();
    }
    // The number of value lines lives in the view.
    mView->AttachListener(this);
    if (CPTableSelection* selection = mView->GetSelection())
        BuildFromSelection(*selection);
}

CPTableGraph::~CPTableGraph() { mSeriesObjects.clear(); }

void CPTableGraph::ShowItemDetail(SInt16 series, SInt16 item)
{
    if (series >= 1 && size_t(series) <= mSeriesObjects.size())
        mSeriesObjects[size_t(series - 1)]->OpenItem(item);
}

void CPTableGraph::BuildFromSelection(CPTableSelection& selection)
{
    mLines.clear();
    const SInt16 dataEntries = mSeriesHeader ? mSeriesHeader->GetEntryCount() : 0;
    for (SInt32 n = 1, count = selection.CountItems(); n <= count; ++n) {
        CPTableSelectionItem item;
        selection.GetItem(n, item);
        SInt16 index = mKind == CPTableSelection::kColumns ? item.column : item.row;
        if (index < 1)
            continue;
        if (index <= dataEntries)
            mLines.push_back(ChartLine{true, mSeriesHeader->EntryToId(index)});
        else
            mLines.push_back(ChartLine{false, index});
    }
    BuildItems();
    BuildSeries();
    if (mTable)
        mTable->AttachListener(this);
}

void CPTableGraph::BuildItems()
{
    ClearValues();
    const SInt16 items = mItemHeader ? mItemHeader->CountChartItems() : 0;
    ClearItemNames();
    for (SInt16 i = 1; i <= items; ++i) {
        Str255 title;
        title[0] = 0;
        UInt8 style = 0;
        CPRGBColor colour{0, 0, 0};
        mItemHeader->GetTitle(i, title, style, colour);
        SetItemName(i, title);
    }
}

void CPTableGraph::BuildSeries()
{
    SetSerieCount(0);
    mSeriesObjects.clear();
    if (!mSeriesHeader)
        return;
    const SInt16 valueLines = mView->GetNbOfLines();
    for (const ChartLine& line : mLines) {
        SInt16 index = line.data ? mSeriesHeader->IdToEntry(line.value) : line.value;
        if (index < 1)
            continue;
        for (SInt16 v = 1; v <= valueLines; ++v)
            mSeriesObjects.push_back(
                std::make_unique<CPTableGraphSerie>(this, mView, mSeriesHeader, mItemHeader, index, v));
    }
}

void CPTableGraph::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (broadcaster == mTable && kind == kCPTableMessage && code >= 1 && code <= 6) {
        BuildItems();
        BuildSeries();
    } else if (broadcaster == mView && kind == kCPTableViewMessage && code == kCPTableViewNbOfLines)
        BuildSeries();
}
