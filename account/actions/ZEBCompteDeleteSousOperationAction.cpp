#include "account/actions/ZEBCompteDeleteSousOperationAction.h"

#include "account/ZEBCompte.h"
#include "core/CPAlerts.h"

ZEBCompteDeleteSousOperationAction::ZEBCompteDeleteSousOperationAction(ZEBCompte& account, UInt32 operationId,
                                                                       UInt32 sousOperationId)
    : ZEBCompteAction(406, 3, 406, 2, account), mOperationId(operationId), mSousOperationId(sousOperationId)
{
}

ZEBCompteDeleteSousOperationAction::~ZEBCompteDeleteSousOperationAction() = default;

bool ZEBCompteDeleteSousOperationAction::Do()
{
    if (!CPConfirmFromList(353, 53))
        return false;
    ZEBCompteChangesGuard changes(mAccount);
    DeleteSousOperation(mOperationId, mSousOperationId, true);
    return true;
}
