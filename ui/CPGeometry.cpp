#include "ui/CPGeometry.h"

#include <cmath>
#include <limits>

SInt16 CPSaturate16(int64_t value)
{
    if (value > std::numeric_limits<SInt16>::max())
        return std::numeric_limits<SInt16>::max();
    if (value < std::numeric_limits<SInt16>::min())
        return std::numeric_limits<SInt16>::min();
    return SInt16(value);
}

SInt16 CPSaturate16(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 32767.0)
        return 32767;
    if (value <= -32768.0)
        return -32768;
    return SInt16(std::trunc(value));
}

Rect CPMakeRect(int64_t top, int64_t left, int64_t bottom, int64_t right)
{
    return Rect{CPSaturate16(top), CPSaturate16(left), CPSaturate16(bottom), CPSaturate16(right)};
}

Rect CPRectFromFrame(int64_t x, int64_t y, int64_t width, int64_t height)
{
    return CPMakeRect(y, x, y + height, x + width);
}

void CPOffsetRect(Rect& r, SInt32 dh, SInt32 dv)
{
    r = CPMakeRect(int64_t(r.top) + dv, int64_t(r.left) + dh, int64_t(r.bottom) + dv, int64_t(r.right) + dh);
}

void CPInsetRect(Rect& r, SInt32 dh, SInt32 dv)
{
    r = CPMakeRect(int64_t(r.top) + dv, int64_t(r.left) + dh, int64_t(r.bottom) - dv, int64_t(r.right) - dh);
}
