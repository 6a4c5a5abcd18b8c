// Typed resource sets with an ordering: the typed face of CPResourceSet_T<T> over the
// sorted (by name), sortable (user order stored in 'HIER') and hierarchic orderings.
// Like their untyped counterparts they own their ordering, attached by AttachIndex once
// the whole set object exists and saved by DetachIndex before it goes.
#pragma once

#include "storage/CPHierarchicResourceIndex.h"
#include "storage/CPOrderedResourceSet.h"
#include "storage/CPResourceSet_T.h"
#include "storage/CPSortableResourceIndex.h"
#include "storage/CPSortableResourceSet.h"
#include "storage/CPSortedResourceIndex.h"

// Records in name order (CompareRecords); nothing is stored.
template <class T>
class CPSortedResourceSet_T : public CPOrderedResourceSet<CPSortedResourceIndex, CPResourceSet_T<T>> {
public:
    CPSortedResourceSet_T(CPResourceStorage* storage, OSType type)
        : CPOrderedResourceSet<CPSortedResourceIndex, CPResourceSet_T<T>>(storage, type)
    {
    }

protected:
    std::unique_ptr<CPSortedResourceIndex> MakeOrdering() override
    {
        return std::make_unique<CPSortedResourceIndex>(this);
    }
};

// Records in the user's order, stored as record indexID of indexSet.
template <class T>
class CPSortableResourceSet_T : public CPStoredOrderResourceSet<CPSortableResourceIndex, CPResourceSet_T<T>> {
public:
    CPSortableResourceSet_T(CPResourceStorage* storage, OSType type, CPResourceSet* indexSet, ResID indexID)
        : CPStoredOrderResourceSet<CPSortableResourceIndex, CPResourceSet_T<T>>(storage, type, indexSet, indexID)
    {
    }
};

// Records in the user's order, each followed by its sub-records (records of the set
// given with SetSubSet, before AttachIndex).
template <class T>
class CPHierResourceSet_T : public CPStoredOrderResourceSet<CPHierarchicResourceIndex, CPResourceSet_T<T>> {
public:
    CPHierResourceSet_T(CPResourceStorage* storage, OSType type, CPResourceSet* indexSet, ResID indexID)
        : CPStoredOrderResourceSet<CPHierarchicResourceIndex, CPResourceSet_T<T>>(storage, type, indexSet, indexID)
    {
    }
};
