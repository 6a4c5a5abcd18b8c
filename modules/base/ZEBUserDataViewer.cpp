#include "modules/base/ZEBUserDataViewer.h"

#include <algorithm>

#include "core/CPAlerts.h"
#include "core/collections/CPArray_T.h"
#include "group/ZEBChooseComptes.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBGroupContainer.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserPreferencesSet.h"
#include "modules/records/ZEBUserResourceHandler.h"
#include "records/Categorie.h"
#include "records/descriptors/ZEBCategorieDataStructure.h"
#include "records/prefs/ZEBPageSetupSet.h"
#include "storage/CPResourceSet.h"
#include "ui/dataviewer/CPDataViewerViews.h"

namespace {

constexpr SInt16 kGroupTexts = 425;
constexpr SInt16 kUpdateQuestion = 83;   // "Voulez-vous mettre à jour des comptes du groupe ?"
constexpr SInt16 kUpdateAllQuestion = 84;   // "... tous les comptes du groupe ?"


} // namespace

ZEBUserDataViewer::ZEBUserDataViewer(ZEBUserPreferences* group, bool updateAccounts, SInt16 pageSetupId,
                                     SInt16 sortId, SInt16 columnsId)
    : ZEBDataViewer(group, updateAccounts, group ? group->GetPageSetups() : nullptr, pageSetupId,
                    group ? group->GetPreferencesSet() : nullptr, sortId, columnsId),
      CPLifeDependant(group),
      mGroup(group),
      mUpdateAccounts(updateAccounts)
{
}

void ZEBUserDataViewer::GetDocumentName(PString& name)
{
    Str255 text = {};
    if (mGroup)
        mGroup->GetShownName(text);
    name = PString(text);
}

ZEBUserDataViewer::~ZEBUserDataViewer() { DeleteDependants(); }

bool ZEBUserDataViewer::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (GetDataProvider()) {
        CPDataViewerRows rows;
        switch (command) {
        case kZEBDataViewerUpdateAccounts:
            enabled = mUpdateAccounts && HasSelection();
            marked = false;
            return true;
        case kZEBDataViewerAssociatedCategories:
            GetSelectedRows(rows);
            enabled = mAssociatedCategories && rows.size() == 1;
            marked = false;
            return true;
        case kZEBDataViewerAssociatedMark:
            enabled = false;
            marked = mAssociatedCategories;
            return true;
        default:
            break;
        }
    }
    if (ZEBDataViewer::GetCommandState(command, enabled, marked))
        return true;
    return mGroup && mGroup->GetCommandState(command, enabled, marked);
}

bool ZEBUserDataViewer::RunCommand(CPCommand command)
{
    if (GetDataProvider()) {
        switch (command) {
        case kZEBDataViewerUpdateAccounts: UpdateAccountsFromSelection(); return true;
        case kZEBDataViewerAssociatedCategories: ShowAssociatedCategories(); return true;
        case kZEBDataViewerAssociatedMark: return true;
        default: break;
        }
    }
    bool enabled = false, marked = false;
    if (ZEBDataViewer::GetCommandState(command, enabled, marked))
        return ZEBDataViewer::RunCommand(command);
    return mGroup && mGroup->RunCommand(command);
}

bool ZEBUserDataViewer::AskUpdate()
{
    return mUpdateAccounts && mGroup && mGroup->CountAccounts() > 0 && CPAskYesNoFromList(kGroupTexts, kUpdateQuestion);
}

void ZEBUserDataViewer::NamesOf(const CPDataViewerIds& ids, std::vector<ResID>& outIds,
                                std::vector<PString>& outNames)
{
    for (UInt64 id : ids) {
        Str255 name = {};
        GetRecordName(ResID(SInt16(id)), name);
        outIds.push_back(ResID(SInt16(id)));
        outNames.emplace_back(name);
    }
}

UInt32 ZEBUserDataViewer::NewRecord()
{
    const UInt32 row = ZEBDataViewer::NewRecord();
    if (row == 0)
        return row;
    if (AskUpdate()) {
        const UInt64 id = GetDataProvider() ? GetDataProvider()->IdAtRow(row) : 0;
        std::vector<ResID> ids;
        std::vector<PString> names;
        NamesOf({id}, ids, names);
        UpdateAccounts(ids, names, true, true);
    }
    if (GetListView())
        GetListView()->ShowSelection();
    return row;
}

