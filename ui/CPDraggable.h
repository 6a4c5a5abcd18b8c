// CPDraggable: the drag-source part of a view.
#pragma once

#include "core/CPTypes.h"

class CPDraggable {
public:
    virtual ~CPDraggable();
    // Starts a drag from the origin given; false when no drag started.
    virtual bool StartDrag(void* startData, SInt32 a, SInt32 b);
};
