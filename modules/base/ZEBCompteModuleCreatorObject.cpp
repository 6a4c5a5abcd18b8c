#include "modules/base/ZEBCompteModuleCreatorObject.h"

#include "account/ZEBCompte.h"
#include "account/ZEBCompteModelObject.h"
#include "account/ZEBCompteModuleLink.h"
#include "modules/base/ZEBModule.h"

namespace {

CPModelObject* ParentOf(ZEBCompte* account) { return account ? &account->GetModelObject() : nullptr; }

} // namespace

ZEBCompteModuleCreatorObject::ZEBCompteModuleCreatorObject(ZEBCompte* account, OSType kind)
    : CPCustomModelObject(ParentOf(account), kZEBModuleClass), mAccount(account), mKind(kind)
{
}

CPModelObject* ZEBCompteModuleCreatorObject::GetObject()
{
    if (!mAccount)
        return nullptr;
    // The account opens no module on request: only the modules already open are found.
    ZEBCompteModuleLink* module = nullptr;
    switch (mKind) {
    case 'eLis': module = mAccount->GetModule(ZEBCompteModuleKind::List); break;
    case 'eBil': module = mAccount->GetModule(ZEBCompteModuleKind::Bilan, 0); break;
    case 'eBiD': module = mAccount->GetModule(ZEBCompteModuleKind::Bilan, 1); break;
    case 'eBiR': module = mAccount->GetModule(ZEBCompteModuleKind::Bilan, 2); break;
    case 'eBiE': module = mAccount->GetModule(ZEBCompteModuleKind::Bilan, 3); break;
    case 'eFil': module = mAccount->GetModule(ZEBCompteModuleKind::Filtres); break;
    case 'eNot': module = mAccount->GetModule(ZEBCompteModuleKind::Notes); break;
    case 'ePor': module = mAccount->GetModule(ZEBCompteModuleKind::Titres); break;
    case 'eTel': module = mAccount->GetModule(ZEBCompteModuleKind::Tel); break;
    case 'eTre': module = mAccount->GetModule(ZEBCompteModuleKind::Tresor); break;
    default: return nullptr;
    }
    auto* found = dynamic_cast<ZEBModule*>(module);
    return found ? static_cast<CPCustomModelObject*>(found) : nullptr;
}
