#include "account/actions/ZEBCompteAction.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "account/actions/ZEBCompteActionHooks.h"
#include "account/actions/ZEBCompteOpAutoChange.h"
#include "account/actions/ZEBCompteRemiseChange.h"
#include "account/actions/ZEBOperationKeepsake.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/text/CPNumberText.h"

namespace {

constexpr double kEpsilon = 0.0001;

bool IsLiveOperation(const Operation& op)
{
    return op.header.type == kCompteDataOperation && !op.header.deleted && op.header.dataID != 0;
}

bool IsLiveSousOperation(const SousOperation& sop)
{
    return sop.header.type == kCompteDataSousOperation && !sop.header.deleted;
}

PString LockedText(SInt16 index, const Operation& op)
{
    PString text(351, index);
    CPReplacePlaceholders(text, op.libelle);
    return text;
}

bool HasKeepsake(CPResID note, CPResID pj) { return note != 0 || pj != 0; }

bool HasSousOperations(ZEBCompte& account, const Operation& op)
{
    SousOperation sop;
    UInt32 id = 0;
    return account.FirstSousOperationOf(op, sop, id);
}

// What a deletion keeps of a line's note and enclosure; none when it has neither.
std::unique_ptr<ZEBOperationKeepsake> NewKeepsake(ZEBCompte& account, CPResID note, CPResID pj)
{
    std::unique_ptr<ZEBOperationKeepsake> keepsake;
    if (HasKeepsake(note, pj)) {
        keepsake = std::make_unique<ZEBOperationKeepsake>();
        keepsake->Take(account, note, pj);
    }
    return keepsake;
}

using Keepsakes = std::map<UInt32, std::unique_ptr<ZEBOperationKeepsake>>;

// Keeps, under the entry's index, the note and enclosure of a line about to be deleted.
template <class Line>
void TakeKeepsake(Keepsakes& keepsakes, UInt32 index, ZEBCompte& account, const Line& current)
{
    keepsakes.erase(index);
    auto keepsake = NewKeepsake(account, current.note, current.pj);
    if (keepsake && !keepsake->IsEmpty())
        keepsakes[index] = std::move(keepsake);
}

// Gives back to a line added again the note and enclosure kept under the entry's index.
template <class Line>
void RestoreKeepsake(Keepsakes& keepsakes, UInt32 index, ZEBCompte& account, Line& line)
{
    auto kept = keepsakes.find(index);
    if (kept != keepsakes.end()) {
        CPResID note = line.note;
        CPResID pj = line.pj;
        kept->second->Restore(account, note, pj);
        line.note = note;
        line.pj = pj;
    }
}

// Entry n (1-based) where it lies: read without making a record first.
const ZEBCompteActionItem& EntryAt(const CPArray_T<ZEBCompteActionItem>& journal, UInt32 n)
{
    return journal.Items()[n - 1];
}

bool NamesOperation(SInt16 kind) { return kind >= kZEBActionOperationAdded && kind <= kZEBActionSousOperationDeleted; }

bool NamesSousOperation(SInt16 kind)
{
    return kind >= kZEBActionSousOperationAdded && kind <= kZEBActionSousOperationDeleted;
}

// Patches (change) the entries listed under oldId that still name it (names), lists them
// under newId and forgets oldId.
template <class Names, class Change>
void FollowEntries(CPArray_T<ZEBCompteActionItem>& journal, std::unordered_map<UInt32, std::vector<UInt32>>& index,
                   UInt32 oldId, UInt32 newId, Names names, Change change)
{
    auto found = index.find(oldId);
    if (found == index.end())
        return;
    const std::vector<UInt32> entries = std::move(found->second);
    index.erase(found);
    std::vector<UInt32>& moved = index[newId];
    for (UInt32 n : entries) {
        if (n < 1 || n > journal.GetCount() || !names(EntryAt(journal, n)))
            continue;
        ZEBCompteActionItem item = EntryAt(journal, n);
        change(item);
        journal.SetItem(n, item);
        moved.push_back(n);
    }
}

} // namespace

ZEBCompteActionExtra::~ZEBCompteActionExtra() = default;

