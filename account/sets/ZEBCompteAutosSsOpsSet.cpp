#include "account/sets/ZEBCompteAutosSsOpsSet.h"

ZEBCompteAutosSsOpsSet::ZEBCompteAutosSsOpsSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage)
    : ZEBCompteResourceSet_T(owner, {}, storage, kType, -1)
{
}
