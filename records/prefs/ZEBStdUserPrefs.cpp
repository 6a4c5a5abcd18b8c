#include "records/prefs/ZEBStdUserPrefs.h"

#include <array>
#include <cstring>

#include "core/text/PString.h"
#include "records/RecordConversion.h"

namespace {

using P = ZEBStdUserPrefs;

constexpr UInt16 Color(int i) { return UInt16(offsetof(P, colors) + i * sizeof(UserColorItem)); }

constexpr std::array<RecordText, kUserColorsCount> MakeTexts()
{
    std::array<RecordText, kUserColorsCount> t{};
    for (int i = 0; i < kUserColorsCount; ++i)
        t[i] = {UInt16(Color(i) + offsetof(UserColorItem, name)), 20};
    return t;
}

constexpr std::array<RecordNumber, 5 + 3 * kUserColorsCount> MakeNumbers()
{
    std::array<RecordNumber, 5 + 3 * kUserColorsCount> n{};
    size_t k = 0;
    n[k++] = {offsetof(P, decimales), 2};
    n[k++] = {offsetof(P, toolBarPos) + offsetof(CPPoint, v), 2};
    n[k++] = {offsetof(P, toolBarPos) + offsetof(CPPoint, h), 2};
    for (int i = 0; i < kUserColorsCount; ++i) {
        const UInt16 c = UInt16(Color(i) + offsetof(UserColorItem, color));
        n[k++] = {UInt16(c + offsetof(CPRGBColor, red)), 2};
        n[k++] = {UInt16(c + offsetof(CPRGBColor, green)), 2};
        n[k++] = {UInt16(c + offsetof(CPRGBColor, blue)), 2};
    }
    n[k++] = {offsetof(P, titresQtyDecimals), 2};
    n[k++] = {offsetof(P, resultDecimals), 2};
    return n;
}

constexpr auto kTexts = MakeTexts();
constexpr auto kNumbers = MakeNumbers();
constexpr RecordLayout kLayout = {kTexts, {}, kNumbers};

struct DefaultColor {
    UInt16 red, green, blue;
};

constexpr DefaultColor kFirstColors[11] = {
    {0, 0, 0},           // Uni
    {0x9999, 0, 0},      // Dépense
    {0, 0, 0x7777},      // Recette
    {0x9999, 0, 0x9999}, // Prévu
    {0, 0x5555, 0},      // Engagé
    {0, 0, 0x7777},      // Pointé
    {0, 0, 0x7777},      // Budgété
    {0x9999, 0, 0},      // Réalisé
    {0x9999, 0, 0x9999}, // Période N
    {0, 0x5555, 0},      // Période N-1
    {0, 0, 0x7777},      // Période N-2
};

// The first "^1" of text replaced by the number, the whole kept within 255 characters.
void InsertNumber(StringPtr text, int number)
{
    const int n = text[0];
    int at = 0;
    for (int i = 1; i < n; ++i)
        if (text[i] == '^' && text[i + 1] == '1') {
            at = i;
            break;
        }
    if (at == 0)
        return;
    Str255 digits;
    CPIntToString(number, digits);
    const int rest = n - (at + 1);                     // characters after "^1"
    int insert = digits[0];
    if (n - 2 + insert > 255)
        insert = 255 - (n - 2);
    std::memmove(text + at + insert, text + at + 2, size_t(rest));
    std::memcpy(text + at, digits + 1, size_t(insert));
    text[0] = UInt8(n - 2 + insert);
}

void SetName(ColorName& name, ConstStr255Param text)
{
    const UInt8 n = text[0] > 20 ? 20 : text[0];
    name[0] = n;
    std::memcpy(name + 1, text + 1, n);
}

} // namespace

void ZEBStdUserPrefs::Init(ZEBStdUserPrefs& prefs)
{
    std::memset(static_cast<void*>(&prefs), 0, sizeof prefs);
    prefs.decimales = 2;
    prefs.milliers = 1;
    prefs.showToolBar = 0;
    prefs.toolBarPos.v = 30;
    prefs.toolBarPos.h = 10;
    prefs.columnsSep = 1;
    prefs.linesSep = 1;
    prefs.titresQtyDecimals = 5;
    prefs.resultDecimals = 0;
    prefs.linesListing = 1;

    Str255 text;
    for (int i = 0; i < kUserColorsCount; ++i) {
        UserColorItem& item = prefs.colors[i];
        if (i < 11) {
            CPGetIndString(kUserColorNamesList, SInt16(i + 1), text);
            item.color = {kFirstColors[i].red, kFirstColors[i].green, kFirstColors[i].blue};
        } else {
            CPGetIndString(kUserColorNamesList, 12, text);
            InsertNumber(text, i + 1);
            item.color = {0, 0, 0};
        }
        SetName(item.name, text);
    }
}

void ZEBStdUserPrefs::ToFormat(ZEBStdUserPrefs& prefs, const CPDataEncoding& context)
{
    RecordToFormat(&prefs, kLayout, context);
}

void ZEBStdUserPrefs::FromFormat(ZEBStdUserPrefs& prefs, const CPDataEncoding& context)
{
    RecordFromFormat(&prefs, kLayout, context);
}

void ZEBStdUserPrefs::Swap(ZEBStdUserPrefs& prefs) { RecordSwap(&prefs, kLayout); }
