// Texts of the built-in pop-up menus, and conversions between stored values and menu
// item positions.
#pragma once

#include "core/text/PString.h"
#include "records/RecordTypes.h"

// Account kinds and list colour modes as stored.
using ZEBTypeOfCompte = UInt8;
using ColorMode = UInt8;

// Pop-up menus built from these numbers.
constexpr SInt16 kMenuMois = 14;
constexpr SInt16 kMenuTimeUnits = 19;
constexpr SInt16 kMenuSortKeys = 25;
constexpr SInt16 kMenuModeKinds = 31;
constexpr SInt16 kMenuColorModes = 43;
constexpr SInt16 kMenuPlacements = 52;
constexpr SInt16 kMenuCompteKinds = 71;

// Writes the item's text (Mac Roman) and returns true; false, with the text untouched,
// when the menu has no such item. A pop-up asks for items 1, 2, 3, ... until false.
bool GetPopUpMenuItemText(SInt16 menu, SInt16 item, StringPtr text);

// Account kind <-> position in menu 71, also the order the group sorts accounts by
// kind; values outside the table give 1.
SInt16 CompteTypeToMenuItem(ZEBTypeOfCompte kind);
ZEBTypeOfCompte MenuItemToCompteType(SInt16 position);
// Colour mode <-> position in menu 43; modes 5 to 7 and above 8 give 2, positions
// outside 1 to 6 give mode 1.
SInt16 ColorModeToMenuItem(ColorMode mode);
ColorMode MenuItemToColorMode(SInt16 position);
