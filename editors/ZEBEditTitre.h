// The security dialog (1209 "Titre"): codes, initial position, last prices and up to
// eight splits.
#pragma once

#include "core/text/PString.h"
#include "records/Titre.h"

class ZEBCompte;

namespace ZEBEditors {

// focusOnSale: the sale price is selected (a new quote from the portfolio), otherwise the
// name. True when the user confirmed, name and record written (dateMAJ set to now).
bool ZEBEditTitre(ZEBCompte* account, StringPtr name, Titre& record, bool focusOnSale);

} // namespace ZEBEditors
