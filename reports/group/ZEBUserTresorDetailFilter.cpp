#include "reports/group/ZEBUserTresorDetailFilter.h"

ZEBUserTresorDetailFilter::ZEBUserTresorDetailFilter(ZEBUserPreferences* group, SInt16 module, SInt16 balanceKind,
                                                     CPDate first, CPDate last)
    : ZEBUserModuleDetailFilter(group, module, 0, 0, UInt8(balanceKind & kUserDetailAllStatuses), kUserDetailBothSides,
                                0),
      mFirst(first),
      mLast(last == 0 || CPCompareDates(last, first, false) < 0 ? first : last)
{
}

PString ZEBUserTresorDetailFilter::GetTitle() const
{
    const UInt8 kind = GetStatusMask();
    const SInt16 item = kind == kUserDetailReconciled ? 37 : kind == (kUserDetailCommitted | kUserDetailReconciled) ? 34 : 31;
    return PString(kZEBTresorTitlesList, item);
}

void ZEBUserTresorDetailFilter::GetDescription(PString& out)
{
    out = GetTitle();
    if (ZEBDetailFilterAddOn* addOn = GetAddOn())
        addOn->AppendDescription(out);
}

bool ZEBUserTresorDetailFilter::AcceptsMonth(const Operation& op)
{
    const CPDate date = Operation::EffectiveDate(op);
    return CPCompareDates(date, mFirst, false) >= 0 && CPCompareDates(date, mLast, false) <= 0;
}

std::unique_ptr<ZEBUserDetailFilter> MakeTresorDetailFilter(ZEBUserPreferences* group, SInt16 module,
                                                            SInt16 balanceKind, CPDate first, CPDate last)
{
    return std::make_unique<ZEBUserTresorDetailFilter>(group, module, balanceKind, first, last);
}
