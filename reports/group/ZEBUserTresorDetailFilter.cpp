#include "reports/group/ZEBUserTresorDetailFilter.h"

#include "records/Operation.h"

ZEBUserTresorDetailFilter::ZEBUserTresorDetailFilter(ZEBUserPreferences* group, UInt8 module, SInt16 balanceKind,
                                                     CPDate first, CPDate last)
    : mGroup(group), mModule(module), mKind(balanceKind), mFirst(first), mLast(last < first ? first : last)
{
}

PString ZEBUserTresorDetailFilter::GetTitle() const
{
    const SInt16 item = mKind == 4 ? 37 : mKind == 6 ? 34 : 31;
    return PString(kZEBTresorTitlesList, item);
}

bool ZEBUserTresorDetailFilter::AcceptsOperation(const Operation& op) const
{
    if (op.status > 2 || (mKind & (1 << op.status)) == 0)
        return false;
    const CPDate date = Operation::EffectiveDate(op);
    return CPCompareDates(date, mFirst, false) >= 0 && CPCompareDates(date, mLast, false) <= 0;
}

std::unique_ptr<ZEBDetailFilter> MakeTresorDetailFilter(ZEBUserPreferences* group, UInt8 module, SInt16 balanceKind,
                                                        CPDate first, CPDate last)
{
    return std::make_unique<ZEBUserTresorDetailFilter>(group, module, balanceKind, first, last);
}
