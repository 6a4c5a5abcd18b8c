// Moves forward the reconciliation dates of overdue operations: a planned operation
// whose date has passed gets tomorrow's date as its value date, and an operation not
// reconciled whose date is not after the last reconciled date gets the day after it
// (a deferred card payment the day its mode's rule gives from that date).
// One Undo restores them all.
#pragma once

#include "account/actions/ZEBCompteAction.h"

class ZEBCompteAdjustDatesPointageAction : public ZEBCompteAction {
public:
    explicit ZEBCompteAdjustDatesPointageAction(ZEBCompte& account);
    ~ZEBCompteAdjustDatesPointageAction() override;

    // Asks first unless the option key is held; false (nothing kept) when the user
    // declines, the account has no reconciled operation or nothing moved.
    bool Do() override;
};
