// CPGraph: the data of one chart: series (a name and a symbol of up to 32 characters, a
// colour) and, per series, one value (and its colour) per item, items counted from 1;
// item names (up to 32 characters) kept apart from the values. It keeps the minimum and
// maximum of the values (0 always inside once computed) and an axis scale from them,
// both recomputed on demand. Every change broadcasts 'GRAF': 1 the series count
// (SInt16*), 2 a series' name or symbol and 3 its colour (the series, SInt16*), 4 every
// value cleared (the item count, SInt16*), 5 an item's name (the stored 33-byte name),
// 6 a value or a whole series (SInt16[2]: series and item, item 0 for the series).
// Indexes out of range are ignored: setters still broadcast, getters answer false, 0 or
// the empty string.
#pragma once

#include <array>
#include <vector>

#include "core/CPBroadcaster.h"
#include "core/CPRect.h"
#include "core/text/PString.h"

constexpr OSType kCPGraphMessage = 'GRAF';
constexpr SInt32 kCPGraphSerieCountChanged = 1;
constexpr SInt32 kCPGraphSerieChanged = 2;
constexpr SInt32 kCPGraphSerieColorChanged = 3;
constexpr SInt32 kCPGraphValuesCleared = 4;
constexpr SInt32 kCPGraphItemNameChanged = 5;
constexpr SInt32 kCPGraphValueChanged = 6;

class CPGraph : public CPBroadcaster {
public:
    explicit CPGraph(SInt16 serieCount = 0);
    ~CPGraph() override;

    // Clear, no item names, item count 0, minimum and maximum 0 (no message).
    virtual void Reset();
    // No series any more (no message).
    virtual void Clear();
    // Adds empty black series or removes the last ones; answers count.
    virtual SInt16 SetSerieCount(SInt16 count);
    SInt16 GetSerieCount() const { return SInt16(mSeries.size()); }
    // Name and colour of series (the symbol stays); 'GRAF' 2 then 3 even out of range.
    virtual void SetSerie(SInt16 serie, ConstStr255Param name, const CPRGBColor& colour);
    // Out of range: false, name left as it is.
    bool GetSerieName(SInt16 serie, PString& name) const;
    PString GetSerieName(SInt16 serie) const;
    virtual void SetSerieSymbol(SInt16 serie, ConstStr255Param symbol);
    bool GetSerieSymbol(SInt16 serie, PString& symbol) const;
    PString GetSerieSymbol(SInt16 serie) const;
    bool GetSerieColor(SInt16 serie, CPRGBColor& colour) const;
    // The sum of the values (of their absolute values), of all items or up to lastItem.
    double GetSerieTotal(SInt16 serie, bool absolute) const;
    double GetSerieTotalTo(SInt16 serie, SInt16 lastItem, bool absolute) const;
    // Empties every series' values; item count, minimum and maximum 0.
    virtual void ClearValues();
    virtual void ClearSerie(SInt16 serie);

    // The highest item stored by SetValue since the last reset.
    SInt16 GetItemCount() const { return SInt16(mItemCount); }
    virtual void SetItemName(SInt16 item, ConstStr255Param name);
    PString GetItemName(SInt16 item) const;
    // Removes every item name (no message).
    void ClearItemNames() { mItemNames.clear(); }
    // Items before item that were never set are added at 0 in black; answers value.
    virtual double SetValue(SInt16 serie, SInt16 item, const CPRGBColor& colour, double value);
    // The value, the item's colour kept.
    void SetItemValue(SInt16 serie, SInt16 item, double value);
    bool GetItem(SInt16 serie, SInt16 item, double& value, CPRGBColor& colour) const;
    bool GetValue(SInt16 serie, SInt16 item, double& value) const;
    // 0 out of range.
    double GetValue(SInt16 serie, SInt16 item) const;

    double GetMin();
    double GetMax();
    // The axis: mantissa x 10^power for its low and high ends.
    double GetScaleMin(SInt16& mantissa, SInt16& power);
    double GetScaleMax(SInt16& mantissa, SInt16& power);
    // The detail of the figure behind a value (nothing here).
    virtual void ShowItemDetail(SInt16 serie, SInt16 item);
    virtual void ComputeMinMax();
    virtual void ComputeScale();

private:
    struct Item {
        double value = 0;
        CPRGBColor colour{0, 0, 0};
    };
    struct Serie {
        PString name{PString(), 32}, symbol{PString(), 32};
        CPRGBColor colour{0, 0, 0};
        std::vector<Item> values;
    };
    using ItemName = std::array<unsigned char, 33>;
    const Serie* Find(SInt16 serie) const;
    Serie* Find(SInt16 serie);
    void Notify(SInt32 code, SInt16 number);

    std::vector<Serie> mSeries;
    std::vector<ItemName> mItemNames;
    SInt32 mItemCount = 0;
    double mMin = -1, mMax = 1;
    bool mMinMaxValid = true;
    SInt16 mScaleLow = 0, mScaleHigh = 0, mScalePower = 0;
    bool mScaleValid = true;   // its fields 0 until first computed
};
