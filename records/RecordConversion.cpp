#include "records/RecordConversion.h"

#include <algorithm>
#include <cstring>

namespace {

unsigned char* At(void* record, UInt16 offset) { return static_cast<unsigned char*>(record) + offset; }

CPDate LoadDate(const unsigned char* p)
{
    CPDate v;
    std::memcpy(&v, p, 4);
    return v;
}

void StoreDate(unsigned char* p, CPDate v) { std::memcpy(p, &v, 4); }

} // namespace

void RecordSwapDoubles(void* p, size_t count)
{
    unsigned char* b = static_cast<unsigned char*>(p);
    for (size_t i = 0; i < count; ++i)
        CPSwapBytes(b + 8 * i, 8);
}

namespace {

// One number reversed through a copy: the fields of packed records lie at any address.
template <class T>
void SwapNumber(unsigned char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (sizeof v == 2)
        v = __builtin_bswap16(v);
    else if constexpr (sizeof v == 4)
        v = __builtin_bswap32(v);
    else
        v = __builtin_bswap64(v);
    std::memcpy(p, &v, sizeof v);
}

} // namespace

void RecordSwap(void* record, const RecordLayout& layout)
{
    for (const RecordNumber& n : layout.numbers) {
        unsigned char* p = At(record, n.offset);
        switch (n.width) {
        case 2: SwapNumber<UInt16>(p); break;
        case 4: SwapNumber<UInt32>(p); break;
        case 8: SwapNumber<UInt64>(p); break;
        default: CPSwapBytes(p, n.width); break;
        }
    }
}

void RecordEncodeText(unsigned char* field, UInt8 capacity, const CPDataEncoding& context)
{
    if (context.charSet == kCPCharSetMacRoman)
        return;
    // Converted in a full-size buffer, then kept within the field, cut on a character.
    Str255 text;
    text[0] = std::min(field[0], capacity);
    std::memcpy(text + 1, field + 1, text[0]);
    EncodeString(text, context, capacity);
    const UInt8 n = std::min(text[0], capacity);
    std::memcpy(field + 1, text + 1, n);
    field[0] = n;
}

void RecordDecodeText(unsigned char* field, UInt8 capacity, const CPDataEncoding& context)
{
    // A stored length beyond the field would run into the next fields.
    if (field[0] > capacity)
        field[0] = capacity;
    if (context.charSet == kCPCharSetMacRoman)
        return;
    Str255 text;
    std::memcpy(text, field, size_t(field[0]) + 1);
    DecodeString(text, context);
    const UInt8 n = std::min(text[0], capacity);
    std::memcpy(field + 1, text + 1, n);
    field[0] = n;
}

void RecordToFormat(void* record, const RecordLayout& layout, const CPDataEncoding& context)
{
    for (const RecordText& t : layout.texts)
        RecordEncodeText(At(record, t.offset), t.capacity, context);
    for (UInt16 d : layout.dates)
        StoreDate(At(record, d), EncodeDate(LoadDate(At(record, d)), context));
    if (CPDataEncoding::NeedsSwap(context))
        RecordSwap(record, layout);
}

void RecordFromFormat(void* record, const RecordLayout& layout, const CPDataEncoding& context)
{
    if (CPDataEncoding::NeedsSwap(context))
        RecordSwap(record, layout);
    for (UInt16 d : layout.dates)
        StoreDate(At(record, d), DecodeDate(LoadDate(At(record, d)), context));
    for (const RecordText& t : layout.texts)
        RecordDecodeText(At(record, t.offset), t.capacity, context);
}
