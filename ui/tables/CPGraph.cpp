#include "ui/tables/CPGraph.h"

#include <cmath>

CPGraph::CPGraph(SInt16 serieCount) { SetSerieCount(serieCount); }

CPGraph::~CPGraph()
{
    Clear();
    mItemNames.clear();
}

void CPGraph::Notify(SInt32 code, SInt16 number) { NotifyListeners(kCPGraphMessage, code, &number); }

const CPGraph::Serie* CPGraph::Find(SInt16 serie) const
{
    return serie >= 1 && size_t(serie) <= mSeries.size() ? &mSeries[size_t(serie - 1)] : nullptr;
}

CPGraph::Serie* CPGraph::Find(SInt16 serie)
{
    return serie >= 1 && size_t(serie) <= mSeries.size() ? &mSeries[size_t(serie - 1)] : nullptr;
}

void CPGraph::Reset()
{
    Clear();
    mItemNames.clear();
    mItemCount = 0;
    mMin = mMax = 0;
    mMinMaxValid = true;
    mScaleValid = true;
}

void CPGraph::Clear() { mSeries.clear(); }

SInt16 CPGraph::SetSerieCount(SInt16 count)
{
    mSeries.resize(size_t(std::max<SInt16>(count, 0)));
    Notify(kCPGraphSerieCountChanged, count);
    return count;
}

void CPGraph::SetSerie(SInt16 serie, ConstStr255Param name, const CPRGBColor& colour)
{
    if (Serie* s = Find(serie)) {
        s->name = PString(name, 32);
        s->colour = colour;
    }
    Notify(kCPGraphSerieChanged, serie);
    Notify(kCPGraphSerieColorChanged, serie);
}

bool CPGraph::GetSerieName(SInt16 serie, PString& name) const
{
    const Serie* s = Find(serie);
    if (s)
        name = s->name;
    return s != nullptr;
}

PString CPGraph::GetSerieName(SInt16 serie) const
{
    PString name;
    GetSerieName(serie, name);
    return name;
}

void CPGraph::SetSerieSymbol(SInt16 serie, ConstStr255Param symbol)
{
    if (Serie* s = Find(serie))
        s->symbol = PString(symbol, 32);
    Notify(kCPGraphSerieChanged, serie);
}

bool CPGraph::GetSerieSymbol(SInt16 serie, PString& symbol) const
{
    const Serie* s = Find(serie);
    if (s)
        symbol = s->symbol;
    return s != nullptr;
}

PString CPGraph::GetSerieSymbol(SInt16 serie) const
{
    PString symbol;
    GetSerieSymbol(serie, symbol);
    return symbol;
}

bool CPGraph::GetSerieColor(SInt16 serie, CPRGBColor& colour) const
{
    const Serie* s = Find(serie);
    if (s)
        colour = s->colour;
    return s != nullptr;
}

double CPGraph::GetSerieTotalTo(SInt16 serie, SInt16 lastItem, bool absolute) const
{
    const Serie* s = Find(serie);
    if (!s || lastItem < 1)
        return 0;
    double total = 0;
    const size_t last = std::min(s->values.size(), size_t(lastItem));
    for (size_t i = 0; i < last; ++i)
        total += absolute ? std::fabs(s->values[i].value) : s->values[i].value;
    return total;
}

double CPGraph::GetSerieTotal(SInt16 serie, bool absolute) const
{
    return GetSerieTotalTo(serie, SInt16(32767), absolute);
}

void CPGraph::ClearValues()
{
    for (Serie& s : mSeries)
        s.values.clear();
    mItemCount = 0;
    mMin = mMax = 0;
    mMinMaxValid = true;
    mScaleValid = true;
    Notify(kCPGraphValuesCleared, 0);
}

void CPGraph::ClearSerie(SInt16 serie)
{
    if (Serie* s = Find(serie))
        s->values.clear();
    mMinMaxValid = false;
    mScaleValid = false;
    SInt16 data[2] = {serie, 0};
    NotifyListeners(kCPGraphMessage, kCPGraphValueChanged, data);
}

