// The amount aggregates that many records and all totals embed. All members are
// doubles, zero by default; inside records they sit on 2-byte boundaries.
#pragma once

#include <cstddef>
#include <type_traits>

#include "records/RecordTypes.h"

#pragma pack(push, 2)

struct TvaMontant {
    double ht;    // amount before tax
    double tva;   // tax

    TvaMontant() { Init(); }
    TvaMontant(double h, double t) { Set(h, t); }
    void Init() { ht = 0; tva = 0; }
    void Set(double h, double t) { ht = h; tva = t; }
    TvaMontant Add(double h, double t);
    double Total() const { return ht + tva; }
    static TvaMontant Sum(const TvaMontant& a, const TvaMontant& b);
    static TvaMontant Scale(const TvaMontant& a, double x);
    void Swap();
};

struct ExtMontant {
    double recette;   // income
    double depense;   // expense, kept positive

    ExtMontant() { Init(); }
    explicit ExtMontant(double signedAmount);
    ExtMontant(double r, double d) { Set(r, d); }
    void Init() { recette = 0; depense = 0; }
    void Clear() { Init(); }
    void Set(double r, double d) { recette = r; depense = d; }
    void AddSigned(double x);
    void SubtractSigned(double x);
    double Solde() const { return recette - depense; }
    void Negate();
    static ExtMontant Sum(const ExtMontant& a, const ExtMontant& b);
    static ExtMontant Scale(const ExtMontant& a, double x);
    void Swap();
};

// Indexed by the operation status: 0 planned, 1 committed, 2 reconciled.
struct MontantSet {
    double prevu;
    double engage;
    double pointe;

    MontantSet() { Init(); }
    MontantSet(double p, double e, double t) { Set(p, e, t); }
    void Init() { prevu = 0; engage = 0; pointe = 0; }
    void Clear() { Init(); }
    void Set(double p, double e, double t) { prevu = p; engage = e; pointe = t; }
    bool IsZero() const;
    // Adds x to the member of that status and returns its new value; another status
    // changes nothing and returns x.
    double AddByStatus(OpStatus status, double x);
    void KeepParts(bool keepPrevu, bool keepEngage, bool keepPointe);
    double Total() const { return prevu + engage + pointe; }
    static MontantSet Negate(const MontantSet& a);
    static MontantSet Sum(const MontantSet& a, const MontantSet& b);
    static MontantSet Difference(const MontantSet& a, const MontantSet& b);
    static MontantSet Product(const MontantSet& a, const MontantSet& b);
    static MontantSet Quotient(const MontantSet& a, const MontantSet& b);  // 0 on a near-zero divisor
    static MontantSet AddScalar(const MontantSet& a, double x);
    static MontantSet SubtractScalar(const MontantSet& a, double x);
    static MontantSet Scale(const MontantSet& a, double x);
    static MontantSet Divide(const MontantSet& a, double x);
    void Swap();
};

// Note the order: expense side first, the opposite of ExtMontant.
struct ExtMontantSet {
    MontantSet depense;
    MontantSet recette;

    ExtMontantSet() { Init(); }
    ExtMontantSet(const MontantSet& r, const MontantSet& d) : depense(d), recette(r) {}
    void Init() { depense.Init(); recette.Init(); }
    void Clear() { Init(); }
    bool IsZero() const { return depense.IsZero() && recette.IsZero(); }
    double AddByStatus(OpStatus status, bool isRecette, double x);
    double Prevu() const { return depense.prevu + recette.prevu; }
    double Engage() const { return depense.engage + recette.engage; }
    double Pointe() const { return depense.pointe + recette.pointe; }
    MontantSet Combined() const { return MontantSet(Prevu(), Engage(), Pointe()); }
    double TotalAll() const { return depense.Total() + recette.Total(); }
    static ExtMontantSet Sum(const ExtMontantSet& a, const ExtMontantSet& b);
    static ExtMontantSet Scale(const ExtMontantSet& a, double x);
    void Swap();
};

// One ExtMontant per month, index 0 = January.
struct YearExtMontant {
    ExtMontant montants[12];

    YearExtMontant() = default;   // each month zero
    void Init();
    void Clear() { Init(); }
    ExtMontant& At(int i) { return montants[i]; }             // i in 0 to 11, not checked
    const ExtMontant& At(int i) const { return montants[i]; }
    void Negate();
    static YearExtMontant Sum(const YearExtMontant& a, const YearExtMontant& b);
    static YearExtMontant Scale(const YearExtMontant& a, double x);
    void Swap();
};

struct PeriodRec {
    CPDate begin;
    CPDate end;

    PeriodRec() { Init(); }
    void Init() { begin = 0; end = 0; }
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<TvaMontant> && std::is_standard_layout_v<TvaMontant>);
static_assert(std::is_trivially_copyable_v<ExtMontant> && std::is_standard_layout_v<ExtMontant>);
static_assert(std::is_trivially_copyable_v<MontantSet> && std::is_standard_layout_v<MontantSet>);
static_assert(std::is_trivially_copyable_v<ExtMontantSet> && std::is_standard_layout_v<ExtMontantSet>);
static_assert(std::is_trivially_copyable_v<YearExtMontant> && std::is_standard_layout_v<YearExtMontant>);
static_assert(std::is_trivially_copyable_v<PeriodRec> && std::is_standard_layout_v<PeriodRec>);

static_assert(sizeof(TvaMontant) == 16 && alignof(TvaMontant) == 2);
static_assert(sizeof(ExtMontant) == 16 && alignof(ExtMontant) == 2);
static_assert(sizeof(MontantSet) == 24 && alignof(MontantSet) == 2);
static_assert(sizeof(ExtMontantSet) == 48 && alignof(ExtMontantSet) == 2);
static_assert(offsetof(ExtMontantSet, depense) == 0 && offsetof(ExtMontantSet, recette) == 24);
static_assert(sizeof(YearExtMontant) == 192 && alignof(YearExtMontant) == 2);
static_assert(sizeof(PeriodRec) == 8);
