// The dialogs of an account's scheduled and predefined records: the automatic operation
// (1204), the predefined operation (1206) and sub-operation (1207), the cash-flow
// simulation (1205). Each writes the caller's record only on OK.
#pragma once

#include "core/CPIdArray.h"
#include "records/OpPredefinie.h"
#include "records/OperationAuto.h"
#include "records/PlacementEmprunt.h"
#include "records/Simulation.h"
#include "records/SousOpPredefinie.h"

class CPDialogCheckBox;
class CPDialogMinMaxLongTextItem;
class CPDialogPopUpItem;
class CPDialogTextItem;
class CPResourceSetListItem;
class ZEBCompte;
class ZEBDepRecComboItem;

constexpr SInt16 kZEBOperationAutoDialog = 1204;
constexpr SInt16 kZEBSimulationDialog = 1205;
constexpr SInt16 kZEBOpPredefinieDialog = 1206;
constexpr SInt16 kZEBSousOpPredefinieDialog = 1207;

// sousOps: the predefined sub-operations' ids, on OK those selected; hasLoan and loan:
// the linked loan or investment, set on OK when one existed or was computed.
bool ZEBEditOperationAutoDialog(ZEBCompte* account, StringPtr name, OperationAuto& record, CPIdArray& sousOps,
                                bool& hasLoan, PlacementEmprunt& loan);
bool ZEBEditOpPredefinieDialog(ZEBCompte* account, StringPtr name, OpPredefinie& record, CPIdArray& sousOps);
bool ZEBEditSousOpPredefinieDialog(ZEBCompte* account, StringPtr name, SousOpPredefinie& record);
// A computed loan record is stored in the account's loan set under placementEmpruntID
// (a new id when it was 0), named after the simulation.
bool ZEBEditSimulationDialog(ZEBCompte* account, StringPtr name, Simulation& record);

// The record combos' fixed entries.
constexpr SInt16 kZEBModesMenu = 15;
constexpr SInt16 kZEBCategoriesMenu = 16;
constexpr SInt16 kZEBVirementsMenu = 55;
constexpr SInt16 kZEBAffectationsMenu = 70;

// The pop-up entry of a time unit (3 day to 7 year; any other shows "Mois").
SInt32 ZEBTimeUnitEntry(UInt8 unit);
// "Ajouter": a new predefined sub-operation through the account's set and its dialog;
// it stays even when the calling dialog is cancelled.
void ZEBAddSousOpPredefinie(ZEBCompte& account);

// The list of predefined sub-operations: marks the rows of the ids; the marked ids.
void ZEBMarkSousOps(CPResourceSetListItem& list, const CPIdArray& ids);
void ZEBGetMarkedSousOps(CPResourceSetListItem& list, CPIdArray& ids);

// The schedule of a confirmed calculator run: every 1 month, at most the loan's duration
// in months, "Recette" for an investment with monthly income and "Dépense" otherwise, the
// result as the amount.
struct ZEBScheduleItems {
    CPDialogMinMaxLongTextItem& periode;
    CPDialogPopUpItem& periodeUnit;
    CPDialogCheckBox& hasNbrLimit;
    CPDialogMinMaxLongTextItem& numberLimit;
    ZEBDepRecComboItem& debCred;
    CPDialogTextItem& montant;
};
void ZEBApplyLoanToSchedule(ZEBCompte& account, const PlacementEmprunt& loan, ZEBScheduleItems& items);

// The amount text of a loan's result: the group's decimals and thousands setting.
PString ZEBScheduleAmountText(ZEBCompte& account, double amount);
