#include "account/ZEBCompteOrdering.h"

#include "account/ZEBCompte.h"
#include "account/sets/ZEBCompteAffectationsSet.h"
#include "account/sets/ZEBCompteCategoriesSet.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "account/sets/ZEBCompteTargetsSet.h"
#include "account/sets/ZEBCompteTauxTVASet.h"
#include "account/sets/ZEBCompteTitresSet.h"

ZEBCompteOrdering::ZEBCompteOrdering(ZEBCompte* account)
    : mAccount(account), mCategories(account ? account->GetCategories() : nullptr),
      mModes(account ? account->GetModes() : nullptr), mTauxTVA(account ? account->GetTauxTVA() : nullptr),
      mTargets(account ? account->GetTargets() : nullptr),
      mAffectations(account ? account->GetAffectations() : nullptr),
      mTitres(account ? account->GetTitres() : nullptr)
{
}

void ZEBCompteOrdering::GetName(StringPtr name)
{
    name[0] = 0;
    if (mAccount)
        mAccount->GetName(name);
}

bool ZEBCompteOrdering::Names::Exists(CPResID id) { return mSet && id != 0 && mSet->Exists(id); }

void ZEBCompteOrdering::Names::GetName(CPResID id, StringPtr name)
{
    name[0] = 0;
    if (Exists(id))
        mSet->GetName(id, name);
}
