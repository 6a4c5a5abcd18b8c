#include "records/OpPredefinie.h"

#include <cstring>

#include "records/RecordConversion.h"

namespace {

using O = OpPredefinie;

constexpr RecordText kTexts[] = {{offsetof(O, libelle), 255}, {offsetof(O, montant), 255}};
constexpr UInt16 kDates[] = {offsetof(O, date)};
constexpr RecordNumber kNumbers[] = {
    {offsetof(O, tva), 2},
    {offsetof(O, date), 4},
    {offsetof(O, mode), 2},
    {offsetof(O, categorie), 2},
    {offsetof(O, mois), 2},
    {offsetof(O, sousOpsID), 2},
    {offsetof(O, tiers), 2},
    {offsetof(O, affaire), 2},
    {offsetof(O, virement), 2},
    {offsetof(O, affectation), 2},
};
constexpr RecordLayout kLayout = {kTexts, kDates, kNumbers};

} // namespace

void OpPredefinie::Init(OpPredefinie& op, CPResID sousOpsID)
{
    std::memset(static_cast<void*>(&op), 0, sizeof op);
    op.askForMontant = 1;
    op.askForDate = 1;
    op.status = kOpEngage;
    op.mois = kDefaultMonthCurrent;
    op.sousOpsID = sousOpsID;
}

void OpPredefinie::ToFormat(OpPredefinie& op, const CPDataEncoding& context) { RecordToFormat(&op, kLayout, context); }
void OpPredefinie::FromFormat(OpPredefinie& op, const CPDataEncoding& context) { RecordFromFormat(&op, kLayout, context); }
void OpPredefinie::Swap(OpPredefinie& op) { RecordSwap(&op, kLayout); }
