// Investment and loan plans ('PLEM').
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/RecordTypes.h"
#include "records/TimeUnit.h"

using PlacementEmpruntType = UInt8;
using PlacementMontantType = UInt8;
using AssuranceEmpruntType = UInt8;

// The items of pop-up menu 52, in order.
constexpr PlacementEmpruntType kPlacementSimple = 1;
constexpr PlacementEmpruntType kPlacementMensuel = 2;
constexpr PlacementEmpruntType kPlacementRevenusMensuels = 3;
constexpr PlacementEmpruntType kEmprunt = 4;

#pragma pack(push, 2)

struct PlacementEmprunt {
    PlacementEmpruntType type;
    UInt8 pad1;
    Montant montant;               // principal
    PlacementMontantType montantType;
    UInt8 pad11;
    numeric taux;                  // interest rate
    TimeUnit tauxUnit;             // period of the rate
    UInt8 pad21;
    SInt32 duree;
    TimeUnit dureeUnit;
    UInt8 pad27;
    Montant frais;                 // fees
    numeric assurance;             // insurance
    AssuranceEmpruntType assuranceType;
    UInt8 pad45;
    Montant resultat;              // computed result

    PlacementEmprunt() { Init(*this); }
    static void Init(PlacementEmprunt& p);
    static void ToFormat(PlacementEmprunt& p, const CPDataEncoding& context);
    static void FromFormat(PlacementEmprunt& p, const CPDataEncoding& context);
    static void Swap(PlacementEmprunt& p);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<PlacementEmprunt> && std::is_standard_layout_v<PlacementEmprunt>);

static_assert(sizeof(PlacementEmprunt) == 54);
static_assert(offsetof(PlacementEmprunt, type) == 0);
static_assert(offsetof(PlacementEmprunt, montant) == 2);
static_assert(offsetof(PlacementEmprunt, montantType) == 10);
static_assert(offsetof(PlacementEmprunt, taux) == 12);
static_assert(offsetof(PlacementEmprunt, tauxUnit) == 20);
static_assert(offsetof(PlacementEmprunt, duree) == 22);
static_assert(offsetof(PlacementEmprunt, dureeUnit) == 26);
static_assert(offsetof(PlacementEmprunt, frais) == 28);
static_assert(offsetof(PlacementEmprunt, assurance) == 36);
static_assert(offsetof(PlacementEmprunt, assuranceType) == 44);
static_assert(offsetof(PlacementEmprunt, resultat) == 46);
