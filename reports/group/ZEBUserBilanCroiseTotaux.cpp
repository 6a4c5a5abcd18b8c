#include "reports/group/ZEBUserBilanCroiseTotaux.h"

#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "modules/records/ZEBUserResourceHandler.h"
#include "storage/CPResourceSet.h"

ZEBUserBilanCroiseTotaux::ZEBUserBilanCroiseTotaux(ZEBUserPreferences* group)
    : ZEBUserModuleOperationTotalizer_T(group, kZEBBilanCroiseTotauxModule)
{
    SetSources(group ? group->GetCategories() : nullptr, group ? group->GetAffectations() : nullptr);
}

ResID ZEBUserBilanCroiseTotaux::Pick(ZEBGroupAccount& account, bool category, ResID id)
{
    if (id == 0)
        return 0;
    auto& answers = mWalkAnswers[category ? 0 : 1];
    if (mWalking)
        if (const auto known = answers.find(id); known != answers.end())
            return known->second;
    ZEBUserPreferences* group = GetGroup();
    CPResourceSet* own = category ? account.GetCategorySet() : account.GetAllocationSet();
    CPResourceSet* master = !group ? nullptr : category ? static_cast<CPResourceSet*>(group->GetCategories())
                                                        : static_cast<CPResourceSet*>(group->GetAffectations());
    ResID answer = 0;
    if (own && master && own->Exists(id)) {
        Str255 name = {};
        own->GetName(id, name);
        if (name[0] == 0 || !ZEBFindNamedRecord(master, name, answer))
            answer = 0;
    }
    if (mWalking)
        answers.emplace(id, answer);
    return answer;
}

ResID ZEBUserBilanCroiseTotaux::GetOperationFirst(ZEBGroupAccount& account, const Operation& op)
{
    return Pick(account, true, op.categorie);
}

ResID ZEBUserBilanCroiseTotaux::GetOperationSecond(ZEBGroupAccount& account, const Operation& op)
{
    return Pick(account, false, op.affectation);
}

ResID ZEBUserBilanCroiseTotaux::GetSubOperationFirst(ZEBGroupAccount& account, const Operation&,
                                                     const SousOperation& sop)
{
    return Pick(account, true, sop.categorie);
}

ResID ZEBUserBilanCroiseTotaux::GetSubOperationSecond(ZEBGroupAccount& account, const Operation&,
                                                      const SousOperation& sop)
{
    return Pick(account, false, sop.affectation);
}

void ZEBUserBilanCroiseTotaux::Walk(ZEBGroupAccount& account, bool quiet, bool add)
{
    for (auto& answers : mWalkAnswers)
        answers.clear();
    mWalking = true;
    try {
        if (add)
            ZEBUserModuleOperationTotalizer_T::AddAccountOperations(account, quiet);
        else
            ZEBUserModuleOperationTotalizer_T::RemoveAccountOperations(account, quiet);
    } catch (...) {
        mWalking = false;
        throw;
    }
    mWalking = false;
}

void ZEBUserBilanCroiseTotaux::AddAccountOperations(ZEBGroupAccount& account, bool quiet)
{
    Walk(account, quiet, true);
}

void ZEBUserBilanCroiseTotaux::RemoveAccountOperations(ZEBGroupAccount& account, bool quiet)
{
    Walk(account, quiet, false);
}

void ZEBUserBilanCroiseTotaux::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    ZEBUserPreferences* group = GetGroup();
    if (kind == kCPResourceSetMessage && group && broadcaster &&
        (broadcaster == static_cast<CPBroadcaster*>(group->GetCategories()) ||
         broadcaster == static_cast<CPBroadcaster*>(group->GetAffectations()))) {
        if (!mHeld && (code == kCPResourceSetAdded || code == kCPResourceSetRenamed || code == kCPResourceSetRemoved))
            ResetAndNotify();
        return;
    }
    ZEBUserModuleOperationTotalizer_T::ReceiveMessage(broadcaster, kind, code, param);
}
