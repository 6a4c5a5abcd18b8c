#include "core/formats/CPTaggedRecord.h"

#include <algorithm>
#include <cstring>

#include "core/CPEvaluateExpression.h"
#include "core/CPHandle.h"
#include "core/text/CPNumberText.h"

namespace CPTaggedRecord {

namespace {

UInt32 SizeOf(Handle h) { return CPGetHandleSize(h); }

// Copies size bytes at position; bytes beyond the handle's end read as 0.
void CopyOut(Handle h, UInt32 position, void* out, UInt32 size)
{
    std::memset(out, 0, size);
    UInt32 total = SizeOf(h);
    if (!h || position >= total)
        return;
    std::memcpy(out, *h + position, std::min<UInt32>(size, total - position));
}

// Position + length without wrapping round.
UInt32 Advance(UInt32 position, UInt32 length)
{
    UInt64 next = UInt64(position) + length;
    return next > 0xFFFFFFFFu ? 0xFFFFFFFFu : UInt32(next);
}

bool Inside(Handle h, UInt32 position, UInt32 size) { return UInt64(position) + size <= SizeOf(h); }

template <class T>
T ReadAt(Handle h, UInt32 position)
{
    T value;
    CopyOut(h, position, &value, sizeof value);
    return value;
}

template <class T>
void WriteAt(Handle h, UInt32 position, const T& value)
{
    std::memcpy(*h + position, &value, sizeof value);
}

Handle NewValueWith(UInt8 type, const void* data, UInt32 size, const CPDataEncoding& context)
{
    CPTaggedValueHeader header{0, type, size};
    SwapValueHeader(header, context);
    Handle h = CPNewHandle(UInt32(sizeof header) + size);
    std::memcpy(*h, &header, sizeof header);
    if (size)
        std::memcpy(*h + sizeof header, data, size);
    return h;
}

// Appends a value to a list or pair value and adds its size to the value's length.
void AppendToCompound(Handle compound, const CPDataEncoding& context, Handle value,
                      bool countItem)
{
    UInt32 added = SizeOf(value);
    CPAppendHandle(compound, value);
    auto header = ReadAt<CPTaggedValueHeader>(compound, 0);
    SwapValueHeader(header, context);
    header.length += added;
    SwapValueHeader(header, context);
    WriteAt(compound, 0, header);
    if (countItem) {
        auto list = ReadAt<CPTaggedListHeader>(compound, sizeof header);
        SwapListHeader(list, context);
        ++list.count;
        SwapListHeader(list, context);
        WriteAt(compound, sizeof header, list);
    }
}

// Evaluation of one entry whose header was read; position is on its data.
bool EvaluateEntry(void* callerData, void* subject, Handle record, const CPDataEncoding& context,
                   const CPTaggedEntryHeader& entry, UInt32 position, TestFunction test)
{
    switch (entry.value.type) {
    case kCPTaggedList: {
        CPTaggedListHeader list;
        ReadListHeader(record, context, position, list);
        // An empty list: nothing matches "any", everything matches "all".
        bool result = list.match != kCPTaggedMatchAny;
        for (UInt16 k = 0; k < list.count; ++k) {
            CPTaggedValueHeader item;
            ReadValueHeader(record, context, position, item);
            UInt32 data = position;
            result = test(callerData, subject, record, context, entry.tag, entry.argA, entry.argB,
                          item, data);
            position = Advance(position, item.length);
            if (list.match == kCPTaggedMatchAny ? result : !result)
                break;
        }
        return result;
    }
    case kCPTaggedPair: {
        CPTaggedPairHeader pair;
        ReadPairHeader(record, context, position, pair);
        CPTaggedValueHeader first, second;
        ReadValueHeader(record, context, position, first);
        UInt32 data = position;
        bool result = test(callerData, subject, record, context, entry.tag, 0,
                           pair.bound == 0 ? 2 : 3, first, data);
        if (result) {
            position = Advance(position, first.length);
            ReadValueHeader(record, context, position, second);
            data = position;
            result = test(callerData, subject, record, context, entry.tag, 1,
                          pair.bound == 0 ? 3 : 2, second, data);
        }
        return entry.argA != 0 ? !result : result;
    }
    default: {
        UInt32 data = position;
        return test(callerData, subject, record, context, entry.tag, entry.argA, entry.argB,
                    entry.value, data);
    }
    }
}

} // namespace

// --- Byte order -------------------------------------------------------------------

void SwapHeaderAlways(CPTaggedHeader& header)
{
    header.reserved = CPSwap(header.reserved);
    header.count = CPSwap(header.count);
}

void SwapHeader(CPTaggedHeader& header, const CPDataEncoding& context)
{
    if (context.NeedsSwap())
        SwapHeaderAlways(header);
}

void SwapValueHeaderAlways(CPTaggedValueHeader& value) { value.length = CPSwap(value.length); }

void SwapValueHeader(CPTaggedValueHeader& value, const CPDataEncoding& context)
{
    if (context.NeedsSwap())
        SwapValueHeaderAlways(value);
}

void SwapEntryHeaderAlways(CPTaggedEntryHeader& entry)
{
    entry.tag = CPSwap(entry.tag);
    SwapValueHeaderAlways(entry.value);
}

void SwapEntryHeader(CPTaggedEntryHeader& entry, const CPDataEncoding& context)
{
    if (context.NeedsSwap())
        SwapEntryHeaderAlways(entry);
}

void SwapListHeaderAlways(CPTaggedListHeader& list) { list.count = CPSwap(list.count); }

void SwapListHeader(CPTaggedListHeader& list, const CPDataEncoding& context)
{
    if (context.NeedsSwap())
        SwapListHeaderAlways(list);
}

// --- Building ---------------------------------------------------------------------

Handle NewRecord(const CPDataEncoding&)
{
    Handle h = CPNewHandle(sizeof(CPTaggedHeader));
    std::memset(*h, 0, sizeof(CPTaggedHeader));
    return h;
}

void InitHeader(CPTaggedHeader& header)
{
    header.reserved = 0;
    header.count = 0;
}

Handle NewValue(UInt8 type, const void* data, UInt32 size, const CPDataEncoding& context)
{
    return NewValueWith(type, data, size, context);
}

Handle NewValueFromHandle(UInt8 type, Handle data, const CPDataEncoding& context)
{
    UInt32 size = SizeOf(data);
    if (!size)
        return NewValueWith(type, nullptr, 0, context);
    CPHandleLock lock(data);
    return NewValueWith(type, *data, size, context);
}

Handle NewList(UInt8 match, const CPDataEncoding& context)
{
    CPTaggedListHeader list{0, match, 0};
    return NewValueWith(kCPTaggedList, &list, sizeof list, context);
}

void AppendToList(Handle list, const CPDataEncoding& context, Handle value)
{
    AppendToCompound(list, context, value, true);
}

Handle NewPair(UInt8 bound, const CPDataEncoding& context)
{
    CPTaggedPairHeader pair{0, bound};
    return NewValueWith(kCPTaggedPair, &pair, sizeof pair, context);
}

void AppendToPair(Handle pair, const CPDataEncoding& context, Handle value)
{
    AppendToCompound(pair, context, value, false);
}

Handle NewEntry(UInt8 op, UInt16 tag, UInt8 argA, UInt8 argB, Handle value,
                const CPDataEncoding& context)
{
    UInt8 prefix[6] = {0, op, 0, 0, argA, argB};
    UInt16 storedTag = CPSwapIfNeeded(tag, context);
    std::memcpy(prefix + 2, &storedTag, 2);
    Handle entry = CPNewHandleFromBytes(prefix, sizeof prefix);
    try {
        if (value)
            CPAppendHandle(entry, value);
    } catch (...) {
        DisposeHandle(entry);
        throw;
    }
    return entry;
}

void AddEntry(Handle record, const CPDataEncoding& context, Handle entry)
{
    CPAppendHandle(record, entry);
    auto header = ReadAt<CPTaggedHeader>(record, 0);
    SwapHeader(header, context);
    ++header.count;
    SwapHeader(header, context);
    WriteAt(record, 0, header);
}

void RemoveEntry(Handle record, const CPDataEncoding& context, const CPTaggedEntryHeader& entry,
                 UInt32 positionAfterHeader)
{
    const UInt32 size = SizeOf(record);
    if (positionAfterHeader < sizeof(CPTaggedHeader) + sizeof(CPTaggedEntryHeader) ||
        positionAfterHeader > size)
        return;
    UInt32 start = positionAfterHeader - UInt32(sizeof(CPTaggedEntryHeader));
    UInt32 end = std::min<UInt64>(UInt64(positionAfterHeader) + entry.value.length, size);
    std::memmove(*record + start, *record + end, size - end);
    CPSetHandleSize(record, size - (end - start));
    auto header = ReadAt<CPTaggedHeader>(record, 0);
    SwapHeader(header, context);
    if (header.count > 0)
        --header.count;
    SwapHeader(header, context);
    WriteAt(record, 0, header);
}

// --- Reading ----------------------------------------------------------------------

bool ReadHeader(Handle record, const CPDataEncoding& context, CPTaggedHeader& header,
                UInt32& position)
{
    if (!record)
        return false;
    header = ReadAt<CPTaggedHeader>(record, 0);
    SwapHeader(header, context);
    position = sizeof(CPTaggedHeader);
    return true;
}

void ReadEntryHeader(Handle record, const CPDataEncoding& context, UInt32& position,
                     CPTaggedEntryHeader& entry)
{
    entry = ReadAt<CPTaggedEntryHeader>(record, position);
    SwapEntryHeader(entry, context);
    position = Advance(position, sizeof entry);
}

void ReadValueHeader(Handle record, const CPDataEncoding& context, UInt32& position,
                     CPTaggedValueHeader& value)
{
    value = ReadAt<CPTaggedValueHeader>(record, position);
    SwapValueHeader(value, context);
    position = Advance(position, sizeof value);
}

void ReadListHeader(Handle record, const CPDataEncoding& context, UInt32& position,
                    CPTaggedListHeader& list)
{
    list = ReadAt<CPTaggedListHeader>(record, position);
    SwapListHeader(list, context);
    position = Advance(position, sizeof list);
}

void ReadPairHeader(Handle record, const CPDataEncoding&, UInt32& position,
                    CPTaggedPairHeader& pair)
{
    pair = ReadAt<CPTaggedPairHeader>(record, position);
    position = Advance(position, sizeof pair);
}

void ReadValueData(Handle record, const CPDataEncoding&, UInt32& position,
                   const CPTaggedValueHeader& value, UInt8 expectedType, void* destination,
                   UInt32 maximum)
{
    const UInt32 length = value.length;   // a packed field: std::min takes references
    if (destination && value.type == expectedType)
        CopyOut(record, position, destination, std::min(length, maximum));
    position = Advance(position, value.length);
}

void ReadStringValue(Handle record, const CPDataEncoding& context, UInt32& position,
                     const CPTaggedValueHeader& value, StringPtr text)
{
    text[0] = 0;
    if (value.type != kCPTaggedString || value.length == 0) {
        SkipValue(record, context, position, value);
        return;
    }
    Str255 stored;
    const UInt32 length = value.length;   // a packed field: std::min takes references
    ReadValueData(record, context, position, value, kCPTaggedString, stored, std::min<UInt32>(length, sizeof stored));
    // A length byte that claims more than the data holds is cut to the data.
    UInt32 n = std::min<UInt32>(stored[0], value.length - 1);
    text[0] = UInt8(n);
    std::memcpy(text + 1, stored + 1, n);
    DecodeString(text, context);
}

double ReadAmountValue(Handle record, const CPDataEncoding& context, UInt32& position,
                       const CPTaggedValueHeader& value)
{
    double cents = 0;
    if (value.type == kCPTaggedCents && value.length >= 8) {
        UInt64 bits = ReadAt<UInt64>(record, position);
        cents = std::bit_cast<double>(CPSwapIfNeeded(bits, context));
    } else if (value.type == kCPTaggedCents64 && value.length >= 8) {
        SInt32 high = SInt32(CPSwapIfNeeded(ReadAt<UInt32>(record, position), context));
        UInt32 low = CPSwapIfNeeded(ReadAt<UInt32>(record, position + 4), context);
        cents = CPWideToDouble(high, low);
    }
    SkipValue(record, context, position, value);
    return CPCentsToAmount(cents);
}

CPDate ReadIntValue(Handle record, const CPDataEncoding& context, UInt32& position,
                    const CPTaggedValueHeader& value)
{
    if (value.type == kCPTaggedLong && value.length >= 4) {
        UInt32 stored = CPSwapIfNeeded(ReadAt<UInt32>(record, position), context);
        SkipValue(record, context, position, value);
        return DecodeDate(stored, context);
    }
    if (value.type == kCPTaggedString) {
        Str255 text;
        ReadStringValue(record, context, position, value, text);
        return CPEvaluateDateExpression(text);
    }
    SkipValue(record, context, position, value);
    return 0;
}

Handle ReadHandleValue(Handle record, const CPDataEncoding&, UInt32& position,
                       const CPTaggedValueHeader& value)
{
    UInt32 size = SizeOf(record);
    const UInt32 length = value.length;   // a packed field: std::min takes references
    UInt32 available = position < size ? std::min(length, size - position) : 0;
    Handle copy = CPNewHandle(available);
    if (available)
        std::memcpy(*copy, *record + position, available);
    position = Advance(position, value.length);
    return copy;
}

void SkipValue(Handle, const CPDataEncoding&, UInt32& position, const CPTaggedValueHeader& value)
{
    position = Advance(position, value.length);
}

void SkipValueAt(Handle record, const CPDataEncoding& context, UInt32& position)
{
    CPTaggedValueHeader value;
    ReadValueHeader(record, context, position, value);
    SkipValue(record, context, position, value);
}

bool FindEntry(Handle record, const CPDataEncoding& context, UInt16 tag,
               CPTaggedEntryHeader& entry, UInt32& position)
{
    CPTaggedHeader header;
    if (!ReadHeader(record, context, header, position) || header.count == 0)
        return false;
    for (UInt16 k = 0; k < header.count && position < SizeOf(record); ++k) {
        ReadEntryHeader(record, context, position, entry);
        if (entry.tag == tag)
            return true;
        SkipValue(record, context, position, entry.value);
    }
    return false;
}

// --- Checking and evaluating ------------------------------------------------------

bool Validate(Handle record, const CPDataEncoding& context)
{
    if (!record || SizeOf(record) < sizeof(CPTaggedHeader))
        return false;
    CPTaggedHeader header;
    UInt32 position = 0;
    ReadHeader(record, context, header, position);
    if (header.reserved != 0)
        return false;

    // A value header and, when data is given, its data inside the handle.
    auto valueFits = [&](UInt32& p, CPTaggedValueHeader& value) {
        if (!Inside(record, p, sizeof value))
            return false;
        ReadValueHeader(record, context, p, value);
        return value.reserved == 0 && Inside(record, p, value.length);
    };

    for (UInt16 k = 0; k < header.count; ++k) {
        if (!Inside(record, position, sizeof(CPTaggedEntryHeader)))
            return false;
        CPTaggedEntryHeader entry;
        ReadEntryHeader(record, context, position, entry);
        if (entry.reserved != 0 || entry.value.reserved != 0 ||
            !Inside(record, position, entry.value.length))
            return false;
        UInt32 end = position + entry.value.length;
        UInt32 p = position;
        if (entry.value.type == kCPTaggedPair) {
            if (!Inside(record, p, sizeof(CPTaggedPairHeader)) || ReadAt<UInt8>(record, p) != 0)
                return false;
            p += sizeof(CPTaggedPairHeader);
            for (int v = 0; v < 2; ++v) {
                CPTaggedValueHeader value;
                if (!valueFits(p, value))
                    return false;
                p += value.length;
            }
        } else if (entry.value.type == kCPTaggedList) {
            if (!Inside(record, p, sizeof(CPTaggedListHeader)))
                return false;
            CPTaggedListHeader list;
            ReadListHeader(record, context, p, list);
            if (list.reserved != 0)
                return false;
            for (UInt16 i = 0; i < list.count; ++i) {
                CPTaggedValueHeader value;
                if (!valueFits(p, value))
                    return false;
                p += value.length;
            }
        }
        // The parts of a list or pair stay within the value.
        if (p > end)
            return false;
        position = end;
    }
    return true;
}

bool Walk(void* callerData, void* subject, Handle record, const CPDataEncoding& context,
          const CPTaggedHeader& header, UInt32 position, TestFunction test)
{
    if (header.count == 0)
        return true;
    bool result = true;
    for (UInt16 k = 0; k < header.count; ++k) {
        const bool first = k == 0;
        CPTaggedEntryHeader entry;
        ReadEntryHeader(record, context, position, entry);
        const UInt32 next = Advance(position, entry.value.length);

        bool evaluate;
        if (first)
            evaluate = true;
        else if (entry.op == kCPTaggedAnd || entry.op == kCPTaggedAndNot)
            evaluate = result;
        else
            evaluate = !result;

        // A skipped entry cannot change the running result.
        if (evaluate) {
            bool answer =
                EvaluateEntry(callerData, subject, record, context, entry, position, test);
            switch (entry.op) {
            case kCPTaggedAnd:
                result = (first || result) && answer;
                break;
            case kCPTaggedOr:
                result = answer || (!first && result);
                break;
            case kCPTaggedAndNot:
                // Leading, it negates its entry.
                result = first ? !answer : result && !answer;
                break;
            default:
                if (first)
                    result = false;
                break;
            }
        }
        position = next;
    }
    return result;
}

} // namespace CPTaggedRecord
