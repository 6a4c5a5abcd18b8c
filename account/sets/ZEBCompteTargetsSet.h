// ZEBCompteTargetsSet: the account's transfer destinations ('DEST', 2-byte
// CompteTarget records naming the destination account's file reference), in the
// user's order (HIER 1014), names unique. A destination is edited by choosing the
// other account's file.
#pragma once

#include "account/sets/ZEBCompteResourceSet_T.h"
#include "records/CompteTarget.h"

class ZEBCompteTargetsSet : public ZEBCompteTypedSet_T<CompteTarget, CPSortableResourceSet> {
public:
    static constexpr OSType kType = 'DEST';

    ZEBCompteTargetsSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage);
};
