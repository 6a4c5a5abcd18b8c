// CPDraggable: the drag-source part of a view. The base starts no drag; lists and
// tables override the item and outline hooks.
#pragma once

#include "core/CPTypes.h"

class CPHandleStream;
struct CPDragSession;   // the platform's drag, opaque to the framework
struct CPRegion;        // an outline being built, opaque to the framework

class CPDraggable {
public:
    virtual ~CPDraggable();
    // Keeps the start point (packed, h in the upper half) and the modifiers; false:
    // no drag started.
    virtual bool StartDrag(void* startData, SInt32 a, SInt32 b);
    virtual void AddDragItems(CPDragSession* drag, SInt32 count);
    virtual void AddFlavor(CPDragSession* drag, UInt32 item, OSType type, UInt32 size, const void* data,
                           UInt32 flags);
    // AddFlavor with the stream's bytes.
    void AddFlavorFromStream(CPDragSession* drag, UInt32 item, OSType type, CPHandleStream& stream, UInt32 flags);
    virtual void BuildDragOutline(CPDragSession* drag, CPRegion* region);

    SInt32 GetDragStart() const { return mDragStart; }
    SInt16 GetStartModifiers() const { return mStartModifiers; }

private:
    SInt32 mDragStart = 0;
    SInt16 mStartModifiers = 0;
};
