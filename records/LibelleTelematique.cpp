#include "records/LibelleTelematique.h"

#include <cstring>

#include "records/RecordConversion.h"

namespace {

using L = LibelleTelematique;

constexpr RecordText kTexts[] = {{offsetof(L, libelle), 255}};
constexpr RecordNumber kNumbers[] = {
    {offsetof(L, mode), 2},
    {offsetof(L, mois), 2},
    {offsetof(L, categorie), 2},
    {offsetof(L, tva), 2},
    {offsetof(L, tiers), 2},
    {offsetof(L, affaire), 2},
    {offsetof(L, affectation), 2},
};
constexpr RecordLayout kLayout = {kTexts, {}, kNumbers};

} // namespace

void LibelleTelematique::Init(LibelleTelematique& l)
{
    std::memset(static_cast<void*>(&l), 0, sizeof l);
    l.mois = kDefaultMonthNext;
    l.pointe = 1;
}

void LibelleTelematique::ToFormat(LibelleTelematique& l, const CPDataEncoding& context) { RecordToFormat(&l, kLayout, context); }
void LibelleTelematique::FromFormat(LibelleTelematique& l, const CPDataEncoding& context) { RecordFromFormat(&l, kLayout, context); }
void LibelleTelematique::Swap(LibelleTelematique& l) { RecordSwap(&l, kLayout); }
