// ZEBCompteAutosSsOpsSet: the lists of predefined sub-operations of the automatic
// operations ('AUSO'): one record of any length per automatic operation, under its id
// and name, holding the ids of its predefined sub-operations in the portable form of
// a 16-bit array. Storage order; names need not be unique.
#pragma once

#include "account/sets/ZEBCompteResourceSet_T.h"

class ZEBCompteAutosSsOpsSet : public ZEBCompteResourceSet_T<CPResourceSet> {
public:
    static constexpr OSType kType = 'AUSO';

    ZEBCompteAutosSsOpsSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage);

    bool NamesMustBeUnique(ResID, const CPDataEncoding&, ConstStr255Param, const void*) override { return false; }
};
