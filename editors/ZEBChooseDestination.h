// The choosers of the account's cheque book and transfer destination, run when a
// payment mode leaves the choice to the user.
#pragma once

#include <vector>

#include "core/files/CPFileSpec.h"
#include "core/text/PString.h"

class ZEBCompte;

// One line of the destination list: the destination's id (0: an account without one
// yet) and the account file.
struct ZEBVirementItem {
    ResID id = 0;
    CPFileSpec file;
    PString name;   // what the line shows: the account's name
};

// Whether two specifications reach the same file on disk (whatever their spellings);
// as values when either file is missing.
bool ZEBSameFile(const CPFileSpec& a, const CPFileSpec& b);

// The lines of the destination list: the account's destinations, then the group's and
// the open accounts without one; never the account itself, never one file twice.
std::vector<ZEBVirementItem> ZEBGetDestinationItems(ZEBCompte& account);

namespace ZEBEditors {

// "Choisissez un chéquier :"; with atEntry the cancel button reads "À la saisie".
bool ZEBChooseChequier(ZEBCompte& account, bool atEntry, ResID& id, SInt16& key, UInt16& modifiers,
                       SInt32& position);
// "Choisissez une destination :"; a line without destination gets one made for its file.
bool ZEBChooseDestination(ZEBCompte& account, bool atEntry, ResID& id, SInt16& key, UInt16& modifiers,
                          SInt32& position);

} // namespace ZEBEditors
