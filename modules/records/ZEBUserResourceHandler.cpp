#include "modules/records/ZEBUserResourceHandler.h"

#include <vector>

#include "core/CPAlerts.h"
#include "dialogs/CPChooseResourceSetDialog.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserModesSet.h"
#include "group/ZEBUserPreferences.h"
#include "storage/CPResourceSet.h"

namespace {

enum : SInt16 { kNewName = 1, kUsed = 3, kConfirmDelete = 4, kMergeInto = 5 };


} // namespace

bool ZEBFindNamedRecord(CPResourceSet* set, ConstStr255Param name, ResID& outId)
{
    if (!set || CPLength(name) == 0 || !set->ExistsNamed(name))
        return false;
    outId = set->IdByName(name);
    return true;
}

ZEBUserResourceHandler::~ZEBUserResourceHandler() = default;

PString ZEBUserResourceHandler::Replaced(SInt16 list, SInt16 item, ConstStr255Param text)
{
    PString message(list, item);
    CPReplacePlaceholders(message, text);
    return message;
}

ResID ZEBUserResourceHandler::GroupIdOf(ZEBGroupAccount& account, ResID own)
{
    if (own == 0)
        return 0;
    Str255 name = {};
    if (CPResourceSet* set = GetAccountSet(account))
        set->GetName(own, name);
    ResID id = 0;
    return ZEBFindNamedRecord(GetSet(), name, id) ? id : 0;
}

ResID ZEBUserResourceHandler::GroupIdForOperation(ZEBGroupAccount& account, const Operation& operation)
{
    return GroupIdOf(account, GetOperationValue(account, operation));
}

ResID ZEBUserResourceHandler::GroupIdForSubOperation(ZEBGroupAccount& account, const Operation& operation,
                                                     const SousOperation& sub)
{
    return GroupIdOf(account, GetSubOperationValue(account, operation, sub));
}

void ZEBUserResourceHandler::GetTitle(PString& out)
{
    static const SInt16 kLabels[] = {2, 0, 5};   // "Catégories", -, "Modes" in list 359
    switch (GetKind()) {
    case ZEBMasterKind::kCategories: out = PString(359, kLabels[0]); break;
    case ZEBMasterKind::kAllocations: out = PString::FromUTF8("Affectations"); break;
    case ZEBMasterKind::kModes: out = PString(359, kLabels[2]); break;
    }
}

void ZEBUserResourceHandler::GetSortTitle(PString& out)
{
    PString title;
    GetTitle(title);
    out = PString("Trier les ");
    out += title;
}

void ZEBUserResourceHandler::OpenSettings()
{
    if (!mGroup)
        return;
    mGroup->SetPreferencesTab(GetPreferencesTab());
    mGroup->OpenPreferences(GetPreferencesTab());
}

void ZEBUserResourceHandler::Sort()
{
    if (CPResourceSet* set = GetSet())
        set->Sort();
}

bool ZEBUserResourceHandler::Edit(ResID id)
{
    CPResourceSet* set = GetSet();
    if (!set)
        return false;
    Str255 name = {};
    set->GetName(id, name);
    SInt16 position = 0;
    return set->EditRecord(id, name, &position);
}

bool ZEBUserResourceHandler::IsUsed(ResID id, StringPtr outInfo)
{
    switch (GetKind()) {
    case ZEBMasterKind::kCategories: return mGroup->IsCategoryUsed(id, outInfo);
    case ZEBMasterKind::kAllocations: return mGroup->IsAllocationUsed(id, outInfo);
    default: return mGroup->IsModeUsed(id, outInfo);
    }
}

void ZEBUserResourceHandler::RenameInGroup(ResID id, ConstStr255Param name)
{
    switch (GetKind()) {
    case ZEBMasterKind::kCategories: mGroup->RenameCategory(id, name); break;
    case ZEBMasterKind::kAllocations: mGroup->RenameAllocation(id, name); break;
    default: mGroup->RenameMode(id, name); break;
    }
}

bool ZEBUserResourceHandler::Rename(ResID id, ConstStr255Param newName)
{
    CPResourceSet* set = GetSet();
    if (!mGroup || !set)
        return false;
    PString name;
    if (newName) {
        name = PString(newName);
    } else {
        Str255 current = {};
        set->GetName(id, current);
        name = PString(current);
        if (!CPAskTextFromList(GetMessagesList(), kNewName, name))
            return false;
    }
    if (name.IsEmpty())
        return false;
    RenameInGroup(id, name);
    return true;
}

