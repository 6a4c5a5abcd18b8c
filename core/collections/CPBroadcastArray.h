// CPBroadcastArray: a CPArray that announces each change of its items to its
// listeners with an 'ARAY' message. A batch (BeginChanges/EndChanges, or a
// CPStackArrayLoad) brackets a series of changes so that listeners rebuild once.
#pragma once

#include "core/collections/CPArray.h"
#include "core/CPBroadcaster.h"

constexpr OSType kCPArrayMessage = 'ARAY';

// Codes of 'ARAY' messages. The parameter points to the 32-bit index (UInt32) for
// 5 to 8, to a CPArrayIndexPair for 9 and 10, and is null for the others.
enum : SInt32 {
    kCPArrayWillRemoveAll = 1,
    kCPArrayRemovedAll = 2,
    kCPArrayBeginChanges = 3,
    kCPArrayEndChanges = 4,
    kCPArrayItemSet = 5,
    kCPArrayItemAdded = 6,
    kCPArrayItemInserted = 7,
    kCPArrayItemRemoved = 8,
    kCPArrayItemMoved = 9,        // from, to
    kCPArrayItemsExchanged = 10,  // a, b
};

// The two 16-bit indexes of a move (from, to) or an exchange (a, b).
struct CPArrayIndexPair {
    UInt16 first;
    UInt16 second;
};

class CPBroadcastArray : public CPArray, public CPBroadcaster {
public:
    explicit CPBroadcastArray(UInt32 itemSize, UInt32 growBlock = 5);
    // A copy has the items but no listeners and no open batch.
    CPBroadcastArray(const CPBroadcastArray& other);
    CPBroadcastArray& operator=(const CPBroadcastArray& other);
    ~CPBroadcastArray() override;

    void Read(CPStream& stream, const CPDataEncoding& context) override;
    void RemoveAll() override;
    void AppendItems(UInt32 count, const void* items) override;
    void AppendItemsInOrder(UInt32 count, const void* items, const UInt32* order) override;
    void SetItem(UInt32 index, const void* item) override;
    void AddItem(const void* item, UInt32* outIndex = nullptr) override;
    void InsertItemAt(UInt32 index, const void* item) override;
    void RemoveItemAt(UInt32 index) override;
    void MoveItem(UInt32 from, UInt32 to) override;
    void ExchangeItems(UInt32 a, UInt32 b) override;

    // Opens a batch (message 3) when none is open; returns whether one was open.
    bool BeginChanges();
    // Closes an open batch (message 4).
    void EndChanges();
    bool IsInBatch() const { return mInBatch; }

private:
    void NotifyIndex(SInt32 code, UInt32 index);
    void NotifyPair(SInt32 code, UInt32 first, UInt32 second);

    bool mInBatch = false;
};

// Holds one batch of changes of an announcing array for the life of a scope. It
// closes the batch only when it opened it and the batch is still open.
class CPStackArrayLoad {
public:
    explicit CPStackArrayLoad(CPBroadcastArray& array);
    virtual ~CPStackArrayLoad();
    CPStackArrayLoad(const CPStackArrayLoad&) = delete;
    CPStackArrayLoad& operator=(const CPStackArrayLoad&) = delete;

private:
    CPBroadcastArray* mArray;
    bool mWasOpen;
};
