// Small geometry and colour values shared by records and the interface: points and
// rectangles in 16-bit coordinates, RGB colours in 16-bit components.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/CPTypes.h"

struct CPPoint {
    SInt16 v;   // vertical
    SInt16 h;   // horizontal
};

struct CPRect {
    SInt16 top;
    SInt16 left;
    SInt16 bottom;
    SInt16 right;
};

struct CPRGBColor {
    UInt16 red;
    UInt16 green;
    UInt16 blue;
};

static_assert(std::is_trivially_copyable_v<CPPoint> && sizeof(CPPoint) == 4 && alignof(CPPoint) == 2);
static_assert(std::is_trivially_copyable_v<CPRect> && sizeof(CPRect) == 8 && alignof(CPRect) == 2);
static_assert(std::is_trivially_copyable_v<CPRGBColor> && sizeof(CPRGBColor) == 6 && alignof(CPRGBColor) == 2);
static_assert(offsetof(CPRect, left) == 2 && offsetof(CPRect, bottom) == 4 && offsetof(CPRect, right) == 6);
