#include "ui/CPDraggable.h"

#include "core/streams/CPHandleStream.h"
#include "core/CPMemory.h"

CPDraggable::~CPDraggable() = default;

bool CPDraggable::StartDrag(void*, SInt32 a, SInt32 b)
{
    mDragStart = a;
    mStartModifiers = SInt16(b);
    return false;
}

void CPDraggable::AddDragItems(CPDragSession*, SInt32) {}

void CPDraggable::AddFlavor(CPDragSession*, UInt32, OSType, UInt32, const void*, UInt32) {}

void CPDraggable::AddFlavorFromStream(CPDragSession* drag, UInt32 item, OSType type, CPHandleStream& stream,
                                      UInt32 flags)
{
    Handle h = stream.GetHandle();
    if (!h) {
        AddFlavor(drag, item, type, 0, nullptr, flags);
        return;
    }
    // Locked while the flavour takes the bytes, unlocked even when it throws.
    struct Lock {
        Handle h;
        explicit Lock(Handle handle) : h(handle) { HLock(h); }
        ~Lock() { HUnlock(h); }
    } lock(h);
    AddFlavor(drag, item, type, ::GetHandleSize(h), *h, flags);
}

void CPDraggable::BuildDragOutline(CPDragSession*, CPRegion*) {}
