// CPHierarchicResourceIndex: a user order in which each record is followed by its
// children from the sub set, then a separator and the orphan children. It is saved like
// the sortable order, under the set's name at build time; with no sub set it is a flat
// order.
//
// Move, IdAtFlat and PositionOfFlat count tree rows (children included); IdAt and
// PositionOf count top-level records only.
#pragma once

#include "storage/CPSortableResourceIndex.h"

class CPHierarchicResourceIndex : public CPSortableResourceIndex {
public:
    CPHierarchicResourceIndex(CPResourceSet* set, CPResourceSet* indexSet, ResID indexID);
    ~CPHierarchicResourceIndex() override;

    // Drops the separator and the sub-records after it, then saves.
    void Close() override;
    // Saves what Close would, the orphan sub-records kept in memory.
    void SaveAsClosed() override;

    void Rebuild(CPResourceSet* subSet, SInt32 option) override;
    SInt16 Ensure() override;
    SInt16 Count() override;
    // Bare code 1 for a position beyond the records.
    ResID IdAt(SInt16 position) override;
    SInt16 PositionOf(ResID id) override;
    bool CanSort() override;
    SInt16 CountSub(ResID id) override;
    ResID SubAt(ResID id, SInt16 n) override;
    bool SubPosition(ResID id, ResID subId, SInt16* outN) override;
    SInt16 CountAll(bool withSubs) override;
    SInt16 PositionOfFlat(ResID id, bool withSubs) override;
    ResID IdAtFlat(SInt16 position, bool withSubs, bool* outIsSub) override;
    bool FindSubItem(ResID subId, SInt16* outPosition) override;

    // Drops the separator and everything after it, so that the stored order keeps only
    // the records and their sub-records.
    void TrimUnattached();

protected:
    void GetStoredName(StringPtr name) override;

private:
    bool UsesSubSet() const;
    SInt16 CountRecordEntries() const;
    // The array index of the record entry {0, id}; bare code 1 when absent.
    UInt32 RecordEntry(ResID id) const;
};
