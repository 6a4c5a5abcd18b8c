#include "group/ZEBUserMasterLists.h"

#include <vector>

#include "core/files/CPFileOperations.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserModesSet.h"
#include "group/ZEBUserPreferences.h"
#include "storage/CPSubResourceSet.h"

namespace {

// The master lists stay locked (no merging when an account opens) while it lives.
class MastersLock {
public:
    explicit MastersLock(ZEBUserPreferences& group) : mGroup(group) { mGroup.LockMasterLists(true); }
    ~MastersLock() { mGroup.LockMasterLists(false); }
    MastersLock(const MastersLock&) = delete;
    MastersLock& operator=(const MastersLock&) = delete;

private:
    ZEBUserPreferences& mGroup;
};

bool FindNamed(CPResourceSet* set, ConstStr255Param name, ResID& outId)
{
    if (!set || name[0] == 0 || !set->ExistsNamed(name))
        return false;
    outId = set->IdByName(name);
    return true;
}

// Runs change on the category set of every account through forEach (a walk over the
// accounts, opening the closed ones). False when an account or its set could not be
// had, or the walk threw.
template <class ForEach, class Change>
bool ChangeCategorySets(ForEach forEach, Change change)
{
    bool failed = false;
    try {
        forEach(
            [&](ZEBGroupAccount& account) {
                CPResourceSet* set = account.GetCategorySet();
                if (!set) {
                    failed = true;
                    return true;
                }
                change(*set);
                return false;
            },
            [&](SInt16) {
                failed = true;
                return true;
            });
    } catch (...) {
        return false;
    }
    return !failed;
}

} // namespace

CPResourceSet* ZEBUserMasterLists::MasterSet(ZEBMasterKind kind) const
{
    switch (kind) {
    case ZEBMasterKind::kCategories: return mGroup.GetCategories();
    case ZEBMasterKind::kAllocations: return mGroup.GetAffectations();
    case ZEBMasterKind::kModes: return mGroup.GetModes();
    }
    return nullptr;
}

CPResourceSet* ZEBUserMasterLists::AccountSet(ZEBMasterKind kind, ZEBGroupAccount& account)
{
    switch (kind) {
    case ZEBMasterKind::kCategories: return account.GetCategorySet();
    case ZEBMasterKind::kAllocations: return account.GetAllocationSet();
    case ZEBMasterKind::kModes: return account.GetModeSet();
    }
    return nullptr;
}

void ZEBUserMasterLists::RemoveUnnamedRecords(CPResourceSet& set)
{
    std::vector<ResID> unnamed;
    const SInt16 count = set.Count();
    for (SInt16 i = 1; i <= count; ++i) {
        const ResID id = set.IdAt(i);
        Str255 name = {};
        set.GetName(id, name);
        if (name[0] == 0)
            unnamed.push_back(id);
    }
    for (ResID id : unnamed)
        set.Remove(id);
}

void ZEBUserMasterLists::Normalise()
{
    for (ZEBMasterKind kind : {ZEBMasterKind::kCategories, ZEBMasterKind::kAllocations, ZEBMasterKind::kModes})
        if (CPResourceSet* set = MasterSet(kind))
            RemoveUnnamedRecords(*set);
}

void ZEBUserMasterLists::MergeMasterList(CPResourceSet& master, CPResourceSet& account)
{
    std::vector<ResID> unnamed;
    const SInt16 count = account.Count();
    for (SInt16 i = 1; i <= count; ++i) {
        const ResID id = account.IdAt(i);
        Str255 name = {};
        account.GetName(id, name);
        if (name[0] == 0) {
            unnamed.push_back(id);
            continue;
        }
        if (master.ExistsNamed(name))
            continue;
        std::vector<unsigned char> bytes;
        SInt32 size = 0;
        Str255 stored = {};
        if (!CPReadWholeRecord(account, id, bytes, size, stored))
            continue;
        master.Add(master.UniqueID(), name, bytes.data(), size, nullptr);
    }
    for (ResID id : unnamed)
        account.Remove(id);
}

void ZEBUserMasterLists::MergeAccountLists(ZEBGroupAccount& account)
{
    for (ZEBMasterKind kind : {ZEBMasterKind::kCategories, ZEBMasterKind::kAllocations, ZEBMasterKind::kModes}) {
        CPResourceSet* master = MasterSet(kind);
        CPResourceSet* own = AccountSet(kind, account);
        if (master && own)
            MergeMasterList(*master, *own);
    }
}

void ZEBUserMasterLists::ShareMasterCategories(ZEBGroupAccount& account)
{
    CPResourceSet* master = MasterSet(ZEBMasterKind::kCategories);
    CPResourceSet* own = AccountSet(ZEBMasterKind::kCategories, account);
    if (master && own)
        master->MergeInto(*own, false, false);
}

bool ZEBUserMasterLists::MasterName(ZEBMasterKind kind, ResID id, StringPtr outName)
{
    CPResourceSet* master = MasterSet(kind);
    if (!master || !master->Exists(id))
        return false;
    try {
        master->GetName(id, outName);
    } catch (...) {
        return false;
    }
    return true;
}

