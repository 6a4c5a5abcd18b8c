// ZEBCompteSsOpPredsSet: the predefined sub-operations ('SPDF', 534-byte
// SousOpPredefinie records) that automatic and predefined operations are split into,
// in the user's order (HIER 1009), names unique. Deleting one clears nothing: the
// lists that name it keep its id.
#pragma once

#include "account/sets/ZEBCompteResourceSet_T.h"
#include "records/SousOpPredefinie.h"

class ZEBCompteSsOpPredsSet : public ZEBCompteTypedSet_T<SousOpPredefinie, CPSortableResourceSet> {
public:
    static constexpr OSType kType = 'SPDF';

    ZEBCompteSsOpPredsSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage);

    bool EditRecordTyped(StringPtr name, SousOpPredefinie& record) override;
};