bool ZEBUserDataViewer::EditRecords(const CPDataViewerIds& ids)
{
    std::vector<ResID> resIds;
    std::vector<PString> names;
    NamesOf(ids, resIds, names);
    const bool edited = ZEBDataViewer::EditRecords(ids);
    if (edited && AskUpdate())
        ApplyToAccounts(resIds, names, AccountFiles(), false, true);
    return edited;
}

bool ZEBUserDataViewer::DeleteRecords(const CPDataViewerIds& ids)
{
    std::vector<ResID> resIds;
    std::vector<PString> names;
    NamesOf(ids, resIds, names);
    AccountsOpenedForChange opened(mUpdateAccounts ? mGroup : nullptr);
    if (mUpdateAccounts && mGroup && mGroup->CountAccounts() > 0)
        RemoveFromAccounts(names);
    return ZEBDataViewer::DeleteRecords(ids);
}

ZEBUserDataViewer::AccountsOpenedForChange::AccountsOpenedForChange(ZEBUserPreferences* group) : mGroup(group)
{
    if (!mGroup || mGroup->AreModuleAccountsOpen(1))
        return;
    const SInt16 count = mGroup->CountAccounts();
    for (SInt16 position = 1; position <= count; ++position) {
        ZEBGroupAccount* account = nullptr;
        if (mGroup->FindOpenAccount(position, account, false) && account)
            mWereOpen.push_back(account);
    }
    mOpened = true;
    mGroup->OpenModuleAccounts(1);
}

ZEBUserDataViewer::AccountsOpenedForChange::~AccountsOpenedForChange()
{
    if (!mOpened)
        return;
    std::vector<ZEBGroupAccount*> toClose;
    const SInt16 count = mGroup->CountAccounts();
    for (SInt16 position = 1; position <= count; ++position) {
        ZEBGroupAccount* account = nullptr;
        if (mGroup->FindOpenAccount(position, account, false) && account &&
            std::find(mWereOpen.begin(), mWereOpen.end(), account) == mWereOpen.end())
            toClose.push_back(account);
    }
    for (ZEBGroupAccount* account : toClose) {
        try {
            mGroup->CloseAccountDocument(account);
        } catch (...) {
        }
    }
}

void ZEBUserDataViewer::UpdateAccountsFromSelection()
{
    CPDataViewerRows rows;
    GetSelectedRows(rows);
    CPDataViewerIds ids;
    RowsToIds(rows, ids);
    std::vector<ResID> resIds;
    std::vector<PString> names;
    NamesOf(ids, resIds, names);
    UpdateAccounts(resIds, names, true, true);
}

void ZEBUserDataViewer::UpdateAccounts(const std::vector<ResID>& ids, const std::vector<PString>& names, bool add,
                                       bool copy)
{
    std::vector<CPFileSpec> chosen;
    if (ZEBChooseComptes(AccountFiles(), chosen))
        ApplyToAccounts(ids, names, chosen, add, copy);
}

std::vector<CPFileSpec> ZEBUserDataViewer::AccountFiles()
{
    std::vector<CPFileSpec> files;
    if (!mGroup)
        return files;
    CPArray_T<CPFileSpec> list;
    mGroup->GetAccounts().FillAccountFileList(list, false);
    for (UInt32 i = 1; i <= list.GetCount(); ++i)
        files.push_back(list.GetItem(i));
    return files;
}

template <class Visit>
void ZEBUserDataViewer::ForEachAccountFile(const std::vector<CPFileSpec>& files, Visit visit)
{
    if (!mGroup)
        return;
    ZEBGroupContainer* container = mGroup->GetContainer();
    for (const CPFileSpec& file : files) {
        ZEBGroupAccount* account = nullptr;
        bool opened = false;
        if (!mGroup->GetAccounts().FindOpenAccountByFile(file, account) || !account) {
            account = mGroup->OpenAccountFile(file);
            opened = account != nullptr;
        }
        if (!account)
            continue;
        try {
            visit(*account);
        } catch (...) {
            if (opened && container)
                container->CloseAccountDocument(account);
            throw;
        }
        if (opened && container)
            container->CloseAccountDocument(account);
    }
}

void ZEBUserDataViewer::ApplyToAccounts(const std::vector<ResID>& ids, const std::vector<PString>& names,
                                        const std::vector<CPFileSpec>& files, bool add, bool copy)
{
    ForEachAccountFile(files, [&](ZEBGroupAccount& account) {
        for (size_t i = 0; i < ids.size() && i < names.size(); ++i)
            ApplyRecordToAccount(ids[i], names[i], account, add, copy);
    });
}

