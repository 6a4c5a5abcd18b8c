#include "core/collections/CPBroadcastArray.h"

CPBroadcastArray::CPBroadcastArray(UInt32 itemSize, UInt32 growBlock) : CPArray(itemSize, growBlock) {}

CPBroadcastArray::CPBroadcastArray(const CPBroadcastArray& other) : CPArray(other), CPBroadcaster(other) {}

CPBroadcastArray& CPBroadcastArray::operator=(const CPBroadcastArray& other)
{
    CPArray::operator=(other);
    return *this;
}

CPBroadcastArray::~CPBroadcastArray() = default;

void CPBroadcastArray::Read(CPStream& stream, const CPDataEncoding& context)
{
    CPStackArrayLoad batch(*this);
    CPArray::Read(stream, context);
}

void CPBroadcastArray::RemoveAll()
{
    NotifyListeners(kCPArrayMessage, kCPArrayWillRemoveAll, nullptr);
    CPArray::RemoveAll();
    NotifyListeners(kCPArrayMessage, kCPArrayRemovedAll, nullptr);
}

void CPBroadcastArray::AppendItems(UInt32 count, const void* items)
{
    CPStackArrayLoad batch(*this);
    CPArray::AppendItems(count, items);
}

void CPBroadcastArray::AppendItemsInOrder(UInt32 count, const void* items, const UInt32* order)
{
    CPStackArrayLoad batch(*this);
    CPArray::AppendItemsInOrder(count, items, order);
}

void CPBroadcastArray::SetItem(UInt32 index, const void* item)
{
    CPArray::SetItem(index, item);
    NotifyIndex(kCPArrayItemSet, index);
}

void CPBroadcastArray::AddItem(const void* item, UInt32* outIndex)
{
    UInt32 index = 0;
    CPArray::AddItem(item, &index);
    if (outIndex)
        *outIndex = index;
    NotifyIndex(kCPArrayItemAdded, index);
}

void CPBroadcastArray::InsertItemAt(UInt32 index, const void* item)
{
    CPArray::InsertItemAt(index, item);
    NotifyIndex(kCPArrayItemInserted, index);   // as given, even when it appended
}

void CPBroadcastArray::RemoveItemAt(UInt32 index)
{
    CPArray::RemoveItemAt(index);
    NotifyIndex(kCPArrayItemRemoved, index);
}

void CPBroadcastArray::MoveItem(UInt32 from, UInt32 to)
{
    CPArray::MoveItem(from, to);
    NotifyPair(kCPArrayItemMoved, from, to);
}

void CPBroadcastArray::ExchangeItems(UInt32 a, UInt32 b)
{
    CPArray::ExchangeItems(a, b);
    NotifyPair(kCPArrayItemsExchanged, a, b);
}

bool CPBroadcastArray::BeginChanges()
{
    bool wasOpen = mInBatch;
    if (!mInBatch) {
        mInBatch = true;
        NotifyListeners(kCPArrayMessage, kCPArrayBeginChanges, nullptr);
    }
    return wasOpen;
}

void CPBroadcastArray::EndChanges()
{
    if (mInBatch) {
        mInBatch = false;
        NotifyListeners(kCPArrayMessage, kCPArrayEndChanges, nullptr);
    }
}

void CPBroadcastArray::NotifyIndex(SInt32 code, UInt32 index)
{
    NotifyListeners(kCPArrayMessage, code, &index);
}

void CPBroadcastArray::NotifyPair(SInt32 code, UInt32 first, UInt32 second)
{
    CPArrayIndexPair pair{UInt16(first), UInt16(second)};
    NotifyListeners(kCPArrayMessage, code, &pair);
}

CPStackArrayLoad::CPStackArrayLoad(CPBroadcastArray& array) : mArray(&array), mWasOpen(array.BeginChanges()) {}

CPStackArrayLoad::~CPStackArrayLoad()
{
    if (!mWasOpen)
        mArray->EndChanges();
}
