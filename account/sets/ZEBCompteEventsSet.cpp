#include "account/sets/ZEBCompteEventsSet.h"

ZEBCompteEventsSet::ZEBCompteEventsSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage)
    : ZEBCompteResourceSet_T(owner, {}, storage, kType, -1)
{
}
