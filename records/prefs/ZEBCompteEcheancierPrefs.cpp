#include "records/prefs/ZEBCompteEcheancierPrefs.h"

#include <cstring>

#include "records/RecordConversion.h"

namespace {

using E = ZEBCompteEcheancierPrefs;

constexpr RecordNumber kNumbers[] = {
    {offsetof(E, seuilOpPositif), 8},
    {offsetof(E, seuilOpNegatif), 8},
    {offsetof(E, seuilSoldePositif), 8},
    {offsetof(E, seuilSoldeNegatif), 8},
};
constexpr RecordLayout kLayout = {{}, {}, kNumbers};

} // namespace

void ZEBCompteEcheancierPrefs::Init(ZEBCompteEcheancierPrefs& prefs)
{
    std::memset(static_cast<void*>(&prefs), 0, sizeof prefs);
    prefs.hasSeuilOpPositif = 1;
    prefs.seuilOpPositif = 20.0;
    prefs.hasSeuilOpNegatif = 1;
    prefs.seuilOpNegatif = 20.0;
    prefs.hasSeuilSoldePositif = 1;
    prefs.seuilSoldePositif = 1500.0;
    prefs.hasSeuilSoldeNegatif = 1;
    prefs.seuilSoldeNegatif = 0.0;
}

void ZEBCompteEcheancierPrefs::ToFormat(ZEBCompteEcheancierPrefs& prefs, const CPDataEncoding& context)
{
    RecordToFormat(&prefs, kLayout, context);
}

void ZEBCompteEcheancierPrefs::FromFormat(ZEBCompteEcheancierPrefs& prefs, const CPDataEncoding& context)
{
    RecordFromFormat(&prefs, kLayout, context);
}

void ZEBCompteEcheancierPrefs::Swap(ZEBCompteEcheancierPrefs& prefs) { RecordSwap(&prefs, kLayout); }
