#include "records/prefs/ZEBCompteListPrefs.h"

#include <cstring>

#include "records/RecordConversion.h"

namespace {

using L = ZEBCompteListPrefs;

constexpr RecordText kTexts[] = {
    {offsetof(L, pointageReleve), 5},
    {offsetof(L, remiseInfos) + offsetof(RemiseInfos, no), 7},
};
constexpr UInt16 kDates[] = {offsetof(L, pointageDate)};
constexpr RecordNumber kNumbers[] = {
    {offsetof(L, soldesMode), 2}, {offsetof(L, printFont), 2}, {offsetof(L, printSize), 2},
    {offsetof(L, pointageDate), 4},
};
constexpr RecordLayout kLayout = {kTexts, kDates, kNumbers};

} // namespace

void ZEBCompteListPrefs::Init(ZEBCompteListPrefs& prefs)
{
    std::memset(static_cast<void*>(&prefs), 0, sizeof prefs);
    prefs.classement1 = 1;
    prefs.colorMode = 2;
    prefs.showSoldes = 1;
    prefs.soldesMode = 5;
    prefs.printFont = 3;
    prefs.printSize = 9;
    prefs.printTotaux = 1;
    RemiseInfos::Init(prefs.remiseInfos);
    prefs.saisieRapide = 1;
    prefs.displayGroups = 1;
    prefs.ascendant1 = 1;
    prefs.ascendant2 = 1;
    prefs.dateParDefautPassee = 1;
}

void ZEBCompteListPrefs::ToFormat(ZEBCompteListPrefs& prefs, const CPDataEncoding& context)
{
    RecordToFormat(&prefs, kLayout, context);
}

void ZEBCompteListPrefs::FromFormat(ZEBCompteListPrefs& prefs, const CPDataEncoding& context)
{
    RecordFromFormat(&prefs, kLayout, context);
}

void ZEBCompteListPrefs::Swap(ZEBCompteListPrefs& prefs) { RecordSwap(&prefs, kLayout); }
