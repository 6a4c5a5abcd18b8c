// ZEBInternetPointerWithAcompteAction: the reconciliation of a partial payment of the selected bank lines and operations (command 3427).
#pragma once

#include "modules/statements/ZEBInternetValidateAction.h"

class ZEBInternetPointerWithAcompteAction : public ZEBInternetValidateAction {
public:
    explicit ZEBInternetPointerWithAcompteAction(ZEBCompteTel& module)
        : ZEBInternetValidateAction(kZEBTelUndoTexts, 6, kZEBTelUndoTexts, 5, module, kZEBValidateDownPayment)
    {
    }
};
