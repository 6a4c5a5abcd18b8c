#include "records/ZEBUserEcheancierItem.h"

#include <cstring>

#include "records/RecordConversion.h"

namespace {

using H = ZEBUserEcheancierHeader;
constexpr UInt16 kHeaderDates[] = {offsetof(H, date)};
constexpr RecordNumber kHeaderNumbers[] = {
    {0, 4}, {4, 4}, {8, 4}, {12, 4}, {16, 4}, {20, 4}, {24, 4}, {28, 4}, {32, 4}, {36, 4},
};
constexpr RecordLayout kHeaderLayout = {{}, kHeaderDates, kHeaderNumbers};

using I = ZEBUserEcheancierItem;
constexpr RecordText kItemTexts[] = {{offsetof(I, libelle), 32}};
constexpr UInt16 kItemDates[] = {offsetof(I, date)};
constexpr RecordNumber kItemNumbers[] = {
    {offsetof(I, compteID), 2}, {offsetof(I, position), 2}, {offsetof(I, dataID), 4},
    {offsetof(I, date), 4},     {offsetof(I, extra), 4},    {offsetof(I, reserved), 4},
    {offsetof(I, montant), 8},
};
constexpr RecordLayout kItemLayout = {kItemTexts, kItemDates, kItemNumbers};

} // namespace

void ZEBUserEcheancierHeader::Init(ZEBUserEcheancierHeader& header)
{
    std::memset(static_cast<void*>(&header), 0, sizeof header);
    header.version = 1;
}

void ZEBUserEcheancierHeader::ToFormat(ZEBUserEcheancierHeader& header, const CPDataEncoding& context)
{
    RecordToFormat(&header, kHeaderLayout, context);
}

void ZEBUserEcheancierHeader::FromFormat(ZEBUserEcheancierHeader& header, const CPDataEncoding& context)
{
    RecordFromFormat(&header, kHeaderLayout, context);
}

void ZEBUserEcheancierHeader::Swap(ZEBUserEcheancierHeader& header) { RecordSwap(&header, kHeaderLayout); }

void ZEBUserEcheancierItem::Init(ZEBUserEcheancierItem& item)
{
    std::memset(static_cast<void*>(&item), 0, sizeof item);
}

void ZEBUserEcheancierItem::ToFormat(ZEBUserEcheancierItem& item, const CPDataEncoding& context)
{
    RecordToFormat(&item, kItemLayout, context);
}

void ZEBUserEcheancierItem::FromFormat(ZEBUserEcheancierItem& item, const CPDataEncoding& context)
{
    RecordFromFormat(&item, kItemLayout, context);
}

void ZEBUserEcheancierItem::Swap(ZEBUserEcheancierItem& item) { RecordSwap(&item, kItemLayout); }
