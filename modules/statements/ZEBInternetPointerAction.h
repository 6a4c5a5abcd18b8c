// ZEBInternetPointerAction: the reconciliation of the selected bank lines and operations (command 3402).
#pragma once

#include "modules/statements/ZEBInternetValidateAction.h"

class ZEBInternetPointerAction : public ZEBInternetValidateAction {
public:
    explicit ZEBInternetPointerAction(ZEBCompteTel& module)
        : ZEBInternetValidateAction(kZEBTelUndoTexts, 6, kZEBTelUndoTexts, 5, module, kZEBValidateReconcile)
    {
    }
};