void CPGraph::SetItemName(SInt16 item, ConstStr255Param name)
{
    ItemName stored{};
    const UInt8 length = std::min<UInt8>(CPLength(name), 32);
    stored[0] = length;
    for (int i = 1; i <= length; ++i)
        stored[i] = name[i];
    if (item >= 1) {
        if (size_t(item) > mItemNames.size())
            mItemNames.resize(size_t(item));
        mItemNames[size_t(item - 1)] = stored;
    }
    NotifyListeners(kCPGraphMessage, kCPGraphItemNameChanged, stored.data());
}

PString CPGraph::GetItemName(SInt16 item) const
{
    if (item < 1 || size_t(item) > mItemNames.size())
        return PString();
    return PString(mItemNames[size_t(item - 1)].data());
}

double CPGraph::SetValue(SInt16 serie, SInt16 item, const CPRGBColor& colour, double value)
{
    Serie* s = Find(serie);
    if (s && item >= 1) {
        std::vector<Item>& values = s->values;
        if (size_t(item) > values.size()) {
            values.resize(size_t(item - 1));
            values.push_back(Item{value, colour});
            mItemCount = std::max<SInt32>(mItemCount, item);
            // Appended: the range only widens.
            mMin = std::min(mMin, value);
            mMax = std::max(mMax, value);
        } else {
            values[size_t(item - 1)] = Item{value, colour};
            mMinMaxValid = false;
        }
        mScaleValid = false;
    }
    SInt16 data[2] = {serie, item};
    NotifyListeners(kCPGraphMessage, kCPGraphValueChanged, data);
    return value;
}

void CPGraph::SetItemValue(SInt16 serie, SInt16 item, double value)
{
    double old = 0;
    CPRGBColor colour{0, 0, 0};
    GetItem(serie, item, old, colour);
    SetValue(serie, item, colour, value);
}

bool CPGraph::GetItem(SInt16 serie, SInt16 item, double& value, CPRGBColor& colour) const
{
    const Serie* s = Find(serie);
    if (!s || item < 1 || size_t(item) > s->values.size())
        return false;
    value = s->values[size_t(item - 1)].value;
    colour = s->values[size_t(item - 1)].colour;
    return true;
}

bool CPGraph::GetValue(SInt16 serie, SInt16 item, double& value) const
{
    CPRGBColor colour;
    return GetItem(serie, item, value, colour);
}

double CPGraph::GetValue(SInt16 serie, SInt16 item) const
{
    double value = 0;
    GetValue(serie, item, value);
    return value;
}

double CPGraph::GetMin()
{
    ComputeMinMax();
    return mMin;
}

double CPGraph::GetMax()
{
    ComputeMinMax();
    return mMax;
}

double CPGraph::GetScaleMin(SInt16& mantissa, SInt16& power)
{
    ComputeScale();
    mantissa = mScaleLow;
    power = mScalePower;
    return mScaleLow * std::pow(10.0, mScalePower);
}

double CPGraph::GetScaleMax(SInt16& mantissa, SInt16& power)
{
    ComputeScale();
    mantissa = mScaleHigh;
    power = mScalePower;
    return mScaleHigh * std::pow(10.0, mScalePower);
}

void CPGraph::ShowItemDetail(SInt16, SInt16) {}

void CPGraph::ComputeMinMax()
{
    if (mMinMaxValid)
        return;
    mMin = mMax = 0;
    for (const Serie& s : mSeries)
        for (const Item& item : s.values) {
            mMax = std::max(mMax, item.value);
            mMin = std::min(mMin, item.value);
        }
    mMinMaxValid = true;
}

void CPGraph::ComputeScale()
{
    if (mScaleValid)
        return;
    double v = GetMin(), w = GetMax();
    SInt16 a = 0, b = 0;
    // Bounded: a value beyond any power of ten stops at the largest.
    while (v <= -10 && a < 308) {
        v /= 10;
        ++a;
    }
    while (w >= 10 && b < 308) {
        w /= 10;
        ++b;
    }
    auto to16 = [](double x) { return std::isfinite(x) ? SInt16(std::clamp(x, -32768.0, 32767.0)) : SInt16(0); };
    mScaleLow = to16(std::floor(v));
    mScaleHigh = to16(std::ceil(w));
    if (a == b) {
        mScalePower = a;
    } else if (a < b) {
        mScalePower = b;
        mScaleLow = -1;
    } else {
        mScalePower = a;
        mScaleHigh = 1;
    }
    mScaleValid = true;
}