template <class Visit, class Unopenable>
bool ZEBUserMasterLists::ForEachAccount(bool open, Visit visit, Unopenable unopenable)
{
    const SInt16 count = mGroup.CountAccounts();
    for (SInt16 position = 1; position <= count; ++position) {
        ZEBGroupAccount* account = nullptr;
        bool opened = false;
        if (!mGroup.FindOpenAccount(position, account, false) && open) {
            MastersLock lock(mGroup);
            account = mGroup.OpenAccount(position);
            opened = account != nullptr;
        }
        if (!account) {
            if (open && unopenable(position))
                return false;
            continue;
        }
        bool stop = false;
        try {
            MastersLock lock(mGroup);
            stop = visit(*account);
        } catch (...) {
            if (opened)
                mGroup.CloseAccountDocument(account);
            throw;
        }
        if (opened) {
            // What the account holds that the group lacks, as its opening would have
            // merged it; then it goes back to being closed.
            try {
                mGroup.MergeAccountLists(account);
            } catch (...) {
            }
            mGroup.CloseAccountDocument(account);
        }
        if (stop)
            return true;
    }
    return false;
}

bool ZEBUserMasterLists::IsUsed(ZEBMasterKind kind, ResID id, StringPtr outInfo)
{
    Str255 name = {};
    if (!MasterName(kind, id, name))
        return false;
    bool used = false;
    ForEachAccount(
        true,
        [&](ZEBGroupAccount& account) {
            ResID own = 0;
            if (!FindNamed(AccountSet(kind, account), name, own))
                return false;
            Str255 info = {};
            bool uses = false;
            switch (kind) {
            case ZEBMasterKind::kCategories: uses = account.IsCategoryUsed(own, info); break;
            case ZEBMasterKind::kAllocations: uses = account.IsAffectationUsed(own, info); break;
            case ZEBMasterKind::kModes: uses = account.IsModeUsed(own, info); break;
            }
            if (uses) {
                used = true;
                if (outInfo)
                    CPCopyPString(info, outInfo);
            }
            return uses;
        },
        [&](SInt16 position) {
            // An account we cannot look into may use it: it counts as used.
            used = true;
            if (outInfo) {
                CPFileSpec file;
                Str255 entry = {};
                if (mGroup.ResolveAccountFile(position, file, false))
                    CPGetFileName(file, entry, false);
                CPCopyPString(entry, outInfo);
            }
            return true;
        });
    return used;
}

void ZEBUserMasterLists::Rename(ZEBMasterKind kind, ResID id, ConstStr255Param newName)
{
    CPResourceSet* master = MasterSet(kind);
    Str255 oldName = {};
    if (!master || !MasterName(kind, id, oldName) || newName[0] == 0)
        return;
    bool merged = false;
    if (master->ExistsNamed(newName)) {
        if (master->IdByName(newName) == id) {
            if (CPEqualStrings(oldName, newName, true))
                return;
            // Only the case or the accents change.
        } else {
            merged = true;
        }
    }
    Str255 name = {};
    CPCopyPString(newName, name);
    const auto rename = [&](ZEBGroupAccount& account) {
        ResID own = 0;
        if (!FindNamed(AccountSet(kind, account), oldName, own))
            return false;
        switch (kind) {
        case ZEBMasterKind::kCategories: account.RenameCategory(own, name); break;
        case ZEBMasterKind::kAllocations: account.RenameAffectation(own, name); break;
        case ZEBMasterKind::kModes: account.RenameMode(own, name); break;
        }
        return false;
    };
    // The open accounts first: the master record's rename is what the reports count
    // again on, and by then the accounts they count hold the new name. The closed ones
    // after it, so that the name they bring back on closing is the master's already.
    ForEachAccount(false, rename, [](SInt16) { return false; });
    if (!merged)
        master->Rename(id, name);
    ForEachAccount(true, rename, [](SInt16) { return false; });
    if (merged && master->Exists(id)) {
        MastersLock lock(mGroup);
        master->Remove(id);
    }
}

void ZEBUserMasterLists::Delete(ZEBMasterKind kind, ResID id)
{
    // A master record merged away by a rename leaves nothing behind in the accounts.
    Str255 name = {};
    if (mGroup.AreMasterListsLocked() || !MasterName(kind, id, name))
        return;
    ForEachAccount(
        true,
        [&](ZEBGroupAccount& account) {
            CPResourceSet* set = AccountSet(kind, account);
            ResID own = 0;
            if (!FindNamed(set, name, own))
                return false;
            bool uses = false;
            switch (kind) {
            case ZEBMasterKind::kCategories: uses = account.IsCategoryUsed(own, nullptr); break;
            case ZEBMasterKind::kAllocations: uses = account.IsAffectationUsed(own, nullptr); break;
            case ZEBMasterKind::kModes: uses = account.IsModeUsed(own, nullptr); break;
            }
            if (!uses)
                set->Remove(own);
            return false;
        },
        [](SInt16) { return false; });
}

bool ZEBUserMasterLists::AddCategoryToAccounts(ResID id, const Categorie& record)
{
    Str255 name = {};
    if (!MasterName(ZEBMasterKind::kCategories, id, name))
        return true;
    return ChangeCategorySets(
        [this](auto visit, auto unopenable) { ForEachAccount(true, visit, unopenable); },
        [&](CPResourceSet& set) {
            if (!set.ExistsNamed(name)) {
                Str255 copy = {};
                CPCopyPString(name, copy);
                Categorie data = record;
                set.Add(set.UniqueID(), copy, &data, SInt32(sizeof data), nullptr);
            }
        });
}

bool ZEBUserMasterLists::RemoveCategoryFromAccounts(ResID id)
{
    Str255 name = {};
    if (!MasterName(ZEBMasterKind::kCategories, id, name))
        return true;
    return ChangeCategorySets(
        [this](auto visit, auto unopenable) { ForEachAccount(true, visit, unopenable); },
        [&](CPResourceSet& set) {
            ResID own = 0;
            if (FindNamed(&set, name, own) && set.CanRemoveRecord(own))
                set.Remove(own);
        });
}
