#include "core/CPCrc16.h"

#include <array>

namespace {

constexpr std::array<UInt16, 256> MakeTable()
{
    std::array<UInt16, 256> table{};
    for (unsigned n = 0; n < 256; ++n) {
        unsigned v = n;
        for (int bit = 0; bit < 8; ++bit)
            v = (v & 1) ? (v >> 1) ^ 0xA001u : v >> 1;
        table[n] = UInt16(v);
    }
    return table;
}

constexpr std::array<UInt16, 256> kTable = MakeTable();
static_assert(kTable[1] == 0xC0C1 && kTable[255] == 0x4040);

} // namespace

UInt16 CPCrc16Update(UInt16 value, const void* bytes, size_t count)
{
    const UInt8* p = static_cast<const UInt8*>(bytes);
    for (size_t i = 0; i < count; ++i)
        value = UInt16(kTable[(value ^ p[i]) & 0xFF] ^ (value >> 8));
    return value;
}
