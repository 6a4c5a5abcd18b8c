// The dialogs of the operations list's actions: settle (1300), reconcile (1203), cheque
// remittance (1307), group operations (1305), apply to (1304) and transfer (1213). They
// change no operation: each reads its parameters and writes them back on OK only.
#pragma once

#include "modules/ZEBCompteListDialogs.h"

namespace ZEBEditors {

bool ZEBSettleDialog(ZEBCompteList& list, SInt16 count, Montant total, CPResID& mode, ZEBSettleAnswer& out);
bool ZEBReconcileDialog(ZEBCompteList& list, CPDate defaultDate, SInt16 count, Montant total, Montant& amount);
bool ZEBRemiseDialog(ZEBCompte& account, Montant total, RemiseInfos& infos, PString& label, CPDate& date,
                     CPResID& mode);
bool ZEBGroupOperationsDialog(ZEBCompte& account, PString& label, CPDate& date, CPResID& mode);
bool ZEBApplyToDialog(ZEBCompte& account, ZEBApplyToInfos& infos);
bool ZEBEditVirement(bool& keepAmounts, bool& settle);

// The signed amount of a settle or reconcile: positive only for a positive total.
Montant ZEBSignedAmount(double typed, Montant total);

} // namespace ZEBEditors
