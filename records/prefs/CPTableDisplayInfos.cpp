#include "records/prefs/CPTableDisplayInfos.h"

#include <array>
#include <cstring>

#include "records/RecordConversion.h"

namespace {

// The fifteen 16-bit values at 0 to 28; the three switches stay as they are.
constexpr std::array<RecordNumber, 15> MakeNumbers()
{
    std::array<RecordNumber, 15> n{};
    for (UInt16 i = 0; i < 15; ++i)
        n[i] = {UInt16(2 * i), 2};
    return n;
}

constexpr auto kNumbers = MakeNumbers();
constexpr RecordLayout kLayout = {{}, {}, kNumbers};

} // namespace

void CPTableDisplayInfos::Init(CPTableDisplayInfos& infos)
{
    std::memset(static_cast<void*>(&infos), 0, sizeof infos);
    infos.ColumnHeaderHeight = 20;
    infos.RowHeaderWidth = 120;
    infos.ColumnWidth = 100;
    infos.RowHeight = 20;
    infos.ColumnHeaderHeightMin = 10;
    infos.RowHeaderWidthMin = 20;
    infos.ColumnWidthMin = 20;
    infos.RowHeightMin = 10;
    infos.ColumnHeaderHeightMax = 80;
    infos.RowHeaderWidthMax = 300;
    infos.ColumnWidthMax = 150;
    infos.RowHeightMax = 60;
    infos.NbOfLines = 1;
    infos.TextFont = 0;
    infos.TextSize = 12;
    infos.Dividers = 0;
    infos.LineSymbols = 1;
    infos.SwapRowsAndColumns = 0;
}

void CPTableDisplayInfos::ToFormat(CPTableDisplayInfos& infos, const CPDataEncoding& context)
{
    RecordToFormat(&infos, kLayout, context);
}

void CPTableDisplayInfos::FromFormat(CPTableDisplayInfos& infos, const CPDataEncoding& context)
{
    RecordFromFormat(&infos, kLayout, context);
}

void CPTableDisplayInfos::Swap(CPTableDisplayInfos& infos) { RecordSwap(&infos, kLayout); }
