// CPSortedResourceIndex: the ordering that keeps a set's records in name order. The
// order is computed from the names, never stored; records with equal names keep their
// order of arrival, and a renamed record keeps its place until the next rebuild.
#pragma once

#include "core/collections/CPArray_T.h"
#include "storage/CPResourceSetIndex.h"

class CPSortedResourceIndex : public CPResourceSetIndex {
public:
    // Builds the order from the set's names; SetIndex is the owner's call.
    explicit CPSortedResourceIndex(CPResourceSet* set);
    ~CPSortedResourceIndex() override;

    void Rebuild(CPResourceSet* subSet, SInt32 option) override;
    SInt16 Ensure() override;
    SInt16 Count() override;
    // A position outside 1 to Count throws CPException 7.
    ResID IdAt(SInt16 position) override;
    // Bare code 1 when absent.
    SInt16 PositionOf(ResID id) override;
    void OnAdd(ResID id, ConstStr255Param name, SInt16 wantedPosition, SInt16* outPosition) override;
    void OnRemove(ResID id) override;

    // -1, 0 or 1: CPCompareStrings.
    virtual SInt16 CompareRecords(ConstStr255Param nameA, ConstStr255Param nameB);

private:
    bool Find(ResID id, UInt32* outIndex) const;

    CPArray_T<SInt16> mOrder;
};
