// The values the apply-to command copies onto each selected operation, each with a
// flag saying whether it is applied. Lives only in memory; never converted.
#pragma once

#include <cstddef>
#include <type_traits>

#include "records/RecordTypes.h"

#pragma pack(push, 2)

struct ApplyToRecord {
    Boolean applyLibelle;
    Str255 libelle;
    Boolean applyDebCred;
    Boolean recette;          // income side (1) or expense side (0)
    Boolean applyStatus;
    OpStatus status;
    Boolean applyMode;
    CPResID mode;
    Boolean applyTva;
    UInt8 pad265;
    CPResID tva;
    Boolean applyDate;
    UInt8 pad269;
    CPDate date;
    Boolean applyDatePointe;
    UInt8 pad275;
    CPDate datePointe;        // value date
    Boolean applyReleve;
    Releve releve;            // statement number
    Boolean applyCategorie;
    CPResID categorie;
    Boolean applyAffectation;
    UInt8 pad291;
    CPResID affectation;
    Boolean applyMois;
    UInt8 pad295;
    CPMonth mois;
    Boolean applyVirement;
    UInt8 pad299;
    CPResID virement;         // transfer destination
    Boolean applyTiers;
    UInt8 pad303;
    CPResID tiers;            // payee
    Boolean applyAffaire;
    UInt8 pad307;
    CPResID affaire;

    ApplyToRecord() { Init(*this); }
    // Nothing applied; status 1 and month 1 ready.
    static void Init(ApplyToRecord& record);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<ApplyToRecord> && std::is_standard_layout_v<ApplyToRecord>);
static_assert(sizeof(ApplyToRecord) == 310);
static_assert(offsetof(ApplyToRecord, libelle) == 1);
static_assert(offsetof(ApplyToRecord, applyDebCred) == 257);
static_assert(offsetof(ApplyToRecord, recette) == 258);
static_assert(offsetof(ApplyToRecord, status) == 260);
static_assert(offsetof(ApplyToRecord, mode) == 262);
static_assert(offsetof(ApplyToRecord, applyTva) == 264);
static_assert(offsetof(ApplyToRecord, tva) == 266);
static_assert(offsetof(ApplyToRecord, date) == 270);
static_assert(offsetof(ApplyToRecord, applyDatePointe) == 274);
static_assert(offsetof(ApplyToRecord, datePointe) == 276);
static_assert(offsetof(ApplyToRecord, applyReleve) == 280);
static_assert(offsetof(ApplyToRecord, releve) == 281);
static_assert(offsetof(ApplyToRecord, applyCategorie) == 287);
static_assert(offsetof(ApplyToRecord, categorie) == 288);
static_assert(offsetof(ApplyToRecord, affectation) == 292);
static_assert(offsetof(ApplyToRecord, mois) == 296);
static_assert(offsetof(ApplyToRecord, virement) == 300);
static_assert(offsetof(ApplyToRecord, tiers) == 304);
static_assert(offsetof(ApplyToRecord, applyAffaire) == 306);
static_assert(offsetof(ApplyToRecord, affaire) == 308);
