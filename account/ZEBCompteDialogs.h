// The dialogs the account runs for its automatic and predefined operations and its
// opening events. The dialogs themselves belong to the interface, which installs them
// here at start-up (ZEBGetCompteDialogs); the entry points below answer false
// (cancelled) while none is installed.
#pragma once

#include <functional>

#include "account/ZEBOpenEvent.h"
#include "core/collections/CPIdArray.h"
#include "records/OpPredefinie.h"
#include "records/OperationAuto.h"
#include "records/PlacementEmprunt.h"

class ZEBCompte;

struct ZEBCompteDialogs {
    // Dialog 1200: one line per event; the user marks events deleted or postponed (a
    // choice on an occurrence goes to the later occurrences of the same automatic
    // operation). True on OK.
    std::function<bool(ZEBCompte* account, ZEBOpenEvents& events)> openEvents;
    // Dialog 1204: the automatic operation, its name, its predefined sub-operations and
    // its loan or investment (hasLoan says whether it has one).
    std::function<bool(ZEBCompte* account, StringPtr name, OperationAuto& record, CPIdArray& sousOps, bool& hasLoan,
                       PlacementEmprunt& loan)>
        editOperationAuto;
    // Dialog 1206: the predefined operation, its name and its predefined sub-operations.
    std::function<bool(ZEBCompte* account, StringPtr name, OpPredefinie& record, CPIdArray& sousOps)>
        editOpPredefinie;
    // The cheque-book chooser (atEntry: cancel reads "À la saisie"); without one
    // ZEBChooseChequier offers the plain list of the books.
    std::function<bool(ZEBCompte* account, bool atEntry, ResID& id)> chooseChequier;
    // The transfer-destination chooser of a payment mode that asks for one.
    std::function<bool(ZEBCompte* account, bool atEntry, ResID& id)> chooseDestination;
};

// The installed dialogs (process-wide).
ZEBCompteDialogs& ZEBGetCompteDialogs();

bool ZEBShowOpenEventsDialog(ZEBCompte* account, ZEBOpenEvents& events);
bool ZEBEditOperationAuto(ZEBCompte* account, StringPtr name, OperationAuto& record, CPIdArray& sousOps,
                          bool& hasLoan, PlacementEmprunt& loan);
bool ZEBEditOpPredefinie(ZEBCompte* account, StringPtr name, OpPredefinie& record, CPIdArray& sousOps);
// "Choisissez un chéquier :" over the account's cheque books, in their order; true
// with the chosen book's id.
bool ZEBChooseChequier(ZEBCompte* account, ResID& outId, SInt32 value);
