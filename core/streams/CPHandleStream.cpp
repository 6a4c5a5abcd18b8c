#include "core/streams/CPHandleStream.h"

#include <cstring>

#include "core/CPHandle.h"

CPHandleStream::CPHandleStream(bool createHandle, bool owns)
    : mHandle(createHandle ? CPNewEmptyHandle() : nullptr), mOwns(owns)
{
}

CPHandleStream::CPHandleStream(Handle h, bool owns) : mHandle(h), mOwns(owns) {}

CPHandleStream::~CPHandleStream()
{
    if (mOwns)
        CPDisposeHandle(&mHandle);
}

void CPHandleStream::SetPosition(SInt32 offset, UInt8 mode)
{
    SInt64 target;
    switch (mode) {
    case kCPFromStart:
        target = UInt32(offset);
        break;
    case kCPFromMark:
        // Positions are unsigned: a move before the start stops at 0.
        target = SInt64(mPosition) + offset;
        if (target < 0)
            target = 0;
        else if (target > SInt64(0xFFFFFFFF))
            target = 0xFFFFFFFF;
        break;
    case kCPFromEnd: {
        SInt64 length = GetLength();
        mPosition = offset > length ? 0 : UInt64(length - offset);
        return;
    }
    default:
        return;
    }
    if (UInt64(target) > GetLength())
        SetLength(UInt32(target));
    mPosition = UInt64(target);
}

void CPHandleStream::SetLength(UInt32 length)
{
    if (mHandle)
        CPSetHandleSize(mHandle, length);
    else
        mHandle = CPNewHandle(length);
    if (mPosition > length)
        mPosition = length;
}

UInt32 CPHandleStream::GetLength() const { return CPGetHandleSize(mHandle); }

UInt32 CPHandleStream::Write(const void* source, UInt32& count)
{
    UInt64 end = mPosition + count;
    if (end > 0xFFFFFFFFull)
        throw CPException(memFullErr, 258, 2);
    if (!mHandle || end > CPGetHandleSize(mHandle)) {
        // SetLength would pull the position back; keep it where it is.
        UInt64 position = mPosition;
        SetLength(UInt32(end));
        mPosition = position;
    }
    if (count) {
        CPHandleLock lock(mHandle);
        std::memmove(*mHandle + mPosition, source, count);
    }
    mPosition = end;
    return count;
}

UInt32 CPHandleStream::Read(void* destination, UInt32& count)
{
    UInt32 size = CPGetHandleSize(mHandle);
    if (mPosition >= size)
        count = 0;
    else if (mPosition + count > size)
        count = UInt32(size - mPosition);
    if (count) {
        CPHandleLock lock(mHandle);
        std::memmove(destination, *mHandle + mPosition, count);
    }
    mPosition += count;
    return count;
}

void CPHandleStream::SetHandle(Handle h, bool owns)
{
    if (h != mHandle && mOwns)
        CPDisposeHandle(&mHandle);
    mHandle = h;
    mOwns = owns;
    mPosition = 0;
}

Handle CPHandleStream::CopyHandle() const { return mHandle ? CPCopyHandle(mHandle) : nullptr; }

const unsigned char* CPHandleBytesStream::BytesAtPosition(UInt32& outAvailable) const
{
    const Handle h = GetHandle();
    const UInt32 size = h ? CPGetHandleSize(h) : 0;
    const UInt32 position = GetPosition();
    outAvailable = position < size ? size - position : 0;
    return outAvailable ? reinterpret_cast<const unsigned char*>(*h) + position : nullptr;
}
