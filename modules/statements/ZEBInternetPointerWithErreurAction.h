// ZEBInternetPointerWithErreurAction: the reconciliation with a payment error of the selected bank lines and operations (command 3428).
#pragma once

#include "modules/statements/ZEBInternetValidateAction.h"

class ZEBInternetPointerWithErreurAction : public ZEBInternetValidateAction {
public:
    explicit ZEBInternetPointerWithErreurAction(ZEBCompteTel& module)
        : ZEBInternetValidateAction(kZEBTelUndoTexts, 6, kZEBTelUndoTexts, 5, module, kZEBValidatePaymentError)
    {
    }
};
