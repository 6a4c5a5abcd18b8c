#include "reports/totalizers/ZEBOperationResTimeTotalizer.h"

#include <algorithm>
#include <tuple>

#include "core/CPDate.h"
#include "records/OperationOrdering.h"
#include "storage/CPResourceSet.h"

namespace {

auto KeyOf(const ZEBResTimeTotalItem& item) { return std::make_tuple(item.resource, item.year, item.month); }

} // namespace

ZEBOperationResTimeTotalizer::ZEBOperationResTimeTotalizer() = default;

ZEBOperationResTimeTotalizer::~ZEBOperationResTimeTotalizer() = default;

void ZEBOperationResTimeTotalizer::SetSource(CPResourceSet* set)
{
    if (mSource && IsListeningTo(mSource))
        DetachFromBroadcaster(mSource);
    mSource = set;
    if (mSource)
        mSource->AttachListener(this);
    Reset();
    BroadcastChanged();
}

void ZEBOperationResTimeTotalizer::Reset()
{
    mItems.clear();
    mPlaced.clear();
}

void ZEBOperationResTimeTotalizer::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (mSource && broadcaster == static_cast<CPBroadcaster*>(mSource) && kind == 'RSRC' && code == 8)
        Purge();
    ZEBOperationTotalizer::ReceiveMessage(broadcaster, kind, code, param);
}

void ZEBOperationResTimeTotalizer::Purge()
{
    mItems.erase(std::remove_if(mItems.begin(), mItems.end(),
                                [this](const ZEBResTimeTotalItem& item) {
                                    return ZEBIsNegligible(item.amounts) ||
                                           (item.resource != 0 && mSource && !mSource->Exists(item.resource));
                                }),
                 mItems.end());
    mPlaced.clear();
}

ExtMontantSet ZEBOperationResTimeTotalizer::GetItem(ResID resource, SInt16 month, SInt16 year) const
{
    const ZEBResTimeTotalItem probe{resource, month, year, {}};
    auto at = std::lower_bound(mItems.begin(), mItems.end(), probe,
                               [](const auto& a, const auto& b) { return KeyOf(a) < KeyOf(b); });
    return at != mItems.end() && KeyOf(*at) == KeyOf(probe) ? at->amounts : ExtMontantSet();
}

ZEBResTimeTotalItem& ZEBOperationResTimeTotalizer::Place(ResID resource, SInt16 month, SInt16 year)
{
    const ZEBResTimeTotalItem probe{resource, month, year, {}};
    const UInt64 key = UInt64(UInt16(resource)) << 32 | UInt64(UInt16(year)) << 16 | UInt16(month);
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

void ZEBOperationResTimeTotalizer::CountPlaced(ResID resource, SInt16 month, SInt16 year, UInt8 status, double amount)
{
    ZEBAddShare(Place(resource, month, year).amounts, status, amount);
}

ExtMontantSet& ZEBOperationResTimeTotalizer::AddCell(UInt64 key, ResID resource, SInt16 month, SInt16 year)
{
    return mCells.Add(key, Place(resource, month, year).amounts);
}

void ZEBOperationResTimeTotalizer::WalkStarts()
{
    mCells.Clear();
    mCellsOn = true;
}

void ZEBOperationResTimeTotalizer::WalkEnds()
{
    mCellsOn = false;
    for (const ZEBWalkCells::Cell& cell : mCells.Cells())
        Place(ResID(UInt16(cell.key >> 32)), SInt16(UInt16(cell.key)), SInt16(UInt16(cell.key >> 16))).amounts =
            cell.amounts;
    mCells.Clear();
}

void ZEBOperationResTimeTotalizer::Announce(const ZEBResTimeTotalItem& item)
{
    ZEBResTimeTotalItem key = item;
    NotifyListeners(kZEBTotalizerMessage, kTotalizerItemChanged, &key);
}

bool ZEBOperationResTimeTotalizer::Count(const ZEBTotalizerShare& share, double sign, bool quiet)
{
    if (share.amount == 0)
        return false;
    ZEBResTimeTotalItem& item = Place(share.resource, share.month, share.year);
    ZEBAddShare(item.amounts, share.status, sign * share.amount);
    if (!quiet)
        Announce(item);
    return true;
}

void ZEBOperationResTimeTotalizer::Move(const ZEBTotalizerShare* before, const ZEBTotalizerShare* after)
{
    const bool sameItem = before && after && before->resource == after->resource && before->month == after->month &&
                          before->year == after->year;
    if (sameItem) {
        if (before->amount == after->amount && before->status == after->status)
            return;
        ZEBResTimeTotalItem& item = Place(after->resource, after->month, after->year);
        ZEBAddShare(item.amounts, before->status, -before->amount);
        ZEBAddShare(item.amounts, after->status, after->amount);
        Announce(item);
        return;
    }
    if (before)
        Count(*before, -1, false);
    if (after)
        Count(*after, 1, false);
}

bool ZEBOperationResTimeTotalizer::OperationShare(ZEBGroupAccount& account, const Operation& op,
                                                  ZEBTotalizerShare& out)
{
    out.resource = GetOperationResource(account, op);
    out.second = 0;
    ShareMonth(op, nullptr, out.month, out.year);
    out.status = op.status;
    out.amount = OperationAmount(op);
    return true;
}

bool ZEBOperationResTimeTotalizer::SubOperationShare(ZEBGroupAccount& account, const Operation& op,
                                                     const SousOperation& sop, ZEBTotalizerShare& out)
{
    out.resource = GetSubOperationResource(account, op, sop);
    out.second = 0;
    ShareMonth(op, &sop, out.month, out.year);
    out.status = op.status;
    out.amount = SubOperationAmount(sop);
    return true;
}
