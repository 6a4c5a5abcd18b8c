// CPSortableResourceSet: a resource set in an order the user chooses, stored as record
// indexID of indexSet (the document's 'HIER' set).
//
// CPStoredOrderResourceSet<Index, Base>: the same for any ordering Index built over
// the set, indexSet and indexID; the base's own arguments follow indexID.
#pragma once

#include <utility>

#include "storage/CPOrderedResourceSet.h"
#include "storage/CPSortableResourceIndex.h"

template <class Index, class Base = CPResourceSet>
class CPStoredOrderResourceSet : public CPOrderedResourceSet<Index, Base> {
public:
    template <class... Args>
    CPStoredOrderResourceSet(CPResourceStorage* storage, OSType type, CPResourceSet* indexSet, ResID indexID,
                             Args&&... baseArgs)
        : CPOrderedResourceSet<Index, Base>(storage, type, std::forward<Args>(baseArgs)...), mIndexSet(indexSet),
          mIndexID(indexID)
    {
    }

    CPResourceSet* GetIndexSet() const { return mIndexSet; }
    ResID GetIndexID() const { return mIndexID; }

protected:
    std::unique_ptr<Index> MakeOrdering() override { return std::make_unique<Index>(this, mIndexSet, mIndexID); }

private:
    CPResourceSet* mIndexSet;
    ResID mIndexID;
};

class CPSortableResourceSet : public CPStoredOrderResourceSet<CPSortableResourceIndex> {
public:
    CPSortableResourceSet(CPResourceStorage* storage, OSType type, CPResourceSet* indexSet, ResID indexID,
                          SInt32 recordSize)
        : CPStoredOrderResourceSet(storage, type, indexSet, indexID, recordSize)
    {
    }
};
