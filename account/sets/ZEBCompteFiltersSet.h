// ZEBCompteFiltersSet: the account's filters ('FLTR'), named selection masks stored as
// criteria lists (ZEBCompteMaskSet_T), listed by name: first without regard to case
// and accents (so "a" comes before "B"), then in the platform's string order. The order
// is rebuilt from the names each time the set is built and is not stored.
#pragma once

#include "account/sets/ZEBCompteMaskSet_T.h"
#include "storage/CPSortedResourceSet.h"

// -1, 0 or 1.
SInt16 ZEBCompareFilterNames(ConstStr255Param a, ConstStr255Param b);

class ZEBCompteFiltersSet : public ZEBCompteMaskSet_T<CPSortedResourceSet> {
public:
    static constexpr OSType kType = 'FLTR';

    ZEBCompteFiltersSet(ZEBCompteSetsOwner* owner, ZEBSelectionSource* account, CPResourceStorage* storage);

    SInt16 CompareRecords(ConstStr255Param nameA, const void* bytesA, SInt32 sizeA, ConstStr255Param nameB,
                          const void* bytesB, SInt32 sizeB) override;

protected:
    std::unique_ptr<CPSortedResourceIndex> MakeOrdering() override;
};
