#include "core/CPHandle.h"

#include <cstring>

namespace {

[[noreturn]] void ThrowMemory(OSErr err) { throw CPException(err ? err : memFullErr, 258, 2); }

} // namespace

Handle CPNewEmptyHandle() { return CPNewHandle(0); }

Handle CPNewHandle(UInt32 size)
{
    Handle h = NewHandle(size);
    if (!h)
        ThrowMemory(MemError());
    return h;
}

Handle CPNewHandleUncleared(UInt32 size)
{
    Handle h = NewHandleUncleared(size);
    if (!h)
        ThrowMemory(MemError());
    return h;
}

Handle CPNewHandleFromBytes(const void* bytes, UInt32 size)
{
    // Every byte is one of those copied.
    Handle h = CPNewHandleUncleared(size);
    SInt8 state = HGetState(h);
    HLock(h);
    if (size)
        std::memcpy(*h, bytes, size);
    HSetState(h, state);
    return h;
}

Handle CPCopyHandle(Handle h)
{
    Handle copy = h;
    OSErr err = HandToHand(&copy);
    if (err != noErr)
        throw CPException(err);
    return copy;
}

Handle CPSetHandleSize(Handle h, UInt32 size)
{
    if (!h)
        return nullptr;
    SetHandleSize(h, size);
    if (MemError() != noErr)
        ThrowMemory(MemError());
    return h;
}

Handle CPAppendBytesToHandle(Handle h, const void* bytes, UInt32 size)
{
    OSErr err = PtrAndHand(bytes, h, size);
    if (err != noErr)
        throw CPException(err);
    return h;
}

Handle CPAppendHandle(Handle destination, Handle source)
{
    SInt8 state = HGetState(source);
    HLock(source);
    OSErr err = HandAndHand(source, destination);
    HSetState(source, state);
    if (err != noErr)
        throw CPException(err);
    return destination;
}

UInt32 CPGetHandleSize(Handle h) { return h ? GetHandleSize(h) : 0; }

void CPDisposeHandle(Handle* h)
{
    if (h && *h) {
        DisposeHandle(*h);
        *h = nullptr;
    }
}

CPStackPtr::CPStackPtr(UInt32 size) : mHandle(CPNewHandle(size)) { HLock(mHandle); }

CPStackPtr::CPStackPtr(const void* bytes, UInt32 size) : mHandle(CPNewHandleFromBytes(bytes, size)) { HLock(mHandle); }

CPStackPtr::~CPStackPtr()
{
    HUnlock(mHandle);
    DisposeHandle(mHandle);
}

CPStackHandle::CPStackHandle() : mHandle(CPNewEmptyHandle()) {}
CPStackHandle::CPStackHandle(UInt32 size) : mHandle(CPNewHandle(size)) {}
CPStackHandle::CPStackHandle(const void* bytes, UInt32 size) : mHandle(CPNewHandleFromBytes(bytes, size)) {}
CPStackHandle::CPStackHandle(Handle h) : mHandle(h) {}

CPStackHandle::~CPStackHandle() { CPDisposeHandle(&mHandle); }

Handle CPStackHandle::Release()
{
    Handle h = mHandle;
    mHandle = nullptr;
    return h;
}

void CPStackHandle::Reset(Handle h)
{
    if (h != mHandle)
        CPDisposeHandle(&mHandle);
    mHandle = h;
}

void CPHandleLock::Lock(Handle h)
{
    Unlock();
    mHandle = h;
    if (h) {
        mState = HGetState(h);
        HLock(h);
    }
}

void CPHandleLock::Unlock()
{
    if (mHandle)
        HSetState(mHandle, mState);
    mHandle = nullptr;
}

CPStackCFObject::CPStackCFObject(CPRefCounted* ref, bool retain)
    : mRef(ref), mRelease([](void* p) { static_cast<CPRefCounted*>(p)->Release(); }),
      mRetainCount(ref ? ref->GetRetainCount() : 0)
{
    if (ref && retain)
        ref->Retain();
}

CPStackCFObject::CPStackCFObject(void* ref, bool retain, RetainFn retainFn, RetainFn releaseFn)
    : mRef(ref), mRelease(releaseFn), mRetainCount(0)
{
    if (ref && retain && retainFn)
        retainFn(ref);
}

CPStackCFObject::~CPStackCFObject()
{
    if (mRef && mRelease)
        mRelease(mRef);
}
