#include "core/collections/CPArray.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "core/text/CPDataEncoding.h"
#include "core/CPHandle.h"
#include "core/streams/CPStream.h"

namespace {

[[noreturn]] void ThrowBadIndex() { throw CPException(kCPBadIndexError); }
[[noreturn]] void ThrowBadBuffer() { throw SInt16(kCPBadBufferError); }
[[noreturn]] void ThrowMemory() { throw CPException(memFullErr, 258, 2); }


// One item's worth of scratch space, on the stack for the usual small items.
class ItemBuffer {
public:
    explicit ItemBuffer(UInt32 size)
    {
        if (size > sizeof(mLocal)) {
            mHeap.resize(size);
            mData = mHeap.data();
        }
    }
    char* Get() { return mData; }

private:
    alignas(std::max_align_t) char mLocal[256];
    std::vector<char> mHeap;
    char* mData = mLocal;
};

} // namespace

CPArray::CPArray(UInt32 itemSize, UInt32 growBlock)
    : mItemSize(itemSize), mGrowBlock(growBlock ? growBlock : 1)
{
}

CPArray::CPArray(const CPArray& other)
    : CPCollection(other),
      mItemSize(other.mItemSize),
      mGrowBlock(other.mGrowBlock),
      mAllocated(other.mAllocated),
      mItems(other.mItems ? CPCopyHandle(other.mItems) : nullptr)
{
}

CPArray& CPArray::operator=(const CPArray& other)
{
    if (this == &other)
        return *this;
    Handle copy = other.mItems ? CPCopyHandle(other.mItems) : nullptr;
    CPDisposeHandle(&mItems);
    CPCollection::operator=(other);
    mItemSize = other.mItemSize;
    mGrowBlock = other.mGrowBlock;
    mAllocated = other.mAllocated;
    mItems = copy;
    return *this;
}

CPArray::~CPArray() { CPDisposeHandle(&mItems); }

// ---------------------------------------------------------------------------
// Block management

void CPArray::EnsureBlock()
{
    if (!mItems) {
        UInt64 bytes = UInt64(mGrowBlock) * mItemSize;
        if (bytes > 0xFFFFFFFFull)
            ThrowMemory();
        mItems = CPNewHandle(UInt32(bytes));
        mAllocated = mGrowBlock;
    }
}

void CPArray::Resize(UInt64 items)
{
    UInt64 bytes = items * mItemSize;
    if (bytes > 0xFFFFFFFFull)
        ThrowMemory();
    if (!mItems)
        return;
    CPSetHandleSize(mItems, UInt32(bytes));
    mAllocated = UInt32(items);
}

bool CPArray::InBlock(const void* p) const
{
    if (!mItems || !p)
        return false;
    auto address = reinterpret_cast<uintptr_t>(p);
    auto start = reinterpret_cast<uintptr_t>(*mItems);
    return address >= start && address < start + GetHandleSize(mItems);
}

void CPArray::CheckIndex(UInt32 index) const
{
    if (index < 1 || index > mCount)
        ThrowBadIndex();
}

char* CPArray::ItemAt(UInt32 index) const
{
    CheckIndex(index);
    return Slot(index);
}

// ---------------------------------------------------------------------------
// Stream form

void CPArray::Read(CPStream& stream, const CPDataEncoding& context)
{
    RemoveAll();
    UInt32 count = 0;
    UInt32 itemSize = 0;
    CPStreamReadInt32Swapped(stream, count, context);
    CPStreamReadInt32Swapped(stream, itemSize, context);
    if (itemSize != mItemSize)
        return;
    UInt64 bytes = UInt64(count) * itemSize;
    UInt32 position = stream.GetPosition();
    UInt32 length = stream.GetLength();
    if (bytes > (length > position ? length - position : 0))
        throw CPException(eofErr);
    EnsureBlock();
    Resize(count);
    if (bytes) {
        CPHandleLock lock(mItems);
        CPStreamReadBytes(stream, *mItems, UInt32(bytes));
    }
    if (context.NeedsConversion())
        for (UInt32 i = 1; i <= count; ++i)
            SwapItemAfterRead(Slot(i), context);
    mCount = count;
    mAllocated = count;
}

