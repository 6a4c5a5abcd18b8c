// A named entry of the preference lists: an id, an object that is not owned, and a
// name. Lists of entries are kept sorted by name, case and diacritics significant.
#pragma once

#include <cstring>

#include "core/text/PString.h"

struct CPPrefsItem {
    SInt32 id = 0;
    void* object = nullptr;   // not owned; may be null
    Str255 name = {0};

    CPPrefsItem() = default;
    CPPrefsItem(SInt32 itemID, ConstStr255Param itemName) : id(itemID) { CPCopyPString(itemName, name); }

    // Above 0 when a sorts after b, 0 when equal, below 0 when before.
    static int CompareNames(const CPPrefsItem& a, const CPPrefsItem& b) { return CPCompareStrings(a.name, b.name); }
};
