// The editor of a selection mask reaches its document only through a ZEBSelectionHandler:
// the sets its criteria list, the dictionary and formula variables of label words, and the
// saved selections. ZEBCompteSelectionHandler serves one account, ZEBUserSelectionHandler
// the group. ZEBEditors::ZEBEditCompteSelectionMask and ZEBEditUserSelectionMask open the
// editor over them.
#pragma once

#include <memory>

#include "core/text/PString.h"

class CPResourceSet;
class CPResourceStorage;
class CPVariablesProvider;
class ZEBCompte;
class ZEBDicoVariables;
class ZEBUserPreferences;
struct ZEBSelectionMask;

class ZEBSelectionHandler {
public:
    virtual ~ZEBSelectionHandler() = default;
    virtual CPResourceSet* GetModes() = 0;
    virtual CPResourceSet* GetCategories() = 0;
    virtual CPResourceSet* GetAffectations() = 0;
    virtual CPResourceSet* GetDico() = 0;
    // None: «names» in label words stay as typed.
    virtual CPVariablesProvider* GetVariables() = 0;
    virtual CPResourceSet* GetSelections() = 0;
    // The group's number of decimals of amounts.
    virtual SInt16 GetDecimals() = 0;
    // False when the saved selections are a scratch set of no document ("Mémoriser" off).
    virtual bool CanStoreSelections() { return true; }
};

class ZEBCompteSelectionHandler : public ZEBSelectionHandler {
public:
    // The account must outlive the handler.
    explicit ZEBCompteSelectionHandler(ZEBCompte& account);
    ~ZEBCompteSelectionHandler() override;
    CPResourceSet* GetModes() override;
    CPResourceSet* GetCategories() override;
    CPResourceSet* GetAffectations() override;
    CPResourceSet* GetDico() override;
    // The account's payees first, then the account's own variables.
    CPVariablesProvider* GetVariables() override;
    CPResourceSet* GetSelections() override;
    SInt16 GetDecimals() override;

private:
    ZEBCompte& mAccount;
    std::unique_ptr<ZEBDicoVariables> mVariables;
};

class ZEBUserSelectionHandler : public ZEBSelectionHandler {
public:
    // group may be null (no sets, no variables).
    explicit ZEBUserSelectionHandler(ZEBUserPreferences* group);
    ~ZEBUserSelectionHandler() override;
    CPResourceSet* GetModes() override;
    CPResourceSet* GetCategories() override;
    CPResourceSet* GetAffectations() override;
    CPResourceSet* GetDico() override;
    CPVariablesProvider* GetVariables() override;
    CPResourceSet* GetSelections() override;
    SInt16 GetDecimals() override;
    bool CanStoreSelections() override { return mGroup != nullptr; }

private:
    ZEBUserPreferences* mGroup;
    // Without a group: an empty set in memory for the pop-up.
    std::unique_ptr<CPResourceStorage> mScratchStorage;
    std::unique_ptr<CPResourceSet> mScratch;
};

namespace ZEBEditors {

// The mask is written only on OK (true). name: a buffer of 255 characters or null, the
// window title and the name looked up among the saved selections; "Mémoriser" and
// "Renommer" write the new name there. renameMode shows "Renommer" in place of
// "Mémoriser"; listModes offers the list modes of "Recherche"; subOpsAllowed enables the
// sub-operation box, which forceSubOps starts ticked.
bool ZEBEditCompteSelectionMask(ZEBCompte& account, StringPtr name, ZEBSelectionMask& mask, bool renameMode,
                                bool listModes, bool subOpsAllowed, bool forceSubOps);
bool ZEBEditUserSelectionMask(ZEBUserPreferences* group, StringPtr name, ZEBSelectionMask& mask, bool renameMode,
                              bool listModes, bool subOpsAllowed, bool forceSubOps);

} // namespace ZEBEditors
