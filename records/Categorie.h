// Categories ('CATE') of an account or of the group. A record's name is its resource
// name.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/RecordTypes.h"

using TypeOfCategorie = UInt8;
using CPComptaNoCompte = CPText_N<14>;   // ledger account number

constexpr TypeOfCategorie kCategorieDepense = 1;
constexpr TypeOfCategorie kCategorieRecette = 2;
constexpr TypeOfCategorie kCategorieEpargne = 3;

#pragma pack(push, 2)

struct Categorie {
    TypeOfCategorie type;          // 1 expense, 2 income, 3 savings
    UInt8 reserved[9];             // kept as stored: not set by Init, never converted
    Montant objectif;              // target amount
    CPResID colorID;
    CPComptaNoCompte noCompte;
    Boolean dontExportTiers;
    Boolean dontExportAchatVente;
    UInt8 pad37;
    SInt16 pictogram;              // see GuessCategoryPictogram; never swapped

    Categorie() : reserved{} { Init(*this); }
    static void Init(Categorie& c);
    static void ToFormat(Categorie& c, const CPDataEncoding& context);
    static void FromFormat(Categorie& c, const CPDataEncoding& context);
    static void Swap(Categorie& c);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<Categorie> && std::is_standard_layout_v<Categorie>);

static_assert(sizeof(Categorie) == 40);
static_assert(offsetof(Categorie, type) == 0);
static_assert(offsetof(Categorie, reserved) == 1);
static_assert(offsetof(Categorie, objectif) == 10);
static_assert(offsetof(Categorie, colorID) == 18);
static_assert(offsetof(Categorie, noCompte) == 20);
static_assert(offsetof(Categorie, dontExportTiers) == 35);
static_assert(offsetof(Categorie, dontExportAchatVente) == 36);
static_assert(offsetof(Categorie, pictogram) == 38);

// The value when it is a category kind (1 to 3), else 0.
constexpr TypeOfCategorie ValidCategorieType(int value)
{
    return value >= kCategorieDepense && value <= kCategorieEpargne ? TypeOfCategorie(value) : 0;
}
