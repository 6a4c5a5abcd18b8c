// ZEBCompteEditOperationAction: one operation edited in the operation dialog, with the
// sub-operations entered from it ("Annuler éditer l'opération"). The caller's
// navigation result, when given, tells after Do whether the user asked for the next
// (1) or the previous (-1) operation.
#pragma once

#include "account/actions/ZEBCompteAction.h"

class ZEBCompteEditOperationAction : public ZEBCompteAction {
public:
    ZEBCompteEditOperationAction(ZEBCompte& account, UInt32 operationId, SInt16* navigation);
    ~ZEBCompteEditOperationAction() override;

    // False when nothing was changed.
    bool Do() override;

private:
    UInt32 mOperationId;
    SInt16* mNavigation;
};
