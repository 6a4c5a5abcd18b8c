// The group's display settings (912 bytes): number formats, list separators and the
// group's 32 named colours.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "core/CPRect.h"
#include "records/RecordTypes.h"

using ColorName = CPText_N<20>;

constexpr SInt16 kUserColorNamesList = 377;
constexpr int kUserColorsCount = 32;

#pragma pack(push, 2)

struct UserColorItem {
    ColorName name;
    UInt8 pad21;
    CPRGBColor color;
};

using UserColors = UserColorItem[kUserColorsCount];

struct ZEBStdUserPrefs {
    SInt16 decimales;            // decimals of amounts
    Boolean milliers;            // thousands separator
    Boolean showToolBar;
    CPPoint toolBarPos;
    UserColors colors;
    Boolean columnsSep;          // column separators in lists
    Boolean linesSep;            // line separators
    SInt16 titresQtyDecimals;    // decimals of security quantities
    SInt16 resultDecimals;
    Boolean linesListing;
    UInt8 pad911;

    ZEBStdUserPrefs() { Init(*this); }
    // Defaults, the colours named from string list 377.
    static void Init(ZEBStdUserPrefs& prefs);
    static void ToFormat(ZEBStdUserPrefs& prefs, const CPDataEncoding& context);
    static void FromFormat(ZEBStdUserPrefs& prefs, const CPDataEncoding& context);
    static void Swap(ZEBStdUserPrefs& prefs);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<UserColorItem> && std::is_standard_layout_v<UserColorItem>);
static_assert(std::is_trivially_copyable_v<ZEBStdUserPrefs> && std::is_standard_layout_v<ZEBStdUserPrefs>);

static_assert(sizeof(UserColorItem) == 28);
static_assert(offsetof(UserColorItem, color) == 22);
static_assert(sizeof(ZEBStdUserPrefs) == 912);
static_assert(offsetof(ZEBStdUserPrefs, milliers) == 2);
static_assert(offsetof(ZEBStdUserPrefs, showToolBar) == 3);
static_assert(offsetof(ZEBStdUserPrefs, toolBarPos) == 4);
static_assert(offsetof(ZEBStdUserPrefs, colors) == 8);
static_assert(offsetof(ZEBStdUserPrefs, columnsSep) == 904);
static_assert(offsetof(ZEBStdUserPrefs, linesSep) == 905);
static_assert(offsetof(ZEBStdUserPrefs, titresQtyDecimals) == 906);
static_assert(offsetof(ZEBStdUserPrefs, resultDecimals) == 908);
static_assert(offsetof(ZEBStdUserPrefs, linesListing) == 910);
