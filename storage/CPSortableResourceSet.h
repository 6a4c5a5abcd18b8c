// CPSortableResourceSet: a resource set in an order the user chooses, stored as record
// indexID of indexSet (the document's 'HIER' set).
#pragma once

#include "storage/CPOrderedResourceSet.h"
#include "storage/CPSortableResourceIndex.h"

class CPSortableResourceSet : public CPOrderedResourceSet<CPSortableResourceIndex> {
public:
    CPSortableResourceSet(CPResourceStorage* storage, OSType type, CPResourceSet* indexSet, ResID indexID,
                          SInt32 recordSize)
        : CPOrderedResourceSet(storage, type, recordSize), mIndexSet(indexSet), mIndexID(indexID)
    {
    }

protected:
    std::unique_ptr<CPSortableResourceIndex> MakeOrdering() override
    {
        return std::make_unique<CPSortableResourceIndex>(this, mIndexSet, mIndexID);
    }

private:
    CPResourceSet* mIndexSet;
    ResID mIndexID;
};
