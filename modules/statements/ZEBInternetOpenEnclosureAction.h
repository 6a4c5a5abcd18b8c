// ZEBInternetOpenEnclosureAction: the attachments of the selected operations and
// sub-operations opened through the desktop (a program only when confirmed).
#pragma once

#include "modules/statements/ZEBCompteTelAction.h"

class ZEBInternetOpenEnclosureAction : public ZEBCompteTelAction {
public:
    explicit ZEBInternetOpenEnclosureAction(ZEBCompteTel& module) : ZEBCompteTelAction(0, 0, 0, 0, module) {}
    bool Do() override;
};
