// ZEBCompteSelectionsSet: the account's saved selections ('SEL '), named selection masks
// stored as criteria lists (ZEBCompteMaskSet_T), in the user's order (HIER 1012).
// Sorting compares the names alone.
#pragma once

#include "account/sets/ZEBCompteMaskSet_T.h"
#include "storage/CPSortableResourceSet.h"

class ZEBCompteSelectionsSet : public ZEBCompteMaskSet_T<CPSortableResourceSet> {
public:
    static constexpr OSType kType = 'SEL ';

    ZEBCompteSelectionsSet(ZEBCompteSetsOwner* owner, ZEBSelectionSource* account, CPResourceStorage* storage);

    // In name order (CompareRecords), equal names keeping their order.
    void Sort() override;
};
