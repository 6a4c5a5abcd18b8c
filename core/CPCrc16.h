// CRC-16 of polynomial 0x8005 in its bit-reflected form (CRC-16/ARC from 0).
#pragma once

#include <cstddef>

#include "core/CPTypes.h"

UInt16 CPCrc16Update(UInt16 value, const void* bytes, size_t count);
inline UInt16 CPCrc16(const void* bytes, size_t count) { return CPCrc16Update(0, bytes, count); }
