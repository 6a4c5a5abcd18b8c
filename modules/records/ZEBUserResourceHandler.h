// The editors of the group's categories, allocations and payment modes. Each works on
// its master set and reaches the accounts through the group's master lists: a group
// record and an account record are the same when their names are equal. Renames and
// merges bring every account of the group along (opening closed ones for the change),
// so a merged name does not come back when an account opens again.
#pragma once

#include <vector>

#include "core/text/PString.h"
#include "group/ZEBUserMasterLists.h"
#include "records/Operation.h"
#include "records/SousOperation.h"

class CPResourceSet;
class ZEBGroupAccount;
class ZEBUserPreferences;

// The record of the set named exactly so; false when none.
bool ZEBFindNamedRecord(CPResourceSet* set, ConstStr255Param name, ResID& outId);

class ZEBUserResourceHandler {
public:
    explicit ZEBUserResourceHandler(ZEBUserPreferences* group) : mGroup(group) {}
    virtual ~ZEBUserResourceHandler();

    ZEBUserPreferences* GetGroup() const { return mGroup; }
    virtual CPResourceSet* GetSet() = 0;
    virtual CPResourceSet* GetAccountSet(ZEBGroupAccount& account) = 0;
    virtual ResID GetOperationValue(ZEBGroupAccount& account, const Operation& operation) = 0;
    virtual ResID GetSubOperationValue(ZEBGroupAccount& account, const Operation& operation,
                                       const SousOperation& sub) = 0;
    // The group record named like the account record the operation carries; 0 for none.
    virtual ResID GroupIdForOperation(ZEBGroupAccount& account, const Operation& operation);
    virtual ResID GroupIdForSubOperation(ZEBGroupAccount& account, const Operation& operation,
                                         const SousOperation& sub);
    // The master set's label; "Trier les " and the label.
    virtual void GetTitle(PString& out);
    virtual void GetSortTitle(PString& out);
    // The group preferences at the list's tab.
    virtual void OpenSettings();
    virtual void Sort();
    // The master set's dialog on the record; true when the user confirmed.
    virtual bool Edit(ResID id);
    // newName null asks for it (item 1 of the editor's list). False when cancelled or empty.
    virtual bool Rename(ResID id, ConstStr255Param newName);
    // Asks which record keeps the others (item 5), then MergeInto.
    virtual bool Merge(const std::vector<ResID>& ids);
    // Every other record of the list goes into target, in the group and in every account.
    virtual bool MergeInto(const std::vector<ResID>& ids, ResID target);
    // Refused, with item 3, while an account uses it; else confirmed with item 4.
    virtual bool Delete(ResID id);
    virtual bool ExistsInGroup(ZEBGroupAccount& account, ResID accountId);
    // The group record written over the account's of the same name (false) or added to
    // it (true).
    virtual bool CopyToAccount(ResID id, ZEBGroupAccount& account);

protected:
    virtual ZEBMasterKind GetKind() const = 0;
    virtual SInt16 GetMessagesList() const = 0;
    virtual SInt16 GetPreferencesTab() const = 0;
    virtual bool IsUsed(ResID id, StringPtr outInfo);
    virtual void RenameInGroup(ResID id, ConstStr255Param name);
    static PString Replaced(SInt16 list, SInt16 item, ConstStr255Param text);

private:
    // The group record named like the account's record own; 0 for none.
    ResID GroupIdOf(ZEBGroupAccount& account, ResID own);

    ZEBUserPreferences* mGroup;
};

class ZEBUserCategorieHandler : public ZEBUserResourceHandler {
public:
    explicit ZEBUserCategorieHandler(ZEBUserPreferences* group, CPResourceSet* set = nullptr);
    CPResourceSet* GetSet() override;
    CPResourceSet* GetAccountSet(ZEBGroupAccount& account) override;
    ResID GetOperationValue(ZEBGroupAccount&, const Operation& operation) override { return operation.categorie; }
    ResID GetSubOperationValue(ZEBGroupAccount&, const Operation&, const SousOperation& sub) override
    {
        return sub.categorie;
    }

protected:
    ZEBMasterKind GetKind() const override { return ZEBMasterKind::kCategories; }
    SInt16 GetMessagesList() const override { return 354; }
    SInt16 GetPreferencesTab() const override { return 6; }

private:
    CPResourceSet* mSet;
};

class ZEBUserAffectationHandler : public ZEBUserResourceHandler {
public:
    explicit ZEBUserAffectationHandler(ZEBUserPreferences* group, CPResourceSet* set = nullptr);
    CPResourceSet* GetSet() override;
    CPResourceSet* GetAccountSet(ZEBGroupAccount& account) override;
    ResID GetOperationValue(ZEBGroupAccount&, const Operation& operation) override { return operation.affectation; }
    ResID GetSubOperationValue(ZEBGroupAccount&, const Operation&, const SousOperation& sub) override
    {
        return sub.affectation;
    }

protected:
    ZEBMasterKind GetKind() const override { return ZEBMasterKind::kAllocations; }
    SInt16 GetMessagesList() const override { return 355; }
    SInt16 GetPreferencesTab() const override { return 7; }

private:
    CPResourceSet* mSet;
};

class ZEBUserModeHandler : public ZEBUserResourceHandler {
public:
    explicit ZEBUserModeHandler(ZEBUserPreferences* group, CPResourceSet* set = nullptr);
    CPResourceSet* GetSet() override;
    CPResourceSet* GetAccountSet(ZEBGroupAccount& account) override;
    ResID GetOperationValue(ZEBGroupAccount&, const Operation& operation) override { return operation.mode; }
    ResID GetSubOperationValue(ZEBGroupAccount&, const Operation&, const SousOperation&) override { return 0; }

protected:
    ZEBMasterKind GetKind() const override { return ZEBMasterKind::kModes; }
    SInt16 GetMessagesList() const override { return 356; }
    SInt16 GetPreferencesTab() const override { return 5; }

private:
    CPResourceSet* mSet;
};
