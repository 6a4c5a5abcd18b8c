#include "account/sets/ZEBCompteOpGeneratesSet.h"

ZEBCompteOpGeneratesSet::ZEBCompteOpGeneratesSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage)
    : ZEBCompteTypedSet_T(owner, {28, 29}, storage, kType)
{
}
