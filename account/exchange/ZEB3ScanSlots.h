// The walk over the record slots of an account file's data fork, loaded as bytes,
// shared by the copy maker and the reader.
#pragma once

#include <vector>

#include "account/ZEB3CompteFormat.h"

// Offsets in a slot: record type, deleted flag, operation number, parent operation number.
constexpr UInt32 kZEB3SlotTypeOffset = 4;
constexpr UInt32 kZEB3SlotDeletedOffset = 5;
constexpr UInt32 kZEB3SlotNumberOffset = 14;
constexpr UInt32 kZEB3SlotParentOffset = 18;

// From the first whole slot at or after offset, the offset of the next live record: an
// operation with a number or, with sousOperations, a sub-operation of operation number.
// False at the end record or past the last whole slot.
inline bool ZEB3ScanSlots(const std::vector<unsigned char>& slots, UInt64 offset, bool sousOperations,
                          DataID number, UInt64& found)
{
    const auto load16 = [](const unsigned char* p) { return UInt16(p[0] << 8 | p[1]); };
    const auto load32 = [](const unsigned char* p) {
        return UInt32(p[0]) << 24 | UInt32(p[1]) << 16 | UInt32(p[2]) << 8 | p[3];
    };
    offset = (offset + kZEB3SlotSize - 1) / kZEB3SlotSize * kZEB3SlotSize;
    for (; offset + kZEB3SlotSize <= slots.size(); offset += kZEB3SlotSize) {
        const unsigned char* slot = slots.data() + offset;
        const unsigned char type = slot[kZEB3SlotTypeOffset];
        if (type == kCompteDataEnd)
            return false;
        if (slot[kZEB3SlotDeletedOffset])
            continue;
        const bool match =
            sousOperations ? type == kCompteDataSousOperation && DataID(load16(slot + kZEB3SlotParentOffset)) == number
                           : type == kCompteDataOperation && load32(slot + kZEB3SlotNumberOffset) != 0;
        if (match) {
            found = offset;
            return true;
        }
    }
    return false;
}
