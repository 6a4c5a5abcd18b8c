// ZEBOperationResTimeTotalizer: totals by resource and attribution month, in items kept
// sorted by resource, year and month. Its source set is the set of the resources; an
// item whose resource leaves it, or whose amounts all fall below 1e-4, is purged.
#pragma once

#include <vector>

#include "reports/totalizers/ZEBOperationTotalizer.h"

class CPResourceSet;

#pragma pack(push, 2)
struct ZEBResTimeTotalItem {
    SInt16 resource;
    SInt16 month;
    SInt16 year;
    ExtMontantSet amounts;
};
#pragma pack(pop)
static_assert(sizeof(ZEBResTimeTotalItem) == 54);

class ZEBOperationResTimeTotalizer : public ZEBOperationTotalizer {
public:
    ZEBOperationResTimeTotalizer();
    ~ZEBOperationResTimeTotalizer() override;

    // Listens to the set instead of the previous one, then Reset and BroadcastChanged.
    virtual void SetSource(CPResourceSet* set);
    CPResourceSet* GetSource() const { return mSource; }
    void Reset() override;
    // 'RSRC' 8 of the source set purges.
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    virtual void Purge();

    // The resource of an operation's own part and of a sub-operation.
    virtual ResID GetOperationResource(ZEBGroupAccount& account, const Operation& op) = 0;
    virtual ResID GetSubOperationResource(ZEBGroupAccount& account, const Operation& op,
                                          const SousOperation& sop) = 0;

    const std::vector<ZEBResTimeTotalItem>& GetItems() const { return mItems; }
    // One resource's amounts of a month; zero when there is no item.
    ExtMontantSet GetItem(ResID resource, SInt16 month, SInt16 year) const;

protected:
    bool Count(const ZEBTotalizerShare& share, double sign, bool quiet) override;
    bool OperationShare(ZEBGroupAccount& account, const Operation& op, ZEBTotalizerShare& out) override;
    bool SubOperationShare(ZEBGroupAccount& account, const Operation& op, const SousOperation& sop,
                           ZEBTotalizerShare& out) override;
    void Move(const ZEBTotalizerShare* before, const ZEBTotalizerShare* after) override;
    // Count's work, quietly, for a share of these fields.
    void CountQuietly(ResID resource, SInt16 month, SInt16 year, UInt8 status, double amount, double sign)
    {
        if (amount == 0)
            return;
        if (!mCellsOn)
            return CountPlaced(resource, month, year, status, sign * amount);
        const UInt64 key = UInt64(UInt16(resource)) << 32 | UInt64(UInt16(year)) << 16 | UInt16(month);
        ExtMontantSet* cell = mCells.Find(key);
        if (!cell)
            cell = &AddCell(key, resource, month, year);
        ZEBWalkCells::AddShare(*cell, status, sign * amount);
    }
    // During a walk counted by the class itself, the cell of an item (made from the item
    // when it has none; its address holds until the next cell is made); null otherwise.
    bool WalkCellsOn() const { return mCellsOn; }
    ExtMontantSet* WalkCell(ResID resource, SInt16 month, SInt16 year)
    {
        if (!mCellsOn)
            return nullptr;
        const UInt64 key = UInt64(UInt16(resource)) << 32 | UInt64(UInt16(year)) << 16 | UInt16(month);
        ExtMontantSet* cell = mCells.Find(key);
        return cell ? cell : &AddCell(key, resource, month, year);
    }
    void WalkStarts() override;
    void WalkEnds() override;

private:
    ZEBResTimeTotalItem& Place(ResID resource, SInt16 month, SInt16 year);
    void CountPlaced(ResID resource, SInt16 month, SInt16 year, UInt8 status, double amount);
    ExtMontantSet& AddCell(UInt64 key, ResID resource, SInt16 month, SInt16 year);
    void Announce(const ZEBResTimeTotalItem& item);

    std::vector<ZEBResTimeTotalItem> mItems;
    // The positions + 1 of items placed lately, by their keys' hash; emptied whenever
    // items come or go.
    std::vector<UInt32> mPlaced;
    CPResourceSet* mSource = nullptr;
    // The shares of a walk counted by the class itself.
    ZEBWalkCells mCells;
    bool mCellsOn = false;
};
