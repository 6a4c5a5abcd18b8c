// ZEBCompteListTeletransmissionAction: the kind of bank transmission file of the
// selected operations ("Virements", "Prélèvements", "LCR"). The file itself has no
// content yet: the action asks the kind and changes nothing.
#pragma once

#include "modules/list/actions/ZEBCompteListAction.h"

class ZEBCompteListTeletransmissionAction : public ZEBCompteListAction {
public:
    // Kind 0 asks the user for it.
    ZEBCompteListTeletransmissionAction(ZEBCompteList& list, UInt8 kind);
    ~ZEBCompteListTeletransmissionAction() override;

    bool Do() override { return false; }
    UInt8 GetKind() const { return mKind; }

private:
    UInt8 mKind;   // 1 transfers, 2 direct debits, 3 bills of exchange; 0 none
};
