// Handle helpers that throw CPException on failure, and the scoped owners that
// free blocks, handle locks and shared references on every way out of a scope.
#pragma once

#include "core/CPException.h"
#include "core/CPMemory.h"

Handle CPNewEmptyHandle();
Handle CPNewHandle(UInt32 size);
// Contents undefined: the caller fills every byte.
Handle CPNewHandleUncleared(UInt32 size);
Handle CPNewHandleFromBytes(const void* bytes, UInt32 size);
Handle CPCopyHandle(Handle h);
Handle CPSetHandleSize(Handle h, UInt32 size);
Handle CPAppendBytesToHandle(Handle h, const void* bytes, UInt32 size);
Handle CPAppendHandle(Handle destination, Handle source);
UInt32 CPGetHandleSize(Handle h);
void CPDisposeHandle(Handle* h);          // disposes and sets *h to null; nothing when null

class CPStackPtr {
public:
    explicit CPStackPtr(UInt32 size);
    CPStackPtr(const void* bytes, UInt32 size);
    virtual ~CPStackPtr();
    CPStackPtr(const CPStackPtr&) = delete;
    CPStackPtr& operator=(const CPStackPtr&) = delete;
    Ptr GetPtr() const { return *mHandle; }
    UInt32 GetSize() const { return ::GetHandleSize(mHandle); }

private:
    Handle mHandle;
};

class CPStackHandle {
public:
    CPStackHandle();
    explicit CPStackHandle(UInt32 size);
    CPStackHandle(const void* bytes, UInt32 size);
    explicit CPStackHandle(Handle h);     // takes over h, which may be null
    virtual ~CPStackHandle();
    CPStackHandle(const CPStackHandle&) = delete;
    CPStackHandle& operator=(const CPStackHandle&) = delete;
    Handle GetHandle() const { return mHandle; }
    Handle Release();                     // gives up ownership
    void Reset(Handle h);                 // disposes the old one, owns h

private:
    Handle mHandle;
};

class CPHandleLock {
public:
    CPHandleLock() = default;
    explicit CPHandleLock(Handle h) { Lock(h); }
    ~CPHandleLock() { Unlock(); }
    CPHandleLock(const CPHandleLock&) = delete;
    CPHandleLock& operator=(const CPHandleLock&) = delete;
    void Lock(Handle h);      // saves the state and locks; a null handle locks nothing
    void Unlock();            // puts the saved state back (a locked handle stays locked)
    ::Ptr Ptr() const { return mHandle ? *mHandle : nullptr; }  // valid while locked
    ::Ptr GetPtr() const { return Ptr(); }
    Handle GetHandle() const { return mHandle; }

private:
    Handle mHandle = nullptr;
    SInt8 mState = 0;
};

// A reference-counted object of the platform layer: created with one reference, freed
// when the last one is released.
class CPRefCounted {
public:
    CPRefCounted() = default;
    CPRefCounted(const CPRefCounted&) = delete;
    CPRefCounted& operator=(const CPRefCounted&) = delete;
    void Retain() { ++mRetainCount; }
    void Release()
    {
        if (--mRetainCount == 0)
            delete this;
    }
    long GetRetainCount() const { return mRetainCount; }

protected:
    virtual ~CPRefCounted() = default;

private:
    long mRetainCount = 1;
};

// Owns one reference for the life of a scope and releases it at the end (unless null),
// whether or not it was retained at construction: with retain false the owner takes over
// a reference the caller already held.
class CPStackCFObject {
public:
    using RetainFn = void (*)(void*);
    CPStackCFObject(CPRefCounted* ref, bool retain);
    // A reference of another kind, with its own retain and release functions.
    CPStackCFObject(void* ref, bool retain, RetainFn retainFn, RetainFn releaseFn);
    ~CPStackCFObject();
    CPStackCFObject(const CPStackCFObject&) = delete;
    CPStackCFObject& operator=(const CPStackCFObject&) = delete;
    void* Get() const { return mRef; }
    long GetRetainCountAtStart() const { return mRetainCount; }

private:
    void* mRef;
    RetainFn mRelease;
    long mRetainCount;
};
