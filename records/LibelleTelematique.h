// Bank-label rules ('LIBM'): what an imported statement line with a given label gets.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/RecordTypes.h"

using LibMinitelMonth = UInt16;   // month code, see kDefaultMonthNext...

#pragma pack(push, 2)

struct LibelleTelematique {
    Str255 libelle;
    CPResID mode;
    LibMinitelMonth mois;
    CPResID categorie;
    Boolean pointe;
    UInt8 pad263;
    CPResID tva;
    CPResID tiers;
    CPResID affaire;
    CPResID affectation;

    LibelleTelematique() { Init(*this); }
    static void Init(LibelleTelematique& l);
    static void ToFormat(LibelleTelematique& l, const CPDataEncoding& context);
    static void FromFormat(LibelleTelematique& l, const CPDataEncoding& context);
    static void Swap(LibelleTelematique& l);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<LibelleTelematique> && std::is_standard_layout_v<LibelleTelematique>);

static_assert(sizeof(LibelleTelematique) == 272);
static_assert(offsetof(LibelleTelematique, libelle) == 0);
static_assert(offsetof(LibelleTelematique, mode) == 256);
static_assert(offsetof(LibelleTelematique, mois) == 258);
static_assert(offsetof(LibelleTelematique, categorie) == 260);
static_assert(offsetof(LibelleTelematique, pointe) == 262);
static_assert(offsetof(LibelleTelematique, tva) == 264);
static_assert(offsetof(LibelleTelematique, tiers) == 266);
static_assert(offsetof(LibelleTelematique, affaire) == 268);
static_assert(offsetof(LibelleTelematique, affectation) == 270);
