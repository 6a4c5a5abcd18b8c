// CPSortedResourceSet: a resource set listed in name order. Records cannot be moved
// or sorted by hand; the order is not stored.
#pragma once

#include "storage/CPOrderedResourceSet.h"
#include "storage/CPSortedResourceIndex.h"

class CPSortedResourceSet : public CPOrderedResourceSet<CPSortedResourceIndex> {
public:
    CPSortedResourceSet(CPResourceStorage* storage, OSType type, SInt32 recordSize)
        : CPOrderedResourceSet(storage, type, recordSize)
    {
    }

protected:
    std::unique_ptr<CPSortedResourceIndex> MakeOrdering() override
    {
        return std::make_unique<CPSortedResourceIndex>(this);
    }
};
