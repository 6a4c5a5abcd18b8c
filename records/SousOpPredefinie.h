// Split templates of predefined operations. Each op... flag means "use the operation's
// own value for this field".
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/RecordTypes.h"

using SsOpPredMonth = UInt16;   // month code, see kDefaultMonthNext...

// debCred of a predefined sub-operation may also say: the operation's side.
constexpr MontantType kMontantTypeOfOperation = 2;

#pragma pack(push, 2)

struct SousOpPredefinie {
    Str255 libelle;
    MontantType debCred;
    Boolean askForMontant;
    Str255 montant;
    CPResID tva;
    Boolean opCategorie;
    UInt8 pad517;
    CPResID categorie;
    SsOpPredMonth mois;
    Boolean opTiers;
    UInt8 pad523;
    CPResID tiers;
    Boolean opAffaire;
    UInt8 pad527;
    CPResID affaire;
    Boolean opTva;
    Boolean opAffectation;
    CPResID affectation;

    SousOpPredefinie() { Init(*this); }
    static void Init(SousOpPredefinie& s);
    static void ToFormat(SousOpPredefinie& s, const CPDataEncoding& context);
    static void FromFormat(SousOpPredefinie& s, const CPDataEncoding& context);
    static void Swap(SousOpPredefinie& s);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<SousOpPredefinie> && std::is_standard_layout_v<SousOpPredefinie>);

static_assert(sizeof(SousOpPredefinie) == 534);
static_assert(offsetof(SousOpPredefinie, libelle) == 0);
static_assert(offsetof(SousOpPredefinie, debCred) == 256);
static_assert(offsetof(SousOpPredefinie, askForMontant) == 257);
static_assert(offsetof(SousOpPredefinie, montant) == 258);
static_assert(offsetof(SousOpPredefinie, tva) == 514);
static_assert(offsetof(SousOpPredefinie, opCategorie) == 516);
static_assert(offsetof(SousOpPredefinie, categorie) == 518);
static_assert(offsetof(SousOpPredefinie, mois) == 520);
static_assert(offsetof(SousOpPredefinie, opTiers) == 522);
static_assert(offsetof(SousOpPredefinie, tiers) == 524);
static_assert(offsetof(SousOpPredefinie, opAffaire) == 526);
static_assert(offsetof(SousOpPredefinie, affaire) == 528);
static_assert(offsetof(SousOpPredefinie, opTva) == 530);
static_assert(offsetof(SousOpPredefinie, opAffectation) == 531);
static_assert(offsetof(SousOpPredefinie, affectation) == 532);
