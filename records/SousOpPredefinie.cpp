#include "records/SousOpPredefinie.h"

#include <cstring>

#include "records/RecordConversion.h"

namespace {

using S = SousOpPredefinie;

constexpr RecordText kTexts[] = {{offsetof(S, libelle), 255}, {offsetof(S, montant), 255}};
constexpr RecordNumber kNumbers[] = {
    {offsetof(S, tva), 2},
    {offsetof(S, categorie), 2},
    {offsetof(S, mois), 2},
    {offsetof(S, tiers), 2},
    {offsetof(S, affaire), 2},
    {offsetof(S, affectation), 2},
};
constexpr RecordLayout kLayout = {kTexts, {}, kNumbers};

} // namespace

void SousOpPredefinie::Init(SousOpPredefinie& s)
{
    std::memset(static_cast<void*>(&s), 0, sizeof s);
    s.debCred = kMontantTypeOfOperation;
    s.askForMontant = 1;
    s.opCategorie = 1;
    s.mois = kDefaultMonthCurrent;
    s.opTiers = 1;
    s.opAffaire = 1;
    s.opTva = 1;
    s.opAffectation = 1;
}

void SousOpPredefinie::ToFormat(SousOpPredefinie& s, const CPDataEncoding& context) { RecordToFormat(&s, kLayout, context); }
void SousOpPredefinie::FromFormat(SousOpPredefinie& s, const CPDataEncoding& context) { RecordFromFormat(&s, kLayout, context); }
void SousOpPredefinie::Swap(SousOpPredefinie& s) { RecordSwap(&s, kLayout); }
