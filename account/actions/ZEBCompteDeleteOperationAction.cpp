#include "account/actions/ZEBCompteDeleteOperationAction.h"

#include <vector>

#include "account/ZEBCompte.h"
#include "account/actions/ZEBCompteActionHooks.h"
#include "core/CPAlerts.h"

ZEBCompteDeleteOperationAction::ZEBCompteDeleteOperationAction(ZEBCompte& account, UInt32 operationId)
    : ZEBCompteAction(406, 3, 406, 2, account), mOperationId(operationId)
{
}

ZEBCompteDeleteOperationAction::~ZEBCompteDeleteOperationAction() = default;

bool ZEBCompteDeleteOperationAction::Do()
{
    if (!CPConfirmFromList(353, 53))
        return false;
    ZEBCompteChangesGuard changes(mAccount);
    Operation op;
    mAccount.GetOperation(mOperationId, op);
    if (!CheckCanDelete(op, true))
        return false;
    std::vector<UInt32> sousIds;
    SousOperation sop;
    UInt32 sousId = 0;
    for (bool more = mAccount.FirstSousOperationOf(op, sop, sousId); more;
         more = mAccount.NextSousOperationOf(op, sop, sousId))
        sousIds.push_back(sousId);
    // The last first: undo puts them back in their order.
    for (auto each = sousIds.rbegin(); each != sousIds.rend(); ++each)
        DeleteSousOperation(mOperationId, *each, true);
    ZEBGetCompteActionHooks().DeleteTransferCounterpart(mAccount, mOperationId, op, true, true);
    DeleteOperation(mOperationId);
    return true;
}
