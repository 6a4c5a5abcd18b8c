#include "account/sets/ZEBCompteChequiersSet.h"

#include "account/sets/ZEBCompteRecordDialogs.h"

ZEBCompteChequiersSet::ZEBCompteChequiersSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage)
    : ZEBCompteTypedSet_T(owner, {7, 8}, storage, kType, ResIndexesOf(owner), CPStoredOrderID(kType))
{
}

bool ZEBCompteChequiersSet::EditRecordTyped(StringPtr name, Chequier& record) { return ZEBEditChequier(name, record); }

bool ZEBCompteChequiersSet::CanRemoveRecord(ResID id) { return !RecordUsed(id); }

void ZEBCompteChequiersSet::RemoveAt(ResID id, SInt16 position)
{
    ForgetReferences(id);
    ZEBCompteTypedSet_T::RemoveAt(id, position);
}