void ZEBCompteActionExtra::BeforeReplay(bool, bool) {}

ZEBCompteAction::ZEBCompteAction(SInt16 undoListID, SInt16 undoIndex, SInt16 redoListID, SInt16 redoIndex,
                                 ZEBCompte& account)
    : CPAction(undoListID, undoIndex, redoListID, redoIndex), mAccount(account)
{
}

ZEBCompteAction::~ZEBCompteAction()
{
    for (UInt32 n = 1; n <= mJournal.GetCount(); ++n)
        delete EntryAt(mJournal, n).extra;
}

SInt16 ZEBCompteAction::GetDecimals() const
{
    ZEBCompteGroup* group = mAccount.GetGroup();
    return group ? group->GetDecimals() : 2;
}

bool ZEBCompteAction::GetThousandsSeparator() const
{
    ZEBCompteGroup* group = mAccount.GetGroup();
    return group ? group->GetThousandsSeparator() : false;
}

double ZEBCompteAction::Round(double value) const { return CPRoundToDecimals(GetDecimals(), value); }

// --- Permissions ---------------------------------------------------------------------------

bool ZEBCompteAction::CheckCanAdd(const Operation& op, bool report)
{
    const bool allowed = mAccount.CanAddOperation(op);
    if (!allowed && report)
        CPAlert(LockedText(35, op));
    return allowed;
}

bool ZEBCompteAction::CheckCanModify(const Operation& old, const Operation& now, bool report)
{
    const bool allowed = mAccount.CanModifyOperation(old, now);
    if (!allowed && report)
        CPAlert(LockedText(36, old));
    return allowed;
}

bool ZEBCompteAction::CheckCanDelete(const Operation& op, bool report)
{
    const bool allowed = mAccount.CanDeleteOperation(op);
    if (!allowed && report)
        CPAlert(LockedText(37, op));
    return allowed;
}

// --- Journalled store operations ----------------------------------------------------------

ZEBCompteActionItem ZEBCompteAction::NewItem(SInt16 kind) const
{
    ZEBCompteActionItem item;
    item.kind = kind;
    Operation::InitForCompte(item.operation, mAccount, false);
    SousOperation::InitFromOperation(item.sousOperation, item.operation);
    return item;
}

void ZEBCompteAction::Append(const ZEBCompteActionItem& item, std::unique_ptr<ZEBOperationKeepsake> keepsake)
{
    mStoredWithTransfer.reset();
    mJournal.AddItem(item);
    if (keepsake && !keepsake->IsEmpty())
        mKeepsakes[mJournal.GetCount()] = std::move(keepsake);
}

void ZEBCompteAction::AddOperation(Operation& op, UInt32& outId)
{
    if (!CheckCanAdd(op, false))
        throw CPException(LockedText(35, op));
    ZEBCompteActionItem item = NewItem(kZEBActionOperationAdded);
    UInt32 id = 0;
    mAccount.AddOperation(op, id, false);
    item.operation = op;
    item.operationId = id;
    outId = id;
    Append(item);
}

void ZEBCompteAction::ModifyOperation(UInt32 id, Operation& op, bool follow)
{
    // The operation as its transfer's propagation just stored it: nothing to write.
    if (mStoredWithTransfer && mStoredWithTransfer->first == id &&
        std::memcmp(&mStoredWithTransfer->second, &op, sizeof op) == 0) {
        mStoredWithTransfer.reset();
        return;
    }
    ZEBCompteActionItem item = NewItem(kZEBActionOperationModified);
    item.operationId = id;
    mAccount.GetOperation(id, item.operation);
    const Operation old = item.operation;
    if (!CheckCanModify(old, op, false))
        throw CPException(LockedText(36, old));
    mAccount.ModifyOperation(id, op);
    if (follow && op.automatique != 0) {
        const double change = double(op.montant) - double(old.montant);
        if (change < -kEpsilon || change > kEpsilon)
            FollowAutomatic(id, op);
    }
    Append(item);
}

