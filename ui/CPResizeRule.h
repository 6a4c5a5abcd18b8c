// ApplyResizeRule: where a child goes when its container is resized, by its resize rule
// (the binding bits of CPPaneContainer.h). On each axis the change of the container's
// size is shared among the flexible parts (margin before, extent, margin after) in
// proportion to their sizes (equally when they are all 0); with none flexible the frame
// stays. Frames are in the container's coordinates, top left, y down.
#pragma once

#include "ui/CPGeometry.h"

Rect ApplyResizeRule(UInt32 rule, const Rect& frame, SInt32 oldWidth, SInt32 oldHeight, SInt32 newWidth,
                     SInt32 newHeight);
