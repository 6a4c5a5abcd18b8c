#include "records/PlacementEmprunt.h"

#include <cstring>

#include "records/RecordConversion.h"

namespace {

using P = PlacementEmprunt;

constexpr RecordNumber kNumbers[] = {
    {offsetof(P, montant), 8},
    {offsetof(P, taux), 8},
    {offsetof(P, frais), 8},
    {offsetof(P, assurance), 8},
    {offsetof(P, resultat), 8},
    {offsetof(P, duree), 4},
};
constexpr RecordLayout kLayout = {{}, {}, kNumbers};

} // namespace

void PlacementEmprunt::Init(PlacementEmprunt& p)
{
    std::memset(static_cast<void*>(&p), 0, sizeof p);
    p.type = kPlacementRevenusMensuels;
    p.montant = 100000.0;
    p.taux = 5.0;
    p.tauxUnit = kTimeYears;
    p.duree = 12;
    p.dureeUnit = kTimeYears;
}

void PlacementEmprunt::ToFormat(PlacementEmprunt& p, const CPDataEncoding& context) { RecordToFormat(&p, kLayout, context); }
void PlacementEmprunt::FromFormat(PlacementEmprunt& p, const CPDataEncoding& context) { RecordFromFormat(&p, kLayout, context); }
void PlacementEmprunt::Swap(PlacementEmprunt& p) { RecordSwap(&p, kLayout); }