void ZEBCompteAction::FollowAutomatic(UInt32 id, Operation& op)
{
    auto* autos = mAccount.GetOpAutos();
    const CPResID autoId = op.automatique;
    if (!autos || !autos->Exists(autoId)) {
        op.automatique = 0;
        return;
    }
    PString name;
    autos->GetName(autoId, name);
    const double amount = op.montant;

    PString question(353, 94);
    CPReplacePlaceholders(question, name);
    if (CPAskYesNo(question)) {
        OperationAuto before;
        autos->ReadRecord(autoId, before);
        OperationAuto after = before;
        after.debCred = amount >= 0 ? 1 : 0;
        CPNumberToString(after.montant, GetDecimals(), GetThousandsSeparator(), std::fabs(amount));
        autos->WriteRecord(autoId, after);
        // Journalled, so that undo gives the automatic operation its amount back.
        AddExtra(new ZEBCompteOpAutoChange(mAccount, autoId, before, after));
    }

    question = PString(353, 95);
    CPReplacePlaceholders(question, name);
    if (!CPAskYesNo(question))
        return;
    std::vector<UInt32> siblings;
    Operation other;
    UInt32 otherId = 0;
    for (bool more = mAccount.FirstOperation(other, otherId); more; more = mAccount.NextOperation(other, otherId))
        if (otherId != id && otherId != mFollowExcludedId && other.automatique == autoId &&
            other.status != kOpPointe)
            siblings.push_back(otherId);
    for (UInt32 siblingId : siblings) {
        mAccount.GetOperation(siblingId, other);
        other.montant = amount;
        ModifyOperation(siblingId, other, false);
    }
}

void ZEBCompteAction::DeleteOperation(UInt32 id)
{
    Operation op;
    mAccount.GetOperation(id, op);
    if (!IsLiveOperation(op))
        return;
    if (!CheckCanDelete(op, false))
        throw CPException(LockedText(37, op));
    auto steps = [&] {
        // Sub-operations the store would delete with the operation are journalled first,
        // so that undo brings them back too.
        if (DeleteSousOperationsOf(id, op))
            mAccount.GetOperation(id, op);
        std::unique_ptr<ZEBOperationKeepsake> keepsake = NewKeepsake(mAccount, op.note, op.pj);
        ZEBCompteActionItem item = NewItem(kZEBActionOperationDeleted);
        item.operationId = id;
        item.operation = op;
        mAccount.DeleteOperation(id);
        Append(item, std::move(keepsake));
    };
    // The operation and its sub-operations go together.
    if (HasSousOperations(mAccount, op))
        return DoWhole(steps);
    steps();
}

bool ZEBCompteAction::DeleteSousOperationsOf(UInt32 id, const Operation& op)
{
    std::vector<UInt32> sousIds;
    SousOperation sop;
    UInt32 sousId = 0;
    for (bool more = mAccount.FirstSousOperationOf(op, sop, sousId); more;
         more = mAccount.NextSousOperationOf(op, sop, sousId))
        sousIds.push_back(sousId);
    // The last first: undo puts them back in their order.
    for (auto each = sousIds.rbegin(); each != sousIds.rend(); ++each)
        DeleteSousOperation(id, *each, true);
    return !sousIds.empty();
}

void ZEBCompteAction::DoWhole(const std::function<void()>& steps)
{
    // Its own entries: those before it are the caller's to take back.
    const UInt32 begin = std::max(mJournal.GetCount(), mSettled);
    bool refused = false;
    try {
        ZEBCompteWholeChange whole(mAccount);
        try {
            steps();
            mAccount.CommitWholeChange();
        } catch (...) {
            if (!mRollingBack && mJournal.GetCount() > begin) {
                try {
                    Rollback(begin);
                } catch (...) {
                    // Not taken back whole (a full disk): the change is not committed, and
                    // what it wrote is put back from its records, now or at the next openings.
                    mAccount.RefuseWholeChange();
                    refused = true;
                }
            }
            throw;
        }
    } catch (...) {
        // Put back by the change's records: its entries have nothing left to take back.
        if (refused)
            DropEntriesFrom(begin);
        throw;
    }
}

void ZEBCompteAction::DropEntriesFrom(UInt32 kept)
{
    while (mJournal.GetCount() > kept) {
        const UInt32 last = mJournal.GetCount();
        delete mJournal.GetItem(last).extra;
        mKeepsakes.erase(last);
        mJournal.RemoveItemAt(last);
    }
}

