// The choosers the entry dialogs open over one of the account's sets.
#pragma once

#include "core/text/PString.h"

class CPResourceSet;

// The set's choose dialog, the set's own name as the prompt; true with the chosen id.
// With the edit buttons the user can add the record the list lacks ("Ajouter").
bool ZEBChooseEntryRecord(CPResourceSet* set, ResID& outId, SInt32& position, bool withEdit = false);
