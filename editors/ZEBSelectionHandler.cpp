#include "editors/ZEBSelectionHandler.h"

#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "account/ZEBOperationVariables.h"
#include "account/sets/ZEBCompteAffectationsSet.h"
#include "account/sets/ZEBCompteCategoriesSet.h"
#include "account/sets/ZEBCompteDicoSet.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserDicoSet.h"
#include "group/ZEBUserModesSet.h"
#include "group/ZEBUserOpSelectionsSet.h"
#include "editors/ZEBOpSelectionMaskDialog.h"
#include "group/ZEBUserPreferences.h"
#include "storage/CocoaResourceStorage.h"

ZEBCompteSelectionHandler::ZEBCompteSelectionHandler(ZEBCompte& account) : mAccount(account)
{
    ZEBCompteGroup* group = account.GetGroup();
    CPVariablesProvider* own = group ? group->GetVariablesProvider() : nullptr;
    mVariables = std::make_unique<ZEBDicoVariables>(account, own ? own : &ZEBStandardVariables());
}

ZEBCompteSelectionHandler::~ZEBCompteSelectionHandler() = default;

CPResourceSet* ZEBCompteSelectionHandler::GetModes() { return mAccount.GetModes(); }
CPResourceSet* ZEBCompteSelectionHandler::GetCategories() { return mAccount.GetCategories(); }
CPResourceSet* ZEBCompteSelectionHandler::GetAffectations() { return mAccount.GetAffectations(); }
CPResourceSet* ZEBCompteSelectionHandler::GetDico() { return mAccount.GetDico(); }
CPVariablesProvider* ZEBCompteSelectionHandler::GetVariables() { return mVariables.get(); }
CPResourceSet* ZEBCompteSelectionHandler::GetSelections() { return mAccount.GetSelections(); }
SInt16 ZEBCompteSelectionHandler::GetDecimals() { return mAccount.GetDecimals(); }

ZEBUserSelectionHandler::ZEBUserSelectionHandler(ZEBUserPreferences* group) : mGroup(group)
{
    if (!group) {
        mScratchStorage = std::make_unique<CocoaResourceStorage>();
        mScratch = std::make_unique<CPResourceSet>(mScratchStorage.get(), 'SEL ', -1);
    }
}

ZEBUserSelectionHandler::~ZEBUserSelectionHandler() = default;

CPResourceSet* ZEBUserSelectionHandler::GetModes() { return mGroup ? mGroup->GetModes() : nullptr; }
CPResourceSet* ZEBUserSelectionHandler::GetCategories() { return mGroup ? mGroup->GetCategories() : nullptr; }
CPResourceSet* ZEBUserSelectionHandler::GetAffectations() { return mGroup ? mGroup->GetAffectations() : nullptr; }
CPResourceSet* ZEBUserSelectionHandler::GetDico() { return mGroup ? mGroup->GetDico() : nullptr; }
CPVariablesProvider* ZEBUserSelectionHandler::GetVariables() { return mGroup; }
CPResourceSet* ZEBUserSelectionHandler::GetSelections()
{
    return mGroup ? static_cast<CPResourceSet*>(mGroup->GetSelections()) : mScratch.get();
}
SInt16 ZEBUserSelectionHandler::GetDecimals() { return mGroup ? mGroup->GetDecimals() : 2; }

namespace ZEBEditors {

bool ZEBEditCompteSelectionMask(ZEBCompte& account, StringPtr name, ZEBSelectionMask& mask, bool renameMode,
                                bool listModes, bool subOpsAllowed, bool forceSubOps)
{
    ZEBCompteSelectionHandler handler(account);
    ZEBCompteSelectionMaskDialog dialog(handler, renameMode);
    return dialog.Run(name, mask, listModes, subOpsAllowed, forceSubOps);
}

bool ZEBEditUserSelectionMask(ZEBUserPreferences* group, StringPtr name, ZEBSelectionMask& mask, bool renameMode,
                              bool listModes, bool subOpsAllowed, bool forceSubOps)
{
    ZEBUserSelectionHandler handler(group);
    ZEBUserSelectionMaskDialog dialog(handler, renameMode);
    return dialog.Run(name, mask, listModes, subOpsAllowed, forceSubOps);
}

} // namespace ZEBEditors
