#include "group/ZEBUserDevisesSet.h"

namespace {
constexpr SInt16 kSetNamesList = 359;
constexpr SInt16 kDevisesItem = 15;
constexpr SInt16 kNewDeviseItem = 17;
} // namespace

ZEBUserDevisesSet::ZEBUserDevisesSet(CPResourceStorage* storage, CPResourceSet* indexSet)
    : CPSortableResourceSet_T<Devise>(storage, kZEBDevisesType, indexSet, kZEBDevisesOrderID)
{
}

void ZEBUserDevisesSet::GetPluralName(StringPtr out) { CPGetIndString(kSetNamesList, kDevisesItem, out); }

void ZEBUserDevisesSet::GetDefaultName(StringPtr out) { CPGetIndString(kSetNamesList, kNewDeviseItem, out); }

bool ZEBUserDevisesSet::CanRemoveRecord(ResID id) { return id != kZEBReferenceCurrencyID; }

bool ZEBUserDevisesSet::GetDisplayColor(ResID id, CPRGBColor& outColor)
{
    if (id != kZEBReferenceCurrencyID)
        return false;
    outColor = kZEBReferenceCurrencyColor;
    return true;
}

bool ZEBUserDevisesSet::EditRecordTyped(StringPtr name, Devise& record)
{
    return mEditor ? mEditor(name, record) : false;
}

void ZEBUserDevisesSet::InitRecord(ResID, Devise& record) { Devise::Init(record); }

void ZEBUserDevisesSet::RecordToFormat(ResID, Devise& record, const CPDataEncoding& context)
{
    Devise::ToFormat(record, context);
}

void ZEBUserDevisesSet::RecordFromFormat(ResID, Devise& record, const CPDataEncoding& context)
{
    Devise::FromFormat(record, context);
}
