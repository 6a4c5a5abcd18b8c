// The choosers the entry dialogs open over one of the account's sets.
#pragma once

#include "core/text/PString.h"

class CPResourceSet;

// The set's choose dialog, the set's own name as the prompt; true with the chosen id.
bool ZEBChooseEntryRecord(CPResourceSet* set, ResID& outId, SInt32& position);
