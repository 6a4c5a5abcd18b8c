#include "reports/group/ZEBUserAffectationDetailFilter.h"

#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserPreferences.h"
#include "modules/records/ZEBUserResourceHandler.h"

ZEBUserAffectationFilterAddOn::ZEBUserAffectationFilterAddOn(ZEBUserPreferences* group, ResID allocation)
    : mGroup(group), mAllocation(allocation)
{
    if (allocation == 0 || !group || !group->GetAffectations() || !group->GetAffectations()->Exists(allocation))
        return;
    Str255 name = {};
    group->GetAffectations()->GetName(allocation, name);
    mName = PString(name);
}

void ZEBUserAffectationFilterAddOn::AppendDescription(PString& text)
{
    text += PString::FromUTF8(", ");
    text += mAllocation == 0 || mName.GetLength() == 0 ? PString(272, 2) : mName;
}

bool ZEBMatchesMasterRecord(CPResourceSet* own, CPResourceSet* master, ResID id, const PString* name)
{
    Str255 ownName = {};
    const bool named = id != 0 && own && own->Exists(id) && (own->GetName(id, ownName), ownName[0] != 0);
    if (!name) {
        ResID found = 0;
        return !named || !master || !ZEBFindNamedRecord(master, ownName, found);
    }
    return named && name->GetLength() > 0 && CPEqualStrings(ownName, name->Data(), false);
}

bool ZEBUserAffectationFilterAddOn::AcceptsAllocation(ZEBGroupAccount& account, ResID allocation)
{
    // No allocation, or one the group has no namesake of, for "Non défini".
    const bool undefined = mAllocation == 0 || mName.GetLength() == 0;
    return ZEBMatchesMasterRecord(account.GetAllocationSet(), mGroup ? mGroup->GetAffectations() : nullptr,
                                  allocation, undefined ? nullptr : &mName);
}

bool ZEBUserAffectationFilterAddOn::AcceptsOperation(ZEBGroupAccount& account, const Operation& op)
{
    return AcceptsAllocation(account, op.affectation);
}

bool ZEBUserAffectationFilterAddOn::AcceptsSubOperation(ZEBGroupAccount& account, const Operation&,
                                                        const SousOperation& sop)
{
    return AcceptsAllocation(account, sop.affectation);
}

ZEBUserAffectationDetailFilter::ZEBUserAffectationDetailFilter(ZEBUserPreferences* group, ResID allocation)
    : ZEBUserAffectationFilterAddOn(group, allocation),
      ZEBUserModuleDetailFilter(group, 2, 0, 1, kUserDetailAllStatuses, kUserDetailBothSides, 2)
{
    SetKind(kUserDetailKindAffectation);
    SetAddOn(this, false);
    SetSortColumn(2);
    SetShowRunningTotal(true);
}
