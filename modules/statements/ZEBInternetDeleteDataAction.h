// ZEBInternetDeleteDataAction: the selected bank lines taken out of the lines to check
// ("Effacer"); no operation changes.
#pragma once

#include "modules/statements/ZEBCompteTelAction.h"

class ZEBInternetDeleteDataAction : public ZEBCompteTelAction {
public:
    explicit ZEBInternetDeleteDataAction(ZEBCompteTel& module);
    bool Do() override;
};
