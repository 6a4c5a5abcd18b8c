// CPArray: the program's dynamic array of fixed-size items in one handle,
// addressed by 1-based indexes.
//
// An index is valid from 1 to GetCount(); a bad one throws CPException(7).
// Walks, searches and sorts fetch each item again from its index at every step and
// keep no pointer across a callback, so a callback may add or remove items of the
// array it walks. The item pointer a callback receives is valid until the array
// changes size.
//
// Stream form (Read/Write): count (4 bytes), item size (4 bytes), both in the
// context's byte order, then the items, passed through SwapItemForWrite /
// SwapItemAfterRead when the context needs a conversion.
// Buffer form (handles, records): a 16- or 32-bit count, then the items. The count
// width comes from the buffer size: size modulo item size (0 counting as the item
// size) must be 2 or 4, or the bare code 8 is thrown.
#pragma once

#include "core/collections/CPCollection.h"
#include "core/CPException.h"

class CPArray : public CPCollection {
public:
    // true stops the search at this item.
    using MatchFunction = bool (*)(const void* key, const void* item, UInt32 index, void* context);
    // Setting *stop ends the walk.
    using VisitFunction = void (*)(void* item, UInt32 index, void* context, bool* stop);
    // Above 0 when key sorts after item, 0 when equal, below 0 when before.
    using CompareFunction = SInt32 (*)(const void* key, const void* item, UInt32 index, void* context);

    CPArray(UInt32 itemSize, UInt32 growBlock);
    CPArray(const CPArray& other);
    CPArray& operator=(const CPArray& other);
    ~CPArray() override;

    void Read(CPStream& stream, const CPDataEncoding& context) override;
    void Write(CPStream& stream, const CPDataEncoding& context) override;
    UInt32 GetCount() const override { return mCount; }

    virtual void RemoveAll();
    // New items are not cleared; the block never shrinks here. Returns the old count.
    virtual UInt32 SetCount(UInt32 count);
    virtual void AppendItems(UInt32 count, const void* items);
    // Appends items[order[0]], items[order[1]], ... (count of them) in one growth.
    virtual void AppendItemsInOrder(UInt32 count, const void* items, const UInt32* order);
    // Appends items converted through SwapItemAfterRead.
    virtual void AppendItemsSwapped(UInt32 count, const void* items, const CPDataEncoding& context);
    // false when item sizes differ or the other array is empty.
    virtual bool AppendArray(const CPArray& other);
    virtual void AppendFromBuffer(const void* buffer, UInt32 size);
    virtual void AppendFromBufferSwapped(const void* buffer, UInt32 size, const CPDataEncoding& context);
    virtual void AppendFromHandle(Handle h);
    virtual void AppendFromHandleSwapped(Handle h, const CPDataEncoding& context);
    virtual void CopyItemsTo(void* destination) const;  // GetDataSize() bytes
    // The items where they lie, until the array next changes; null when empty.
    const void* ItemsInPlace() const { return mCount ? *mItems : nullptr; }
    virtual void CopyToBuffer(void* destination, UInt32 size) const;
    virtual void CopyToBufferSwapped(void* destination, UInt32 size, const CPDataEncoding& context) const;
    // countWidth 0: 32-bit count, 1: 16-bit count. Creates *h when null.
    virtual void ToHandle(Handle* h, SInt16 countWidth) const;
    virtual void ToHandleSwapped(Handle* h, SInt16 countWidth, const CPDataEncoding& context) const;

    virtual void SetItem(UInt32 index, const void* item);
    virtual void GetItem(UInt32 index, void* item) const;
    virtual void AddItem(const void* item, UInt32* outIndex = nullptr);
    // Index 0 throws 7; an index above the count appends.
    virtual void InsertItemAt(UInt32 index, const void* item);
    virtual void RemoveItemAt(UInt32 index);
    // Conversion hooks of one item, empty here.
    virtual void SwapItemForWrite(void* item, const CPDataEncoding& context) const;
    virtual void SwapItemAfterRead(void* item, const CPDataEncoding& context) const;
    virtual void MoveItem(UInt32 from, UInt32 to);
    virtual void ExchangeItems(UInt32 a, UInt32 b);

    virtual bool FindItem(const void* key, void* context, MatchFunction match, UInt32* outIndex = nullptr) const;
    // false when a visit set the stop flag.
    virtual bool ForEach(void* context, VisitFunction visit);
    // from and to are cut to the count; from counts from 1.
    virtual bool ForEachInRange(void* context, UInt32 from, UInt32 to, VisitFunction visit);
    // Ascending quicksort, not stable; false for an empty array or when the compare
    // function (or an exchange) threw, the items then kept in their reached order.
    virtual bool Sort(void* context, CompareFunction compare);
    // After any equal item the search meets; appends when the key sorts after the end.
    virtual void InsertSorted(const void* item, void* context, CompareFunction compare,
                              UInt32* outIndex = nullptr);
    // false (outputs untouched) for an empty array or a key after the last item;
    // otherwise the insertion index and whether an equal item stands there.
    virtual bool BinarySearch(const void* key, void* context, CompareFunction compare, UInt32& outIndex,
                              bool& outFound) const;

    UInt32 GetItemSize() const { return mItemSize; }
    UInt32 GetGrowBlock() const { return mGrowBlock; }
    UInt32 GetAllocatedCount() const { return mAllocated; }
    UInt32 GetDataSize() const { return mCount * mItemSize; }
    // Size of the buffer form: data + 4 (width 0), + 2 (width 1), 0 for another width.
    UInt32 GetBufferSize(SInt16 countWidth) const;
    UInt32 GetReservedSize() const { return GetDataSize() + 16; }
    void ConvertItemsForWrite(const CPDataEncoding& context);
    void ConvertItemsAfterRead(const CPDataEncoding& context);

protected:
    // The address of a valid item (CPException 7 otherwise), fetched anew.
    char* ItemAt(UInt32 index) const;

private:
    void CheckIndex(UInt32 index) const;
    char* Slot(UInt32 index) const { return *mItems + UInt64(index - 1) * mItemSize; }
    void EnsureBlock();
    // Room for count items, the new bytes left for the caller to fill.
    void GrowToFill(UInt64 count);
    void Resize(UInt64 items);
    bool InBlock(const void* p) const;
    UInt32 CountWidth(UInt32 bufferSize) const;
    void CheckBuffer(UInt32 size, UInt32 width, UInt64 count) const;
    void QuickSort(SInt64 lo, SInt64 hi, void* context, CompareFunction compare);

    UInt32 mItemSize;
    UInt32 mGrowBlock;
    UInt32 mAllocated = 0;
    Handle mItems = nullptr;
};
