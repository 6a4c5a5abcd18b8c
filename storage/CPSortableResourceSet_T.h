// CPSortableResourceSet_T<T>: the typed set of T records (CPResourceSet_T<T>) in an
// order the user chooses, stored as record indexID of indexSet (the document's 'HIER'
// set). Build it with CPMakeOrderedSet, or call AttachIndex once it is built.
#pragma once

#include "storage/CPOrderedResourceSet.h"
#include "storage/CPResourceSet_T.h"
#include "storage/CPSortableResourceIndex.h"

template <class T>
class CPSortableResourceSet_T : public CPOrderedResourceSet<CPSortableResourceIndex, CPResourceSet_T<T>> {
    using Base = CPOrderedResourceSet<CPSortableResourceIndex, CPResourceSet_T<T>>;

public:
    CPSortableResourceSet_T(CPResourceStorage* storage, OSType type, CPResourceSet* indexSet, ResID indexID)
        : Base(storage, type), mIndexSet(indexSet), mIndexID(indexID)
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