void ZEBCompteAction::DeleteOperationAndCounterpart(UInt32 id, const Operation& op)
{
    auto steps = [&] {
        DeleteSousOperationsOf(id, op);
        ZEBGetCompteActionHooks().DeleteTransferCounterpart(mAccount, id, op, true, true, this);
        DeleteOperation(id);
    };
    // In this account the operation and its sub-operations go together, and with the
    // counterpart of its transfer in the other.
    if (op.virementId != 0 || HasSousOperations(mAccount, op))
        return DoWhole(steps);
    steps();
}

bool ZEBCompteAction::PropagateTransfer(UInt32 id, Operation& op, bool negate, bool convert, bool ask, bool mayOpen)
{
    if (op.virementId == 0)
        return ZEBGetCompteActionHooks().PropagateTransfer(mAccount, id, op, negate, convert, ask, mayOpen, this);
    // The counterpart and the operation's new key go together, in one change of both
    // accounts: the operation is stored again here, and the caller's store of the same
    // record that follows writes nothing.
    bool changed = false;
    DoWhole([&] {
        changed = ZEBGetCompteActionHooks().PropagateTransfer(mAccount, id, op, negate, convert, ask, mayOpen, this);
        if (changed && id != 0) {
            ModifyOperation(id, op, false);
            mStoredWithTransfer.emplace(id, op);
        }
    });
    return changed;
}

void ZEBCompteAction::TakeJournal(ZEBCompteAction& other)
{
    for (UInt32 n = 1; n <= mJournal.GetCount(); ++n)
        delete EntryAt(mJournal, n).extra;
    mJournal.RemoveAll();
    for (UInt32 n = 1; n <= other.mJournal.GetCount(); ++n)
        mJournal.AddItem(EntryAt(other.mJournal, n));
    other.mJournal.RemoveAll();
    mKeepsakes = std::move(other.mKeepsakes);
    other.mKeepsakes.clear();
}

void ZEBCompteAction::AddSousOperation(UInt32 id, SousOperation& sop, UInt32& outSousId, bool parentInAction)
{
    ZEBCompteActionItem item = NewItem(kZEBActionSousOperationAdded);
    UInt32 sousId = 0;
    mAccount.AddSousOperation(id, sop, sousId);
    item.operationId = id;
    item.sousOperationId = sousId;
    item.sousOperation = sop;
    item.parentInAction = parentInAction;
    outSousId = sousId;
    Append(item);
}

void ZEBCompteAction::ModifySousOperation(UInt32 id, SousOperation& sop, UInt32 sousId, bool parentInAction)
{
    ZEBCompteActionItem item = NewItem(kZEBActionSousOperationModified);
    mAccount.GetSousOperation(sousId, item.sousOperation);
    mAccount.ModifySousOperation(id, sop, sousId);
    item.operationId = id;
    item.sousOperationId = sousId;
    item.parentInAction = parentInAction;
    Append(item);
}

void ZEBCompteAction::DeleteSousOperation(UInt32 id, UInt32 sousId, bool parentInAction)
{
    ZEBCompteActionItem item = NewItem(kZEBActionSousOperationDeleted);
    mAccount.GetSousOperation(sousId, item.sousOperation);
    if (!IsLiveSousOperation(item.sousOperation))
        return;
    std::unique_ptr<ZEBOperationKeepsake> keepsake =
        NewKeepsake(mAccount, item.sousOperation.note, item.sousOperation.pj);
    mAccount.DeleteSousOperation(id, sousId);
    item.operationId = id;
    item.sousOperationId = sousId;
    item.parentInAction = parentInAction;
    Append(item, std::move(keepsake));
}

void ZEBCompteAction::AddExtra(ZEBCompteActionExtra* extra)
{
    std::unique_ptr<ZEBCompteActionExtra> owned(extra);
    if (!owned)
        return;
    ZEBCompteActionItem item = NewItem(kZEBActionExtra);
    item.extra = owned.get();
    Append(item);
    (void)owned.release();
}

