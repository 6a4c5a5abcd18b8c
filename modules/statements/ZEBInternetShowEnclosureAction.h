// ZEBInternetShowEnclosureAction: the attachments of the selected operations and
// sub-operations revealed in the file manager; rows without one are skipped.
#pragma once

#include "modules/statements/ZEBCompteTelAction.h"

class ZEBInternetShowEnclosureAction : public ZEBCompteTelAction {
public:
    explicit ZEBInternetShowEnclosureAction(ZEBCompteTel& module) : ZEBCompteTelAction(0, 0, 0, 0, module) {}
    bool Do() override;
};

// The attachment file of a row of the statement page; false when it has none.
bool ZEBRowEnclosure(ZEBCompte& account, const ZEBStdListData& row, CPFileSpec& out, bool interactive);
