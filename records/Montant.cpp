#include "records/Montant.h"

#include "records/RecordConversion.h"

namespace {

bool NearZero(double x) { return x > -1e-4 && x < 1e-4; }

} // namespace

// TvaMontant

TvaMontant TvaMontant::Add(double h, double t)
{
    ht += h;
    tva += t;
    return *this;
}

TvaMontant TvaMontant::Sum(const TvaMontant& a, const TvaMontant& b)
{
    return TvaMontant(a.ht + b.ht, a.tva + b.tva);
}

TvaMontant TvaMontant::Scale(const TvaMontant& a, double x)
{
    return TvaMontant(a.ht * x, a.tva * x);
}

void TvaMontant::Swap() { RecordSwapDoubles(this, 2); }

// ExtMontant

ExtMontant::ExtMontant(double x)
{
    recette = x > 0 ? x : 0;
    depense = x < 0 ? -x : 0;
}

void ExtMontant::AddSigned(double x)
{
    if (x > 0)
        recette += x;
    else if (x < 0)
        depense -= x;
}

void ExtMontant::SubtractSigned(double x)
{
    if (x > 0)
        recette -= x;
    else if (x < 0)
        depense += x;
}

void ExtMontant::Negate()
{
    recette = -recette;
    depense = -depense;
}

ExtMontant ExtMontant::Sum(const ExtMontant& a, const ExtMontant& b)
{
    return ExtMontant(a.recette + b.recette, a.depense + b.depense);
}

ExtMontant ExtMontant::Scale(const ExtMontant& a, double x)
{
    return ExtMontant(a.recette * x, a.depense * x);
}

void ExtMontant::Swap() { RecordSwapDoubles(this, 2); }

// MontantSet

bool MontantSet::IsZero() const
{
    return NearZero(prevu) && NearZero(engage) && NearZero(pointe);
}

double MontantSet::AddByStatus(OpStatus status, double x)
{
    switch (status) {
    case kOpPrevu: return prevu += x;
    case kOpEngage: return engage += x;
    case kOpPointe: return pointe += x;
    default: return x;
    }
}

void MontantSet::KeepParts(bool keepPrevu, bool keepEngage, bool keepPointe)
{
    if (!keepPrevu)
        prevu = 0;
    if (!keepEngage)
        engage = 0;
    if (!keepPointe)
        pointe = 0;
}

MontantSet MontantSet::Negate(const MontantSet& a) { return MontantSet(-a.prevu, -a.engage, -a.pointe); }

MontantSet MontantSet::Sum(const MontantSet& a, const MontantSet& b)
{
    return MontantSet(a.prevu + b.prevu, a.engage + b.engage, a.pointe + b.pointe);
}

MontantSet MontantSet::Difference(const MontantSet& a, const MontantSet& b)
{
    return MontantSet(a.prevu - b.prevu, a.engage - b.engage, a.pointe - b.pointe);
}

MontantSet MontantSet::Product(const MontantSet& a, const MontantSet& b)
{
    return MontantSet(a.prevu * b.prevu, a.engage * b.engage, a.pointe * b.pointe);
}

MontantSet MontantSet::Quotient(const MontantSet& a, const MontantSet& b)
{
    auto q = [](double n, double d) { return NearZero(d) ? 0.0 : n / d; };
    return MontantSet(q(a.prevu, b.prevu), q(a.engage, b.engage), q(a.pointe, b.pointe));
}

MontantSet MontantSet::AddScalar(const MontantSet& a, double x)
{
    return MontantSet(a.prevu + x, a.engage + x, a.pointe + x);
}

MontantSet MontantSet::SubtractScalar(const MontantSet& a, double x)
{
    return MontantSet(a.prevu - x, a.engage - x, a.pointe - x);
}

MontantSet MontantSet::Scale(const MontantSet& a, double x)
{
    return MontantSet(a.prevu * x, a.engage * x, a.pointe * x);
}

MontantSet MontantSet::Divide(const MontantSet& a, double x)
{
    return MontantSet(a.prevu / x, a.engage / x, a.pointe / x);
}

void MontantSet::Swap() { RecordSwapDoubles(this, 3); }

// ExtMontantSet

double ExtMontantSet::AddByStatus(OpStatus status, bool isRecette, double x)
{
    return (isRecette ? recette : depense).AddByStatus(status, x);
}

ExtMontantSet ExtMontantSet::Sum(const ExtMontantSet& a, const ExtMontantSet& b)
{
    return ExtMontantSet(MontantSet::Sum(a.recette, b.recette), MontantSet::Sum(a.depense, b.depense));
}

ExtMontantSet ExtMontantSet::Scale(const ExtMontantSet& a, double x)
{
    return ExtMontantSet(MontantSet::Scale(a.recette, x), MontantSet::Scale(a.depense, x));
}

void ExtMontantSet::Swap() { RecordSwapDoubles(this, 6); }

// YearExtMontant

void YearExtMontant::Init()
{
    for (ExtMontant& m : montants)
        m.Init();
}

void YearExtMontant::Negate()
{
    for (ExtMontant& m : montants)
        m.Negate();
}

YearExtMontant YearExtMontant::Sum(const YearExtMontant& a, const YearExtMontant& b)
{
    YearExtMontant r;
    for (int i = 0; i < 12; ++i)
        r.montants[i] = ExtMontant::Sum(a.montants[i], b.montants[i]);
    return r;
}

YearExtMontant YearExtMontant::Scale(const YearExtMontant& a, double x)
{
    YearExtMontant r;
    for (int i = 0; i < 12; ++i)
        r.montants[i] = ExtMontant::Scale(a.montants[i], x);
    return r;
}

void YearExtMontant::Swap() { RecordSwapDoubles(this, 24); }
