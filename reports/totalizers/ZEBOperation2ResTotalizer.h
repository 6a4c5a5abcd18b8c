// ZEBOperation2ResTotalizer: totals by a pair of resources over the operations whose
// attribution month lies between two months (both included), in items sorted by the
// two keys. Its two source sets are the sets of the two resources.
#pragma once

#include <vector>

#include "reports/totalizers/ZEBOperationTotalizer.h"

class CPResourceSet;

#pragma pack(push, 2)
struct ZEB2ResTotalItem {
    SInt16 first;
    SInt16 second;
    ExtMontantSet amounts;
};
#pragma pack(pop)
static_assert(sizeof(ZEB2ResTotalItem) == 52);

class ZEBOperation2ResTotalizer : public ZEBOperationTotalizer {
public:
    ZEBOperation2ResTotalizer();
    ~ZEBOperation2ResTotalizer() override;

    // Listens to both sets instead of the previous ones, then Reset and BroadcastChanged.
    virtual void SetSources(CPResourceSet* first, CPResourceSet* second);
    // The months counted; a change resets and rebuilds.
    virtual void SetKeys(SInt16 startMonth, SInt16 startYear, SInt16 endMonth, SInt16 endYear);
    void Reset() override;

    virtual ResID GetOperationFirst(ZEBGroupAccount& account, const Operation& op) = 0;
    virtual ResID GetOperationSecond(ZEBGroupAccount& account, const Operation& op) = 0;
    virtual ResID GetSubOperationFirst(ZEBGroupAccount& account, const Operation& op, const SousOperation& sop) = 0;
    virtual ResID GetSubOperationSecond(ZEBGroupAccount& account, const Operation& op, const SousOperation& sop) = 0;

    // For each second key in order, the item (first, second), or an empty one; total
    // their sum.
    void GetRow(ResID first, const std::vector<ResID>& seconds, std::vector<ZEB2ResTotalItem>& out,
                ExtMontantSet& total) const;
    const std::vector<ZEB2ResTotalItem>& GetItems() const { return mItems; }

protected:
    bool Count(const ZEBTotalizerShare& share, double sign, bool quiet) override;
    bool OperationShare(ZEBGroupAccount& account, const Operation& op, ZEBTotalizerShare& out) override;
    bool SubOperationShare(ZEBGroupAccount& account, const Operation& op, const SousOperation& sop,
                           ZEBTotalizerShare& out) override;
    void Move(const ZEBTotalizerShare* before, const ZEBTotalizerShare* after) override;
    // SetKeys without the rebuild: true, the items reset, when the keys change.
    bool StoreKeys(SInt16 startMonth, SInt16 startYear, SInt16 endMonth, SInt16 endYear);
    // Count's work, quietly, for a share of these fields.
    void CountQuietly(ResID first, ResID second, SInt16 month, SInt16 year, UInt8 status, double amount, double sign)
    {
        if (amount == 0 || !InRange(month, year))
            return;
        if (!mCellsOn)
            return ZEBAddShare(Place(first, second).amounts, status, sign * amount);
        const UInt64 key = UInt64(UInt16(first)) << 16 | UInt16(second);
        ExtMontantSet* cell = mCells.Find(key);
        if (!cell)
            cell = &mCells.Add(key, Place(first, second).amounts);
        ZEBWalkCells::AddShare(*cell, status, sign * amount);
    }
    // The cells of another totalizer's walk that counts this one too.
    void WalkStarts() override;
    void WalkEnds() override;

private:
    bool InRange(SInt16 month, SInt16 year) const
    {
        const SInt32 at = SInt32(year) * 12 + month - 1;
        return at >= SInt32(mKeys[1]) * 12 + mKeys[0] - 1 && at <= SInt32(mKeys[3]) * 12 + mKeys[2] - 1;
    }
    ZEB2ResTotalItem& Place(ResID first, ResID second);

    std::vector<ZEB2ResTotalItem> mItems;
    // The positions + 1 of items placed lately, by their keys' hash; emptied whenever
    // items come or go.
    std::vector<UInt32> mPlaced;
    // The shares of a walk counted by the class itself.
    ZEBWalkCells mCells;
    bool mCellsOn = false;
    CPResourceSet* mFirst = nullptr;
    CPResourceSet* mSecond = nullptr;
    SInt16 mKeys[4] = {1, 1900, 12, 2100};
};
