#include "modules/ZEBCompteReleveDateDetailFilter.h"

#include <algorithm>
#include <cstring>

#include "core/PString.h"

bool ZEBCompteTresorDetailFilter::Matches(UInt32, const Operation& op) const
{
    return !op.header.deleted && op.status == kOpPointe && !op.fictive &&
           CPCompareDates(op.datePointe, mUntil, false) <= 0;
}

ZEBCompteReleveDateDetailFilter::ZEBCompteReleveDateDetailFilter(ZEBCompte& account, SInt16 side,
                                                                 ConstStr255Param number, CPDate first, CPDate last,
                                                                 ResID mode)
    : mAccount(account), mSide(side), mFirst(first), mLast(last), mMode(mode)
{
    std::memset(mNumber, 0, sizeof mNumber);
    mNumber[0] = std::min<UInt8>(number[0], 5);
    std::memcpy(mNumber + 1, number + 1, mNumber[0]);
}

bool ZEBCompteReleveDateDetailFilter::Matches(UInt32, const Operation& op) const
{
    if (op.header.deleted || op.status != kOpPointe || op.fictive || !CPEqualStrings(op.releve, mNumber, true))
        return false;
    if (CPCompareDates(op.datePointe, mFirst, false) < 0 || CPCompareDates(op.datePointe, mLast, false) > 0)
        return false;
    if (mMode != 0 && op.mode != mMode)
        return false;
    return mSide == 2 || (mSide == 0 ? op.montant < 0 : op.montant > 0);
}
