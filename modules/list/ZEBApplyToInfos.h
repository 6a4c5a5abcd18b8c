// ZEBApplyToInfos: the values that "Appliquer à" writes into several operations at
// once. Each value is written only when the flag byte before it is set. Filled by the
// list from the rows (the values they all share), edited by the apply-to dialog.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/CPTypes.h"
#include "records/RecordTypes.h"

#pragma pack(push, 2)

struct ZEBApplyToInfos {
    Boolean applyLabel;
    Str255 label;
    Boolean applyKind;
    UInt8 kind;             // 0 expense, 1 income
    Boolean applyStatus;
    UInt8 status;
    Boolean applyMode;
    CPResID mode;
    Boolean applyTva;       // not applied
    CPResID tva;
    Boolean applyDate;
    CPDate date;
    Boolean applyDatePointe;
    CPDate datePointe;
    Boolean applyReleve;
    Releve releve;
    Boolean applyCategorie;
    CPResID categorie;
    Boolean applyAffectation;
    CPResID affectation;
    Boolean applyMois;
    UInt16 mois;
    Boolean applyVirement;
    CPResID virementId;
    Boolean applyTiers;     // not applied
    CPResID tiers;
    Boolean applyAffaire;   // not applied
    CPResID affaire;

    ZEBApplyToInfos() { Clear(); }
    void Clear();
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<ZEBApplyToInfos>);
static_assert(offsetof(ZEBApplyToInfos, label) == 1);
static_assert(offsetof(ZEBApplyToInfos, applyKind) == 257);
