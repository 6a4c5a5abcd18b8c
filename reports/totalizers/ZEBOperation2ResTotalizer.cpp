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
    const SInt16 keys[4] = {startMonth, startYear, endMonth, endYear};
    if (std::equal(keys, keys + 4, mKeys))
        return;
    std::copy(keys, keys + 4, mKeys);
    Reset();
    BroadcastChanged();
}

void ZEBOperation2ResTotalizer::Reset() { mItems.clear(); }

bool ZEBOperation2ResTotalizer::InRange(SInt16 month, SInt16 year) const
{
    const SInt32 at = SInt32(year) * 12 + month - 1;
    return at >= SInt32(mKeys[1]) * 12 + mKeys[0] - 1 && at <= SInt32(mKeys[3]) * 12 + mKeys[2] - 1;
}

ZEB2ResTotalItem& ZEBOperation2ResTotalizer::Place(ResID first, ResID second)
{
    const ZEB2ResTotalItem probe{first, second, {}};
    auto at = std::lower_bound(mItems.begin(), mItems.end(), probe,
                               [](const auto& a, const auto& b) { return KeyOf(a) < KeyOf(b); });
    if (at == mItems.end() || KeyOf(*at) != KeyOf(probe))
        at = mItems.insert(at, probe);
    return *at;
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
