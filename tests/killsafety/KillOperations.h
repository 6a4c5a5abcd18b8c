// The operations of the kill and fault children's accounts: found by label, and the
// operation dialog as their user answers it.
#pragma once

#include <functional>
#include <string>

#include "account/ZEBCompte.h"
#include "account/actions/ZEBOperationAttachments.h"
#include "account/actions/ZEBOperationEntry.h"
#include "modules/list/ZEBCompteList.h"
#include "records/Operation.h"
#include "tests/killsafety/KillListSelection.h"

// The live operations of the account.
inline size_t LiveOperations(ZEBCompte& account)
{
    size_t count = 0;
    Operation op;
    UInt32 id = 0;
    for (bool more = account.FirstOperation(op, id); more; more = account.NextOperation(op, id))
        count += op.header.deleted ? 0 : 1;
    return count;
}

// The operation dialog's answer adding a committed transfer beside `old`, to its account:
// "Virement épargne" of -75,50 on its date.
inline std::function<void(Operation&)> TransferBeside(const Operation& old)
{
    return [&old](Operation& op) {
        PString::FromUTF8("Virement épargne").CopyTo(op.libelle);
        op.montant = -75.5;
        op.date = old.date;
        op.mois = old.mois;
        op.status = kOpEngage;
        op.virementId = old.virementId;
    };
}

// The operation dialog: its first run applies the edit and is confirmed, any later one
// is cancelled.
class KillOperationEntry : public ZEBOperationEntry {
public:
    explicit KillOperationEntry(std::function<void(Operation&)>& edit) : mEdit(edit) {}
    bool Run(ZEBEntryMode, UInt32, Operation& op, bool& keepEditing, bool& enterSousOperations, CPResID&,
             ZEBOperationAttachments&, UInt8, CPArray_T<ZEBTVAMultipleItem>&, PString&, SInt16*) override
    {
        keepEditing = false;
        enterSousOperations = false;
        if (!mEdit)
            return false;
        mEdit(op);
        mEdit = nullptr;
        return true;
    }

private:
    std::function<void(Operation&)>& mEdit;
};

// The account's live operation of that label (read into op), 0 when there is none.
inline UInt32 FindLiveOperation(ZEBCompte& account, const std::string& label, Operation& op)
{
    UInt32 id = 0;
    for (bool more = account.FirstOperation(op, id); more; more = account.NextOperation(op, id))
        if (!op.header.deleted && PString(op.libelle).ToUTF8() == label)
            return id;
    return 0;
}

// The list showing every operation, ungrouped, in selection, the lines of the operation
// id chosen.
inline void ShowAllChoosing(ZEBCompteList& list, KillListSelection& selection, UInt32 id)
{
    list.SetView(&selection);
    list.SetDisplayGroups(false);
    list.ShowAllAndRebuild();
    for (UInt32 row = 1; row <= list.CountRows(); ++row) {
        const ListDataItem item = list.GetRow(row);
        if (item.type == kListDataOperation && item.data.op.op == id)
            selection.lines.insert(long(row) - 1);
    }
}
