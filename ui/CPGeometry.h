// The interface's geometry: the classic 16-bit Point (v, h) and Rect (top, left, bottom,
// right), origin at the top left, y downwards, with the helpers every pane uses.
// Values from the platform are saturated to 16 bits, never wrapped.
#pragma once

#include <cstdint>

#include "core/CPRect.h"

using Point = CPPoint;
using Rect = CPRect;

inline bool operator==(const Point& a, const Point& b) { return a.v == b.v && a.h == b.h; }
inline bool operator==(const Rect& a, const Rect& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// Saturates to -32768..32767.
SInt16 CPSaturate16(int64_t value);
// Truncates toward zero, then saturates (NaN gives 0).
SInt16 CPSaturate16(double value);

// {top, left, bottom, right}, each saturated.
Rect CPMakeRect(int64_t top, int64_t left, int64_t bottom, int64_t right);
// The rectangle of a frame (x, y, width, height).
Rect CPRectFromFrame(int64_t x, int64_t y, int64_t width, int64_t height);
inline Point CPMakePoint(int64_t v, int64_t h) { return Point{CPSaturate16(v), CPSaturate16(h)}; }

inline SInt32 CPRectWidth(const Rect& r) { return SInt32(r.right) - r.left; }
inline SInt32 CPRectHeight(const Rect& r) { return SInt32(r.bottom) - r.top; }
inline bool CPEmptyRect(const Rect& r) { return r.bottom <= r.top || r.right <= r.left; }

// Edges count as inside (cursor and tool tip areas).
inline bool CPPointInRectEdges(const Point& p, const Rect& r)
{
    return p.h >= r.left && p.h <= r.right && p.v >= r.top && p.v <= r.bottom;
}
// Edges count as outside (visible areas).
inline bool CPPointStrictlyInRect(const Point& p, const Rect& r)
{
    return p.h > r.left && p.h < r.right && p.v > r.top && p.v < r.bottom;
}

// A pair of 64-bit values as 16-bit outputs (saturated).
inline void CPSaturatePair(SInt64 a, SInt64 b, SInt16& outA, SInt16& outB)
{
    outA = CPSaturate16(int64_t(a));
    outB = CPSaturate16(int64_t(b));
}

void CPOffsetRect(Rect& r, SInt32 dh, SInt32 dv);
void CPInsetRect(Rect& r, SInt32 dh, SInt32 dv);

// A point passed in 32 bits: h in the upper half, v in the lower.
inline UInt32 CPPackPoint(const Point& p) { return (UInt32(UInt16(p.h)) << 16) | UInt16(p.v); }
inline Point CPUnpackPoint(UInt32 packed) { return Point{SInt16(packed & 0xFFFF), SInt16(packed >> 16)}; }

// A 16-bit colour component as a platform fraction (component / 65536).
inline double CPColorFraction(UInt16 component) { return component / 65536.0; }
