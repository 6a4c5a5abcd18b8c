// Basic types shared by the whole program: the classic Mac names the records and
// the storage are written with, on top of the standard fixed-width integers.
#pragma once

#include <cstddef>
#include <cstdint>

using SInt8 = int8_t;
using UInt8 = uint8_t;
using SInt16 = int16_t;
using UInt16 = uint16_t;
using SInt32 = int32_t;
using UInt32 = uint32_t;
using SInt64 = int64_t;
using UInt64 = uint64_t;

using OSErr = int16_t;
using OSStatus = int32_t;
using OSType = uint32_t;   // four-character code, most significant byte first
using ResType = uint32_t;
using ResID = int16_t;

using Ptr = char*;
using Handle = char**;     // see core/CPMemory.h

using Str255 = unsigned char[256];
using Str63 = unsigned char[64];
using Str31 = unsigned char[32];
using Str15 = unsigned char[16];
using StringPtr = unsigned char*;
using ConstStringPtr = const unsigned char*;
using ConstStr255Param = const unsigned char*;

// A colour as the records hold it: 16 bits per component, 0 to 65535.
struct RGBColor {
    UInt16 red;
    UInt16 green;
    UInt16 blue;
};
static_assert(sizeof(RGBColor) == 6);


// A four-character code from its text: CPFourCC("ARAY") == 'ARAY'.
constexpr OSType CPFourCC(const char (&s)[5])
{
    return (OSType(UInt8(s[0])) << 24) | (OSType(UInt8(s[1])) << 16) | (OSType(UInt8(s[2])) << 8) |
           OSType(UInt8(s[3]));
}

// The status codes need OSErr above.
#include "core/CPStatus.h"
