// Moves the date of every planned operation that is not after now to now + one day.
#pragma once

#include "account/actions/ZEBCompteAction.h"

class ZEBCompteAdjustOpPrevuesAction : public ZEBCompteAction {
public:
    explicit ZEBCompteAdjustOpPrevuesAction(ZEBCompte& account);
    ~ZEBCompteAdjustOpPrevuesAction() override;

    // Asks first unless the option key is held; false when declined or nothing moved.
    bool Do() override;
};
