#include "account/sets/ZEBCompteResIndexesSet.h"

ZEBCompteResIndexesSet::ZEBCompteResIndexesSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage)
    : ZEBCompteResourceSet_T(owner, {}, storage, kType, -1)
{
}
