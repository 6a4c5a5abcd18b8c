// CPNullStruct: the one-byte record of sets whose records are names only (the
// account's dictionary). It carries nothing; converting it changes nothing.
#pragma once

#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "core/CPTypes.h"

struct CPNullStruct {
    UInt8 unused;

    CPNullStruct() { Init(*this); }
    static void Init(CPNullStruct& n) { n.unused = 0; }
    static void ToFormat(CPNullStruct&, const CPDataEncoding&) {}
    static void FromFormat(CPNullStruct&, const CPDataEncoding&) {}
    static void Swap(CPNullStruct&) {}
};

static_assert(std::is_trivially_copyable_v<CPNullStruct> && sizeof(CPNullStruct) == 1);
