#include "ui/views/CPSplitLayout.h"

namespace {

// A frame along the split axis: origin and extent there, the cross origin and extent.
Rect AxisFrame(bool vertical, SInt32 origin, SInt32 extent, SInt32 crossOrigin, SInt32 cross)
{
    return vertical ? CPRectFromFrame(origin, crossOrigin, extent, cross)
                    : CPRectFromFrame(crossOrigin, origin, cross, extent);
}

} // namespace

SInt32 CPSplitLayout::ClampPosition(SInt32 extent, SInt32 min1, SInt32 min2, SInt32 position)
{
    if (min1 + min2 > 0 && extent < min1 + min2)
        return SInt32(int64_t(extent) * min1 / (min1 + min2));
    if (position + min2 > extent)
        return extent - min2;
    return position;
}

void CPSplitLayout::Layout(CPSplitState& s, Rect& side0, Rect& side1)
{
    const SInt32 t = s.thickness, E = s.Extent(), cross = s.Cross();
    const SInt32 m1 = s.collapsing ? 0 : s.min1, m2 = s.collapsing ? 0 : s.min2;
    if (s.wanted < 0)
        s.wanted = s.vertical ? CPRectWidth(side0) : CPRectHeight(side0);
    const SInt32 side1Cross = s.vertical ? side1.top : side1.left;
    const SInt32 d = s.displayCollapsedDivider ? t : 0;
    if (s.collapsed[0] && !s.collapsing) {
        side0 = AxisFrame(s.vertical, 0, 0, 0, cross);
        side1 = AxisFrame(s.vertical, d, E - d, side1Cross, cross);
    } else if (s.collapsed[1] && !s.collapsing) {
        side0 = AxisFrame(s.vertical, 0, E - d, 0, cross);
        side1 = AxisFrame(s.vertical, E, 0, side1Cross, cross);
    } else {
        SInt32 w = ClampPosition(E, m1, m2, s.wanted);
        side0 = AxisFrame(s.vertical, 0, w, 0, cross);
        side1 = AxisFrame(s.vertical, t + w, E - (t + w), side1Cross, cross);
    }
}

void CPSplitLayout::CollapseEnd(const CPSplitState& state, int index, bool collapsing, Rect& side0, Rect& side1)
{
    CPSplitState s = state;
    s.collapsed[0] = s.collapsed[1] = false;
    const SInt32 E = s.Extent(), cross = s.Cross();
    const SInt32 d = s.displayCollapsedDivider ? s.thickness : 0;
    const SInt32 side1Cross = s.vertical ? side1.top : side1.left;
    if (!collapsing) {
        Layout(s, side0, side1);
        return;
    }
    if (index == 0) {
        SInt32 extent = s.vertical ? CPRectWidth(side0) : CPRectHeight(side0);
        side0 = AxisFrame(s.vertical, -extent, extent, 0, cross);
        side1 = AxisFrame(s.vertical, d, E - d, side1Cross, cross);
    } else {
        SInt32 extent = s.vertical ? CPRectWidth(side1) : CPRectHeight(side1);
        side0 = AxisFrame(s.vertical, 0, E - d, 0, cross);
        side1 = AxisFrame(s.vertical, E - d, extent, side1Cross, cross);
    }
}

Rect CPSplitLayout::DividerHitRect(const CPSplitState& s, const Rect& side0)
{
    const bool collapsed = s.collapsed[0];
    if (s.vertical) {
        SInt32 far = side0.right;
        return collapsed ? CPMakeRect(side0.top, far, side0.bottom, far)
                         : CPMakeRect(side0.top, far - 2, side0.bottom, far + 2);
    }
    SInt32 far = side0.bottom;
    return collapsed ? CPMakeRect(far, side0.left, far, side0.right)
                     : CPMakeRect(far - 2, side0.left, far + 2, side0.right);
}
