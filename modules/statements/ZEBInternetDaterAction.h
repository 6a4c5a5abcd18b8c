// ZEBInternetDaterAction: the selected operations given the date of the selected bank lines,
// without reconciling them (command 3401).
#pragma once

#include "modules/statements/ZEBInternetValidateAction.h"

class ZEBInternetDaterAction : public ZEBInternetValidateAction {
public:
    explicit ZEBInternetDaterAction(ZEBCompteTel& module)
        : ZEBInternetValidateAction(kZEBTelUndoTexts, 8, kZEBTelUndoTexts, 7, module, kZEBValidateDate)
    {
    }
};