void ZEBCompteAction::AddRemiseChange(const RemiseInfos& infos)
{
    AddExtra(new ZEBCompteRemiseChange(mAccount, infos));
}

// --- Replay -----------------------------------------------------------------------------------

bool ZEBCompteAction::Undo()
{
    Replay(true, true);
    return true;
}

bool ZEBCompteAction::Redo()
{
    Replay(false, true);
    return true;
}

void ZEBCompteAction::Rollback(UInt32 from)
{
    const UInt32 kept = std::max(std::min(mSettled, mJournal.GetCount()), std::min(from, mJournal.GetCount()));
    mRollingBack = true;
    try {
        Replay(true, false, kept);
    } catch (...) {
        mRollingBack = false;
        throw;
    }
    mRollingBack = false;
    // What was taken back leaves the journal: undo replays the settled part only.
    DropEntriesFrom(kept);
}

void ZEBCompteAction::Replay(bool undo, bool interactive, UInt32 kept)
{
    const UInt32 count = mJournal.GetCount() > kept ? mJournal.GetCount() - kept : 0;
    auto index = [&](UInt32 step) { return kept + (undo ? count + 1 - step : step); };
    // In the order of the replay, every extra first: one may refuse before anything
    // changes.
    for (UInt32 step = 1; step <= count; ++step) {
        const ZEBCompteActionItem& item = EntryAt(mJournal, index(step));
        if (item.kind == kZEBActionExtra && item.extra)
            item.extra->BeforeReplay(undo, interactive);
    }
    // The index of ids lives as long as the replay.
    struct Indexed {
        std::optional<IdIndex>& ids;
        ~Indexed() { ids.reset(); }
    } indexed{mIds};
    IndexIds();
    ZEBCompteChangesGuard changes(mAccount);
    // A replay goes whole: no operation is left with part of its sub-operations.
    ZEBCompteWholeChange whole(mAccount);
    try {
        for (UInt32 step = 1; step <= count; ++step) {
            const UInt32 n = index(step);
            ZEBCompteActionItem item = EntryAt(mJournal, n);
            ReplayItem(n, item, undo);
        }
    } catch (...) {
        // Stopped part-way: what it wrote is put back from the change's records.
        mAccount.RefuseWholeChange();
        throw;
    }
}

void ZEBCompteAction::IndexIds()
{
    mIds.emplace();
    for (UInt32 n = 1; n <= mJournal.GetCount(); ++n) {
        const ZEBCompteActionItem& item = EntryAt(mJournal, n);
        if (NamesOperation(item.kind))
            mIds->operations[item.operationId].push_back(n);
        if (NamesSousOperation(item.kind))
            mIds->sousOperations[item.sousOperationId].push_back(n);
    }
}

void ZEBCompteAction::StoreItem(UInt32 index, const ZEBCompteActionItem& item)
{
    if (mIds) {
        const ZEBCompteActionItem& before = EntryAt(mJournal, index);
        if (NamesOperation(item.kind) && item.operationId != before.operationId)
            mIds->operations[item.operationId].push_back(index);
        if (NamesSousOperation(item.kind) && item.sousOperationId != before.sousOperationId)
            mIds->sousOperations[item.sousOperationId].push_back(index);
    }
    mJournal.SetItem(index, item);
}

namespace {

// Both directions of a modification: the record of the entry and the stored one
// change places.
void ExchangeOperation(ZEBCompte& account, ZEBCompteActionItem& item)
{
    Operation current;
    account.GetOperation(item.operationId, current);
    account.ModifyOperation(item.operationId, item.operation);
    item.operation = current;
}

void ExchangeSousOperation(ZEBCompte& account, ZEBCompteActionItem& item)
{
    SousOperation current;
    account.GetSousOperation(item.sousOperationId, current);
    account.ModifySousOperation(item.operationId, item.sousOperation, item.sousOperationId);
    item.sousOperation = current;
}

} // namespace

