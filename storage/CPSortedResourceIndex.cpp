#include "storage/CPSortedResourceIndex.h"

#include "core/CPException.h"
#include "storage/CPResourceSet.h"

CPSortedResourceIndex::CPSortedResourceIndex(CPResourceSet* set) : CPResourceSetIndex(set), mOrder(5)
{
    Rebuild(nullptr, 0);
}

CPSortedResourceIndex::~CPSortedResourceIndex() = default;

SInt16 CPSortedResourceIndex::CompareRecords(ConstStr255Param nameA, ConstStr255Param nameB)
{
    const int c = CPCompareStrings(nameA, nameB);
    return SInt16(c > 0 ? 1 : (c < 0 ? -1 : 0));
}

bool CPSortedResourceIndex::Find(ResID id, UInt32* outIndex) const
{
    for (UInt32 i = 1; i <= mOrder.GetCount(); ++i)
        if (mOrder.GetItem(i) == id) {
            if (outIndex)
                *outIndex = i;
            return true;
        }
    return false;
}

void CPSortedResourceIndex::Rebuild(CPResourceSet*, SInt32)
{
    mOrder.RemoveAll();
    const SInt16 count = mSet->Count();
    for (SInt16 p = 1; p <= count; ++p) {
        const ResID id = mSet->IdAt(p, false);
        Str255 name;
        mSet->GetName(id, name);
        OnAdd(id, name, 0, nullptr);
    }
}

SInt16 CPSortedResourceIndex::Ensure()
{
    if (SInt32(mOrder.GetCount()) != mSet->Count())
        Rebuild(nullptr, 0);
    return SInt16(mOrder.GetCount());
}

SInt16 CPSortedResourceIndex::Count() { return SInt16(mOrder.GetCount()); }

ResID CPSortedResourceIndex::IdAt(SInt16 position) { return mOrder.GetItem(UInt32(SInt32(position))); }

SInt16 CPSortedResourceIndex::PositionOf(ResID id)
{
    UInt32 i = 0;
    if (!Find(id, &i))
        throw SInt16(kCPNotFoundError);
    return SInt16(i);
}

void CPSortedResourceIndex::OnAdd(ResID id, ConstStr255Param name, SInt16, SInt16* outPosition)
{
    if (Find(id, nullptr))
        return;
    const UInt32 count = mOrder.GetCount();
    for (UInt32 i = 1; i <= count; ++i) {
        Str255 entryName;
        mSet->GetName(mOrder.GetItem(i), entryName);
        if (CompareRecords(name, entryName) < 0) {
            mOrder.InsertItemAt(i, SInt16(id));
            if (outPosition)
                *outPosition = SInt16(i);
            return;
        }
    }
    mOrder.AddItem(SInt16(id));
    if (outPosition)
        *outPosition = SInt16(mOrder.GetCount());
}

void CPSortedResourceIndex::OnRemove(ResID id)
{
    UInt32 i = 0;
    if (Find(id, &i))
        mOrder.RemoveItemAt(i);
}
