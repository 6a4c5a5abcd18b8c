#include "core/CPMemory.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The master pointer comes first, so a Handle (char**) is also the block's address.
struct MasterBlock {
    char* ptr;
    UInt32 size;
    UInt32 capacity;
    SInt8 state;
};

thread_local OSErr gMemError = noErr;
long gLiveHandles = 0;

MasterBlock* BlockOf(Handle h) { return reinterpret_cast<MasterBlock*>(h); }

// Zero-filled, non-empty storage even for size 0, so *h is never null for a live handle.
char* Allocate(UInt32 capacity)
{
    return static_cast<char*>(std::calloc(capacity ? capacity : 1, 1));
}

UInt32 CapacityFor(UInt32 size)
{
    if (size < 16)
        return 16;
    UInt64 c = UInt64(size) + size / 2;
    return c > 0xFFFFFFFFull ? 0xFFFFFFFFu : UInt32(c);
}

} // namespace

OSErr MemError() { return gMemError; }

namespace {

Handle MakeHandle(UInt32 size, bool clear)
{
    if (size > kCPMaxHandleSize) {
        gMemError = memFullErr;
        return nullptr;
    }
    auto* b = static_cast<MasterBlock*>(std::malloc(sizeof(MasterBlock)));
    char* p = !b ? nullptr : clear ? Allocate(size) : static_cast<char*>(std::malloc(size ? size : 1));
    if (!b || !p) {
        std::free(b);
        gMemError = memFullErr;
        return nullptr;
    }
    b->ptr = p;
    b->size = size;
    b->capacity = size ? size : 1;
    b->state = 0;
    ++gLiveHandles;
    gMemError = noErr;
    return reinterpret_cast<Handle>(b);
}

} // namespace

Handle NewHandle(UInt32 size) { return MakeHandle(size, true); }
Handle NewHandleUncleared(UInt32 size) { return MakeHandle(size, false); }

Handle NewHandleClear(UInt32 size) { return NewHandle(size); }
Handle NewEmptyHandle() { return NewHandle(0); }

void DisposeHandle(Handle h)
{
    gMemError = noErr;
    if (!h)
        return;
    MasterBlock* b = BlockOf(h);
    std::free(b->ptr);
    std::free(b);
    --gLiveHandles;
}

UInt32 GetHandleSize(Handle h)
{
    gMemError = noErr;
    return h ? BlockOf(h)->size : 0;
}

namespace {

void Resize(Handle h, UInt32 size, bool clearNewBytes)
{
    if (!h) {
        gMemError = nilHandleErr;
        return;
    }
    MasterBlock* b = BlockOf(h);
    if (size > kCPMaxHandleSize) {
        gMemError = memFullErr;
        return;
    }
    if (size > b->capacity) {
        if (b->state & kCPHandleLockedBit) {
            gMemError = memFullErr;
            return;
        }
        UInt32 cap = CapacityFor(size);
        char* p = static_cast<char*>(std::realloc(b->ptr, cap));
        if (!p) {
            gMemError = memFullErr;
            return;
        }
        b->ptr = p;
        b->capacity = cap;
    }
    if (clearNewBytes && size > b->size)
        std::memset(b->ptr + b->size, 0, size - b->size);
    b->size = size;
    gMemError = noErr;
}

} // namespace

void SetHandleSize(Handle h, UInt32 size) { Resize(h, size, true); }

void SetHandleSizeToFill(Handle h, UInt32 size) { Resize(h, size, false); }

void HLock(Handle h)
{
    gMemError = h ? noErr : nilHandleErr;
    if (h)
        BlockOf(h)->state |= kCPHandleLockedBit;
}

void HUnlock(Handle h)
{
    gMemError = h ? noErr : nilHandleErr;
    if (h)
        BlockOf(h)->state &= SInt8(~kCPHandleLockedBit);
}

SInt8 HGetState(Handle h)
{
    gMemError = h ? noErr : nilHandleErr;
    return h ? BlockOf(h)->state : 0;
}

void HSetState(Handle h, SInt8 state)
{
    gMemError = h ? noErr : nilHandleErr;
    if (h)
        BlockOf(h)->state = state;
}

void HPurge(Handle h)
{
    if (h)
        BlockOf(h)->state |= kCPHandlePurgeableBit;
}

void HNoPurge(Handle h)
{
    if (h)
        BlockOf(h)->state &= SInt8(~kCPHandlePurgeableBit);
}

bool HIsLocked(Handle h) { return h && (BlockOf(h)->state & kCPHandleLockedBit); }

OSErr HandToHand(Handle* h)
{
    if (!h || !*h)
        return gMemError = nilHandleErr;
    UInt32 size = GetHandleSize(*h);
    Handle copy = NewHandle(size);
    if (!copy)
        return gMemError = memFullErr;
    std::memcpy(*copy, **h, size);
    *h = copy;
    return gMemError = noErr;
}

OSErr PtrToHand(const void* src, Handle* dst, UInt32 size)
{
    Handle h = NewHandle(size);
    if (!h)
        return gMemError = memFullErr;
    if (size)
        std::memcpy(*h, src, size);
    *dst = h;
    return gMemError = noErr;
}

OSErr PtrAndHand(const void* src, Handle dst, UInt32 size)
{
    if (!dst)
        return gMemError = nilHandleErr;
    UInt32 old = GetHandleSize(dst);
    if (size > kCPMaxHandleSize - old)
        return gMemError = memFullErr;
    // The bytes may lie inside dst itself, which the resize can move.
    const char* from = static_cast<const char*>(src);
    bool inside = size && from >= *dst && from < *dst + old;
    size_t offset = inside ? size_t(from - *dst) : 0;
    SetHandleSize(dst, old + size);
    if (gMemError != noErr)
        return gMemError;
    if (size)
        std::memmove(*dst + old, inside ? *dst + offset : from, size);
    return gMemError = noErr;
}

OSErr HandAndHand(Handle src, Handle dst)
{
    if (!src || !dst)
        return gMemError = nilHandleErr;
    UInt32 n = GetHandleSize(src);
    UInt32 old = GetHandleSize(dst);
    if (n > kCPMaxHandleSize - old)
        return gMemError = memFullErr;
    SetHandleSize(dst, old + n);
    if (gMemError != noErr)
        return gMemError;
    if (n)
        std::memmove(*dst + old, *src, n);  // src may be dst
    return gMemError = noErr;
}

namespace {
struct PtrHeader {
    UInt32 size;
    UInt32 pad;
};
} // namespace

Ptr NewPtr(UInt32 size)
{
    auto* raw = size > kCPMaxHandleSize
                    ? nullptr
                    : static_cast<char*>(std::calloc(sizeof(PtrHeader) + (size ? size : 1), 1));
    if (!raw) {
        gMemError = memFullErr;
        return nullptr;
    }
    reinterpret_cast<PtrHeader*>(raw)->size = size;
    gMemError = noErr;
    return raw + sizeof(PtrHeader);
}

Ptr NewPtrClear(UInt32 size) { return NewPtr(size); }

void DisposePtr(Ptr p)
{
    if (p)
        std::free(p - sizeof(PtrHeader));
}

UInt32 GetPtrSize(Ptr p) { return p ? reinterpret_cast<PtrHeader*>(p - sizeof(PtrHeader))->size : 0; }

void BlockMove(const void* src, void* dst, UInt32 size)
{
    if (size)
        std::memmove(dst, src, size);
}

void BlockMoveData(const void* src, void* dst, UInt32 size) { BlockMove(src, dst, size); }

long CPLiveHandleCount() { return gLiveHandles; }
