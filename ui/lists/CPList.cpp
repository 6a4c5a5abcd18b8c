#include "ui/lists/CPList.h"

#include "core/collections/CPBroadcastArray.h"
#include "storage/CPResourceSet.h"

CPList::CPList() = default;

CPList::CPList(CPBroadcastArray* collection) { SetCollection(collection); }

CPList::CPList(CPResourceSet* set) { SetResourceSet(set); }

CPList::~CPList() = default;

void CPList::SetCollection(CPBroadcastArray* collection)
{
    if (collection) {
        collection->AttachListener(this);
        SetLineCount(SInt32(collection->GetCount()));
    }
    mCollection = collection;
    mResourceSet = nullptr;
}

bool CPList::GetCollection(CPBroadcastArray*& collection)
{
    collection = mCollection;
    return mCollection != nullptr;
}

void CPList::SetResourceSet(CPResourceSet* set)
{
    if (set) {
        set->AttachListener(this);
        SetLineCount(set->Count());
    }
    mResourceSet = set;
    mCollection = nullptr;
}

bool CPList::GetResourceSet(CPResourceSet*& set)
{
    set = mResourceSet;
    return mResourceSet != nullptr;
}

SInt32 CPList::SetLineCount(SInt32 count)
{
    const SInt32 current = CountLines();
    if (count > current)
        AddLines(count - current, 0);
    else if (count < current)
        RemoveLines(current - count, 0);
    return CountLines();
}

bool CPList::BeginUpdate()
{
    const bool was = mUpdating;
    mUpdating = true;
    return was;
}

bool CPList::EndUpdate()
{
    const bool was = mUpdating;
    if (was && mCollection)
        SetLineCount(SInt32(mCollection->GetCount()));
    mUpdating = false;
    return was;
}

SInt32 CPList::AddLines(SInt32 count, SInt32) { return CountLines() + count; }

SInt32 CPList::RemoveLines(SInt32 count, SInt32) { return CountLines() - count; }

void CPList::SetAllowsReordering(bool allows)
{
    mAllowsReordering = allows;
    LinesChanged();
}

void CPList::MoveLine(SInt32 from, SInt32 to)
{
    if (mCollection)
        mCollection->MoveItem(UInt32(from + 1), UInt32(to + 1));
    else if (mResourceSet)
        mResourceSet->Move(SInt16(from + 1), SInt16(to + 1));
}

void CPList::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind == kCPArrayMessage && mCollection && broadcaster == static_cast<CPBroadcaster*>(mCollection)) {
        const SInt32 index = param ? SInt32(*static_cast<const UInt32*>(param)) : 0;
        switch (code) {
        case kCPArrayRemovedAll: Clear(); break;
        case kCPArrayBeginChanges: BeginUpdate(); break;
        case kCPArrayEndChanges: EndUpdate(); break;
        case kCPArrayItemSet: LineChanged(index); break;
        case kCPArrayItemAdded:
        case kCPArrayItemInserted: AddLines(1, index - 1); break;
        case kCPArrayItemRemoved: RemoveLines(1, index - 1); break;
        case kCPArrayItemMoved:
        case kCPArrayItemsExchanged: LinesChanged(); break;
        default: break;
        }
        return;
    }
    if (kind == kCPResourceSetMessage && mResourceSet && broadcaster == static_cast<CPBroadcaster*>(mResourceSet)) {
        switch (code) {
        case kCPResourceSetBeginChanges: BeginUpdate(); break;
        case kCPResourceSetEndChanges: EndUpdate(); break;
        case kCPResourceSetAdded:
            if (param) {
                SInt16 position = 0;
                try {
                    position = mResourceSet->PositionOf(*static_cast<const ResID*>(param));
                } catch (...) {
                    position = 0;
                }
                if (position > 0)
                    AddLines(1, position - 1);
            }
            break;
        case kCPResourceSetWritten:
        case kCPResourceSetRenamed:
        case kCPResourceSetMoved:
        case kCPResourceSetSorted: LinesChanged(); break;
        case kCPResourceSetRemoved:
            if (param)
                RemoveLines(1, *static_cast<const SInt16*>(param) - 1);
            break;
        case kCPResourceSetBeginListChanges: BeginMoves(); break;
        case kCPResourceSetEndListChanges: EndMoves(); break;
        default: break;
        }
    }
}
