// ZEBCompteDeleteOperationAction: one operation deleted with its sub-operations and its
// transfer counterpart, after confirmation ("Annuler Effacer").
#pragma once

#include "account/actions/ZEBCompteAction.h"

class ZEBCompteDeleteOperationAction : public ZEBCompteAction {
public:
    ZEBCompteDeleteOperationAction(ZEBCompte& account, UInt32 operationId);
    ~ZEBCompteDeleteOperationAction() override;

    // False when the user declined or the account refused.
    bool Do() override;

private:
    UInt32 mOperationId;
};
