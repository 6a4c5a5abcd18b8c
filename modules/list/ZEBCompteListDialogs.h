// The dialogs of the list actions as the actions see them: settle (1300), reconcile
// (1203), cheque remittance (1307), group operations (1305), apply to (1304), transfer
// (1213) and instalments (1301). The interface installs the real dialogs into the
// table of ZEBGetCompteListDialogs(); an entry left empty answers cancel.
//
// Every function answers true on OK; on cancel it writes none of its out-arguments.
#pragma once

#include <functional>

#include "core/text/PString.h"
#include "records/RecordTypes.h"
#include "records/RemiseInfos.h"

class ZEBCompte;
class ZEBCompteList;
struct ZEBApplyToInfos;

// What the settle dialog gives back.
struct ZEBSettleAnswer {
    CPDate date = 0;            // settle date
    CPResID chequier = 0;       // cheque book of the number, 0 none
    PString chequeNumber;       // at most 7 characters
    Montant amount = 0;         // signed as the total
    bool partial = false;       // "Acompte de"
    CPDate estimatedDate = 0;   // estimated reconciliation date, 0 none
};

// The instalments of one operation.
struct ZEBEcheancesParams {
    CPDate firstDate = 0;       // the second instalment's date
    SInt16 periodCount = 1;
    UInt8 periodUnit = 5;       // time unit, 3 day to 7 year (5 month)
    SInt16 count = 12;          // number of instalments
};

// The dialogs' signatures: of the table's entries, of the entry points below and of
// the dialogs the interface installs.
// count: operations not reconciled; total: their sum; mode in/out.
using ZEBSettleDialogProc = bool(ZEBCompteList& list, SInt16 count, Montant total, CPResID& mode,
                                 ZEBSettleAnswer& out);
// Stores date, statement and options into the list preferences; gives the amount.
using ZEBReconcileDialogProc = bool(ZEBCompteList& list, CPDate defaultDate, SInt16 count, Montant total,
                                    Montant& amount);
// infos: number, group into one, number into cheque number, cheque number before
// the label, remittance document (in/out); label and date in/out; mode out.
using ZEBRemiseDialogProc = bool(ZEBCompte& account, Montant total, RemiseInfos& infos, PString& label,
                                 CPDate& date, CPResID& mode);
using ZEBGroupOperationsDialogProc = bool(ZEBCompte& account, PString& label, CPDate& date, CPResID& mode);
// Written only on OK.
using ZEBApplyToDialogProc = bool(ZEBCompte& account, ZEBApplyToInfos& infos);
using ZEBVirementDialogProc = bool(bool& keepAmounts, bool& settle);
using ZEBEcheancesDialogProc = bool(ZEBCompte& account, ZEBEcheancesParams& params);

struct ZEBCompteListDialogs {
    std::function<ZEBSettleDialogProc> settle;
    std::function<ZEBReconcileDialogProc> reconcile;
    std::function<ZEBRemiseDialogProc> remise;
    std::function<ZEBGroupOperationsDialogProc> groupOperations;
    std::function<ZEBApplyToDialogProc> applyTo;
    std::function<ZEBVirementDialogProc> virement;
    std::function<ZEBEcheancesDialogProc> echelonnement;
};

// The process-wide table.
ZEBCompteListDialogs& ZEBGetCompteListDialogs();

ZEBSettleDialogProc ZEBSettleDialog;
ZEBReconcileDialogProc ZEBReconcileDialog;
ZEBRemiseDialogProc ZEBRemiseDialog;
ZEBGroupOperationsDialogProc ZEBGroupOperationsDialog;
ZEBApplyToDialogProc ZEBApplyToDialog;
ZEBVirementDialogProc ZEBEditVirement;
ZEBEcheancesDialogProc ZEBEditEchelonnement;
