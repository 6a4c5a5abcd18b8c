// The built-in numbered string lists, written in UTF-8. CPGetIndString (core) serves
// them in Mac Roman. Framework lists are 257 to 286, application lists 350 to 504.
#pragma once

#include <cstdint>

// The UTF-8 text of entry index (1-based) of list listID; nullptr when the list or
// the entry does not exist.
const char* CPBuiltinStringUTF8(int16_t listID, int16_t index);

// Number of entries of a list (0 when unknown).
int16_t CPBuiltinStringCount(int16_t listID);
