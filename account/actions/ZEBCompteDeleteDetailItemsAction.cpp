#include "account/actions/ZEBCompteDeleteDetailItemsAction.h"

#include <vector>

#include "account/ZEBCompte.h"
#include "account/actions/ZEBCompteActionHooks.h"
#include "core/CPAlerts.h"

ZEBCompteDeleteDetailItemsAction::ZEBCompteDeleteDetailItemsAction(ZEBCompte& account,
                                                                   const CPArray_T<DetailItem>& items)
    : ZEBCompteAction(406, 3, 406, 2, account)
{
    mItems.AppendArray(items);
}

ZEBCompteDeleteDetailItemsAction::~ZEBCompteDeleteDetailItemsAction() = default;

bool ZEBCompteDeleteDetailItemsAction::Do()
{
    if (!CPConfirmFromList(353, 53))
        return false;
    ZEBCompteChangesGuard changes(mAccount);
    bool deleted = false;
    for (UInt32 n = 1; n <= mItems.GetCount(); ++n) {
        const DetailItem item = mItems.GetItem(n);
        if (item.IsSousOperation() && IsMine(item)) {
            DeleteSousOperation(item.operationId, item.sousOperationId, false);
            deleted = true;
        }
    }
    for (UInt32 n = 1; n <= mItems.GetCount(); ++n) {
        const DetailItem item = mItems.GetItem(n);
        if (!item.IsOperation() || !IsMine(item))
            continue;
        Operation op;
        mAccount.GetOperation(item.operationId, op);
        if (op.header.deleted || !CheckCanDelete(op, true))
            continue;
        std::vector<UInt32> sousIds;
        SousOperation sop;
        UInt32 sousId = 0;
        for (bool more = mAccount.FirstSousOperationOf(op, sop, sousId); more;
             more = mAccount.NextSousOperationOf(op, sop, sousId))
            sousIds.push_back(sousId);
        // The last first: undo puts them back in their order.
        for (auto each = sousIds.rbegin(); each != sousIds.rend(); ++each)
            DeleteSousOperation(item.operationId, *each, true);
        ZEBGetCompteActionHooks().DeleteTransferCounterpart(mAccount, item.operationId, op, true, true);
        DeleteOperation(item.operationId);
        deleted = true;
    }
    return deleted;
}
