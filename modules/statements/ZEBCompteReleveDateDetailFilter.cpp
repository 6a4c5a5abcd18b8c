#include "modules/statements/ZEBCompteReleveDateDetailFilter.h"

#include <algorithm>
#include <cstring>

#include "account/ZEBCompteForecast.h"
#include "core/text/PString.h"

void ZEBCopyReleveNumber(Releve& to, ConstStr255Param from)
{
    const UInt8 length = std::min<UInt8>(from[0], 5);
    std::memset(to, 0, sizeof(Releve));
    to[0] = length;
    std::memcpy(to + 1, from + 1, length);
}

ZEBCompteTresorDetailFilter::ZEBCompteTresorDetailFilter(ZEBCompte& account, UInt8 statusMask, CPDate first,
                                                         CPDate last)
    : ZEBCompteOperationFilter(account, UInt8(statusMask & kDetailAllStatuses)),
      mFirst(first),
      mLast(last == 0 || CPCompareDates(last, first, false) < 0 ? first : last)
{
}

bool ZEBCompteTresorDetailFilter::Matches(UInt32 id, const Operation& op) const
{
    if (!ZEBCompteOperationFilter::Matches(id, op) || op.header.deleted)
        return false;
    if (IsPeriod()) {
        const CPDate date = Operation::EffectiveDate(op);
        return CPCompareDates(date, mFirst, false) >= 0 && CPCompareDates(date, mLast, false) <= 0;
    }
    return !op.fictive && CPCompareDates(op.datePointe, mUntil, false) <= 0;
}

void ZEBCompteTresorDetailFilter::SetForecast(bool automatic, bool simulations)
{
    mAutomatic = automatic;
    mSimulations = automatic && simulations;
}

void ZEBCompteTresorDetailFilter::CollectForecast(std::vector<ZEBTresorForecastItem>& out) const
{
    if (!HasForecast())
        return;
    for (const ZEBTresorForecastItem& item : ZEBCompteForecast::Collect(GetAccount(), mLast, mSimulations))
        if (CPCompareDates(item.date, mFirst, false) >= 0)
            out.push_back(item);
}

ZEBCompteReleveDateDetailFilter::ZEBCompteReleveDateDetailFilter(ZEBCompte& account, SInt16 side,
                                                                 ConstStr255Param number, CPDate first, CPDate last,
                                                                 ResID mode)
    : ZEBCompteOperationFilter(account, kDetailReconciled), mSide(side), mFirst(first), mLast(last), mMode(mode)
{
    ZEBCopyReleveNumber(mNumber, number);
}

bool ZEBCompteReleveDateDetailFilter::Matches(UInt32 id, const Operation& op) const
{
    if (!ZEBCompteOperationFilter::Matches(id, op) || op.header.deleted || op.fictive ||
        !CPEqualStrings(op.releve, mNumber, true))
        return false;
    if (CPCompareDates(op.datePointe, mFirst, false) < 0 || CPCompareDates(op.datePointe, mLast, false) > 0)
        return false;
    if (mMode != 0 && op.mode != mMode)
        return false;
    return mSide == 2 || (mSide == 0 ? op.montant < 0 : op.montant > 0);
}
