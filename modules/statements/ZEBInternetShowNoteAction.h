// ZEBInternetShowNoteAction: the notes of the selected operations and sub-operations
// shown; nothing changes and nothing is kept.
#pragma once

#include "modules/statements/ZEBCompteTelAction.h"

class ZEBInternetShowNoteAction : public ZEBCompteTelAction {
public:
    explicit ZEBInternetShowNoteAction(ZEBCompteTel& module) : ZEBCompteTelAction(0, 0, 0, 0, module) {}
    bool Do() override;
};
