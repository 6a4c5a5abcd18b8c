#include "account/actions/ZEBCompteDeleteDetailItemsAction.h"

#include "account/ZEBCompte.h"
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
        DeleteOperationAndCounterpart(item.operationId, op);
        deleted = true;
    }
    return deleted;
}
