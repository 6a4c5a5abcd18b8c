// CPHierarchicResourceSet: a resource set in a stored user order where each record is
// followed by its sub-records, records of a second set that the owner attaches with
// SetSubSet.
#pragma once

#include "storage/CPHierarchicResourceIndex.h"
#include "storage/CPSortableResourceSet.h"

class CPHierarchicResourceSet : public CPStoredOrderResourceSet<CPHierarchicResourceIndex> {
public:
    CPHierarchicResourceSet(CPResourceStorage* storage, OSType type, CPResourceSet* indexSet, ResID indexID,
                            SInt32 recordSize)
        : CPStoredOrderResourceSet(storage, type, indexSet, indexID, recordSize)
    {
    }
};
