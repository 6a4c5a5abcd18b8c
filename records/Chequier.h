// Cheque books ('CHQS').
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/RecordTypes.h"

using ChequierPrefix = CPText_N<6>;

#pragma pack(push, 2)

struct Chequier {
    ChequierPrefix prefix;
    UInt8 pad7;
    SInt32 first;     // first cheque number
    SInt16 number;    // cheques in the book
    SInt16 next;      // next cheque to use

    Chequier() { Init(*this); }
    static void Init(Chequier& c);
    static void ToFormat(Chequier& c, const CPDataEncoding& context);
    static void FromFormat(Chequier& c, const CPDataEncoding& context);
    static void Swap(Chequier& c);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<Chequier> && std::is_standard_layout_v<Chequier>);

static_assert(sizeof(Chequier) == 16);
static_assert(offsetof(Chequier, prefix) == 0);
static_assert(offsetof(Chequier, first) == 8);
static_assert(offsetof(Chequier, number) == 12);
static_assert(offsetof(Chequier, next) == 14);
