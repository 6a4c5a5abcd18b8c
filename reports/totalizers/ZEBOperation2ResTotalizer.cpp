#include "reports/totalizers/ZEBOperation2ResTotalizer.h"

#include <algorithm>
#include <utility>

#include "core/CPDate.h"
#include "records/OperationOrdering.h"
#include "storage/CPResourceSet.h"

namespace {

auto KeyOf(const ZEB2ResTotalItem& item) { return std::make_pair(item.first, item.second); }

} // namespace

ZEBOperation2ResTotalizer::ZEBOperation2ResTotalizer() = default;
ZEBOperation2ResTotalizer::~ZEBOperation2ResTotalizer() = default;

void ZEBOperation2ResTotalizer::SetSources(CPResourceSet* first, CPResourceSet* second)
{
    for (CPResourceSet* set : {mFirst, mSecond})
        if (set && IsListeningTo(set))
            DetachFromBroadcaster(set);
    mFirst = first;
    mSecond = second;
    for (CPResourceSet* set : {mFirst, mSecond})
        if (set && !IsListeningTo(set))
            set->AttachListener(this);
    Reset();
    BroadcastChanged();
}

void ZEBOperation2ResTotalizer::SetKeys(SInt16 startMonth, SInt16 startYear, SInt16 endMonth, SInt16 endYear)
{
    if (StoreKeys(startMonth, startYear, endMonth, endYear))
        BroadcastChanged();
}

bool ZEBOperation2ResTotalizer::StoreKeys(SInt16 startMonth, SInt16 startYear, SInt16 endMonth, SInt16 endYear)
{
    const SInt16 keys[4] = {startMonth, startYear, endMonth, endYear};
    if (std::equal(keys, keys + 4, mKeys))
        return false;
    std::copy(keys, keys + 4, mKeys);
    Reset();
    return true;
}

void ZEBOperation2ResTotalizer::Reset()
{
    mItems.clear();
    mPlaced.clear();
}

ZEB2ResTotalItem& ZEBOperation2ResTotalizer::Place(ResID first, ResID second)
{
    const ZEB2ResTotalItem probe{first, second, {}};
    const UInt64 key = UInt64(UInt16(first)) << 16 | UInt16(second);
    const size_t slot = size_t((key * 0x9E3779B97F4A7C15ull) >> 56);
    if (mPlaced.empty())
        mPlaced.assign(256, 0);
    if (const UInt32 known = mPlaced[slot]; known != 0 && known <= mItems.size() && KeyOf(mItems[known - 1]) == KeyOf(probe))
        return mItems[known - 1];
    auto at = std::lower_bound(mItems.begin(), mItems.end(), probe,
                               [](const auto& a, const auto& b) { return KeyOf(a) < KeyOf(b); });
    if (at == mItems.end() || KeyOf(*at) != KeyOf(probe)) {
        at = mItems.insert(at, probe);
        std::fill(mPlaced.begin(), mPlaced.end(), 0);
    }
    mPlaced[slot] = UInt32(at - mItems.begin()) + 1;
    return *at;
}

void ZEBOperation2ResTotalizer::WalkStarts()
{
    mCells.Clear();
    mCellsOn = true;
}

void ZEBOperation2ResTotalizer::WalkEnds()
{
    mCellsOn = false;
    for (const ZEBWalkCells::Cell& cell : mCells.Cells())
        Place(ResID(UInt16(cell.key >> 16)), ResID(UInt16(cell.key))).amounts = cell.amounts;
    mCells.Clear();
}

void ZEBOperation2ResTotalizer::GetRow(ResID first, const std::vector<ResID>& seconds,
                                       std::vector<ZEB2ResTotalItem>& out, ExtMontantSet& total) const
{
    out.clear();
    total.Init();
    for (ResID second : seconds) {
        const ZEB2ResTotalItem probe{first, second, {}};
        auto at = std::lower_bound(mItems.begin(), mItems.end(), probe,
                                   [](const auto& a, const auto& b) { return KeyOf(a) < KeyOf(b); });
        out.push_back(at != mItems.end() && KeyOf(*at) == KeyOf(probe) ? *at : probe);
        total = ExtMontantSet::Sum(total, out.back().amounts);
    }
}

bool ZEBOperation2ResTotalizer::Count(const ZEBTotalizerShare& share, double sign, bool quiet)
{
    if (share.amount == 0 || !InRange(share.month, share.year))
        return false;
    ZEB2ResTotalItem& item = Place(share.resource, share.second);
    ZEBAddShare(item.amounts, share.status, sign * share.amount);
    if (!quiet) {
        ZEB2ResTotalItem key = item;
        NotifyListeners(kZEBTotalizerMessage, kTotalizerItemChanged, &key);
    }
    return true;
}

void ZEBOperation2ResTotalizer::Move(const ZEBTotalizerShare* before, const ZEBTotalizerShare* after)
{
    // Both on one counted item: one change.
    if (before && after && before->resource == after->resource && before->second == after->second &&
        InRange(before->month, before->year) && InRange(after->month, after->year)) {
        if (before->amount == after->amount && before->status == after->status)
            return;
        ZEB2ResTotalItem& item = Place(after->resource, after->second);
        ZEBAddShare(item.amounts, before->status, -before->amount);
        ZEBAddShare(item.amounts, after->status, after->amount);
        ZEB2ResTotalItem key = item;
        NotifyListeners(kZEBTotalizerMessage, kTotalizerItemChanged, &key);
        return;
    }
    if (before)
        Count(*before, -1, false);
    if (after)
        Count(*after, 1, false);
}

bool ZEBOperation2ResTotalizer::OperationShare(ZEBGroupAccount& account, const Operation& op, ZEBTotalizerShare& out)
{
    out.resource = GetOperationFirst(account, op);
    out.second = GetOperationSecond(account, op);
    ShareMonth(op, nullptr, out.month, out.year);
    out.status = op.status;
    out.amount = OperationAmount(op);
    return true;
}

bool ZEBOperation2ResTotalizer::SubOperationShare(ZEBGroupAccount& account, const Operation& op,
                                                  const SousOperation& sop, ZEBTotalizerShare& out)
{
    out.resource = GetSubOperationFirst(account, op, sop);
    out.second = GetSubOperationSecond(account, op, sop);
    ShareMonth(op, &sop, out.month, out.year);
    out.status = op.status;
    out.amount = SubOperationAmount(sop);
    return true;
}
