#include "records/prefs/ZEBCompteInternetPrefs.h"

#include <cstring>

#include "records/RecordConversion.h"

namespace {

using I = ZEBCompteInternetPrefs;

constexpr UInt16 kDates[] = {offsetof(I, date), offsetof(I, importDate)};
constexpr RecordNumber kNumbers[] = {
    {offsetof(I, solde), 8},       {offsetof(I, date), 4},          {offsetof(I, importDate), 4},
    {offsetof(I, encoursMode), 2}, {offsetof(I, scriptAliasId), 2}, {offsetof(I, dividerPos), 2},
};
constexpr RecordLayout kLayout = {{}, kDates, kNumbers};

} // namespace

void ZEBCompteInternetPrefs::Init(ZEBCompteInternetPrefs& prefs)
{
    std::memset(static_cast<void*>(&prefs), 0, sizeof prefs);
    prefs.showPrevu = 1;
    prefs.defaultActionPointer = 1;
    prefs.askImportSolde = 1;
    prefs.classement1 = 1;
    prefs.classement2 = 1;
    prefs.colorMode = 2;
    prefs.ascendant1 = 1;
    prefs.ascendant2 = 1;
}

void ZEBCompteInternetPrefs::ToFormat(ZEBCompteInternetPrefs& prefs, const CPDataEncoding& context)
{
    RecordToFormat(&prefs, kLayout, context);
}

void ZEBCompteInternetPrefs::FromFormat(ZEBCompteInternetPrefs& prefs, const CPDataEncoding& context)
{
    RecordFromFormat(&prefs, kLayout, context);
}

void ZEBCompteInternetPrefs::Swap(ZEBCompteInternetPrefs& prefs) { RecordSwap(&prefs, kLayout); }
