#include "preferences/ZEBUserModesListe.h"

#include "account/ZEBCompte.h"
#include "core/CPAlerts.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserModesSet.h"
#include "group/ZEBUserPreferences.h"
#include "storage/CPResourceSet.h"

namespace {
constexpr SInt16 kModeTexts = 356;
constexpr SInt16 kNewName = 1, kMergeQuestion = 2;
const char* const kUpdateAll = "Voulez-vous mettre à jour tous les comptes du groupe ?";
} // namespace

ZEBUserModesListe::ZEBUserModesListe(ZEBUserPreferences* group)
    : ZEBUserModeDataStructure(group->GetModes()),
      ZEBUserModeHandler(group, group->GetModes()),
      ZEBUserDataViewerResourceHandlerProvider(static_cast<ZEBUserModeHandler*>(this),
                                               static_cast<ZEBUserModeDataStructure*>(this)),
      ZEBUserDataViewer(group, true, kIds.pageSetup, kIds.preferences, kIds.columns),
      mPaneGroup(group)
{
}

void ZEBUserModesListe::Activate(CPPane* container)
{
    SetDataProvider(static_cast<ZEBUserDataViewerResourceHandlerProvider*>(this), false);
    SetDataStructure(static_cast<ZEBUserModeDataStructure*>(this), false);
    Install(container);
    if (CPDataViewerListView* list = GetListView())
        list->SetDragOut(true);
}

bool ZEBUserModesListe::GetColumnInfo(SInt16 column, CPDataViewerColumnInfo& info)
{
    if (!ZEBUserDataViewerResourceHandlerProvider::GetColumnInfo(column, info))
        return false;
    ZEBApplyPaneColumns({{1, ZEBPaneColumn::kTypeDefault, 0}}, column, info);
    return true;
}

bool ZEBUserModesListe::RenameRecord(UInt64 id)
{
    CPResourceSet* modes = mPaneGroup->GetModes();
    const ResID mode = ResID(SInt16(id));
    if (!modes || !modes->Exists(mode))
        return false;
    Str255 current = {};
    modes->GetName(mode, current);
    PString name(current);
    if (!CPAskTextFromList(kModeTexts, kNewName, name) || name.IsEmpty())
        return false;
    // The same name, letter for letter: nothing to do.
    if (CPEqualStrings(name, current, true) && PString(current) == name)
        return false;
    if (modes->ExistsNamed(name) && modes->IdByName(name) != mode &&
        !CPAskYesNoFromList(kModeTexts, kMergeQuestion))
        return false;
    const bool accounts = CPAskYesNo(PString::FromUTF8(kUpdateAll));
    if (accounts)
        RenameInAccounts(mode, current, name, AccountFiles());   // RenameAccountRecord for each
    // The group's side alone, its lists locked so that they do not walk the accounts
    // again: the master mode renamed, or merged into the one of that name.
    Str255 newName = {};
    name.CopyTo(newName);
    const bool merge = modes->ExistsNamed(name) && modes->IdByName(name) != mode;
    mPaneGroup->LockMasterLists(true);
    try {
        if (merge)
            modes->Remove(mode);
        else
            modes->Rename(mode, newName);
    } catch (...) {
        mPaneGroup->LockMasterLists(false);
        throw;
    }
    mPaneGroup->LockMasterLists(false);
    return true;
}

bool ZEBUserModesListe::DeleteRecords(const CPDataViewerIds& ids)
{
    std::vector<PString> names;
    for (UInt64 id : ids) {
        Str255 name = {};
        GetRecordName(ResID(SInt16(id)), name);
        names.emplace_back(name);
    }
    // The group first: the usage check and the confirmation are its.
    const bool removed = ZEBDataViewer::DeleteRecords(ids);
    CPResourceSet* modes = mPaneGroup->GetModes();
    std::vector<PString> gone;
    for (size_t i = 0; i < ids.size(); ++i)
        if (modes && !names[i].IsEmpty() && !modes->ExistsNamed(names[i]))
            gone.push_back(names[i]);
    if (gone.empty() || mPaneGroup->CountAccounts() == 0)
        return removed;
    AccountsOpenedForChange opened(mPaneGroup);
    RemoveFromAccounts(gone);   // DeleteAccountRecord for each account and name
    return removed;
}

void ZEBUserModesListe::UpdateAccountRecord(ResID id, ConstStr255Param name, ZEBGroupAccount& account, bool create)
{
    auto* compte = dynamic_cast<ZEBCompte*>(&account);
    if (!compte || id == 0)
        return;
    compte->UpdateModeFromGroup(compte->GetGroup(), id, name && name[0] ? name : nullptr, create);
}

void ZEBUserModesListe::RenameAccountRecord(ResID, ConstStr255Param oldName, ConstStr255Param newName,
                                            ZEBGroupAccount& account)
{
    if (PString(oldName) == PString(newName))
        return;
    CPResourceSet* modes = account.GetModeSet();
    ResID own = 0, other = 0;
    if (!ZEBFindNamedRecord(modes, oldName, own))
        return;
    auto* compte = dynamic_cast<ZEBCompte*>(&account);
    // The account's mode of the new name takes the old one's records; the old one stays,
    // unused. Without one, the old mode is renamed.
    if (compte && ZEBFindNamedRecord(modes, newName, other) && other != own)
        compte->ReplaceMode(own, other);
    else
        account.RenameMode(own, newName);
}

void ZEBUserModesListe::DeleteAccountRecord(ConstStr255Param name, ZEBGroupAccount& account)
{
    CPResourceSet* own = account.GetModeSet();
    ResID existing = 0;
    if (own && ZEBFindNamedRecord(own, name, existing) && own->CanRemoveRecord(existing))
        own->Remove(existing);
}

void ZEBUserModesListe::ApplyRecordToAccount(ResID id, ConstStr255Param name, ZEBGroupAccount& account, bool add,
                                             bool)
{
    UpdateAccountRecord(id, name, account, add);
}

void ZEBUserModesListe::RenameRecordInAccount(ResID id, ConstStr255Param oldName, ConstStr255Param newName,
                                              ZEBGroupAccount& account)
{
    RenameAccountRecord(id, oldName, newName, account);
}

void ZEBUserModesListe::RemoveRecordFromAccount(ConstStr255Param name, ZEBGroupAccount& account)
{
    DeleteAccountRecord(name, account);
}

void ZEBUserModesListe::GetRecordName(ResID id, StringPtr outName)
{
    outName[0] = 0;
    CPResourceSet* modes = mPaneGroup->GetModes();
    if (modes && modes->Exists(id))
        modes->GetName(id, outName);
}
