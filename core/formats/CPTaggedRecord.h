// CPTaggedRecord: a growable criteria list packed in one handle, used for saved filters
// and selections. Each entry carries a 16-bit tag, how it joins the previous entries
// (AND, OR, AND NOT) and a value that is single, a list or a pair; Walk evaluates the
// list with a caller-supplied test.
//
// Numbers keep the byte order of the record's context even in memory (a big-endian
// document's record stays big-endian).
//
//   record: 0 (2), count (2), entries
//   entry:  0 (1), operator (1), tag (2), A (1), B (1), value
//   value:  0 (1), type (1), length (4), bytes
#pragma once

#include "core/text/CPDataEncoding.h"
#include "core/CPDate.h"
#include "core/CPMemory.h"

// Operators of an entry.
enum : UInt8 { kCPTaggedAnd = 0, kCPTaggedOr = 1, kCPTaggedAndNot = 2 };

// Value types. Types 4 to 6 and 10 carry bytes that only their writer interprets.
enum : UInt8 {
    kCPTaggedList = 1,      // list header, then complete values
    kCPTaggedPair = 2,      // pair header, then exactly two complete values
    kCPTaggedByte = 4,
    kCPTaggedByte2 = 5,
    kCPTaggedShort = 6,
    kCPTaggedLong = 7,      // 32-bit integer
    kCPTaggedCents64 = 8,   // hundredths, 64 bits as two 32-bit words, high first
    kCPTaggedString = 9,    // length-prefixed text in the context's character set
    kCPTaggedShort2 = 10,
    kCPTaggedCents = 11,    // hundredths as a double
};

// Match flags of a list.
enum : UInt8 { kCPTaggedMatchAll = 0, kCPTaggedMatchAny = 1 };

#pragma pack(push, 2)

struct CPTaggedHeader {
    UInt16 reserved;
    UInt16 count;
};

struct CPTaggedValueHeader {
    UInt8 reserved;
    UInt8 type;
    UInt32 length;   // of the data that follows
};

struct CPTaggedEntryHeader {
    UInt8 reserved;
    UInt8 op;
    UInt16 tag;
    UInt8 argA;      // for a pair: negation flag
    UInt8 argB;
    CPTaggedValueHeader value;
};

struct CPTaggedListHeader {
    UInt8 reserved;
    UInt8 match;     // kCPTaggedMatchAll or kCPTaggedMatchAny
    UInt16 count;
};

struct CPTaggedPairHeader {
    UInt8 reserved;
    UInt8 bound;
};

#pragma pack(pop)

static_assert(sizeof(CPTaggedHeader) == 4);
static_assert(sizeof(CPTaggedValueHeader) == 6 && offsetof(CPTaggedValueHeader, length) == 2);
static_assert(sizeof(CPTaggedEntryHeader) == 12 && offsetof(CPTaggedEntryHeader, tag) == 2);
static_assert(offsetof(CPTaggedEntryHeader, argA) == 4 && offsetof(CPTaggedEntryHeader, value) == 6);
static_assert(sizeof(CPTaggedListHeader) == 4 && offsetof(CPTaggedListHeader, count) == 2);
static_assert(sizeof(CPTaggedPairHeader) == 2);

