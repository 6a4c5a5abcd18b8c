#include "account/sets/ZEBCompteModesSet.h"

#include "account/sets/ZEBCompteRecordDialogs.h"

ZEBCompteModesSet::ZEBCompteModesSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage)
    : ZEBCompteTypedSet_T(owner, {5, 6}, storage, kType, ResIndexesOf(owner), CPStoredOrderID(kType))
{
}

void ZEBCompteModesSet::AddRecord(ResID id, StringPtr name, const Mode& record, SInt16* outPosition)
{
    ZEBCompteTypedSet_T::AddRecord(id, name, record, outPosition);
    AnnounceAdded(kAddedMessage);
}

bool ZEBCompteModesSet::GetDisplayColor(ResID id, CPRGBColor& outColor) { return RecordColor(id, outColor); }

bool ZEBCompteModesSet::EditRecordTyped(StringPtr name, Mode& record)
{
    return ZEBEditMode(GetCompte(), name, record, DialogSettings());
}

bool ZEBCompteModesSet::CanRemoveRecord(ResID id) { return !RecordUsed(id); }

void ZEBCompteModesSet::RemoveAt(ResID id, SInt16 position)
{
    ForgetReferences(id);
    ZEBCompteTypedSet_T::RemoveAt(id, position);
}