bool ZEBUserResourceHandler::Merge(const std::vector<ResID>& ids)
{
    CPResourceSet* set = GetSet();
    if (!mGroup || !set || ids.empty())
        return false;
    ResID target = ids.front();
    SInt32 position = mGroup->GetEnumerationsDialogPos();
    if (!CPChooseResourceSetItem(PString(GetMessagesList(), kMergeInto), *set, target, 0, position))
        return false;
    return MergeInto(ids, target);
}

bool ZEBUserResourceHandler::MergeInto(const std::vector<ResID>& ids, ResID target)
{
    CPResourceSet* set = GetSet();
    if (!mGroup || !set)
        return false;
    Str255 targetName = {};
    set->GetName(target, targetName);
    if (targetName[0] == 0)
        return false;
    // Each record takes the kept record's name: the group's rename merges it into that
    // record in every account and removes it, as a rename onto an existing name does.
    for (ResID id : ids)
        if (id != target && set->PositionOf(id) > 0)
            RenameInGroup(id, targetName);
    return true;
}

bool ZEBUserResourceHandler::Delete(ResID id)
{
    CPResourceSet* set = GetSet();
    if (!mGroup || !set)
        return false;
    Str255 info = {};
    if (IsUsed(id, info)) {
        CPAlert(Replaced(GetMessagesList(), kUsed, info));
        return false;
    }
    Str255 name = {};
    set->GetName(id, name);
    if (!CPConfirm(Replaced(GetMessagesList(), kConfirmDelete, name)))
        return false;
    set->Remove(id);
    return true;
}

bool ZEBUserResourceHandler::ExistsInGroup(ZEBGroupAccount& account, ResID accountId)
{
    Str255 name = {};
    if (CPResourceSet* own = GetAccountSet(account))
        own->GetName(accountId, name);
    ResID id = 0;
    return ZEBFindNamedRecord(GetSet(), name, id);
}

bool ZEBUserResourceHandler::CopyToAccount(ResID id, ZEBGroupAccount& account)
{
    CPResourceSet* set = GetSet();
    CPResourceSet* own = GetAccountSet(account);
    if (!set || !own)
        return false;
    Str255 name = {};
    set->GetName(id, name);
    std::vector<char> bytes(set->GetSize(id));
    set->Read(id, bytes.data(), SInt32(bytes.size()));
    ResID existing = 0;
    if (ZEBFindNamedRecord(own, name, existing)) {
        own->Write(existing, bytes.data(), SInt32(bytes.size()));
        return false;
    }
    own->Add(own->UniqueID(), name, bytes.data(), SInt32(bytes.size()), nullptr);
    return true;
}

ZEBUserCategorieHandler::ZEBUserCategorieHandler(ZEBUserPreferences* group, CPResourceSet* set)
    : ZEBUserResourceHandler(group), mSet(set ? set : (group ? group->GetCategories() : nullptr))
{
}
CPResourceSet* ZEBUserCategorieHandler::GetSet() { return mSet; }
CPResourceSet* ZEBUserCategorieHandler::GetAccountSet(ZEBGroupAccount& account) { return account.GetCategorySet(); }

ZEBUserAffectationHandler::ZEBUserAffectationHandler(ZEBUserPreferences* group, CPResourceSet* set)
    : ZEBUserResourceHandler(group), mSet(set ? set : (group ? group->GetAffectations() : nullptr))
{
}
CPResourceSet* ZEBUserAffectationHandler::GetSet() { return mSet; }
CPResourceSet* ZEBUserAffectationHandler::GetAccountSet(ZEBGroupAccount& account)
{
    return account.GetAllocationSet();
}

ZEBUserModeHandler::ZEBUserModeHandler(ZEBUserPreferences* group, CPResourceSet* set)
    : ZEBUserResourceHandler(group), mSet(set ? set : (group ? group->GetModes() : nullptr))
{
}
CPResourceSet* ZEBUserModeHandler::GetSet() { return mSet; }
CPResourceSet* ZEBUserModeHandler::GetAccountSet(ZEBGroupAccount& account) { return account.GetModeSet(); }
