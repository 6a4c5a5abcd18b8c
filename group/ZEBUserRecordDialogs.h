// The record dialogs of the group's sets. The dialogs belong to the interface, which
// installs them at start-up (ZEBGetUserRecordDialogs); until then every entry point
// answers false (cancelled). Each edits the name and the record in place and answers
// true when the user confirmed.
#pragma once

#include <functional>

#include "core/text/PString.h"
#include "records/Affectation.h"
#include "records/Categorie.h"
#include "records/Poste.h"
#include "core/CPRect.h"
#include "records/Devise.h"
#include "records/UserCompte.h"

class CPResourceSet;
class ZEBUserPreferences;

// What the group hands its record dialogs.
struct ZEBUserDialogSettings {
    SInt16 decimals = 2;
    bool thousands = true;
    SInt32 position = -1;   // v << 16 | h; -1 centred
};

struct ZEBUserRecordDialogs {
    // Dialog 1002 "Catégorie": exists tells whether the category is already in the
    // group; the budget item under which it sits goes in and out of *poste.
    std::function<bool(StringPtr name, Categorie& record, bool exists, CPResourceSet* postes, ResID* poste,
                       const ZEBUserDialogSettings& settings)>
        editCategorie;
    // Dialog 1003.
    std::function<bool(StringPtr name, Affectation& record, const ZEBUserDialogSettings& settings)> editAffectation;
    // Dialog 1102 "Poste budgétaire".
    std::function<bool(StringPtr name, Poste& record, SInt32 position)> editPoste;
    // Dialog 1105 "Couleur" of the colours set.
    std::function<bool(StringPtr name, CPRGBColor& color)> editColor;
    // Dialog 1101 "Devise", for a currencies set without an editor of its own.
    std::function<bool(ZEBUserPreferences* group, StringPtr name, Devise& record)> editDevise;
    // Dialog 1100, for an accounts set without an editor of its own.
    std::function<bool(ZEBUserPreferences* group, StringPtr name, UserCompte& entry)> editUserCompte;
};

// The installed dialogs (process-wide).
ZEBUserRecordDialogs& ZEBGetUserRecordDialogs();
