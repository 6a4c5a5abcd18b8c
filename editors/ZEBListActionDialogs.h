// The dialogs of the operations list's actions: settle (1300), reconcile (1203), cheque
// remittance (1307), group operations (1305), apply to (1304) and transfer (1213). They
// change no operation: each reads its parameters and writes them back on OK only.
#pragma once

#include "modules/list/ZEBCompteListDialogs.h"

namespace ZEBEditors {

ZEBSettleDialogProc ZEBSettleDialog;
ZEBReconcileDialogProc ZEBReconcileDialog;
ZEBRemiseDialogProc ZEBRemiseDialog;
ZEBGroupOperationsDialogProc ZEBGroupOperationsDialog;
ZEBApplyToDialogProc ZEBApplyToDialog;
ZEBVirementDialogProc ZEBEditVirement;

// The signed amount of a settle or reconcile: positive only for a positive total.
Montant ZEBSignedAmount(double typed, Montant total);

} // namespace ZEBEditors
