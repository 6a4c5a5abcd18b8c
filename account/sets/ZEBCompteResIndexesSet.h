// ZEBCompteResIndexesSet: the account's stored orders ('HIER'): one record per
// user-ordered set, under that set's order id, holding its order array in the array's
// own portable form (so nothing is converted here). Built first and deleted last, so
// that every ordered set can write its order back. Names need not be unique.
#pragma once

#include "account/sets/ZEBCompteResourceSet_T.h"

class ZEBCompteResIndexesSet : public ZEBCompteResourceSet_T<CPResourceSet> {
public:
    static constexpr OSType kType = 'HIER';

    ZEBCompteResIndexesSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage);

    bool NamesMustBeUnique(ResID, const CPDataEncoding&, ConstStr255Param, const void*) override { return false; }
    void ToFormat(ResID, void*, SInt32, const CPDataEncoding&) override {}
    void FromFormat(ResID, void*, SInt32, const CPDataEncoding&) override {}
};