namespace CPTaggedRecord {

// The per-value test of Walk: reads the value's data at position (advancing it) and
// answers whether the subject meets it.
using TestFunction = bool (*)(void* callerData, void* subject, Handle record,
                              const CPDataEncoding& context, UInt16 tag, UInt8 argA, UInt8 argB,
                              const CPTaggedValueHeader& value, UInt32& position);

// Building. Each returns a new handle (memory failures throw CPException) or appends
// to one; a failed append leaves what was there.
Handle NewRecord(const CPDataEncoding& context);
void InitHeader(CPTaggedHeader& header);
// The bytes are copied as given: only the value header is put in the context's order.
Handle NewValue(UInt8 type, const void* data, UInt32 size, const CPDataEncoding& context);
Handle NewValueFromHandle(UInt8 type, Handle data, const CPDataEncoding& context);
Handle NewList(UInt8 match, const CPDataEncoding& context);
void AppendToList(Handle list, const CPDataEncoding& context, Handle value);
Handle NewPair(UInt8 bound, const CPDataEncoding& context);
void AppendToPair(Handle pair, const CPDataEncoding& context, Handle value);
Handle NewEntry(UInt8 op, UInt16 tag, UInt8 argA, UInt8 argB, Handle value,
                const CPDataEncoding& context);
void AddEntry(Handle record, const CPDataEncoding& context, Handle entry);
// Removes the entry whose header was read just before position.
void RemoveEntry(Handle record, const CPDataEncoding& context, const CPTaggedEntryHeader& entry,
                 UInt32 positionAfterHeader);

// Reading, from a byte position that each call advances past what it read. Numbers come
// back in memory order. Nothing is read beyond the handle: bytes past its end read as 0.
bool ReadHeader(Handle record, const CPDataEncoding& context, CPTaggedHeader& header,
                UInt32& position);
void ReadEntryHeader(Handle record, const CPDataEncoding& context, UInt32& position,
                     CPTaggedEntryHeader& entry);
void ReadValueHeader(Handle record, const CPDataEncoding& context, UInt32& position,
                     CPTaggedValueHeader& value);
void ReadListHeader(Handle record, const CPDataEncoding& context, UInt32& position,
                    CPTaggedListHeader& list);
void ReadPairHeader(Handle record, const CPDataEncoding& context, UInt32& position,
                    CPTaggedPairHeader& pair);
// Copies up to maximum bytes of the data when the type is the expected one and a
// destination is given; the position always moves past the data.
void ReadValueData(Handle record, const CPDataEncoding& context, UInt32& position,
                   const CPTaggedValueHeader& value, UInt8 expectedType, void* destination,
                   UInt32 maximum);
// A text value, in Mac Roman; other types give the empty text.
void ReadStringValue(Handle record, const CPDataEncoding& context, UInt32& position,
                     const CPTaggedValueHeader& value, StringPtr text);
// An amount kept in hundredths (types 8 and 11); 0 for other types.
double ReadAmountValue(Handle record, const CPDataEncoding& context, UInt32& position,
                       const CPTaggedValueHeader& value);
// A date: a 32-bit value in the context's epoch (type 7) or a date text (type 9,
// evaluated as a date expression); 0 for other types.
CPDate ReadIntValue(Handle record, const CPDataEncoding& context, UInt32& position,
                    const CPTaggedValueHeader& value);
// A new handle holding the value's data.
Handle ReadHandleValue(Handle record, const CPDataEncoding& context, UInt32& position,
                       const CPTaggedValueHeader& value);
void SkipValue(Handle record, const CPDataEncoding& context, UInt32& position,
               const CPTaggedValueHeader& value);
void SkipValueAt(Handle record, const CPDataEncoding& context, UInt32& position);

// The first entry with the tag; position is then on its value's data.
bool FindEntry(Handle record, const CPDataEncoding& context, UInt16 tag,
               CPTaggedEntryHeader& entry, UInt32& position);

// Whether the record can be decoded: every header and every value's data lies inside
// the handle and reserved bytes are 0.
bool Validate(Handle record, const CPDataEncoding& context);

// Evaluates the record against a subject, combining the entries' answers in order with
// short-circuit AND, OR and AND NOT. header and position are what ReadHeader gave.
// A record without entries is true; a leading AND NOT entry is the negation of its
// test; a list without items is false when any item must match, true when all must.
bool Walk(void* callerData, void* subject, Handle record, const CPDataEncoding& context,
          const CPTaggedHeader& header, UInt32 position, TestFunction test);

// Byte order of the headers: when the context asks for it, and always.
void SwapHeader(CPTaggedHeader& header, const CPDataEncoding& context);
void SwapHeaderAlways(CPTaggedHeader& header);
void SwapEntryHeader(CPTaggedEntryHeader& entry, const CPDataEncoding& context);
void SwapEntryHeaderAlways(CPTaggedEntryHeader& entry);
void SwapValueHeader(CPTaggedValueHeader& value, const CPDataEncoding& context);
void SwapValueHeaderAlways(CPTaggedValueHeader& value);
void SwapListHeader(CPTaggedListHeader& list, const CPDataEncoding& context);
void SwapListHeaderAlways(CPTaggedListHeader& list);

} // namespace CPTaggedRecord
