// What a text-variable provider tells the variable chooser about one variable: its
// name and its text, each at most 32 characters, and whether it came from a list entry.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/CPTypes.h"

#pragma pack(push, 2)

struct VariablesInfos {
    unsigned char name[33];   // length byte, then up to 32 Mac Roman characters
    unsigned char text[33];
    UInt8 flag;               // 1 filled from a string-list entry, else 0
    UInt8 pad67;

    VariablesInfos() : name{}, text{} { Clear(*this); }
    // Both texts empty, flag 0.
    static void Clear(VariablesInfos& infos);
    // Each text cut to 32 characters.
    static void Set(VariablesInfos& infos, ConstStr255Param name, ConstStr255Param text, UInt8 flag);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<VariablesInfos> && std::is_standard_layout_v<VariablesInfos>);
static_assert(sizeof(VariablesInfos) == 68);
static_assert(offsetof(VariablesInfos, name) == 0);
static_assert(offsetof(VariablesInfos, text) == 33);
static_assert(offsetof(VariablesInfos, flag) == 66);
