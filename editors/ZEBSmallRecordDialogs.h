// The small record dialogs of the group and the account: colour (1105), budget item
// (1102), currency (1101), apply budget (1104), the group's account entry (1100),
// allocation (1003) and bank contact (1208).
#pragma once

#include "core/CPRect.h"
#include "core/text/PString.h"
#include "records/Affectation.h"
#include "records/Devise.h"
#include "records/Poste.h"
#include "records/UserCompte.h"
#include "records/ZEBCompteBanqueInfos.h"

class ZEBUserPreferences;

namespace ZEBEditors {

// Each answers true when the user confirmed, the name (or formula) and the record
// written; on cancel nothing is written.
bool ZEBEditColor(StringPtr name, CPRGBColor& color);
bool ZEBEditPoste(StringPtr name, Poste& record, SInt32* position);
// The group gives the reference currency (record 1) and its symbol.
bool ZEBEditDevise(ZEBUserPreferences* group, StringPtr name, Devise& record);
// The formula (at most 255 characters) to apply to the budget.
bool ZEBEditApplyBudget(ZEBUserPreferences* group, StringPtr formula, SInt32* position);
// The entry names its account file through a file reference of the group; false
// without a dialog when no file is found or chosen.
bool ZEBEditUserCompte(ZEBUserPreferences* group, StringPtr name, UserCompte& entry, SInt32* position);
bool ZEBEditAffectation(StringPtr name, Affectation& record, bool thousands, SInt32* position);
bool ZEBEditBankContact(ZEBCompteBanqueContact& contact);

} // namespace ZEBEditors