// Undo and Redo are mirror images: an addition undone is a deletion redone.
void ZEBCompteAction::ReplayItem(UInt32 index, ZEBCompteActionItem& item, bool undo)
{
    switch (item.kind) {
    case kZEBActionOperationAdded:
    case kZEBActionOperationDeleted:
        if (undo == (item.kind == kZEBActionOperationAdded))
            RemoveOperation(index, item);
        else
            ReAddOperation(index, item);
        break;
    case kZEBActionOperationModified:
        ExchangeOperation(mAccount, item);
        StoreItem(index, item);
        break;
    case kZEBActionSousOperationAdded:
    case kZEBActionSousOperationDeleted:
        if (undo == (item.kind == kZEBActionSousOperationAdded))
            RemoveSousOperation(index, item);
        else
            ReAddSousOperation(index, item);
        break;
    case kZEBActionSousOperationModified:
        if (FindParent(item))
            ExchangeSousOperation(mAccount, item);
        StoreItem(index, item);
        break;
    case kZEBActionExtra:
        if (item.extra) {
            if (undo)
                item.extra->Undo();
            else
                item.extra->Redo();
        }
        break;
    default:
        break;
    }
}

void ZEBCompteAction::ReAddOperation(UInt32 index, ZEBCompteActionItem& item)
{
    const UInt32 oldId = item.operationId;
    const DataID oldNumber = item.operation.header.dataID;
    RestoreKeepsake(mKeepsakes, index, mAccount, item.operation);
    if (mRollingBack && mAccount.ReviveOperation(oldId, item.operation)) {
        StoreItem(index, item);
        return;
    }
    UInt32 newId = 0;
    mAccount.AddOperation(item.operation, newId, false);
    item.operationId = newId;
    StoreItem(index, item);
    const DataID newNumber = item.operation.header.dataID;
    if (oldNumber != 0 && oldNumber != newNumber)
        ZEBGetCompteActionHooks().MoveAttachments(mAccount, oldNumber, newNumber);
    FollowOperation(oldId, newId, newNumber);
}

void ZEBCompteAction::RemoveOperation(UInt32 index, ZEBCompteActionItem& item)
{
    Operation current;
    mAccount.GetOperation(item.operationId, current);
    if (IsLiveOperation(current)) {
        TakeKeepsake(mKeepsakes, index, mAccount, current);
        mAccount.DeleteOperation(item.operationId);
    }
    StoreItem(index, item);
}

void ZEBCompteAction::ReAddSousOperation(UInt32 index, ZEBCompteActionItem& item)
{
    if (!FindParent(item)) {
        StoreItem(index, item);
        return;
    }
    const UInt32 oldId = item.sousOperationId;
    RestoreKeepsake(mKeepsakes, index, mAccount, item.sousOperation);
    if (mRollingBack && mAccount.ReviveSousOperation(item.operationId, oldId, item.sousOperation)) {
        StoreItem(index, item);
        return;
    }
    UInt32 newId = 0;
    mAccount.AddSousOperation(item.operationId, item.sousOperation, newId);
    item.sousOperationId = newId;
    StoreItem(index, item);
    FollowSousOperation(oldId, newId, item.sousOperation.header.dataID);
}

void ZEBCompteAction::RemoveSousOperation(UInt32 index, ZEBCompteActionItem& item)
{
    if (FindParent(item)) {
        SousOperation current;
        mAccount.GetSousOperation(item.sousOperationId, current);
        if (IsLiveSousOperation(current)) {
            TakeKeepsake(mKeepsakes, index, mAccount, current);
            mAccount.DeleteSousOperation(item.operationId, item.sousOperationId);
        }
    }
    StoreItem(index, item);
}

bool ZEBCompteAction::FindParent(ZEBCompteActionItem& item)
{
    Operation parent;
    if (item.operationId != 0) {
        mAccount.GetOperation(item.operationId, parent);
        if (IsLiveOperation(parent))
            return true;
    }
    UInt32 id = 0;
    if (!mAccount.FindOperationByDataID(item.sousOperation.operation, parent, id))
        return false;
    item.operationId = id;
    return true;
}

