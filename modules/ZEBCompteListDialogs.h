// The dialogs of the list actions as the actions see them: settle (1300), reconcile
// (1203), cheque remittance (1307), group operations (1305), apply to (1304), transfer
// (1213) and instalments (1301). The interface installs the real dialogs into the
// table of ZEBGetCompteListDialogs(); an entry left empty answers cancel.
//
// Every function answers true on OK; on cancel it writes none of its out-arguments.
#pragma once

#include <functional>

#include "core/PString.h"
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

struct ZEBCompteListDialogs {
    // count: operations not reconciled; total: their sum; mode in/out.
    std::function<bool(ZEBCompteList& list, SInt16 count, Montant total, CPResID& mode, ZEBSettleAnswer& out)>
        settle;
    // Stores date, statement and options into the list preferences; gives the amount.
    std::function<bool(ZEBCompteList& list, CPDate defaultDate, SInt16 count, Montant total, Montant& amount)>
        reconcile;
    // infos: number, group into one, number into cheque number, cheque number before
    // the label, remittance document (in/out); label and date in/out; mode out.
    std::function<bool(ZEBCompte& account, Montant total, RemiseInfos& infos, PString& label, CPDate& date,
                       CPResID& mode)>
        remise;
    std::function<bool(ZEBCompte& account, PString& label, CPDate& date, CPResID& mode)> groupOperations;
    // Written only on OK.
    std::function<bool(ZEBCompte& account, ZEBApplyToInfos& infos)> applyTo;
    std::function<bool(bool& keepAmounts, bool& settle)> virement;
    std::function<bool(ZEBCompte& account, ZEBEcheancesParams& params)> echelonnement;
};

// The process-wide table.
ZEBCompteListDialogs& ZEBGetCompteListDialogs();

bool ZEBSettleDialog(ZEBCompteList& list, SInt16 count, Montant total, CPResID& mode, ZEBSettleAnswer& out);
bool ZEBReconcileDialog(ZEBCompteList& list, CPDate defaultDate, SInt16 count, Montant total, Montant& amount);
bool ZEBRemiseDialog(ZEBCompte& account, Montant total, RemiseInfos& infos, PString& label, CPDate& date,
                     CPResID& mode);
bool ZEBGroupOperationsDialog(ZEBCompte& account, PString& label, CPDate& date, CPResID& mode);
bool ZEBApplyToDialog(ZEBCompte& account, ZEBApplyToInfos& infos);
bool ZEBEditVirement(bool& keepAmounts, bool& settle);
bool ZEBEditEchelonnement(ZEBCompte& account, ZEBEcheancesParams& params);
