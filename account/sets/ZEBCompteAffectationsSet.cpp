#include "account/sets/ZEBCompteAffectationsSet.h"

#include "account/sets/ZEBCompteRecordDialogs.h"

ZEBCompteAffectationsSet::ZEBCompteAffectationsSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage)
    : ZEBCompteTypedSet_T(owner, {60, 61}, storage, kType, ResIndexesOf(owner), CPStoredOrderID(kType))
{
}

void ZEBCompteAffectationsSet::AddRecord(ResID id, StringPtr name, const Affectation& record, SInt16* outPosition)
{
    ZEBCompteTypedSet_T::AddRecord(id, name, record, outPosition);
    AnnounceAdded(kAddedMessage);
}

bool ZEBCompteAffectationsSet::GetDisplayColor(ResID id, CPRGBColor& outColor) { return RecordColor(id, outColor); }

bool ZEBCompteAffectationsSet::EditRecordTyped(StringPtr name, Affectation& record)
{
    return ZEBEditAffectation(name, record, DialogSettings());
}

bool ZEBCompteAffectationsSet::CanRemoveRecord(ResID id) { return !RecordUsed(id); }

void ZEBCompteAffectationsSet::RemoveAt(ResID id, SInt16 position)
{
    ForgetReferences(id);
    ZEBCompteTypedSet_T::RemoveAt(id, position);
}

void ZEBCompteAffectationsSet::GetUndefinedName(StringPtr out) { PString::FromUTF8("Non d\u00E9finie").CopyTo(out); }
