// ZEBCompteOpGeneratesSet: the operations generated from automatic operations and
// waiting for the user ('GNRT', 266-byte GenerateAuto records), listed by name (equal
// names in order of arrival); the order is not stored. They have no dialog.
#pragma once

#include "account/sets/ZEBCompteResourceSet_T.h"
#include "records/GenerateAuto.h"

class ZEBCompteOpGeneratesSet : public ZEBCompteTypedSet_T<GenerateAuto, CPSortedResourceSet> {
public:
    static constexpr OSType kType = 'GNRT';

    ZEBCompteOpGeneratesSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage);
};