void CPArray::Write(CPStream& stream, const CPDataEncoding& context)
{
    CPStreamWriteInt32Swapped(stream, SInt32(mCount), context);
    CPStreamWriteInt32Swapped(stream, SInt32(mItemSize), context);
    UInt32 size = GetDataSize();
    if (size == 0)
        return;
    if (context.NeedsConversion()) {
        CPStackPtr copy(*mItems, size);
        for (UInt32 i = 0; i < mCount; ++i)
            SwapItemForWrite(copy.GetPtr() + UInt64(i) * mItemSize, context);
        CPStreamWriteBytes(stream, copy.GetPtr(), size);
    } else {
        CPHandleLock lock(mItems);
        CPStreamWriteBytes(stream, *mItems, size);
    }
}

// ---------------------------------------------------------------------------
// Counts and bulk appends

void CPArray::RemoveAll()
{
    if (mItems)
        Resize(mGrowBlock);
    mCount = 0;
}

UInt32 CPArray::SetCount(UInt32 count)
{
    UInt32 previous = mCount;
    if (count > mAllocated) {
        EnsureBlock();
        if (count > mAllocated)
            Resize(count);
    }
    mCount = count;
    return previous;
}

void CPArray::GrowToFill(UInt64 count)
{
    EnsureBlock();
    if (count <= mAllocated)
        return;
    // Every new byte is one of the items the caller copies.
    const UInt64 bytes = count * mItemSize;
    if (bytes > 0xFFFFFFFFull)
        ThrowMemory();
    SetHandleSizeToFill(mItems, UInt32(bytes));
    if (MemError() != noErr)
        throw CPException(MemError(), 258, 2);
    mAllocated = UInt32(count);
}

void CPArray::AppendItems(UInt32 count, const void* items)
{
    if (count == 0)
        return;
    std::vector<char> copy;
    if (InBlock(items)) {  // appending from ourselves: the block may move
        copy.assign(static_cast<const char*>(items), static_cast<const char*>(items) + UInt64(count) * mItemSize);
        items = copy.data();
    }
    const UInt64 newCount = UInt64(mCount) + count;
    GrowToFill(newCount);
    std::memcpy(Slot(mCount + 1), items, UInt64(count) * mItemSize);
    mCount = UInt32(newCount);
}

void CPArray::AppendItemsInOrder(UInt32 count, const void* items, const UInt32* order)
{
    if (count == 0)
        return;
    // Gathered first when they lie in the block, which may move.
    std::vector<char> copy;
    const char* from = static_cast<const char*>(items);
    if (InBlock(items)) {
        const UInt32 last = *std::max_element(order, order + count);
        copy.assign(from, from + (UInt64(last) + 1) * mItemSize);
        from = copy.data();
    }
    const UInt64 newCount = UInt64(mCount) + count;
    GrowToFill(newCount);
    // Items that follow each other in the order are copied together.
    char* to = Slot(mCount + 1);
    for (UInt32 k = 0; k < count;) {
        UInt32 run = 1;
        while (k + run < count && order[k + run] == order[k] + run)
            ++run;
        const UInt64 bytes = UInt64(run) * mItemSize;
        std::memcpy(to, from + UInt64(order[k]) * mItemSize, bytes);
        to += bytes;
        k += run;
    }
    mCount = UInt32(newCount);
}

void CPArray::AppendItemsSwapped(UInt32 count, const void* items, const CPDataEncoding& context)
{
    if (count == 0)
        return;
    // Converted before they join the array, so they never appear unconverted.
    UInt64 bytes = UInt64(count) * mItemSize;
    if (bytes > 0xFFFFFFFFull)
        ThrowMemory();
    CPStackPtr copy(items, UInt32(bytes));
    for (UInt32 i = 0; i < count; ++i)
        SwapItemAfterRead(copy.GetPtr() + UInt64(i) * mItemSize, context);
    AppendItems(count, copy.GetPtr());
}

