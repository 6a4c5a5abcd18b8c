// CPGetMenuDescription: a menu of the built-in menu table in Mac Roman.
#pragma once

#include <optional>
#include <vector>

#include "core/CPCommandMenuBar.h"
#include "core/text/PString.h"

enum class CPMenuItemType { kLine, kSeparator, kSubMenu, kOther };

struct CPMenuItemDescription {
    SInt16 index = 0;            // 1-based
    PString title;               // "-" for a separator
    CPMenuItemType type = CPMenuItemType::kLine;
    CPCommand command = 0;
    UInt8 shortcut = 0;          // the first character of the shortcut, 0 for none
    UInt16 modifier = 0;         // classic modifier word
    SInt16 menu = 0;             // the description of a sub-menu
};

struct CPMenuDescription {
    PString title;
    SInt16 id = 0;
    SInt16 count = 0;
    std::vector<CPMenuItemDescription> items;
};

// The description of a menu id; none for an id that the table does not hold.
std::optional<CPMenuDescription> CPGetMenuDescription(SInt16 menuID);
// The same, read from the table once and kept to the end of the process (menus are
// filled from it at every page change); none for an id that the table does not hold.
const CPMenuDescription* CPFindMenuDescription(SInt16 menuID);
