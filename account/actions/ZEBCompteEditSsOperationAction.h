// ZEBCompteEditSsOperationAction: one sub-operation edited in the sub-operation dialog
// ("Annuler éditer la sous-opération").
#pragma once

#include "account/actions/ZEBCompteAction.h"

class ZEBCompteEditSsOperationAction : public ZEBCompteAction {
public:
    ZEBCompteEditSsOperationAction(ZEBCompte& account, UInt32 operationId, UInt32 sousOperationId);
    ~ZEBCompteEditSsOperationAction() override;

    // The dialog's answer.
    bool Do() override;

private:
    UInt32 mOperationId;
    UInt32 mSousOperationId;
};
