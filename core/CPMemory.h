// Our own Memory Manager: relocatable blocks ("handles") with a lock notion.
//
// A handle points to a master pointer that points to the bytes; while a handle is
// locked its bytes do not move, so a resize that would have to move them fails with
// memFullErr as on the classic Mac. Unlocked handles move freely on resize.
#pragma once

#include "core/CPTypes.h"

// The largest block a handle may hold; larger requests fail with memFullErr instead of
// exhausting the machine on a corrupt size.
constexpr UInt32 kCPMaxHandleSize = 0x7FFFFFFF;

// State byte flags, as HGetState reports them.
constexpr SInt8 kCPHandleLockedBit = 0x80;
constexpr SInt8 kCPHandlePurgeableBit = 0x40;

Handle NewHandle(UInt32 size);        // contents zero-filled
Handle NewHandleClear(UInt32 size);
// Contents left as they come: for a block the caller fills whole at once (a file read).
Handle NewHandleUncleared(UInt32 size);
Handle NewEmptyHandle();
void DisposeHandle(Handle h);
UInt32 GetHandleSize(Handle h);       // 0 for a null handle
void SetHandleSize(Handle h, UInt32 size);  // keeps the leading bytes, new bytes zero
void SetHandleSizeToFill(Handle h, UInt32 size);  // the same, new bytes left for the caller to write
void HLock(Handle h);
void HUnlock(Handle h);
SInt8 HGetState(Handle h);
void HSetState(Handle h, SInt8 state);
void HPurge(Handle h);
void HNoPurge(Handle h);
bool HIsLocked(Handle h);
OSErr HandToHand(Handle* h);          // replaces *h by a copy of it
OSErr PtrToHand(const void* src, Handle* dst, UInt32 size);
OSErr PtrAndHand(const void* src, Handle dst, UInt32 size);
OSErr HandAndHand(Handle src, Handle dst);
OSErr MemError();                     // status of the last call above

Ptr NewPtr(UInt32 size);
Ptr NewPtrClear(UInt32 size);
void DisposePtr(Ptr p);
UInt32 GetPtrSize(Ptr p);

void BlockMove(const void* src, void* dst, UInt32 size);
void BlockMoveData(const void* src, void* dst, UInt32 size);

// Live handle count, for leak checks in tests.
long CPLiveHandleCount();
