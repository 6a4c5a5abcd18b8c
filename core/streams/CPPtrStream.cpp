#include "core/streams/CPPtrStream.h"

#include <cstring>

CPPtrStream::CPPtrStream(void* address, UInt32 size) : mAddress(static_cast<char*>(address)), mSize(size) {}

void CPPtrStream::SetPosition(SInt32 offset, UInt8 mode)
{
    switch (mode) {
    case kCPFromStart:
        mPosition = UInt32(offset);
        break;
    case kCPFromEnd:
        mPosition = mSize - UInt32(offset);
        break;
    case kCPFromMark:
        mPosition += UInt32(offset);
        break;
    default:
        break;
    }
}

UInt32 CPPtrStream::Available(UInt32 count) const
{
    UInt32 left = mPosition < mSize ? mSize - mPosition : 0;
    return count < left ? count : left;
}

UInt32 CPPtrStream::Write(const void* source, UInt32& count)
{
    count = Available(count);
    if (count)
        std::memmove(mAddress + mPosition, source, count);
    mPosition += count;
    return count;
}

UInt32 CPPtrStream::Read(void* destination, UInt32& count)
{
    count = Available(count);
    if (count)
        std::memmove(destination, mAddress + mPosition, count);
    mPosition += count;
    return count;
}
