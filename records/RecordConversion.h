// The one conversion pattern of every record: texts, then dates, then the byte swap
// when writing; the swap first, then dates and texts when reading. A record type lists
// its text fields, date fields and swapped numbers in a RecordLayout, by offset, so the
// bytes are reached without ever forming a pointer to a packed member.
#pragma once

#include <cstddef>
#include <span>

#include "core/text/CPDataEncoding.h"
#include "core/CPDate.h"
#include "core/CPTypes.h"

struct RecordText {
    UInt16 offset;
    UInt8 capacity;   // N of a text of up to N characters (N + 1 bytes)
};

struct RecordNumber {
    UInt16 offset;
    UInt8 width;      // 2, 4 or 8
};

struct RecordLayout {
    std::span<const RecordText> texts;
    std::span<const UInt16> dates;            // CPDate fields (4 bytes)
    std::span<const RecordNumber> numbers;
};

// Reverses each of count 8-byte values starting at p.
void RecordSwapDoubles(void* p, size_t count);

void RecordSwap(void* record, const RecordLayout& layout);
void RecordToFormat(void* record, const RecordLayout& layout, const CPDataEncoding& context);
void RecordFromFormat(void* record, const RecordLayout& layout, const CPDataEncoding& context);

// A text field converted in place, kept within its capacity (a conversion that
// lengthens the text is cut on a whole character). Reading also cuts a stored length
// that would run past the field.
void RecordEncodeText(unsigned char* field, UInt8 capacity, const CPDataEncoding& context);
void RecordDecodeText(unsigned char* field, UInt8 capacity, const CPDataEncoding& context);
