// The payment-mode dialog (1211 "Mode de paiement") and the rules its kind imposes.
#pragma once

#include "core/text/PString.h"
#include "records/Mode.h"

class ZEBCompte;

// What a kind of payment mode allows, in the order of pop-up menu 31.
struct ZEBModeKindRules {
    bool debit;
    bool credit;
    bool chequier;
    bool virement;
    bool card;
};
ZEBModeKindRules ZEBGetModeKindRules(TypeOfMode kind);

namespace ZEBEditors {

// The account gives the cheque books and destinations of its combos; decimals and
// thousands are not used; position is the combos' and colour list's position cell.
// True when the user confirmed, name and record written.
bool ZEBEditMode(ZEBCompte* account, StringPtr name, Mode& record, SInt16 decimals, bool thousands,
                 SInt32* position);

} // namespace ZEBEditors
