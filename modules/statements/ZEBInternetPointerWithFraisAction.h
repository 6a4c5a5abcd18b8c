// ZEBInternetPointerWithFraisAction: the reconciliation with a fee operation for the difference of the selected bank lines and operations (command 3426).
#pragma once

#include "modules/statements/ZEBInternetValidateAction.h"

class ZEBInternetPointerWithFraisAction : public ZEBInternetValidateAction {
public:
    explicit ZEBInternetPointerWithFraisAction(ZEBCompteTel& module)
        : ZEBInternetValidateAction(kZEBTelUndoTexts, 6, kZEBTelUndoTexts, 5, module, kZEBValidateWithFees)
    {
    }
};
