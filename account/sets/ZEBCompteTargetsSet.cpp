#include "account/sets/ZEBCompteTargetsSet.h"

ZEBCompteTargetsSet::ZEBCompteTargetsSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage)
    : ZEBCompteTypedSet_T(owner, {46, 47}, storage, kType, ResIndexesOf(owner), CPStoredOrderID(kType))
{
}
