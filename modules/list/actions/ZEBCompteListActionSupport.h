// Helpers shared by the actions of the operations list.
#pragma once

#include <cmath>
#include <vector>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "account/actions/ZEBCompteAction.h"
#include "core/CPException.h"
#include "core/collections/CPArray_T.h"
#include "records/ListDataItem.h"
#include "storage/CPResourceStorage.h"

// Runs the steps of an action's Do. When they throw, or answer false after changes
// were journalled, the journal is replayed backwards first, so that nothing is left
// in the account beyond undo; the error then goes on to the undo handler. What the
// action settled (shown done) stays: the error is shown here and the action is kept
// with that part for undo.
template <class Steps>
bool ZEBDoJournalled(ZEBCompteAction& action, Steps&& steps)
{
    bool done = false;
    try {
        done = steps();
    } catch (...) {
        if (action.CountItems() > 0) {
            try {
                action.Rollback();
            } catch (...) {
                // Not taken back whole: the account's whole change, when there is one, puts
                // back from its records what it wrote.
                action.GetCompte().RefuseWholeChange();
            }
        }
        if (!action.HasSettled())
            throw;
        CPAlertCurrentException();
        return true;
    }
    if (!done && action.CountItems() > 0)
        action.Rollback();
    return done || action.HasSettled();
}

// The steps of a change that its action's own Do rolls back on failure, run as one
// change of the account as ZEBDoWhole runs them: what they store in its resource file
// written once as they end, the header written after their new operations, the change
// committed when they answer true. The caller holds the ZEBCompteWholeChange around
// this and its rollback.
template <class Steps>
bool ZEBStepsAsOneChange(ZEBCompte& account, Steps&& steps)
{
    CPResourceStorageBatch batch(account.GetResourceStorage());
    account.BeginHeaderBatch();
    bool done = false;
    try {
        done = steps();
    } catch (...) {
        try {
            account.EndHeaderBatch();
        } catch (...) {
        }
        throw;
    }
    account.EndHeaderBatch();
    batch.End();
    // With the other accounts its transfers wrote, committed now: a failure is the
    // steps'.
    if (done)
        account.CommitWholeChange();
    return done;
}

// ZEBDoJournalled as one change of the account: until the steps have answered, a kill
// leaves the account as it was before them (ZEBCompteWholeChange: its slots and header
// put back at the next opening), so the header written after each new operation may
// wait for their end (BeginHeaderBatch); what they store in its resource file reaches
// it in one write once they are through, before the change ends, which the other
// accounts its transfers write join and which commits them all then (a failure to
// commit is the steps' own).
template <class Steps>
bool ZEBDoWhole(ZEBCompteAction& action, Steps&& steps)
{
    ZEBCompte& account = action.GetCompte();
    ZEBCompteWholeChange whole(account);
    return ZEBDoJournalled(action, [&] { return ZEBStepsAsOneChange(account, steps); });
}

// The operation a row stands for (operation, sub-operation or remainder rows); 0 for
// any other row.
inline UInt32 ZEBRowOperationId(const ListDataItem& row)
{
    switch (row.type) {
        case kListDataOperation: return row.data.op.op;
        case kListDataSousOperation:
        case kListDataOperationRow: return row.data.sousOp.op;
        default: return 0;
    }
}

inline SInt16 ZEBGroupDecimals(ZEBCompte& account)
{
    ZEBCompteGroup* group = account.GetGroup();
    return group ? group->GetDecimals() : 2;
}

inline bool ZEBGroupThousands(ZEBCompte& account)
{
    ZEBCompteGroup* group = account.GetGroup();
    return group ? group->GetThousandsSeparator() : true;
}

inline bool ZEBDiffers(double a, double b) { return std::fabs(a - b) >= 1e-4; }
inline bool ZEBIsZero(double a) { return std::fabs(a) < 1e-4; }

// a + b as a label of at most 99 characters.
inline void ZEBSetLabel(Libelle& label, ConstStr255Param text)
{
    PString cut(text, SInt16(sizeof(Libelle) - 1));
    cut.CopyTo(label);
}

// What op's sub-operations leave of its amount (or VAT) becomes a sub-operation of the
// target under op's label, then each of op's sub-operations one of the target's under
// "op label" + separator + "sub-operation label".
void ZEBAddPartsAsSousOperations(ZEBCompteAction& action, UInt32 targetId, const Operation& op,
                                 ConstStr255Param separator, bool targetInAction);

// Each remembered operation row in order, its operation read: f(id, op); an answer of
// false ends the walk.
template <class F>
void ZEBForEachOperationRow(ZEBCompte& account, const CPArray_T<ListDataItem>& rows, F&& f)
{
    for (UInt32 i = 1; i <= rows.GetCount(); ++i) {
        const ListDataItem row = rows.GetItem(i);
        if (row.type != kListDataOperation)
            continue;
        Operation op;
        account.GetOperation(row.data.op.op, op);
        if (!f(row.data.op.op, op))
            return;
    }
}

// The remembered operations that are not reconciled: their count, their sum and the
// first of them.
struct ZEBOpenOperations {
    SInt16 count = 0;
    double total = 0;
    Operation first;
};
ZEBOpenOperations ZEBCountOpenOperations(ZEBCompte& account, const CPArray_T<ListDataItem>& rows);

struct ZEBCompteListPrefs;
// The operation reconciled as the list's settings say: their reconciliation date (else
// the operation's own) and statement.
void ZEBReconcileByListPrefs(Operation& op, const ZEBCompteListPrefs& prefs);

// The record added to the set under a new id (the redo of an action that adds one).
template <class Set, class Record>
ResID ZEBAddRecord(Set& set, PString& name, const Record& record)
{
    const ResID id = set.UniqueID();
    set.AddRecord(id, name, record, nullptr);
    return id;
}

// The undo of an action that added the record id: false when it is no longer there.
template <class Set>
bool ZEBRemoveAddedRecord(Set* set, ResID id)
{
    if (!set || id == 0 || !set->Exists(id))
        return false;
    set->RemoveAt(id, set->PositionOf(id));
    return true;
}

// A new record of the set under the name, then its dialog on a copy: on OK the edited
// name and record are kept and written. Its id.
template <class Set, class Record>
ResID ZEBAddAndEditRecord(Set& set, PString& name, Record& record)
{
    const ResID id = ZEBAddRecord(set, name, record);
    PString editedName = name;
    Record edited = record;
    if (set.EditRecordTyped(editedName, edited)) {
        name = editedName;
        record = edited;
        set.WriteRecord(id, record);
    }
    return id;
}
