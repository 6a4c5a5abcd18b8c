// A currency of the group ('DEVI', 54 bytes).
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/RecordTypes.h"

using Monnaie = CPText_N<31>;
using DevSymbol = CPText_N<4>;

#pragma pack(push, 2)

struct Devise {
    numeric taux;       // conversion rate
    numeric base;       // quantity the rate applies to
    Monnaie monnaie;    // kept as stored by every conversion
    DevSymbol symbol;
    UInt8 pad53;

    Devise() { Init(*this); }
    static void Init(Devise& devise);
    static void ToFormat(Devise& devise, const CPDataEncoding& context);
    static void FromFormat(Devise& devise, const CPDataEncoding& context);
    static void Swap(Devise& devise);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<Devise> && std::is_standard_layout_v<Devise>);

static_assert(sizeof(Devise) == 54);
static_assert(offsetof(Devise, base) == 8);
static_assert(offsetof(Devise, monnaie) == 16);
static_assert(offsetof(Devise, symbol) == 48);
