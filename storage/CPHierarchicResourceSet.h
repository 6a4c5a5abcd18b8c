// CPHierarchicResourceSet: a resource set in a stored user order where each record is
// followed by its sub-records, records of a second set that the owner attaches with
// SetSubSet.
#pragma once

#include "storage/CPHierarchicResourceIndex.h"
#include "storage/CPOrderedResourceSet.h"

class CPHierarchicResourceSet : public CPOrderedResourceSet<CPHierarchicResourceIndex> {
public:
    CPHierarchicResourceSet(CPResourceStorage* storage, OSType type, CPResourceSet* indexSet, ResID indexID,
                            SInt32 recordSize)
        : CPOrderedResourceSet(storage, type, recordSize), mIndexSet(indexSet), mIndexID(indexID)
    {
    }

protected:
    std::unique_ptr<CPHierarchicResourceIndex> MakeOrdering() override
    {
        return std::make_unique<CPHierarchicResourceIndex>(this, mIndexSet, mIndexID);
    }

private:
    CPResourceSet* mIndexSet;
    ResID mIndexID;
};
