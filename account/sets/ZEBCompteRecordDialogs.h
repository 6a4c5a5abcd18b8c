// The record dialogs of the account's sets. The dialogs themselves belong to the
// interface; it installs them here at start-up (ZEBGetRecordDialogs), and the sets
// reach them through the entry points below, which answer false (cancelled) while no
// dialog is installed. Each dialog edits the name and the record in place and answers
// true when the user confirmed.
#pragma once

#include <functional>

#include "account/sets/ZEBCompteSetsOwner.h"
#include "core/text/PString.h"
#include "records/Affectation.h"
#include "records/Categorie.h"
#include "records/Chequier.h"
#include "records/LibelleTelematique.h"
#include "records/Mode.h"
#include "records/Simulation.h"
#include "records/SousOpPredefinie.h"
#include "records/Titre.h"

struct ZEBCompteRecordDialogs {
    // Dialog 1002. offerPostes: offer the choice of one of the group's budget items,
    // given and returned in *poste; nameLocked: the name cannot be edited.
    std::function<bool(StringPtr name, Categorie& record, bool offerPostes, ResID* poste, bool nameLocked,
                       const ZEBRecordDialogSettings& settings)>
        editCategorie;
    // Dialog 1003.
    std::function<bool(StringPtr name, Affectation& record, const ZEBRecordDialogSettings& settings)> editAffectation;
    // Dialog 1210.
    std::function<bool(StringPtr name, Chequier& record)> editChequier;
    // Dialog 1211.
    std::function<bool(ZEBCompte* account, StringPtr name, Mode& record, const ZEBRecordDialogSettings& settings)>
        editMode;
    // Dialog 1212 "Libellé bancaire".
    std::function<bool(ZEBCompte* account, StringPtr name, LibelleTelematique& record)> editLibelleTelematique;
    // Dialog 1207.
    std::function<bool(ZEBCompte* account, StringPtr name, SousOpPredefinie& record)> editSousOpPredefinie;
    // The security dialog.
    std::function<bool(ZEBCompte* account, StringPtr name, Titre& record)> editTitre;
    // The simulation dialog.
    std::function<bool(ZEBCompte* account, StringPtr name, Simulation& record)> editSimulation;
};

// The installed dialogs (process-wide).
ZEBCompteRecordDialogs& ZEBGetRecordDialogs();

bool ZEBEditCategorie(StringPtr name, Categorie& record, bool offerPostes, ResID* poste, bool nameLocked,
                      const ZEBRecordDialogSettings& settings);
bool ZEBEditAffectation(StringPtr name, Affectation& record, const ZEBRecordDialogSettings& settings);
bool ZEBEditChequier(StringPtr name, Chequier& record);
bool ZEBEditMode(ZEBCompte* account, StringPtr name, Mode& record, const ZEBRecordDialogSettings& settings);
bool ZEBEditLibelleTelematique(ZEBCompte* account, StringPtr name, LibelleTelematique& record);
bool ZEBEditSousOpPredefinie(ZEBCompte* account, StringPtr name, SousOpPredefinie& record);
bool ZEBEditTitre(ZEBCompte* account, StringPtr name, Titre& record);
bool ZEBEditSimulation(ZEBCompte* account, StringPtr name, Simulation& record);
