// CPSplitLayout: the arithmetic of a split view's two sides, shared by every split peer:
// where the divider goes, the frames of the sides (wanted size, minimum sizes,
// collapsed sides), the divider's hit strip and the end frames of a collapse.
#pragma once

#include "ui/CPGeometry.h"

struct CPSplitState {
    bool vertical = true;             // sides side by side (sizes are widths)
    SInt32 width = 0, height = 0;     // the split view's frame size
    SInt32 thickness = 1;             // of the divider
    SInt32 min1 = 0, min2 = 0;        // minimum sizes (0 while collapsing)
    SInt32 wanted = -1;               // wanted size of side 1, -1 unset
    bool collapsed[2] = {false, false};
    bool collapsing = false;
    bool displayCollapsedDivider = false;

    SInt32 Extent() const { return vertical ? width : height; }
    SInt32 Cross() const { return vertical ? height : width; }
};

class CPSplitLayout {
public:
    // The divider position for an extent and minimum sizes (the rule of SetDividerPosition).
    static SInt32 ClampPosition(SInt32 extent, SInt32 min1, SInt32 min2, SInt32 position);
    // The frames of the two sides. side0 and side1 hold their current frames (the current
    // extent of side 0 becomes the wanted size when none is set; side 1 keeps its cross
    // origin); state.wanted may be set.
    static void Layout(CPSplitState& state, Rect& side0, Rect& side1);
    // The end frames of a collapse (collapsing) or expansion of side index.
    static void CollapseEnd(const CPSplitState& state, int index, bool collapsing, Rect& side0, Rect& side1);
    // The 4-pixel strip around the divider where it can be grabbed.
    static Rect DividerHitRect(const CPSplitState& state, const Rect& side0);
};