bool CPArray::AppendArray(const CPArray& other)
{
    if (other.mItemSize != mItemSize || other.mCount == 0 || !other.mItems)
        return false;
    if (&other == this) {
        CPStackPtr copy(*mItems, GetDataSize());
        AppendItems(mCount, copy.GetPtr());
    } else {
        CPHandleLock lock(other.mItems);
        AppendItems(other.mCount, *other.mItems);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Buffer form

UInt32 CPArray::CountWidth(UInt32 bufferSize) const
{
    UInt32 width = mItemSize ? bufferSize % mItemSize : 0;
    if (width == 0)
        width = mItemSize;
    if (width != 2 && width != 4)
        ThrowBadBuffer();
    return width;
}

// The count and its items must fit in the buffer.
void CPArray::CheckBuffer(UInt32 size, UInt32 width, UInt64 count) const
{
    if (width == 2 && count > 0xFFFF)
        ThrowBadBuffer();
    if (width + count * mItemSize > size)
        ThrowBadBuffer();
}

namespace {

UInt32 ReadCount(const void* buffer, UInt32 width, bool swap)
{
    if (width == 2) {
        UInt16 c;
        std::memcpy(&c, buffer, 2);
        return swap ? CPSwap16(c) : c;
    }
    UInt32 c;
    std::memcpy(&c, buffer, 4);
    return swap ? CPSwap32(c) : c;
}

void WriteCount(void* buffer, UInt32 width, UInt32 count, bool swap)
{
    if (width == 2) {
        UInt16 c = UInt16(count);
        if (swap)
            c = CPSwap16(c);
        std::memcpy(buffer, &c, 2);
    } else {
        if (swap)
            count = CPSwap32(count);
        std::memcpy(buffer, &count, 4);
    }
}

} // namespace

void CPArray::AppendFromBuffer(const void* buffer, UInt32 size)
{
    if (size == 0)
        return;
    UInt32 width = CountWidth(size);
    UInt32 count = ReadCount(buffer, width, false);
    CheckBuffer(size, width, count);
    AppendItems(count, static_cast<const char*>(buffer) + width);
}

void CPArray::AppendFromBufferSwapped(const void* buffer, UInt32 size, const CPDataEncoding& context)
{
    if (size == 0)
        return;
    UInt32 width = CountWidth(size);
    UInt32 count = ReadCount(buffer, width, context.NeedsSwap());
    CheckBuffer(size, width, count);
    AppendItemsSwapped(count, static_cast<const char*>(buffer) + width, context);
}

void CPArray::AppendFromHandle(Handle h)
{
    if (!h)
        return;
    CPHandleLock lock(h);
    AppendFromBuffer(*h, CPGetHandleSize(h));
}

void CPArray::AppendFromHandleSwapped(Handle h, const CPDataEncoding& context)
{
    if (!h)
        return;
    CPHandleLock lock(h);
    AppendFromBufferSwapped(*h, CPGetHandleSize(h), context);
}

void CPArray::CopyItemsTo(void* destination) const
{
    if (mCount)
        std::memcpy(destination, *mItems, GetDataSize());
}

void CPArray::CopyToBuffer(void* destination, UInt32 size) const
{
    UInt32 width = CountWidth(size);
    CheckBuffer(size, width, mCount);
    WriteCount(destination, width, mCount, false);
    CopyItemsTo(static_cast<char*>(destination) + width);
}

void CPArray::CopyToBufferSwapped(void* destination, UInt32 size, const CPDataEncoding& context) const
{
    UInt32 width = CountWidth(size);
    CheckBuffer(size, width, mCount);
    WriteCount(destination, width, mCount, context.NeedsSwap());
    // Items after a 2-byte count are not aligned: each is converted in an aligned copy.
    char* items = static_cast<char*>(destination) + width;
    ItemBuffer item(mItemSize);
    for (UInt32 i = 1; i <= mCount; ++i) {
        std::memcpy(item.Get(), Slot(i), mItemSize);
        SwapItemForWrite(item.Get(), context);
        std::memcpy(items + UInt64(i - 1) * mItemSize, item.Get(), mItemSize);
    }
}

UInt32 CPArray::GetBufferSize(SInt16 countWidth) const
{
    switch (countWidth) {
    case 0:
        return GetDataSize() + 4;
    case 1:
        return GetDataSize() + 2;
    default:
        return 0;
    }
}

void CPArray::ToHandle(Handle* h, SInt16 countWidth) const
{
    UInt32 size = GetBufferSize(countWidth);
    CheckBuffer(size, CountWidth(size), mCount);  // nothing is touched on a bad layout
    if (*h)
        CPSetHandleSize(*h, size);
    else
        *h = CPNewHandle(size);
    CPHandleLock lock(*h);
    CopyToBuffer(**h, size);
}

void CPArray::ToHandleSwapped(Handle* h, SInt16 countWidth, const CPDataEncoding& context) const
{
    UInt32 size = GetBufferSize(countWidth);
    CheckBuffer(size, CountWidth(size), mCount);
    if (*h)
        CPSetHandleSize(*h, size);
    else
        *h = CPNewHandle(size);
    CPHandleLock lock(*h);
    CopyToBufferSwapped(**h, size, context);
}

// ---------------------------------------------------------------------------
// Item access

void CPArray::SetItem(UInt32 index, const void* item)
{
    std::memmove(ItemAt(index), item, mItemSize);
}

void CPArray::GetItem(UInt32 index, void* item) const
{
    std::memmove(item, ItemAt(index), mItemSize);
}

void CPArray::AddItem(const void* item, UInt32* outIndex)
{
    ItemBuffer copy(mItemSize);
    if (InBlock(item)) {  // the block may move when it grows
        std::memcpy(copy.Get(), item, mItemSize);
        item = copy.Get();
    }
    EnsureBlock();
    if (mAllocated == mCount)
        Resize(UInt64(mAllocated) + mGrowBlock);
    std::memcpy(Slot(mCount + 1), item, mItemSize);
    ++mCount;
    if (outIndex)
        *outIndex = mCount;
}

void CPArray::InsertItemAt(UInt32 index, const void* item)
{
    if (index == 0)
        ThrowBadIndex();
    ItemBuffer copy(mItemSize);
    if (InBlock(item)) {
        std::memcpy(copy.Get(), item, mItemSize);
        item = copy.Get();
    }
    EnsureBlock();
    if (mAllocated == mCount)
        Resize(UInt64(mAllocated) + mGrowBlock);
    if (index > mCount)
        index = mCount + 1;
    else
        std::memmove(Slot(index + 1), Slot(index), UInt64(mCount - index + 1) * mItemSize);
    std::memcpy(Slot(index), item, mItemSize);
    ++mCount;
}

void CPArray::RemoveItemAt(UInt32 index)
{
    CheckIndex(index);
    if (index < mCount)
        std::memmove(Slot(index), Slot(index + 1), UInt64(mCount - index) * mItemSize);
    --mCount;
    if (mAllocated > mGrowBlock && mCount < mAllocated - mGrowBlock) {
        // Shrinking cannot fail for lack of memory; a locked block simply stays larger.
        UInt32 room = mCount + mGrowBlock;
        SetHandleSize(mItems, room * mItemSize);
        if (MemError() == noErr)
            mAllocated = room;
    }
}

void CPArray::SwapItemForWrite(void*, const CPDataEncoding&) const {}
void CPArray::SwapItemAfterRead(void*, const CPDataEncoding&) const {}

void CPArray::ConvertItemsForWrite(const CPDataEncoding& context)
{
    for (UInt32 i = 1; i <= mCount; ++i)
        SwapItemForWrite(Slot(i), context);
}

void CPArray::ConvertItemsAfterRead(const CPDataEncoding& context)
{
    for (UInt32 i = 1; i <= mCount; ++i)
        SwapItemAfterRead(Slot(i), context);
}

void CPArray::MoveItem(UInt32 from, UInt32 to)
{
    CheckIndex(from);
    CheckIndex(to);
    if (from == to)
        return;
    if (mAllocated == mCount)
        Resize(UInt64(mCount) + 1);  // one spare place past the end
    char* spare = Slot(mCount + 1);
    std::memcpy(spare, Slot(from), mItemSize);
    if (from < to)
        std::memmove(Slot(from), Slot(from + 1), UInt64(to - from) * mItemSize);
    else
        std::memmove(Slot(to + 1), Slot(to), UInt64(from - to) * mItemSize);
    std::memcpy(Slot(to), spare, mItemSize);
}

void CPArray::ExchangeItems(UInt32 a, UInt32 b)
{
    CheckIndex(a);
    CheckIndex(b);
    if (a == b)
        return;
    ItemBuffer temp(mItemSize);
    std::memcpy(temp.Get(), Slot(a), mItemSize);
    std::memcpy(Slot(a), Slot(b), mItemSize);
    std::memcpy(Slot(b), temp.Get(), mItemSize);
}

// ---------------------------------------------------------------------------
// Walks and searches: every step reads the count and the item address again.

bool CPArray::FindItem(const void* key, void* context, MatchFunction match, UInt32* outIndex) const
{
    for (UInt32 i = 1; i <= mCount; ++i) {
        if (match(key, Slot(i), i, context)) {
            if (outIndex)
                *outIndex = i;
            return true;
        }
    }
    return false;
}

bool CPArray::ForEach(void* context, VisitFunction visit)
{
    bool stop = false;
    for (UInt32 i = 1; i <= mCount; ++i) {
        visit(Slot(i), i, context, &stop);
        if (stop)
            return false;
    }
    return true;
}

bool CPArray::ForEachInRange(void* context, UInt32 from, UInt32 to, VisitFunction visit)
{
    if (mCount == 0)
        return true;
    if (from > mCount)
        from = mCount;
    if (from < 1)
        from = 1;
    bool stop = false;
    for (UInt32 i = from; i <= to && i <= mCount; ++i) {
        visit(Slot(i), i, context, &stop);
        if (stop)
            return false;
    }
    return true;
}

bool CPArray::Sort(void* context, CompareFunction compare)
{
    if (mCount == 0 || !mItems)
        return false;
    try {
        QuickSort(1, mCount, context, compare);
    } catch (...) {
        return false;
    }
    return true;
}

void CPArray::QuickSort(SInt64 lo, SInt64 hi, void* context, CompareFunction compare)
{
    std::vector<char> pivot(mItemSize);
    for (;;) {
        std::memcpy(pivot.data(), ItemAt(UInt32((lo + hi) / 2)), mItemSize);
        SInt64 i = lo;
        SInt64 j = hi;
        do {
            // ItemAt checks every index, so an inconsistent compare function ends
            // the sort with an exception instead of running off the block.
            while (compare(pivot.data(), ItemAt(UInt32(i)), UInt32(i), context) > 0)
                ++i;
            while (compare(pivot.data(), ItemAt(UInt32(j)), UInt32(j), context) < 0)
                --j;
            if (i <= j) {
                ExchangeItems(UInt32(i), UInt32(j));
                ++i;
                --j;
            }
        } while (i <= j);
        if (j > lo)
            QuickSort(lo, j, context, compare);
        if (i >= hi)
            return;
        lo = i;
    }
}

void CPArray::InsertSorted(const void* item, void* context, CompareFunction compare, UInt32* outIndex)
{
    ItemBuffer copy(mItemSize);
    if (InBlock(item)) {
        std::memcpy(copy.Get(), item, mItemSize);
        item = copy.Get();
    }
    UInt32 index = 0;
    bool found = false;
    if (BinarySearch(item, context, compare, index, found)) {
        if (found)
            ++index;
        InsertItemAt(index, item);
    } else {
        AddItem(item, &index);
    }
    if (outIndex)
        *outIndex = index;
}

bool CPArray::BinarySearch(const void* key, void* context, CompareFunction compare, UInt32& outIndex,
                           bool& outFound) const
{
    UInt32 count = mCount;
    if (count == 0 || !mItems)
        return false;
    SInt32 c = compare(key, ItemAt(count), count, context);
    if (c > 0)
        return false;
    if (c == 0) {
        outIndex = count;
        outFound = true;
        return true;
    }
    c = compare(key, ItemAt(1), 1, context);
    if (c <= 0) {
        outIndex = 1;
        outFound = c == 0;
        return true;
    }
    UInt32 lo = 1;
    UInt32 hi = count;
    while (hi > lo + 1) {
        UInt32 mid = (lo + hi) / 2;
        c = compare(key, ItemAt(mid), mid, context);
        if (c == 0) {
            outIndex = mid;
            outFound = true;
            return true;
        }
        if (c > 0)
            lo = mid;
        else
            hi = mid;
    }
    outIndex = hi;
    outFound = compare(key, ItemAt(hi), hi, context) == 0;
    return true;
}
