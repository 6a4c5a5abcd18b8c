// VAT rates ('TVA ') of an account.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/Categorie.h"
#include "records/RecordTypes.h"

using AffectationTVA = UInt8;
using TypeOfTauxTVA = UInt8;
using TypeOfTVA = UInt8;

#pragma pack(push, 2)

struct TauxTVA {
    numeric taux;                  // rate in percent
    SInt16 oldCategorie;           // legacy; kept as stored by the conversion
    AffectationTVA affectation;    // how the rate is accounted
    TypeOfTauxTVA typeOfTaux;
    TypeOfTVA typeOfTVA;
    Boolean immobilisation;        // fixed-asset purchase
    CPComptaNoCompte noCompte;     // ledger account
    UInt8 pad29;

    TauxTVA() { Init(*this); }
    static void Init(TauxTVA& t);
    static void ToFormat(TauxTVA& t, const CPDataEncoding& context);
    static void FromFormat(TauxTVA& t, const CPDataEncoding& context);
    static void Swap(TauxTVA& t);

    // True when affectation is below 2, above 9, or 4.
    static bool UsesRate(const TauxTVA& t);
    // taux when the rate is used, else 0.
    static double EffectiveRate(const TauxTVA& t);
    // The line (1 to 23) of the VAT line table matching the four kind bytes; 1 when none.
    static SInt16 GetLine(const TauxTVA& t);
    // Sets the four kind bytes from a line 1 to 23; another line changes nothing.
    static void SetFromLine(TauxTVA& t, SInt16 line);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<TauxTVA> && std::is_standard_layout_v<TauxTVA>);

static_assert(sizeof(TauxTVA) == 30);
static_assert(offsetof(TauxTVA, taux) == 0);
static_assert(offsetof(TauxTVA, oldCategorie) == 8);
static_assert(offsetof(TauxTVA, affectation) == 10);
static_assert(offsetof(TauxTVA, typeOfTaux) == 11);
static_assert(offsetof(TauxTVA, typeOfTVA) == 12);
static_assert(offsetof(TauxTVA, immobilisation) == 13);
static_assert(offsetof(TauxTVA, noCompte) == 14);
