#include "reports/group/ZEBUserAffectationsTotaux.h"

#include "group/ZEBUserAffectationsSet.h"
#include "modules/records/ZEBUserResourceHandler.h"
#include "storage/CPResourceSet.h"

ZEBUserAffectationsTotaux::ZEBUserAffectationsTotaux(ZEBUserPreferences* group)
    : ZEBUserModuleOperationTotalizer_T(group, kZEBAffectationsTotauxModule)
{
    SetSource(group ? group->GetAffectations() : nullptr);
}

ResID ZEBUserAffectationsTotaux::GroupAllocation(ZEBGroupAccount& account, ResID allocation)
{
    if (!mWalking)
        return LookUp(account, allocation);
    constexpr SInt32 kUnknown = -0x10000;
    const size_t at = UInt16(allocation);
    if (at >= mWalkAnswers.size())
        mWalkAnswers.resize(at + 1, kUnknown);
    if (mWalkAnswers[at] == kUnknown)
        mWalkAnswers[at] = LookUp(account, allocation);
    return ResID(mWalkAnswers[at]);
}

void ZEBUserAffectationsTotaux::AddAccountOperations(ZEBGroupAccount& account, bool quiet)
{
    mWalkAnswers.clear();
    mWalking = true;
    try {
        ZEBUserModuleOperationTotalizer_T::AddAccountOperations(account, quiet);
    } catch (...) {
        mWalking = false;
        throw;
    }
    mWalking = false;
}

void ZEBUserAffectationsTotaux::RemoveAccountOperations(ZEBGroupAccount& account, bool quiet)
{
    mWalkAnswers.clear();
    mWalking = true;
    try {
        ZEBUserModuleOperationTotalizer_T::RemoveAccountOperations(account, quiet);
    } catch (...) {
        mWalking = false;
        throw;
    }
    mWalking = false;
}

ResID ZEBUserAffectationsTotaux::LookUp(ZEBGroupAccount& account, ResID allocation)
{
    CPResourceSet* own = account.GetAllocationSet();
    CPResourceSet* master = GetGroup() ? GetGroup()->GetAffectations() : nullptr;
    if (allocation == 0 || !own || !master || !own->Exists(allocation))
        return 0;
    Str255 name = {};
    own->GetName(allocation, name);
    ResID id = 0;
    return name[0] != 0 && ZEBFindNamedRecord(master, name, id) ? id : 0;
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
