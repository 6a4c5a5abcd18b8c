#include "account/ZEBCompteIndex.h"

#include <vector>

#include "account/ZEBCompte.h"
#include "core/CPException.h"
#include "core/streams/CPStream.h"

namespace {

constexpr SInt32 kIndexVersion = 1;

SInt32 CompareItems(const void* key, const CompteIndexItem* item, UInt32, void*)
{
    auto* k = static_cast<const CompteIndexItem*>(key);
    SInt32 byDay = CPCompareDates(k->date, item->date, false);
    if (byDay != 0)
        return byDay;
    if (k->id != item->id)
        return k->id < item->id ? -1 : 1;
    return 0;
}

CompteIndexItem MakeItem(CPDate date, UInt32 id)
{
    CompteIndexItem item{};
    item.date = date;
    item.id = id;
    return item;
}

}  // namespace

ZEBCompteIndex::ZEBCompteIndex(ZEBCompte& account) : mAccount(account)
{
    mAccount.AttachListener(this);
}

ZEBCompteIndex::~ZEBCompteIndex() = default;

void ZEBCompteIndex::Rebuild()
{
    Operation op;
    UInt32 id = 0;
    for (bool more = mAccount.FirstOperation(op, id); more; more = mAccount.NextOperation(op, id))
        Insert(op.date, id);
}

void ZEBCompteIndex::Insert(CPDate date, UInt32 id)
{
    CompteIndexItem item = MakeItem(date, id);
    mItems.InsertSorted(item, nullptr, &CompareItems);
}

void ZEBCompteIndex::Remove(CPDate date, UInt32 id)
{
    CompteIndexItem key = MakeItem(date, id);
    UInt32 index = 0;
    bool found = false;
    if (mItems.BinarySearch(&key, nullptr, &CompareItems, index, found) && found)
        mItems.RemoveItemAt(index);
}

void ZEBCompteIndex::InsertOperation(UInt32 id, const Operation& op) { Insert(op.date, id); }

void ZEBCompteIndex::MoveOperation(UInt32 id, const Operation& before, const Operation& after)
{
    Remove(before.date, id);
    Insert(after.date, id);
}

void ZEBCompteIndex::RemoveOperation(UInt32 id, const Operation& op) { Remove(op.date, id); }

bool ZEBCompteIndex::FirstInRange(CPDate from, CPDate to, Operation& op, UInt32& outId, UInt32& outPosition)
{
    CompteIndexItem key = MakeItem(op.date, 0);
    UInt32 index = 0;
    bool found = false;
    if (!mItems.BinarySearch(&key, nullptr, &CompareItems, index, found))
        return false;
    CompteIndexItem item = mItems.GetItem(index);
    if (item.date < from || item.date > to)
        return false;
    outId = item.id;
    outPosition = index;
    mAccount.GetOperation(item.id, op);
    return true;
}

bool ZEBCompteIndex::NextInRange(CPDate from, CPDate to, Operation& op, UInt32& outId, UInt32& position)
{
    if (position >= mItems.GetCount())
        return false;
    CompteIndexItem item = mItems.GetItem(position + 1);
    if (item.date < from || item.date > to)
        return false;
    outId = item.id;
    ++position;
    mAccount.GetOperation(item.id, op);
    return true;
}

void ZEBCompteIndex::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind != kZEBCompteMessage || broadcaster != &mAccount || !param)
        return;
    switch (code) {
        case kCompteOperationAdded: {
            auto* m = static_cast<ZEBCompteOperationMessage*>(param);
            Operation op = m->operation;
            InsertOperation(m->id, op);
            break;
        }
        case kCompteOperationModified: {
            auto* m = static_cast<ZEBCompteOperationChangeMessage*>(param);
            Operation before = m->before;
            Operation after = m->after;
            MoveOperation(m->id, before, after);
            break;
        }
        case kCompteOperationDeleted: {
            auto* m = static_cast<ZEBCompteOperationMessage*>(param);
            Operation op = m->operation;
            RemoveOperation(m->id, op);
            break;
        }
        default:
            break;
    }
}

void ZEBCompteIndex::Write(CPStream& stream, const CPDataEncoding& context)
{
    CPStreamWriteInt32Swapped(stream, kIndexVersion, context);
    CPStreamWriteInt32Swapped(stream, SInt32(mItems.GetCount()), context);
    CPStreamWriteInt32Swapped(stream, SInt32(sizeof(CompteIndexItem)), context);
    for (UInt32 i = 1; i <= mItems.GetCount(); ++i) {
        CompteIndexItem item = mItems.GetItem(i);
        CPStreamWriteBytes(stream, &item, sizeof item);
    }
}

void ZEBCompteIndex::Read(CPStream& stream, const CPDataEncoding& context)
{
    SInt32 version = 0;
    CPStreamReadInt32Swapped(stream, version, context);
    if (version >= 2)
        throw SInt16(6);
    UInt32 count = 0;
    UInt32 itemSize = 0;
    CPStreamReadInt32Swapped(stream, count, context);
    CPStreamReadInt32Swapped(stream, itemSize, context);
    if (itemSize != sizeof(CompteIndexItem))
        throw SInt16(6);
    std::vector<CompteIndexItem> items;
    items.reserve(count < 65536 ? count : 65536);
    for (UInt32 i = 0; i < count; ++i) {
        CompteIndexItem item{};
        if (CPStreamReadBytes(stream, &item, sizeof item) != sizeof item)
            throw CPException(eofErr);
        items.push_back(item);
    }
    mItems.RemoveAll();
    for (const CompteIndexItem& item : items)
        mItems.AddItem(item);
}
