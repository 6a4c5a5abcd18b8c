// ZEBCompteEventsSet: the transfer events ('VRMT') that other accounts post into this
// account while it is closed, applied at its next opening. Records of any length, in
// the storage's order; names (a letter and the transfer key) need not be unique.
#pragma once

#include "account/sets/ZEBCompteResourceSet_T.h"

class ZEBCompteEventsSet : public ZEBCompteResourceSet_T<CPResourceSet> {
public:
    static constexpr OSType kType = 'VRMT';

    ZEBCompteEventsSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage);

    bool NamesMustBeUnique(ResID, const CPDataEncoding&, ConstStr255Param, const void*) override { return false; }
};
