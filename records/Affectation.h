// Allocations ('AFFE') of an account or of the group. A record's name is its resource
// name.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/RecordTypes.h"

#pragma pack(push, 2)

struct Affectation {
    Montant objectif;   // target amount
    CPResID colorID;

    Affectation() { Init(*this); }
    static void Init(Affectation& a);
    static void ToFormat(Affectation& a, const CPDataEncoding& context);
    static void FromFormat(Affectation& a, const CPDataEncoding& context);
    static void Swap(Affectation& a);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<Affectation> && std::is_standard_layout_v<Affectation>);

static_assert(sizeof(Affectation) == 10);
static_assert(offsetof(Affectation, objectif) == 0);
static_assert(offsetof(Affectation, colorID) == 8);
