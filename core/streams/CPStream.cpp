#include "core/streams/CPStream.h"

#include <cstring>

#include "core/text/CPDataEncoding.h"
#include "core/CPHandle.h"
#include "core/streams/CPHandleStream.h"
#include "core/text/PString.h"

CPStream::~CPStream() = default;

UInt32 CPStream::WriteAt(UInt32 offset, const void* source, UInt32& count)
{
    SetPosition(SInt32(offset), kCPFromStart);
    return Write(source, count);
}

UInt32 CPStreamWriteBytes(CPStream& stream, const void* bytes, UInt32 count)
{
    return stream.Write(bytes, count);
}

UInt32 CPStreamReadBytes(CPStream& stream, void* bytes, UInt32 count)
{
    return stream.Read(bytes, count);
}

UInt32 CPStreamPeekBytes(CPStream& stream, void* bytes, UInt32& count)
{
    UInt32 position = stream.GetPosition();
    stream.Read(bytes, count);
    stream.SetPosition(SInt32(position), kCPFromStart);
    return count;
}

void CPStreamWriteByte(CPStream& stream, UInt8 value) { CPStreamWriteBytes(stream, &value, 1); }
void CPStreamReadByte(CPStream& stream, UInt8& value) { CPStreamReadBytes(stream, &value, 1); }
void CPStreamReadByte(CPStream& stream, SInt8& value) { CPStreamReadBytes(stream, &value, 1); }

void CPStreamReadBoolean(CPStream& stream, bool& value)
{
    UInt8 byte = value ? 1 : 0;
    CPStreamReadBytes(stream, &byte, 1);
    value = byte != 0;
}

void CPStreamWriteInt16(CPStream& stream, SInt16 value) { CPStreamWriteBytes(stream, &value, 2); }
void CPStreamReadInt16(CPStream& stream, SInt16& value) { CPStreamReadBytes(stream, &value, 2); }
void CPStreamReadInt16(CPStream& stream, UInt16& value) { CPStreamReadBytes(stream, &value, 2); }
void CPStreamWriteInt32(CPStream& stream, SInt32 value) { CPStreamWriteBytes(stream, &value, 4); }
void CPStreamReadInt32(CPStream& stream, SInt32& value) { CPStreamReadBytes(stream, &value, 4); }
void CPStreamReadInt32(CPStream& stream, UInt32& value) { CPStreamReadBytes(stream, &value, 4); }
void CPStreamWriteDouble(CPStream& stream, double value) { CPStreamWriteBytes(stream, &value, 8); }
void CPStreamReadDouble(CPStream& stream, double& value) { CPStreamReadBytes(stream, &value, 8); }

void CPStreamWriteInt32Swapped(CPStream& stream, SInt32 value, const CPDataEncoding& context)
{
    UInt32 v = UInt32(value);
    if (context.NeedsSwap())
        v = CPSwap32(v);
    CPStreamWriteBytes(stream, &v, 4);
}

void CPStreamReadInt32Swapped(CPStream& stream, UInt32& value, const CPDataEncoding& context)
{
    UInt32 v = value;
    if (context.NeedsSwap())
        v = CPSwap32(v);  // so that a short read leaves the value as it was
    CPStreamReadBytes(stream, &v, 4);
    if (context.NeedsSwap())
        v = CPSwap32(v);
    value = v;
}

void CPStreamReadInt32Swapped(CPStream& stream, SInt32& value, const CPDataEncoding& context)
{
    UInt32 v = UInt32(value);
    CPStreamReadInt32Swapped(stream, v, context);
    value = SInt32(v);
}

void CPStreamWritePString(CPStream& stream, ConstStr255Param text)
{
    static const unsigned char kEmpty[1] = {0};
    if (!text)
        text = kEmpty;
    CPStreamWriteBytes(stream, text, UInt32(text[0]) + 1);
}

void CPStreamWritePString(CPStream& stream, const PString& text) { CPStreamWritePString(stream, text.Data()); }

void CPStreamWritePString(CPStream& stream, const std::string& text)
{
    Str255 converted;
    StringToPString(text, converted);
    CPStreamWritePString(stream, converted);
}

void CPStreamReadPString(CPStream& stream, StringPtr text)
{
    UInt8 length = 0;
    if (CPStreamReadBytes(stream, &length, 1) != 1) {
        text[0] = 0;
        return;
    }
    text[0] = UInt8(CPStreamReadBytes(stream, text + 1, length));
}

void CPStreamReadPString(CPStream& stream, PString& text)
{
    Str255 read;
    CPStreamReadPString(stream, read);
    text = read;  // clipped to the string's capacity
}

void CPStreamWriteHandle(CPStream& stream, Handle h)
{
    if (!h)
        return;
    CPHandleLock lock(h);
    CPStreamWriteBytes(stream, *h, CPGetHandleSize(h));
}

void CPStreamWriteHandleStream(CPStream& stream, const CPHandleStream& source)
{
    CPStreamWriteHandle(stream, source.GetHandle());
}

void CPStreamWriteHandleWithSize(CPStream& stream, Handle h, const CPDataEncoding& context)
{
    CPStreamWriteInt32Swapped(stream, SInt32(CPGetHandleSize(h)), context);
    if (h)
        CPStreamWriteHandle(stream, h);
}

void CPStreamReadHandleWithSize(CPStream& stream, Handle* h, const CPDataEncoding& context)
{
    UInt32 size = 0;
    CPStreamReadInt32Swapped(stream, size, context);
    // A damaged size must not allocate gigabytes before the short read is noticed.
    UInt32 position = stream.GetPosition();
    UInt32 length = stream.GetLength();
    if (size > (length > position ? length - position : 0))
        throw CPException(eofErr);
    if (*h)
        CPSetHandleSize(*h, size);
    else
        *h = CPNewHandle(size);
    if (size != 0) {
        CPHandleLock lock(*h);
        CPStreamReadBytes(stream, **h, size);
    }
}

Handle CPStreamReadAllToHandle(CPStream& stream)
{
    UInt32 length = stream.GetLength();
    Handle h = CPNewHandle(length);
    try {
        CPHandleLock lock(h);
        UInt32 count = length;
        stream.Read(*h, count);
    } catch (...) {
        DisposeHandle(h);
        throw;
    }
    return h;
}
