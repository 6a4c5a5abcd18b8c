// Predefined operations ('PDEF'): templates the user picks when entering an operation.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/RecordTypes.h"

using OpPredMonth = UInt16;   // month code, see kDefaultMonthNext...

#pragma pack(push, 2)

struct OpPredefinie {
    Str255 libelle;
    MontantType debCred;
    Boolean askForMontant;        // ask for the amount on use
    Str255 montant;               // amount as text
    Boolean fictive;
    UInt8 pad515;
    CPResID tva;
    Boolean askForDate;
    UInt8 pad519;
    CPDate date;
    OpStatus status;
    UInt8 pad525;
    CPResID mode;
    CPResID categorie;
    OpPredMonth mois;
    CPResID sousOpsID;
    CPResID tiers;
    CPResID affaire;
    CPResID virement;
    CPResID affectation;

    OpPredefinie() { Init(*this, 0); }
    static void Init(OpPredefinie& op, CPResID sousOpsID);
    static void ToFormat(OpPredefinie& op, const CPDataEncoding& context);
    static void FromFormat(OpPredefinie& op, const CPDataEncoding& context);
    static void Swap(OpPredefinie& op);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<OpPredefinie> && std::is_standard_layout_v<OpPredefinie>);

static_assert(sizeof(OpPredefinie) == 542);
static_assert(offsetof(OpPredefinie, libelle) == 0);
static_assert(offsetof(OpPredefinie, debCred) == 256);
static_assert(offsetof(OpPredefinie, askForMontant) == 257);
static_assert(offsetof(OpPredefinie, montant) == 258);
static_assert(offsetof(OpPredefinie, fictive) == 514);
static_assert(offsetof(OpPredefinie, tva) == 516);
static_assert(offsetof(OpPredefinie, askForDate) == 518);
static_assert(offsetof(OpPredefinie, date) == 520);
static_assert(offsetof(OpPredefinie, status) == 524);
static_assert(offsetof(OpPredefinie, mode) == 526);
static_assert(offsetof(OpPredefinie, categorie) == 528);
static_assert(offsetof(OpPredefinie, mois) == 530);
static_assert(offsetof(OpPredefinie, sousOpsID) == 532);
static_assert(offsetof(OpPredefinie, tiers) == 534);
static_assert(offsetof(OpPredefinie, affaire) == 536);
static_assert(offsetof(OpPredefinie, virement) == 538);
static_assert(offsetof(OpPredefinie, affectation) == 540);
