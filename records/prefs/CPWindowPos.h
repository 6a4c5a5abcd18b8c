// The remembered frame of a kind of window ('WPOS', 16 bytes).
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "core/CPRect.h"

#pragma pack(push, 2)

struct CPWindowPos {
    CPRect frame;          // top, left, bottom, right in screen points, origin top left
    SInt16 reserved[4];    // written as zeros, never read

    CPWindowPos() { Init(*this); }
    static void Init(CPWindowPos& pos);
    static void ToFormat(CPWindowPos& pos, const CPDataEncoding& context);
    static void FromFormat(CPWindowPos& pos, const CPDataEncoding& context);
    static void Swap(CPWindowPos& pos);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<CPWindowPos> && std::is_standard_layout_v<CPWindowPos>);
static_assert(sizeof(CPWindowPos) == 16);
static_assert(offsetof(CPWindowPos, reserved) == 8);
