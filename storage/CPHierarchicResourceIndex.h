// CPHierarchicResourceIndex: a user order of records, each followed by its sub-records
// (records of the set's sub set), then a separator and the sub-records that belong to
// no record. Stored as the sortable order is, under the name the set had when the
// order was built. Without a sub set it holds only records.
//
// Positions of Move, IdAtFlat and PositionOfFlat (with sub-records) are rows of the
// whole tree; IdAt and PositionOf count records only.
#pragma once

#include "storage/CPSortableResourceIndex.h"

class CPHierarchicResourceIndex : public CPSortableResourceIndex {
public:
    CPHierarchicResourceIndex(CPResourceSet* set, CPResourceSet* indexSet, ResID indexID);
    ~CPHierarchicResourceIndex() override;

    // Drops the separator and the sub-records after it, then saves.
    void Close() override;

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
