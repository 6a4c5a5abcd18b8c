// ZEBUserDataViewer: the base of the group's record-list windows (categories,
// allocations, payment modes, currencies, colours, budget items). It is a life
// dependant of the group, routes the commands it does not answer to the group, and
// carries a change of a group record into the group's accounts, which keep their own
// copies found by name: after asking, on the accounts the user picks (ZEBChooseComptes)
// or on all of them. An account that is not open is opened for the change and closed
// after it; one that cannot be opened is left out.
//
// ZEBUserDataViewerResourceHandlerProvider: the rows of a master set whose record
// operations (edit, delete, rename, merge) go through the set's editor.
#pragma once

#include <functional>
#include <vector>

#include "core/files/CPFileSpec.h"
#include "core/CPLifeControler.h"
#include "group/ZEBUserMasterLists.h"
#include "modules/base/ZEBDataViewer.h"
#include "ui/dataviewer/CPDataViewerResourceProvider.h"

class ZEBGroupAccount;
class ZEBUserPreferences;
class ZEBUserResourceHandler;

enum : CPCommand {
    kZEBDataViewerAssociatedCategories = 9052,
    kZEBDataViewerAssociatedMark = 9053,
};

class ZEBUserDataViewer : public ZEBDataViewer, public CPLifeDependant, public CPLifeControler {
public:
    ZEBUserDataViewer(ZEBUserPreferences* group, bool updateAccounts, SInt16 pageSetupId, SInt16 sortId,
                      SInt16 columnsId);
    ~ZEBUserDataViewer() override;

    ZEBUserPreferences* GetGroup() const { return mGroup; }
    // The group's name as its windows show it.
    void GetDocumentName(PString& name) override;
    bool UpdatesAccounts() const { return mUpdateAccounts; }
    void SetAssociatedCategories(bool on) { mAssociatedCategories = on; }

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    UInt32 NewRecord() override;
    bool EditRecords(const CPDataViewerIds& ids) override;
    bool DeleteRecords(const CPDataViewerIds& ids) override;

    virtual void UpdateAccountsFromSelection();
    // The accounts chosen among all the group's; nothing when the choice is cancelled.
    virtual void UpdateAccounts(const std::vector<ResID>& ids, const std::vector<PString>& names, bool add,
                                bool copy);
    virtual void ApplyToAccounts(const std::vector<ResID>& ids, const std::vector<PString>& names,
                                 const std::vector<CPFileSpec>& files, bool add, bool copy);
    // name: the record's name before the change, by which the accounts find their copy.
    virtual void ApplyRecordToAccount(ResID id, ConstStr255Param name, ZEBGroupAccount& account, bool add,
                                      bool copy) = 0;
    virtual void RenameInAccounts(ResID id, ConstStr255Param oldName, ConstStr255Param newName,
                                  const std::vector<CPFileSpec>& files);
    virtual void RenameRecordInAccount(ResID id, ConstStr255Param oldName, ConstStr255Param newName,
                                       ZEBGroupAccount& account) = 0;
    virtual void RemoveFromAccounts(const std::vector<PString>& names);
    virtual void RemoveRecordFromAccount(ConstStr255Param name, ZEBGroupAccount& account) = 0;
    virtual void ShowAssociatedCategories() {}
    virtual void GetRecordName(ResID id, StringPtr outName) = 0;

    // The resolved files of all the group's accounts, in the list's order.
    std::vector<CPFileSpec> AccountFiles();

protected:
    // The list's rename of a master record: asks the new name (entry 1 of the texts'
    // list), onto another record's name only once the merge is confirmed (entry 2); into
    // every account when the user says so, else the group's record alone.
    bool RenameMasterRecord(ZEBMasterKind kind, CPResourceSet* set, ResID id, SInt16 textsList);
    // A master record carried into an account's namesake: renamed there to the group's
    // name when that changed, copied or added as asked.
    void ApplyNamedRecord(ZEBUserResourceHandler& handler, CPResourceSet* own, ResID id, ConstStr255Param name,
                          ZEBGroupAccount& account, bool add, bool copy,
                          const std::function<void(ResID, ConstStr255Param)>& renameInAccount);
    // The account of each file: the open one, or one opened for the visit and closed
    // after it.
    template <class Visit>
    void ForEachAccountFile(const std::vector<CPFileSpec>& files, Visit visit);

