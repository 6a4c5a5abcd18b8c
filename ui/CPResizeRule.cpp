#include "ui/CPResizeRule.h"

#include <algorithm>

#include "ui/views/CPPaneContainer.h"

namespace {
// parts: margin before, extent, margin after; the flexible ones absorb delta.
void Share(int64_t (&parts)[3], const bool (&flexible)[3], int64_t delta)
{
    int64_t total = 0;
    int count = 0;
    for (int i = 0; i < 3; ++i)
        if (flexible[i]) {
            total += std::max<int64_t>(0, parts[i]);
            ++count;
        }
    if (count == 0 || delta == 0)
        return;
    // Cumulative shares, so that the parts always add up to the new size.
    int64_t weightSoFar = 0, givenSoFar = 0;
    int seen = 0;
    for (int i = 0; i < 3; ++i) {
        if (!flexible[i])
            continue;
        ++seen;
        weightSoFar += total > 0 ? std::max<int64_t>(0, parts[i]) : 1;
        int64_t weightTotal = total > 0 ? total : count;
        int64_t cumulative = seen == count ? delta : delta * weightSoFar / weightTotal;
        parts[i] += cumulative - givenSoFar;
        givenSoFar = cumulative;
    }
}

void Axis(int64_t& origin, int64_t& extent, int64_t oldSize, int64_t newSize, bool before, bool size, bool after)
{
    int64_t parts[3] = {origin, extent, oldSize - origin - extent};
    bool flexible[3] = {before, size, after};
    Share(parts, flexible, newSize - oldSize);
    origin = parts[0];
    extent = std::max<int64_t>(0, parts[1]);
}
} // namespace

Rect ApplyResizeRule(UInt32 rule, const Rect& frame, SInt32 oldWidth, SInt32 oldHeight, SInt32 newWidth,
                     SInt32 newHeight)
{
    int64_t x = frame.left, y = frame.top, w = CPRectWidth(frame), h = CPRectHeight(frame);
    Axis(x, w, oldWidth, newWidth, rule & kCPFlexibleLeftMargin, rule & kCPFlexibleWidth,
         rule & kCPFlexibleRightMargin);
    Axis(y, h, oldHeight, newHeight, rule & kCPFlexibleTopMargin, rule & kCPFlexibleHeight,
         rule & kCPFlexibleBottomMargin);
    return CPRectFromFrame(x, y, w, h);
}
