#include "records/ZEBCompteDefaultValues.h"

#include "records/RecordConversion.h"

namespace {

constexpr RecordNumber kNumbers[] = {
    {offsetof(ZEBCompteDefaultValues, mode), 2},   {offsetof(ZEBCompteDefaultValues, categorie), 2},
    {offsetof(ZEBCompteDefaultValues, mois), 2},   {offsetof(ZEBCompteDefaultValues, tvaDep), 2},
    {offsetof(ZEBCompteDefaultValues, tvaRec), 2}, {offsetof(ZEBCompteDefaultValues, affectation), 2},
};
constexpr RecordLayout kLayout = {{}, {}, kNumbers};

} // namespace

void ZEBCompteDefaultValues::Init(ZEBCompteDefaultValues& values)
{
    values.debCred = 0;
    values.status = kOpEngage;
    values.mode = 0;
    values.categorie = 0;
    values.mois = kDefaultMonthCurrent;
    values.tvaDep = 0;
    values.tvaRec = 0;
    values.affectation = 0;
}

void ZEBCompteDefaultValues::ToFormat(ZEBCompteDefaultValues& values, const CPDataEncoding& context)
{
    RecordToFormat(&values, kLayout, context);
}

void ZEBCompteDefaultValues::FromFormat(ZEBCompteDefaultValues& values, const CPDataEncoding& context)
{
    RecordFromFormat(&values, kLayout, context);
}

void ZEBCompteDefaultValues::Swap(ZEBCompteDefaultValues& values) { RecordSwap(&values, kLayout); }

CPMonth ZEBCompteDefaultValues::ResolveMonth(DefaultMonth code, CPMonth m)
{
    switch (code) {
    case kDefaultMonthNext: return m == 12 ? 1 : CPMonth(m + 1);
    case kDefaultMonthPrevious: return m == 1 ? 12 : CPMonth(m - 1);
    default: return (code >= 1 && code <= 12) ? CPMonth(code) : m;
    }
}
