#include "ui/tables/CPGraph.h"

CPGraph::CPGraph(SInt16 seriesCount) { mSeries.resize(size_t(seriesCount > 0 ? seriesCount : 0)); }

CPGraph::~CPGraph() = default;

void CPGraph::Notify(SInt32 code, SInt16 number) { NotifyListeners(kCPGraphMessage, code, &number); }

void CPGraph::SetSeriesCount(SInt16 count)
{
    mSeries.resize(size_t(count > 0 ? count : 0));
    Notify(1, CountSeries());
}

void CPGraph::SetSeriesName(SInt16 series, ConstStr255Param name, const CPRGBColor& colour)
{
    if (!ValidSeries(series))
        return;
    mSeries[size_t(series - 1)].name = PString(name);
    Notify(2, series);
    mSeries[size_t(series - 1)].colour = colour;
    Notify(3, series);
}

void CPGraph::SetSeriesSymbol(SInt16 series, ConstStr255Param symbol)
{
    if (!ValidSeries(series))
        return;
    mSeries[size_t(series - 1)].symbol = PString(symbol);
    Notify(2, series);
}

void CPGraph::ClearValues()
{
    for (Series& s : mSeries)
        s.values.clear();
    Notify(4, 0);
}

void CPGraph::ClearSeriesValues(SInt16 series)
{
    if (!ValidSeries(series))
        return;
    mSeries[size_t(series - 1)].values.clear();
    Notify(6, series);
}

void CPGraph::SetItemName(SInt16 item, ConstStr255Param name)
{
    if (item < 1)
        return;
    if (size_t(item) > mItems.size())
        mItems.resize(size_t(item));
    mItems[size_t(item - 1)] = PString(name);
    Notify(5, item);
}

void CPGraph::SetItemCount(SInt16 count)
{
    count = count > 0 ? count : 0;
    if (size_t(count) < mItems.size())
        mItems.resize(size_t(count));
    for (Series& s : mSeries)
        if (s.values.size() > size_t(count))
            s.values.resize(size_t(count));
}

void CPGraph::SetValue(SInt16 series, SInt16 item, const CPRGBColor& colour, double value)
{
    if (!ValidSeries(series) || item < 1)
        return;
    std::vector<Value>& values = mSeries[size_t(series - 1)].values;
    if (size_t(item) > values.size())
        values.resize(size_t(item));
    values[size_t(item - 1)] = Value{true, value, colour};
    if (size_t(item) > mItems.size())
        mItems.resize(size_t(item));
    Notify(6, series);
}

PString CPGraph::GetSeriesName(SInt16 series) const
{
    return ValidSeries(series) ? mSeries[size_t(series - 1)].name : PString();
}

CPRGBColor CPGraph::GetSeriesColour(SInt16 series) const
{
    return ValidSeries(series) ? mSeries[size_t(series - 1)].colour : CPRGBColor{0, 0, 0};
}

PString CPGraph::GetSeriesSymbol(SInt16 series) const
{
    return ValidSeries(series) ? mSeries[size_t(series - 1)].symbol : PString();
}

PString CPGraph::GetItemName(SInt16 item) const
{
    return item >= 1 && size_t(item) <= mItems.size() ? mItems[size_t(item - 1)] : PString();
}

bool CPGraph::HasValue(SInt16 series, SInt16 item) const
{
    if (!ValidSeries(series) || item < 1)
        return false;
    const std::vector<Value>& values = mSeries[size_t(series - 1)].values;
    return size_t(item) <= values.size() && values[size_t(item - 1)].set;
}

double CPGraph::GetValue(SInt16 series, SInt16 item) const
{
    return HasValue(series, item) ? mSeries[size_t(series - 1)].values[size_t(item - 1)].value : 0;
}
