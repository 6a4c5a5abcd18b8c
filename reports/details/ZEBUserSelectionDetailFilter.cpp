#include "reports/details/ZEBUserSelectionDetailFilter.h"

#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserModesSet.h"
#include "group/ZEBUserPreferences.h"
#include "records/ZEBSelectionCriteria.h"

namespace {
constexpr CPDataEncoding kFormat = CPDataEncoding::Native();
}

ZEBUserSelectionDetailFilter::ZEBUserSelectionDetailFilter(ZEBUserPreferences* group,
                                                           const ZEBDetailFilterValues& values,
                                                           const ZEBSelectionMask* mask)
    : ZEBUserModuleDetailFilter(group, 2, values.option, values.runningTotal, kUserDetailAllStatuses,
                                kUserDetailBothSides, values.sortColumn)
{
    SetShowRunningTotal(values.runningTotal != 0);
    SetSortColumn(values.sortColumn);
    if (!mask || !group)
        return;
    try {
        if (!mask->EncodeForGroup(mCriteria, kFormat, *group))
            mCriteria = nullptr;
    } catch (...) {
        mCriteria = nullptr;
    }
    if (mCriteria)
        mMatcher = ZEBSelectionMatcher(mCriteria, kFormat);
}

ZEBUserSelectionDetailFilter::~ZEBUserSelectionDetailFilter() { DisposeHandle(mCriteria); }

void ZEBUserSelectionDetailFilter::GetDescription(PString& out) { out = PString(376, 15); }

bool ZEBUserSelectionDetailFilter::Accepts(ZEBGroupAccount& account, const Operation& op, const SousOperation* sop,
                                           double amount)
{
    if (!mCriteria || sop || op.status > kOpPointe || !(GetStatusMask() & (1u << op.status)))
        return false;
    (void)amount;
    // The account document answers for its records' names and its sub-operations.
    if (&account != mLastAccount) {
        mLastAccount = &account;
        mLastSource = dynamic_cast<ZEBSelectionSource*>(&account);
    }
    return mLastSource && mMatcher.MatchOperation(*mLastSource, op);
}
