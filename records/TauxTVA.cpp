#include "records/TauxTVA.h"

#include <cstring>

#include "records/RecordConversion.h"

namespace {

constexpr RecordText kTexts[] = {{offsetof(TauxTVA, noCompte), 14}};
constexpr RecordNumber kNumbers[] = {{offsetof(TauxTVA, taux), 8}};
constexpr RecordLayout kLayout = {kTexts, {}, kNumbers};

struct VatLine {
    AffectationTVA affectation;
    TypeOfTVA typeOfTVA;
    TypeOfTauxTVA typeOfTaux;
    Boolean immobilisation;
};

// Lines 1 to 23.
constexpr VatLine kLines[23] = {
    {1, 1, 1, 0}, {1, 1, 2, 0}, {1, 2, 1, 0}, {1, 2, 2, 0}, {1, 1, 3, 0}, {1, 1, 4, 0},
    {1, 2, 3, 0}, {1, 2, 4, 0}, {2, 1, 0, 0}, {3, 0, 0, 0}, {9, 0, 0, 0}, {4, 1, 1, 0},
    {4, 1, 1, 1}, {4, 2, 1, 0}, {4, 2, 1, 1}, {5, 1, 1, 0}, {5, 1, 1, 1}, {5, 1, 2, 0},
    {5, 1, 2, 1}, {8, 2, 1, 0}, {8, 2, 2, 0}, {6, 0, 0, 0}, {7, 0, 0, 0},
};

} // namespace

void TauxTVA::Init(TauxTVA& t)
{
    std::memset(static_cast<void*>(&t), 0, sizeof t);
    t.taux = 20.0;
    t.affectation = 1;
    t.typeOfTaux = 1;
    t.typeOfTVA = 1;
}

void TauxTVA::ToFormat(TauxTVA& t, const CPDataEncoding& context) { RecordToFormat(&t, kLayout, context); }
void TauxTVA::FromFormat(TauxTVA& t, const CPDataEncoding& context) { RecordFromFormat(&t, kLayout, context); }
void TauxTVA::Swap(TauxTVA& t) { RecordSwap(&t, kLayout); }

bool TauxTVA::UsesRate(const TauxTVA& t) { return t.affectation < 2 || t.affectation > 9 || t.affectation == 4; }

double TauxTVA::EffectiveRate(const TauxTVA& t) { return UsesRate(t) ? double(t.taux) : 0.0; }

SInt16 TauxTVA::GetLine(const TauxTVA& t)
{
    const int tva = t.typeOfTVA, taux = t.typeOfTaux;
    const bool immo = t.immobilisation != 0;
    switch (t.affectation) {
    case 1:
        if ((tva == 1 || tva == 2) && taux >= 1 && taux <= 4)
            return SInt16(taux <= 2 ? (tva - 1) * 2 + taux : 4 + (tva - 1) * 2 + (taux - 2));
        return 1;
    case 2: return 9;
    case 3: return 10;
    case 9: return 11;
    case 6: return 22;
    case 7: return 23;
    case 4:
        if (tva == 1 || tva == 2)
            return SInt16(12 + (tva - 1) * 2 + (immo ? 1 : 0));
        return 1;
    case 5:
        if (taux == 1 || taux == 2)
            return SInt16(16 + (taux - 1) * 2 + (immo ? 1 : 0));
        return 1;
    case 8:
        if (taux == 1)
            return 20;
        if (taux == 2)
            return 21;
        return 1;
    default: return 1;
    }
}

void TauxTVA::SetFromLine(TauxTVA& t, SInt16 line)
{
    if (line < 1 || line > 23)
        return;
    const VatLine& l = kLines[line - 1];
    t.affectation = l.affectation;
    t.typeOfTVA = l.typeOfTVA;
    t.typeOfTaux = l.typeOfTaux;
    t.immobilisation = l.immobilisation;
}