    // Opens the group's module-1 accounts that are not open, for a change that walks them
    // all, and closes those again when it goes.
    class AccountsOpenedForChange {
    public:
        explicit AccountsOpenedForChange(ZEBUserPreferences* group);
        ~AccountsOpenedForChange();
        AccountsOpenedForChange(const AccountsOpenedForChange&) = delete;
        AccountsOpenedForChange& operator=(const AccountsOpenedForChange&) = delete;

    private:
        ZEBUserPreferences* mGroup;
        std::vector<ZEBGroupAccount*> mWereOpen;
        bool mOpened = false;
    };

private:
    void NamesOf(const CPDataViewerIds& ids, std::vector<ResID>& outIds, std::vector<PString>& outNames);
    bool AskUpdate();

    ZEBUserPreferences* mGroup;
    bool mUpdateAccounts;
    bool mAssociatedCategories = false;
};

class ZEBUserDataViewerResourceHandlerProvider : public CPDataViewerResourceProvider {
public:
    ZEBUserDataViewerResourceHandlerProvider(ZEBUserResourceHandler* handler, CPDataStructure* structure);

    ZEBUserResourceHandler* GetHandler() const { return mHandler; }
    bool EditRow(UInt32 row) override;
    bool DeleteRow(UInt32 row) override;
    bool RenameRow(UInt32 row, ConstStr255Param name) override;
    // The records of the rows go into one of them, chosen by the user.
    bool MergeRows(const std::vector<UInt32>& rows);

private:
    ResID IdOf(UInt32 row);
    ZEBUserResourceHandler* mHandler;
};

// The rows of the group's categories: "Nom" 250 wide, "Type" 100 (its number shown as
// "Dépense", "Recette" or "Epargne"), "Poste" 200, "Objectif" 120, "Couleur" 80 (the
// colour's name in the group); the other columns hidden.
class ZEBUserCategoriesProvider : public ZEBUserDataViewerResourceHandlerProvider {
public:
    ZEBUserCategoriesProvider(ZEBUserPreferences* group, ZEBUserResourceHandler* handler, CPDataStructure* structure)
        : ZEBUserDataViewerResourceHandlerProvider(handler, structure), mGroup(group)
    {
    }
    bool GetColumnInfo(SInt16 column, CPDataViewerColumnInfo& info) override;
    void GetCellText(UInt32 row, SInt16 column, StringPtr out) override;

private:
    ZEBUserPreferences* mGroup;
};

// The group's categories list: a record carried into an account is its category of
// the same name (added, or overwritten with the group's record).
class ZEBUserCategoriesListe : public ZEBUserDataViewer {
public:
    ZEBUserCategoriesListe(ZEBUserPreferences* group, SInt16 pageSetupId, SInt16 sortId, SInt16 columnsId);
    ~ZEBUserCategoriesListe() override;

    ZEBUserResourceHandler& GetHandler() { return *mHandler; }
    void ApplyRecordToAccount(ResID id, ConstStr255Param name, ZEBGroupAccount& account, bool add,
                              bool copy) override;
    void RenameRecordInAccount(ResID id, ConstStr255Param oldName, ConstStr255Param newName,
                               ZEBGroupAccount& account) override;
    void RemoveRecordFromAccount(ConstStr255Param name, ZEBGroupAccount& account) override;
    void GetRecordName(ResID id, StringPtr outName) override;
    // The name of a category of the list's set; false when there is none of that id.
    bool GetCategoryName(ResID id, StringPtr outName);
    // Renames the category, asking for the name: onto another category's name only once
    // confirmed (merging the two); in every account of the group when the user says so
    // (their uses of the old name move onto a category of the new one), else the group's
    // record alone.
    virtual bool RenameCategory(ResID id);
    // The list's rename command.
    bool RenameRecord(UInt64 id) override { return RenameCategory(ResID(SInt16(id))); }

private:
    std::unique_ptr<ZEBUserResourceHandler> mHandler;
    std::unique_ptr<CPDataStructure> mStructure;
};