void ZEBUserDataViewer::RenameInAccounts(ResID id, ConstStr255Param oldName, ConstStr255Param newName,
                                         const std::vector<CPFileSpec>& files)
{
    ForEachAccountFile(files, [&](ZEBGroupAccount& account) { RenameRecordInAccount(id, oldName, newName, account); });
}

void ZEBUserDataViewer::RemoveFromAccounts(const std::vector<PString>& names)
{
    ForEachAccountFile(AccountFiles(), [&](ZEBGroupAccount& account) {
        for (const PString& name : names)
            RemoveRecordFromAccount(name, account);
    });
}

// --- The provider over an editor -----------------------------------------------------------

ZEBUserDataViewerResourceHandlerProvider::ZEBUserDataViewerResourceHandlerProvider(ZEBUserResourceHandler* handler,
                                                                                   CPDataStructure* structure)
    : CPDataViewerResourceProvider(handler->GetSet(), structure), mHandler(handler)
{
}

ResID ZEBUserDataViewerResourceHandlerProvider::IdOf(UInt32 row) { return GetSet()->IdAt(SInt16(row)); }

bool ZEBUserDataViewerResourceHandlerProvider::EditRow(UInt32 row) { return mHandler->Edit(IdOf(row)); }

bool ZEBUserDataViewerResourceHandlerProvider::DeleteRow(UInt32 row) { return mHandler->Delete(IdOf(row)); }

bool ZEBUserDataViewerResourceHandlerProvider::RenameRow(UInt32 row, ConstStr255Param name)
{
    return mHandler->Rename(IdOf(row), CPLength(name) > 0 ? name : nullptr);
}

bool ZEBUserDataViewerResourceHandlerProvider::MergeRows(const std::vector<UInt32>& rows)
{
    std::vector<ResID> ids;
    for (UInt32 row : rows)
        ids.push_back(IdOf(row));
    return mHandler->Merge(ids);
}

// --- The categories list ---------------------------------------------------------------------

namespace {
// The descriptor's fields: 1 "Nom", 2 "Type", 3 "Poste", 4 "Objectif", 5 "Couleur", 6 "Icône".
constexpr SInt16 kNameField = 1, kTypeField = 2, kColorField = 5;
} // namespace

bool ZEBUserDataViewer::RenameMasterRecord(ZEBMasterKind kind, CPResourceSet* set, ResID id, SInt16 textsList)
{
    Str255 old = {};
    if (!set || !set->Exists(id))
        return false;
    set->GetName(id, old);
    PString answer(old);
    if (!CPAskTextFromList(textsList, 1, answer) || answer.GetLength() == 0)
        return false;
    if (CPEqualStrings(answer, old, true))
        return false;
    const bool merge = set->ExistsNamed(answer) && set->IdByName(answer) != id;
    if (merge && !CPConfirmFromList(textsList, 2))
        return false;
    ZEBUserPreferences* group = GetGroup();
    if (!group)
        return false;
    if (group->CountAccounts() > 0 && CPAskYesNoFromList(kGroupTexts, kUpdateAllQuestion)) {
        // The master lists carry the name into every account (opening the closed ones),
        // moving the uses onto a record that has it already, then merge the record.
        switch (kind) {
        case ZEBMasterKind::kCategories: group->RenameCategory(id, answer); break;
        case ZEBMasterKind::kAllocations: group->RenameAllocation(id, answer); break;
        case ZEBMasterKind::kModes: group->RenameMode(id, answer); break;
        }
        return true;
    }
    // Only the group's record.
    group->LockMasterLists(true);
    try {
        if (merge)
            set->Remove(id);
        else
            set->Rename(id, answer.Data());
    } catch (...) {
        group->LockMasterLists(false);
        throw;
    }
    group->LockMasterLists(false);
    return true;
}

void ZEBUserDataViewer::ApplyNamedRecord(ZEBUserResourceHandler& handler, CPResourceSet* own, ResID id,
                                         ConstStr255Param name, ZEBGroupAccount& account, bool add, bool copy,
                                         const std::function<void(ResID, ConstStr255Param)>& renameInAccount)
{
    ResID existing = 0;
    const bool has = ZEBFindNamedRecord(own, name, existing);
    if (has) {
        Str255 now = {};
        GetRecordName(id, now);
        if (!CPEqualStrings(now, name, true))
            renameInAccount(existing, now);
    }
    if ((has && copy) || (!has && add))
        handler.CopyToAccount(id, account);
}

