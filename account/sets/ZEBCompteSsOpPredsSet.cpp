#include "account/sets/ZEBCompteSsOpPredsSet.h"

#include "account/sets/ZEBCompteRecordDialogs.h"

ZEBCompteSsOpPredsSet::ZEBCompteSsOpPredsSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage)
    : ZEBCompteTypedSet_T(owner, {13, 14}, storage, kType, ResIndexesOf(owner), CPStoredOrderID(kType))
{
}

bool ZEBCompteSsOpPredsSet::EditRecordTyped(StringPtr name, SousOpPredefinie& record)
{
    return ZEBEditSousOpPredefinie(GetCompte(), name, record);
}
