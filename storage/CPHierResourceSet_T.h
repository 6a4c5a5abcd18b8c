// CPHierResourceSet_T<T>: the typed set of T records (CPResourceSet_T<T>) in a stored
// user order where each record may be followed by records of a sub set, as the
// hierarchic ordering keeps them (CPHierarchicResourceIndex). Without a sub set the
// order is one flat list. Build it with CPMakeOrderedSet, or call AttachIndex once it
// is built.
#pragma once

#include "storage/CPHierarchicResourceIndex.h"
#include "storage/CPOrderedResourceSet.h"
#include "storage/CPResourceSet_T.h"

template <class T>
class CPHierResourceSet_T : public CPOrderedResourceSet<CPHierarchicResourceIndex, CPResourceSet_T<T>> {
    using Base = CPOrderedResourceSet<CPHierarchicResourceIndex, CPResourceSet_T<T>>;

public:
    CPHierResourceSet_T(CPResourceStorage* storage, OSType type, CPResourceSet* indexSet, ResID indexID)
        : Base(storage, type), mIndexSet(indexSet), mIndexID(indexID)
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
