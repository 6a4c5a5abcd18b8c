// CPNullStruct: the record of a set whose records are only names (a word list): one
// byte that carries nothing and is never converted.
#pragma once

#include <type_traits>

#include "core/CPDataEncoding.h"
#include "records/RecordTypes.h"

#pragma pack(push, 2)
struct CPNullStruct {
    UInt8 unused;

    CPNullStruct() { Init(*this); }
    static void Init(CPNullStruct& record) { record.unused = 0; }
    static void ToFormat(CPNullStruct&, const CPDataEncoding&) {}
    static void FromFormat(CPNullStruct&, const CPDataEncoding&) {}
};
#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<CPNullStruct> && sizeof(CPNullStruct) == 1);
