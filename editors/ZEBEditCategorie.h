// The category dialog (1002 "Catégorie") of the account's and the group's categories.
#pragma once

#include "core/text/PString.h"
#include "records/Categorie.h"

class CPResourceSet;

namespace ZEBEditors {

// withPoste: the budget item pop-up (over postes, the group's budget items) is enabled
// and its choice goes in and out of *poste. keepNameUnselected: the name is not
// selected (nor editable). True when the user confirmed, name and record written.
bool ZEBEditCategorie(StringPtr name, Categorie& record, bool withPoste, CPResourceSet* postes, ResID* poste,
                      bool keepNameUnselected, SInt16 decimals, bool thousands, SInt32* position);

} // namespace ZEBEditors
