#include "account/sets/ZEBCompteCategoriesSet.h"

#include "account/sets/ZEBCompteRecordDialogs.h"

ZEBCompteCategoriesSet::ZEBCompteCategoriesSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage)
    : ZEBCompteTypedSet_T(owner, {2, 3}, storage, kType, ResIndexesOf(owner), CPStoredOrderID(kType))
{
}

void ZEBCompteCategoriesSet::AddRecord(ResID id, StringPtr name, const Categorie& record, SInt16* outPosition)
{
    ZEBCompteTypedSet_T::AddRecord(id, name, record, outPosition);
    AnnounceAdded(kAddedMessage);
}

bool ZEBCompteCategoriesSet::CanRemoveRecord(ResID id) { return !RecordUsed(id); }

void ZEBCompteCategoriesSet::RemoveAt(ResID id, SInt16 position)
{
    ForgetReferences(id);
    ZEBCompteTypedSet_T::RemoveAt(id, position);
}

bool ZEBCompteCategoriesSet::GetDisplayColor(ResID id, CPRGBColor& outColor) { return RecordColor(id, outColor); }

bool ZEBCompteCategoriesSet::EditRecordTyped(StringPtr name, Categorie& record)
{
    return ZEBEditCategorie(name, record, false, nullptr, false, DialogSettings());
}

SInt16 ZEBCompteCategoriesSet::CompareTypedRecords(ConstStr255Param nameA, const Categorie&, ConstStr255Param nameB,
                                                   const Categorie&)
{
    const SInt16 order = CPCompareStrings(nameA, nameB);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

void ZEBCompteCategoriesSet::GetUndefinedName(StringPtr out) { PString::FromUTF8("Non d\u00E9finie").CopyTo(out); }