void ZEBCompteAction::FollowOperation(UInt32 oldId, UInt32 newId, DataID newNumber)
{
    if (oldId == newId)
        return;
    const bool outsideReplay = !mIds;
    if (outsideReplay)
        IndexIds();
    FollowEntries(
        mJournal, mIds->operations, oldId, newId,
        [&](const ZEBCompteActionItem& item) { return NamesOperation(item.kind) && item.operationId == oldId; },
        [&](ZEBCompteActionItem& item) {
            item.operationId = newId;
            if (item.kind <= kZEBActionOperationDeleted)
                item.operation.header.dataID = newNumber;
            else
                item.sousOperation.operation = UInt16(newNumber);
        });
    if (outsideReplay)
        mIds.reset();
}

void ZEBCompteAction::FollowSousOperation(UInt32 oldId, UInt32 newId, DataID newRank)
{
    if (oldId == newId)
        return;
    const bool outsideReplay = !mIds;
    if (outsideReplay)
        IndexIds();
    FollowEntries(
        mJournal, mIds->sousOperations, oldId, newId,
        [&](const ZEBCompteActionItem& item) {
            return NamesSousOperation(item.kind) && item.sousOperationId == oldId;
        },
        [&](ZEBCompteActionItem& item) {
            item.sousOperationId = newId;
            item.sousOperation.header.dataID = newRank;
        });
    if (outsideReplay)
        mIds.reset();
}

// --- Down payment and balance -------------------------------------------------------------

namespace {

void SetLabel(Operation& op, const PString& text)
{
    const UInt8 length = std::min<UInt8>(text.GetLength(), UInt8(sizeof op.libelle - 1));
    op.libelle[0] = length;
    std::memcpy(op.libelle + 1, text.Data() + 1, length);
}

// " (part/parts)" after the label.
PString PartLabel(ConstStr255Param label, SInt16 part, SInt16 parts)
{
    PString suffix(" (^1/^2)");
    CPReplacePlaceholders(suffix, CPIntToString(part), CPIntToString(parts));
    return PString(label, suffix);
}

struct SousPart {
    UInt32 id;
    SousOperation sop;
};

std::vector<SousPart> SousOperationsOf(ZEBCompte& account, const Operation& op)
{
    std::vector<SousPart> parts;
    SousOperation sop;
    UInt32 id = 0;
    for (bool more = account.FirstSousOperationOf(op, sop, id); more; more = account.NextSousOperationOf(op, sop, id))
        parts.push_back({id, sop});
    return parts;
}

// Holds a value in a variable for the scope.
class StackValue {
public:
    StackValue(UInt32& variable, UInt32 value) : mVariable(variable), mSaved(variable) { variable = value; }
    ~StackValue() { mVariable = mSaved; }
    StackValue(const StackValue&) = delete;
    StackValue& operator=(const StackValue&) = delete;

private:
    UInt32& mVariable;
    UInt32 mSaved;
};

} // namespace

