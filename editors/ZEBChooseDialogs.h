// The small choosers of the record dialogs: one of the open accounts, one of the
// group's colours, accounts of the group by their files.
#pragma once

#include <vector>

#include "core/files/CPFileSpec.h"
#include "core/CPRect.h"
#include "core/text/PString.h"

class ZEBCompte;

// One of the open accounts, by name in their order; with exclude the account passed in
// is left out. True with the chosen account written.
bool ZEBChooseOpenAccount(const std::vector<ZEBCompte*>& accounts, ZEBCompte*& account, bool exclude);

// One of the group's colours ("Nom de la couleur ?"), the given id selected. True with
// the chosen id, its colour and its name written.
bool ZEBChooseColor(ResID& colorID, CPRGBColor& color, PString& name, SInt16& key, UInt16& modifiers,
                    SInt32& position);

// The group's colour of an id and its name; false for none (id 0 or unknown).
bool ZEBGetGroupColor(ResID colorID, CPRGBColor& color, PString& name);

namespace ZEBEditors {

// "Comptes": one row per file (its name), every row selected at first; on OK chosen is
// emptied and receives the files of the selected rows in row order.
bool ZEBChooseComptes(const std::vector<CPFileSpec>& files, std::vector<CPFileSpec>& chosen);

} // namespace ZEBEditors