bool ZEBUserCategoriesProvider::GetColumnInfo(SInt16 column, CPDataViewerColumnInfo& info)
{
    if (!ZEBUserDataViewerResourceHandlerProvider::GetColumnInfo(column, info))
        return false;
    SInt16 field = 0;
    if (!GetColumnField(column, field) || column == kCPUserOrderColumn) {
        info.visibleByDefault = false;
        info.alwaysVisible = false;
        return true;
    }
    static const SInt16 kWidths[] = {0, 250, 100, 200, 120, 80, 0};
    if (field >= 1 && field <= 5) {
        info.visibleByDefault = true;
        info.width = kWidths[field];
        if (field == kTypeField || field == 3 || field == kColorField)
            info.alignment = 0;
    } else {
        info.visibleByDefault = false;
        info.alwaysVisible = false;
    }
    return true;
}

void ZEBUserCategoriesProvider::GetCellText(UInt32 row, SInt16 column, StringPtr out)
{
    ZEBUserDataViewerResourceHandlerProvider::GetCellText(row, column, out);
    SInt16 field = 0;
    if (!GetColumnField(column, field) || (field != kTypeField && field != kColorField))
        return;
    CPResourceSet* set = GetSet();
    Categorie record;
    if (!set || row < 1 || !set->SafeRead(set->IdAt(SInt16(row)), &record, sizeof record))
        return;
    if (field == kTypeField) {
        static const SInt16 kTypes[] = {0, 4, 7, 70};   // "Dépense", "Recette", "Epargne"
        if (record.type >= 1 && record.type <= 3)
            PString(350, kTypes[record.type]).CopyTo(out);
        return;
    }
    CPRGBColor colour{0, 0, 0};
    Str255 name = {};
    if (mGroup && mGroup->GetColor(record.colorID, colour, name) && name[0] > 0)
        CPCopyPString(name, out);
}

ZEBUserCategoriesListe::ZEBUserCategoriesListe(ZEBUserPreferences* group, SInt16 pageSetupId, SInt16 sortId,
                                               SInt16 columnsId)
    : ZEBUserDataViewer(group, true, pageSetupId, sortId, columnsId),
      mHandler(std::make_unique<ZEBUserCategorieHandler>(group))
{
    mStructure = std::make_unique<ZEBCategorieDataStructure>(mHandler->GetSet());
    SetDataProvider(new ZEBUserCategoriesProvider(group, mHandler.get(), mStructure.get()), true);
}

bool ZEBUserCategoriesListe::GetCategoryName(ResID id, StringPtr outName)
{
    outName[0] = 0;
    CPResourceSet* set = mHandler->GetSet();
    if (!set || !set->Exists(id))
        return false;
    set->GetName(id, outName);
    return true;
}

bool ZEBUserCategoriesListe::RenameCategory(ResID id)
{
    return RenameMasterRecord(ZEBMasterKind::kCategories, mHandler->GetSet(), id, 354);
}

ZEBUserCategoriesListe::~ZEBUserCategoriesListe() { SetDataProvider(nullptr, false); }

void ZEBUserCategoriesListe::ApplyRecordToAccount(ResID id, ConstStr255Param name, ZEBGroupAccount& account,
                                                  bool add, bool copy)
{
    ApplyNamedRecord(*mHandler, account.GetCategorySet(), id, name, account, add, copy,
                     [&](ResID own, ConstStr255Param now) { account.RenameCategory(own, now); });
}

void ZEBUserCategoriesListe::RenameRecordInAccount(ResID, ConstStr255Param oldName, ConstStr255Param newName,
                                                   ZEBGroupAccount& account)
{
    ResID existing = 0;
    if (ZEBFindNamedRecord(account.GetCategorySet(), oldName, existing))
        account.RenameCategory(existing, newName);
}

void ZEBUserCategoriesListe::RemoveRecordFromAccount(ConstStr255Param name, ZEBGroupAccount& account)
{
    CPResourceSet* own = account.GetCategorySet();
    ResID existing = 0;
    if (ZEBFindNamedRecord(own, name, existing) && !account.IsCategoryUsed(existing, nullptr))
        own->Remove(existing);
}

void ZEBUserCategoriesListe::GetRecordName(ResID id, StringPtr outName)
{
    outName[0] = 0;
    if (CPResourceSet* set = mHandler->GetSet())
        set->GetName(id, outName);
}
