// ZEBComptePredSsOpsSet: the sub-operation lists of the predefined operations
// ('PDSO'): one record of any length per list, in the storage's order. A list carries
// the name of its predefined operation, so names need not be unique.
#pragma once

#include "account/sets/ZEBCompteResourceSet_T.h"

class ZEBComptePredSsOpsSet : public ZEBCompteResourceSet_T<CPResourceSet> {
public:
    static constexpr OSType kType = 'PDSO';

    ZEBComptePredSsOpsSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage);

    bool NamesMustBeUnique(ResID, const CPDataEncoding&, ConstStr255Param, const void*) override { return false; }
};
