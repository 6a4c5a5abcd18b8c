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

class ZEBCompte;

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

// The amount text of a loan's result: the group's decimals and thousands setting.
PString ZEBScheduleAmountText(ZEBCompte& account, double amount);
