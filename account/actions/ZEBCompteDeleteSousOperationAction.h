// ZEBCompteDeleteSousOperationAction: one sub-operation deleted after confirmation
// ("Annuler Effacer").
#pragma once

#include "account/actions/ZEBCompteAction.h"

class ZEBCompteDeleteSousOperationAction : public ZEBCompteAction {
public:
    ZEBCompteDeleteSousOperationAction(ZEBCompte& account, UInt32 operationId, UInt32 sousOperationId);
    ~ZEBCompteDeleteSousOperationAction() override;

    // False when the user declined.
    bool Do() override;

private:
    UInt32 mOperationId;
    UInt32 mSousOperationId;
};
