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

bool ZEBCompteCategoriesSet::GetDisplayColor(ResID id, CPRGBColor& outColor) { return RecordColor(id, outColor); }

bool ZEBCompteCategoriesSet::EditRecordTyped(StringPtr name, Categorie& record)
{
    return ZEBEditCategorie(name, record, false, nullptr, false, DialogSettings());
}
