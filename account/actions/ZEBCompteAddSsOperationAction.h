// ZEBCompteAddSsOperationAction: new sub-operations of one operation entered one after
// the other until the dialog is cancelled ("Annuler Nouvelles sous-opérations").
#pragma once

#include "account/actions/ZEBCompteAction.h"

class ZEBCompteAddSsOperationAction : public ZEBCompteAction {
public:
    ZEBCompteAddSsOperationAction(ZEBCompte& account, UInt32 operationId);
    ~ZEBCompteAddSsOperationAction() override;

    // True when at least one sub-operation was added.
    bool Do() override;

private:
    UInt32 mOperationId;
};
