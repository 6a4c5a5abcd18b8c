// CPGraph: the model of a chart: series (name, colour, symbol text) and named items,
// one value per series and item. It broadcasts 'GRAF' with the series or item number
// (SInt16*) as the parameter: 1 the series count changed, 2 a series' name or symbol,
// 3 its colour, 4 every value cleared, 5 an item's name, 6 a series' values.
#pragma once

#include <vector>

#include "core/CPBroadcaster.h"
#include "core/CPRect.h"
#include "core/text/PString.h"

constexpr OSType kCPGraphMessage = 'GRAF';

class CPGraph : public CPBroadcaster {
public:
    explicit CPGraph(SInt16 seriesCount = 0);
    ~CPGraph() override;

    // Adds empty series or removes the last ones.
    virtual void SetSeriesCount(SInt16 count);
    SInt16 CountSeries() const { return SInt16(mSeries.size()); }
    virtual void SetSeriesName(SInt16 series, ConstStr255Param name, const CPRGBColor& colour);
    virtual void SetSeriesSymbol(SInt16 series, ConstStr255Param symbol);
    virtual void ClearValues();
    virtual void ClearSeriesValues(SInt16 series);
    // The item list grows as needed.
    virtual void SetItemName(SInt16 item, ConstStr255Param name);
    // Keeps the first count items (their names and values).
    virtual void SetItemCount(SInt16 count);
    virtual void SetValue(SInt16 series, SInt16 item, const CPRGBColor& colour, double value);

    PString GetSeriesName(SInt16 series) const;
    CPRGBColor GetSeriesColour(SInt16 series) const;
    PString GetSeriesSymbol(SInt16 series) const;
    SInt16 CountItems() const { return SInt16(mItems.size()); }
    PString GetItemName(SInt16 item) const;
    // 0 for a value never set.
    double GetValue(SInt16 series, SInt16 item) const;
    bool HasValue(SInt16 series, SInt16 item) const;

private:
    struct Value {
        bool set = false;
        double value = 0;
        CPRGBColor colour{0, 0, 0};
    };
    struct Series {
        PString name, symbol;
        CPRGBColor colour{0, 0, 0};
        std::vector<Value> values;
    };
    bool ValidSeries(SInt16 series) const { return series >= 1 && series <= CountSeries(); }
    void Notify(SInt32 code, SInt16 number);

    std::vector<Series> mSeries;
    std::vector<PString> mItems;
};
