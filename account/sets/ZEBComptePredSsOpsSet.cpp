#include "account/sets/ZEBComptePredSsOpsSet.h"

ZEBComptePredSsOpsSet::ZEBComptePredSsOpsSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage)
    : ZEBCompteResourceSet_T(owner, {}, storage, kType, -1)
{
}
