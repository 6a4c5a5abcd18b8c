// The display settings of a report table ('CALC', 34 bytes): header and cell sizes with
// their limits, lines per cell, font, and three switches.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/RecordTypes.h"

#pragma pack(push, 2)

struct CPTableDisplayInfos {
    SInt16 ColumnHeaderHeight;
    SInt16 RowHeaderWidth;
    SInt16 ColumnWidth;
    SInt16 RowHeight;
    SInt16 ColumnHeaderHeightMin;
    SInt16 RowHeaderWidthMin;
    SInt16 ColumnWidthMin;
    SInt16 RowHeightMin;
    SInt16 ColumnHeaderHeightMax;
    SInt16 RowHeaderWidthMax;
    SInt16 ColumnWidthMax;
    SInt16 RowHeightMax;
    SInt16 NbOfLines;
    SInt16 TextFont;
    SInt16 TextSize;
    Boolean Dividers;
    Boolean LineSymbols;
    Boolean SwapRowsAndColumns;
    UInt8 pad33;

    CPTableDisplayInfos() { Init(*this); }
    static void Init(CPTableDisplayInfos& infos);
    static void ToFormat(CPTableDisplayInfos& infos, const CPDataEncoding& context);
    static void FromFormat(CPTableDisplayInfos& infos, const CPDataEncoding& context);
    static void Swap(CPTableDisplayInfos& infos);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<CPTableDisplayInfos> && std::is_standard_layout_v<CPTableDisplayInfos>);
static_assert(sizeof(CPTableDisplayInfos) == 34);
static_assert(offsetof(CPTableDisplayInfos, ColumnHeaderHeightMin) == 8);
static_assert(offsetof(CPTableDisplayInfos, ColumnHeaderHeightMax) == 16);
static_assert(offsetof(CPTableDisplayInfos, NbOfLines) == 24);
static_assert(offsetof(CPTableDisplayInfos, TextSize) == 28);
static_assert(offsetof(CPTableDisplayInfos, Dividers) == 30);
static_assert(offsetof(CPTableDisplayInfos, SwapRowsAndColumns) == 32);
