// ZEBCompteAddOperationsAction: new operations entered one after the other in the
// operation dialog until it is cancelled, with their sub-operations; one undoable
// action for them all ("Annuler Nouvelles opérations").
#pragma once

#include "account/actions/ZEBCompteAction.h"

class ZEBCompteAddOperationsAction : public ZEBCompteAction {
public:
    ZEBCompteAddOperationsAction(ZEBCompte& account, bool securities);
    ~ZEBCompteAddOperationsAction() override;

    // True when at least one operation was added.
    bool Do() override;

private:
    Boolean mSecurities;
};

// The sub-operation dialog run again and again on new sub-operations of the
// operation, each preset to what its sub-operations do not cover yet, and added with
// the parent flag set, until the dialog is cancelled.
void ZEBEnterSousOperations(ZEBCompteAction& action, UInt32 id);
