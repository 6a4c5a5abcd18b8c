#include "records/PopUpMenus.h"

#include <string>

#include "builtin/CPPopUpMenus.h"
#include "core/text/CPMacRoman.h"

namespace {

// Menu 71 positions of the kinds 1 to 7.
constexpr SInt16 kCompteKindPositions[8] = {1, 1, 3, 5, 6, 2, 4, 7};
// Colour modes 0 to 8.
constexpr SInt16 kColorModePositions[9] = {1, 2, 3, 4, 6, 2, 2, 2, 5};
constexpr ColorMode kPositionColorModes[7] = {1, 0, 1, 2, 3, 8, 4};

} // namespace

bool GetPopUpMenuItemText(SInt16 menu, SInt16 item, StringPtr text)
{
    const char* utf8 = CPBuiltinPopUpItemUTF8(menu, item);
    if (!utf8)
        return false;
    std::string mac;
    CPUTF8ToMacRoman(utf8, mac);   // the built-in texts are all in Mac Roman's repertoire
    CPSetPString(text, mac);
    return true;
}

SInt16 CompteTypeToMenuItem(ZEBTypeOfCompte kind) { return kind <= 7 ? kCompteKindPositions[kind] : 1; }

ZEBTypeOfCompte MenuItemToCompteType(SInt16 position)
{
    for (ZEBTypeOfCompte kind = 1; kind <= 7; ++kind)
        if (kCompteKindPositions[kind] == position)
            return kind;
    return 1;
}

SInt16 ColorModeToMenuItem(ColorMode mode) { return mode <= 8 ? kColorModePositions[mode] : 2; }

ColorMode MenuItemToColorMode(SInt16 position)
{
    return position >= 1 && position <= 6 ? kPositionColorModes[position] : 1;
}
