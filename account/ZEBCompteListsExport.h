// Writes an account's categories, cheque books and payment modes as three
// tab-separated text files ('TEXT', 'ttxt') in a new folder, each named after its set,
// records in the set's order through their descriptors.
#pragma once

#include "core/files/CPFileSpec.h"

class ZEBCompte;

// The folder is made at the file spec (a copy name when the name is taken); its spec goes
// to outFolder. False when the folder cannot be made.
bool ZEBExportAccountLists(ZEBCompte& account, const CPFileSpec& folder, CPFileSpec& outFolder);
