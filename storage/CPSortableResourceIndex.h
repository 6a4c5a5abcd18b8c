// CPSortableResourceIndex: an order the user sets by moving records or sorting on
// request. It is saved as one record of the document's 'HIER' set: the index id as id,
// the set's plural name as name, and a 16-bit count followed by 8-byte entries (storage
// byte order) as data.
//
// Changes stay in memory until Save, which runs from the owner's SaveIndex and from
// DetachIndex before the set is destroyed.
#pragma once

#include "core/collections/CPArray_T.h"
#include "core/text/PString.h"
#include "storage/CPResourceSetIndex.h"

#pragma pack(push, 2)
// One entry of a stored order.
struct CPHierResourceItem {
    SInt16 kind;   // 0 a record of the set, 1 a sub-record (a record of its sub set)
    SInt16 id;     // 0 with kind 0: the separator before the sub-records without parent
    SInt32 extra;  // 0 for records and the separator, 100 for sub-records
};
#pragma pack(pop)
static_assert(sizeof(CPHierResourceItem) == 8);

// The documents' set of stored orders, and the id of the order of each ordered set.
constexpr OSType kCPStoredOrdersType = 'HIER';
// 1000 'CPTE', 1001 'CATE', 1002 'MODE', 1003 'PBDG', 1004 'TVA ', 1005 'DEVI',
// 1006 'TITR', 1007 'AUTO', 1008 'PDEF', 1009 'SPDF', 1010 'LIBM', 1011 'CHQS',
// 1012 'SEL ', 1013 'TIER', 1014 'DEST', 1015 'FLTS', 1022 'SIMU', 1023 'AFFE';
// 0 for a type whose order is not stored.
ResID CPStoredOrderID(OSType setType);

constexpr SInt16 kCPHierRecord = 0;
constexpr SInt16 kCPHierSubRecord = 1;
constexpr SInt32 kCPHierSubExtra = 100;

// The entries of an order, swapped field by field for the storage's byte order.
class CPHierResourceArray : public CPArray_T<CPHierResourceItem> {
public:
    CPHierResourceArray() : CPArray_T<CPHierResourceItem>(5) {}
    using CPArray_T<CPHierResourceItem>::SwapItemForWrite;
    using CPArray_T<CPHierResourceItem>::SwapItemAfterRead;
    void SwapItemForWrite(CPHierResourceItem& item, const CPDataEncoding& context) const override;
    void SwapItemAfterRead(CPHierResourceItem& item, const CPDataEncoding& context) const override;
};

class CPSortableResourceIndex : public CPResourceSetIndex {
public:
    // Reads the stored order (an absent or unreadable one is empty) and rebuilds it
    // against the set's records; SetIndex is the owner's call. Built once the set is
    // complete, it takes the set's plural name as the derived set gives it.
    CPSortableResourceIndex(CPResourceSet* set, CPResourceSet* indexSet, ResID indexID);
    // Closes the order when its owner did not.
    ~CPSortableResourceIndex() override;

    // The last save: done once, by the owner before the set goes (or by the destructor).
    virtual void Close();

    void Load() override;
    void Save() override;
    // Saves the order as the last save will store it; the order in memory stays.
    virtual void SaveAsClosed() { Save(); }
    void Rebuild(CPResourceSet* subSet, SInt32 option) override;
    SInt16 Ensure() override;
    SInt16 Count() override;
    // A bad position beeps and gives 0.
    ResID IdAt(SInt16 position) override;
    SInt16 PositionOf(ResID id) override;
    // A record already placed keeps its place; a new one goes to the wanted position,
    // else before the separator, else last.
    void OnAdd(ResID id, ConstStr255Param name, SInt16 wantedPosition, SInt16* outPosition) override;
    void OnRemove(ResID id) override;
    bool CanMove(SInt16 from, SInt16 to) override;
    // Refused, with a beep, for the separator and for a sub-record sent to the top; a
    // record never goes past the separator. False when the order did not change.
    bool Move(SInt16 from, SInt16 to) override;
    bool CanSort() override;
    void Sort() override;

    // -1, 0 or 1: the set's CompareRecords of two records.
    virtual SInt16 CompareRecords(ConstStr255Param nameA, const void* bytesA, SInt32 sizeA, ConstStr255Param nameB,
                                  const void* bytesB, SInt32 sizeB);
    virtual SInt16 CompareItems(const CPHierResourceItem& a, const CPHierResourceItem& b);

    ResID GetIndexID() const { return mIndexID; }
    CPResourceSet* GetIndexSet() const { return mIndexSet; }
    const CPHierResourceArray& GetOrder() const { return mOrder; }

    // The set is about to go: from now on Save uses the name it last saw, without
    // asking the set (whose derived parts may already be gone).
    void SetGoing() { mSetGoing = true; }

protected:
    // For derived orderings: reads the stored order and leaves the rebuild to them.
    struct ReadOnly {};
    CPSortableResourceIndex(CPResourceSet* set, CPResourceSet* indexSet, ResID indexID, ReadOnly);

    // The name the order is stored under.
    virtual void GetStoredName(StringPtr name);
    bool FindEntry(SInt16 kind, ResID id, UInt32* outIndex) const;
    bool FindSeparator(UInt32* outIndex) const;
    void ReadOrder();
    void SortOrder();

    CPHierResourceArray mOrder;
    ResID mIndexID;
    CPResourceSet* mIndexSet;
    PString mName;
    bool mSetGoing = false;
    bool mClosed = false;
};
