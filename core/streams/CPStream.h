// CPStream: the byte stream behind documents, imports, exports and in-memory copies,
// with typed helpers on top.
//
// A stream never reorders bytes; only the helpers that take a CPDataEncoding swap, and
// only when that context says so.
#pragma once

#include <string>

#include "core/CPTypes.h"

class PString;
class CPHandleStream;
struct CPDataEncoding;

// Positioning modes of SetPosition (the platform's file positioning modes).
constexpr UInt8 kCPFromStart = 1;
constexpr UInt8 kCPFromEnd = 2;
constexpr UInt8 kCPFromMark = 3;

class CPStream {
public:
    CPStream() = default;
    virtual ~CPStream();
    CPStream(const CPStream&) = delete;
    CPStream& operator=(const CPStream&) = delete;

    virtual void SetPosition(SInt32 offset, UInt8 mode) = 0;
    virtual UInt32 GetPosition() const = 0;
    virtual void SetLength(UInt32 length) = 0;
    virtual UInt32 GetLength() const = 0;
    // Both set count to the number of bytes transferred and return it.
    virtual UInt32 Write(const void* source, UInt32& count) = 0;
    virtual UInt32 Read(void* destination, UInt32& count) = 0;
    // Writes count bytes at offset from the start, with the errors of SetPosition then
    // Write (an offset past the end writes nothing). Sets count as Write does. The mark
    // afterwards is not to be relied on: by default it follows the bytes, a file stream
    // leaves it where it was. Position the stream before reading or writing at the mark.
    virtual UInt32 WriteAt(UInt32 offset, const void* source, UInt32& count);
    // The bytes from the position to the end when the stream holds them in memory
    // (valid until the stream next changes), else null.
    virtual const unsigned char* BytesAtPosition(UInt32& outAvailable) const
    {
        outAvailable = 0;
        return nullptr;
    }
};

// Raw bytes. Both return the number of bytes transferred.
UInt32 CPStreamWriteBytes(CPStream& stream, const void* bytes, UInt32 count);
UInt32 CPStreamReadBytes(CPStream& stream, void* bytes, UInt32 count);
// Reads count bytes, then puts the position back where it was.
UInt32 CPStreamPeekBytes(CPStream& stream, void* bytes, UInt32& count);

// Numbers in memory order.
void CPStreamWriteByte(CPStream& stream, UInt8 value);
void CPStreamReadByte(CPStream& stream, UInt8& value);
void CPStreamReadByte(CPStream& stream, SInt8& value);
void CPStreamReadBoolean(CPStream& stream, bool& value);   // any non-zero byte is true
void CPStreamWriteInt16(CPStream& stream, SInt16 value);
void CPStreamReadInt16(CPStream& stream, SInt16& value);
void CPStreamReadInt16(CPStream& stream, UInt16& value);
void CPStreamWriteInt32(CPStream& stream, SInt32 value);
void CPStreamReadInt32(CPStream& stream, SInt32& value);
void CPStreamReadInt32(CPStream& stream, UInt32& value);
void CPStreamWriteDouble(CPStream& stream, double value);
void CPStreamReadDouble(CPStream& stream, double& value);

// 32-bit numbers in the byte order of a data-format context.
void CPStreamWriteInt32Swapped(CPStream& stream, SInt32 value, const CPDataEncoding& context);
void CPStreamReadInt32Swapped(CPStream& stream, SInt32& value, const CPDataEncoding& context);
void CPStreamReadInt32Swapped(CPStream& stream, UInt32& value, const CPDataEncoding& context);

// Length-prefixed texts: the length byte, then the characters, as held (Mac Roman).
void CPStreamWritePString(CPStream& stream, ConstStr255Param text);
void CPStreamWritePString(CPStream& stream, const PString& text);
// A platform (UTF-8) string, converted to Mac Roman first (at most 254 characters).
void CPStreamWritePString(CPStream& stream, const std::string& text);
// A short stream leaves the length at the number of characters actually read.
void CPStreamReadPString(CPStream& stream, StringPtr text);
void CPStreamReadPString(CPStream& stream, PString& text);

// Handles.
void CPStreamWriteHandle(CPStream& stream, Handle h);                   // bytes only
void CPStreamWriteHandleStream(CPStream& stream, const CPHandleStream& source);
// The size as a 32-bit number in the context's order, then the bytes; null writes size 0.
void CPStreamWriteHandleWithSize(CPStream& stream, Handle h, const CPDataEncoding& context);
// Reads what CPStreamWriteHandleWithSize wrote into *h (resized, or created when null).
// A size larger than what is left in the stream throws CPException(eofErr), nothing allocated.
void CPStreamReadHandleWithSize(CPStream& stream, Handle* h, const CPDataEncoding& context);
// A new handle of GetLength() bytes, filled by one Read from the current position.
Handle CPStreamReadAllToHandle(CPStream& stream);

// File streams throw eofErr (core/CPStatus.h) for a short read.
