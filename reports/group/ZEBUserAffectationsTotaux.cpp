#include "reports/group/ZEBUserAffectationsTotaux.h"

#include "group/ZEBUserAffectationsSet.h"
#include "storage/CPResourceSet.h"

ZEBUserAffectationsTotaux::ZEBUserAffectationsTotaux(ZEBUserPreferences* group)
    : ZEBUserModuleOperationTotalizer_T(group, kZEBAffectationsTotauxModule)
{
    SetSource(group ? group->GetAffectations() : nullptr);
}

ResID ZEBUserAffectationsTotaux::GroupAllocation(ZEBGroupAccount& account, ResID allocation)
{
    CPResourceSet* own = account.GetAllocationSet();
    CPResourceSet* master = GetGroup() ? GetGroup()->GetAffectations() : nullptr;
    if (allocation == 0 || !own || !master || !own->Exists(allocation))
        return 0;
    Str255 name = {};
    own->GetName(allocation, name);
    return name[0] == 0 ? 0 : master->IdByName(name);
}

ResID ZEBUserAffectationsTotaux::GetOperationResource(ZEBGroupAccount& account, const Operation& op)
{
    return GroupAllocation(account, op.affectation);
}

ResID ZEBUserAffectationsTotaux::GetSubOperationResource(ZEBGroupAccount& account, const Operation&,
                                                         const SousOperation& sop)
{
    return GroupAllocation(account, sop.affectation);
}
