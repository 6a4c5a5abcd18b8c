#include "account/sets/ZEBCompteNotesTextSet.h"

ZEBCompteNotesTextSet::ZEBCompteNotesTextSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage)
    : ZEBCompteResourceSet_T(owner, {}, storage, kType, -1)
{
}

ZEBCompteNotesStyleSet::ZEBCompteNotesStyleSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage)
    : ZEBCompteResourceSet_T(owner, {}, storage, kType, -1)
{
}