bool ZEBCompteAction::AddAcompte(UInt32 id, CPDate date, ConstStr255Param label, SInt16 part, SInt16 parts,
                                 double amount, UInt32* outNewId)
{
    Operation o;
    mAccount.GetOperation(id, o);
    const double amountBefore = o.montant;
    const double total = Round(amountBefore);
    const double totalVat = Round(o.montantTva);
    if (o.fictive || o.isATitre || total == 0)
        return false;

    const bool positive = amountBefore > 0;
    double down = Round(std::fabs(amount));
    if (!positive)
        down = -down;
    auto beyond = [&](double sum) { return positive ? sum > down + kEpsilon : sum < down - kEpsilon; };

    // VAT of the down payment: that of the sub-operations it covers, then a share of
    // the one it cuts, or of the part not split into sub-operations.
    std::vector<SousPart> sous = SousOperationsOf(mAccount, o);
    double downVat = 0;
    {
        double sum = 0;
        double vatSum = 0;
        bool found = false;
        for (const SousPart& each : sous) {
            const double m = each.sop.montant;
            const double t = each.sop.montantTva;
            if (beyond(sum + m)) {
                downVat = std::fabs(m) >= kEpsilon ? vatSum + Round((down - sum) / m * t) : vatSum + t;
                found = true;
                break;
            }
            sum += m;
            vatSum += t;
        }
        if (!found) {
            // The share of the unsplit part: its VAT over its own amount.
            const double rest = amountBefore - sum;
            downVat = std::fabs(rest) >= kEpsilon
                          ? vatSum + Round((double(o.montantTva) - vatSum) * (down - sum) / rest)
                          : vatSum;
        }
    }

    const bool hasLabel = label && label[0] != 0;
    const PString soldeText(437, 19);
    const PString acompteText(437, 18);

    // The balance.
    Operation a = o;
    if (hasLabel) {
        SetLabel(a, PartLabel(label, part, parts));
    } else {
        PString text(o.libelle);
        if (!CPStringEndsWith(text, soldeText, false))
            text = PString(text, soldeText);
        SetLabel(a, text);
    }
    a.montant = Round(total - down);
    a.montantTva = Round(totalVat - downVat);
    if (date != 0)
        a.datePointe = date;
    a.deviseOrigine = 0;
    a.montantOrigine = 0;
    a.sousOpsNbr = 0;
    a.montantSousOp = 0;
    a.montantTvaSousOp = 0;
    a.virementId = 0;
    a.virementKey = 0;
    a.virementTargetKey = 0;
    {
        // The balance keeps its own copy of the note and the enclosure.
        CPResID note = a.note;
        CPResID pj = a.pj;
        ZEBOperationKeepsake::Duplicate(mAccount, note, pj);
        a.note = note;
        a.pj = pj;
    }
    UInt32 newId = 0;
    AddOperation(a, newId);
    if (outNewId)
        *outNewId = newId;

    // The down payment.
    if (hasLabel) {
        if (part == 2) {
            PString suffix(" (1/^2)");
            CPReplacePlaceholders(suffix, PString(), CPIntToString(parts));
            SetLabel(o, PString(label, suffix));
        }
    } else {
        PString text(o.libelle);
        if (CPStringEndsWith(text, soldeText, false))
            text.SetLength(UInt8(text.GetLength() - soldeText.GetLength()));
        SetLabel(o, PString(text, acompteText));
    }
    o.montant = down;
    o.montantTva = downVat;
    o.deviseOrigine = 0;
    o.montantOrigine = 0;
    o.virementId = 0;
    o.virementKey = 0;
    o.virementTargetKey = 0;
    {
        // The balance is not one of the other generated operations to rewrite.
        StackValue exclude(mFollowExcludedId, newId);
        ModifyOperation(id, o, true);
    }

    // The sub-operations beyond the down payment go to the balance; the one that
    // straddles it is cut in two.
    Operation current;
    std::vector<UInt32> moved;
    double sumBefore = 0;
    double vatBefore = 0;
    bool cut = false;
    for (const SousPart& each : SousOperationsOf(mAccount, o)) {
        const double sum = sumBefore + double(each.sop.montant);
        const double vatSum = vatBefore + double(each.sop.montantTva);
        if (beyond(sum)) {
            mAccount.GetOperation(newId, current);
            ModifyOperation(newId, current, true);
            SousOperation copy = each.sop;
            // A sub-operation that starts at the down payment moves whole.
            const bool straddles = !cut && std::fabs(down - sumBefore) >= kEpsilon;
            cut = true;
            if (straddles) {
                copy.montant = Round(sum - down);
                copy.montantTva = Round(vatSum - downVat);
            }
            CPResID note = copy.note;
            CPResID pj = copy.pj;
            ZEBOperationKeepsake::Duplicate(mAccount, note, pj);
            copy.note = note;
            copy.pj = pj;
            UInt32 copyId = 0;
            AddSousOperation(newId, copy, copyId, true);
            if (straddles) {
                SousOperation kept = each.sop;
                kept.montant = Round(down - sumBefore);
                kept.montantTva = Round(downVat - vatBefore);
                mAccount.GetOperation(id, current);
                ModifyOperation(id, current, true);
                ModifySousOperation(id, kept, each.id, true);
            } else {
                moved.push_back(each.id);
            }
        }
        sumBefore = sum;
        vatBefore = vatSum;
    }
    // The last first, so that undo puts them back in their order.
    for (auto sousId = moved.rbegin(); sousId != moved.rend(); ++sousId) {
        mAccount.GetOperation(id, current);
        ModifyOperation(id, current, true);
        DeleteSousOperation(id, *sousId, true);
    }
    mAccount.GetOperation(id, o);
    return true;
}
