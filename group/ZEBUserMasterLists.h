// ZEBUserMasterLists: keeps the group's categories ('CATE'), allocations ('AFFE') and
// payment modes ('MODE') in line with those of its accounts. Matching is by name only;
// ids differ from file to file.
//
// When an account opens, names it has and the group lacks are added to the group, and
// nameless records are removed from the account. Renaming or deleting is applied to
// every account, opening closed ones just for that and closing them again, so a stale
// name can never come back. "Is it used?" visits the accounts in turn the same way,
// stops at the first user, and treats an account it cannot open as a user.
//
// Stateless apart from the group it works on; the group builds one per call.
#pragma once

#include "core/text/PString.h"
#include "records/Categorie.h"

class CPResourceSet;
class ZEBGroupAccount;
class ZEBUserPreferences;

enum class ZEBMasterKind : UInt8 { kCategories, kAllocations, kModes };

class ZEBUserMasterLists {
public:
    explicit ZEBUserMasterLists(ZEBUserPreferences& group) : mGroup(group) {}

    // Every record whose name is empty is removed (ids gathered first).
    static void RemoveUnnamedRecords(CPResourceSet& set);
    // RemoveUnnamedRecords on the group's three master sets.
    void Normalise();
    // The account set's named records that the master lacks are added to it under new
    // ids, with their data; then the account's unnamed records are removed.
    static void MergeMasterList(CPResourceSet& master, CPResourceSet& account);
    // Categories, allocations and payment modes of the account, in this order.
    void MergeAccountLists(ZEBGroupAccount& account);
    // The other way, for an account that joins the group: the master categories whose
    // names the account lacks are added to it under new ids, as a new master category
    // reaches every account.
    void ShareMasterCategories(ZEBGroupAccount& account);

    // Whether an account of the group uses the master record; outInfo gets the file
    // name of the account that does (of the entry that cannot be opened).
    bool IsUsed(ZEBMasterKind kind, ResID id, StringPtr outInfo);
    // The master record takes the name; when another master record has it, x merges
    // into it in every account and x goes. Nothing for an unknown id or its own name.
    void Rename(ZEBMasterKind kind, ResID id, ConstStr255Param newName);
    // The record of that name goes from every account that does not use it; the master
    // record itself is removed by its set.
    void Delete(ZEBMasterKind kind, ResID id);
    // The category is added to every account that lacks its name; false at the first
    // account that cannot be opened or written.
    bool AddCategoryToAccounts(ResID id, const Categorie& record);
    // The category of that name goes from every account whose set allows it; false at
    // the first failure.
    bool RemoveCategoryFromAccounts(ResID id);

    CPResourceSet* MasterSet(ZEBMasterKind kind) const;
    static CPResourceSet* AccountSet(ZEBMasterKind kind, ZEBGroupAccount& account);

private:
    // Visits every account of the group in entry order. Closed accounts are opened for
    // the visit (when open is set) and closed after it; visit answers true to stop.
    // unopenable runs for an entry whose account cannot be had and answers true to
    // stop. The answer: whether a visit stopped the walk.
    template <class Visit, class Unopenable>
    bool ForEachAccount(bool open, Visit visit, Unopenable unopenable);
    bool MasterName(ZEBMasterKind kind, ResID id, StringPtr outName);

    ZEBUserPreferences& mGroup;
};
