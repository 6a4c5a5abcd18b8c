#include "account/actions/ZEBCompteDeleteOperationAction.h"

#include "account/ZEBCompte.h"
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
    DeleteOperationAndCounterpart(mOperationId, op);
    return true;
}
