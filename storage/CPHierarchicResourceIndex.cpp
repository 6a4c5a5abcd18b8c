#include "storage/CPHierarchicResourceIndex.h"

#include <set>

#include "core/CPException.h"
#include "storage/CPResourceSet.h"

namespace {

bool IsSeparator(const CPHierResourceItem& item) { return item.kind == kCPHierRecord && item.id == 0; }
bool IsRecord(const CPHierResourceItem& item) { return item.kind == kCPHierRecord && item.id != 0; }
bool IsSub(const CPHierResourceItem& item) { return item.kind != kCPHierRecord; }

[[noreturn]] void NotFound() { throw SInt16(kCPNotFoundError); }

} // namespace

CPHierarchicResourceIndex::CPHierarchicResourceIndex(CPResourceSet* set, CPResourceSet* indexSet, ResID indexID)
    : CPSortableResourceIndex(set, indexSet, indexID, ReadOnly{})
{
    CPHierarchicResourceIndex::Rebuild(set->GetSubSet(), 0);
    set->GetPluralName(mName);
}

CPHierarchicResourceIndex::~CPHierarchicResourceIndex()
{
    try {
        CPHierarchicResourceIndex::Close();
    } catch (...) {
    }
}

void CPHierarchicResourceIndex::Close()
{
    if (mClosed)
        return;
    TrimUnattached();
    CPSortableResourceIndex::Close();
}

void CPHierarchicResourceIndex::SaveAsClosed()
{
    if (mClosed)
        return;
    const CPHierResourceArray whole = mOrder;
    TrimUnattached();
    try {
        Save();
    } catch (...) {
        mOrder = whole;
        throw;
    }
    mOrder = whole;
}

void CPHierarchicResourceIndex::TrimUnattached()
{
    UInt32 s = 0;
    if (!FindSeparator(&s))
        return;
    while (mOrder.GetCount() >= s)
        mOrder.RemoveItemAt(mOrder.GetCount());
}

void CPHierarchicResourceIndex::GetStoredName(StringPtr name) { CPCopyPString(mName, name); }

bool CPHierarchicResourceIndex::UsesSubSet() const { return mSet->GetSubSet() != nullptr; }

SInt16 CPHierarchicResourceIndex::CountRecordEntries() const
{
    const CPHierResourceItem* items = mOrder.Items();
    SInt32 n = 0;
    for (UInt32 i = 0, count = mOrder.GetCount(); i < count; ++i)
        if (IsRecord(items[i]))
            ++n;
    return SInt16(n);
}

UInt32 CPHierarchicResourceIndex::RecordEntry(ResID id) const
{
    UInt32 i = 0;
    if (!FindEntry(kCPHierRecord, id, &i))
        NotFound();
    return i;
}

void CPHierarchicResourceIndex::Rebuild(CPResourceSet*, SInt32)
{
    CPResourceSet* subSet = mSet->GetSubSet();

    while (mOrder.GetCount() > 0 && IsSub(mOrder.GetItem(1)))
        mOrder.RemoveItemAt(1);

    // A separator, or a record that is gone, goes with the sub-records after it. An entry
    // that names a record or sub-record a second time goes alone.
    std::set<ResID> records, subs;
    UInt32 i = 1;
    while (i <= mOrder.GetCount()) {
        CPHierResourceItem item = mOrder.GetItem(i);
        if (IsSub(item)) {
            if (!subs.insert(item.id).second) {
                mOrder.RemoveItemAt(i);
                continue;
            }
            item.extra = kCPHierSubExtra;
            mOrder.SetItem(i, item);
            ++i;
            continue;
        }
        if (!IsSeparator(item) && records.count(item.id)) {
            mOrder.RemoveItemAt(i);
            continue;
        }
        if (!IsSeparator(item) && mSet->Exists(item.id)) {
            records.insert(item.id);
            ++i;
            continue;
        }
        mOrder.RemoveItemAt(i);
        while (i <= mOrder.GetCount() && IsSub(mOrder.GetItem(i)))
            mOrder.RemoveItemAt(i);
    }

    const SInt16 count = mSet->Count();
    for (SInt16 p = 1; p <= count; ++p) {
        const ResID id = mSet->IdAt(p, false);
        Str255 name;
        mSet->GetName(id, name);
        OnAdd(id, name, 0, nullptr);
    }

    if (!subSet)
        return;
    if (!FindSeparator(nullptr))
        mOrder.AddItem(CPHierResourceItem{kCPHierRecord, 0, 0});
    const SInt16 subCount = subSet->Count();
    for (SInt16 p = 1; p <= subCount; ++p) {
        const ResID id = subSet->IdAt(p, true);
        if (!FindEntry(kCPHierSubRecord, id, nullptr))
            mOrder.AddItem(CPHierResourceItem{kCPHierSubRecord, id, 0});
    }
    for (UInt32 k = mOrder.GetCount(); k >= 1; --k) {
        const CPHierResourceItem item = mOrder.GetItem(k);
        const bool goneSub = item.kind == kCPHierSubRecord && !subSet->Exists(item.id);
        if (goneSub || (item.kind != kCPHierRecord && item.kind != kCPHierSubRecord))
            mOrder.RemoveItemAt(k);
    }
}

SInt16 CPHierarchicResourceIndex::Ensure()
{
    CPResourceSet* subSet = mSet->GetSubSet();
    if (subSet) {
        // The total alone could match an order that repeats one entry and lacks another.
        const SInt32 expected = SInt32(mSet->Count()) + subSet->Count() + 1;
        if (SInt32(mOrder.GetCount()) != expected || CountRecordEntries() != mSet->Count())
            Rebuild(subSet, 0);
    } else if (CountRecordEntries() != mSet->Count()) {
        Rebuild(nullptr, 0);
    }
    return SInt16(mOrder.GetCount());
}

SInt16 CPHierarchicResourceIndex::Count()
{
    Ensure();
    return CountRecordEntries();
}

SInt16 CPHierarchicResourceIndex::CountAll(bool withSubs)
{
    Ensure();
    if (withSubs && UsesSubSet())
        return SInt16(mOrder.GetCount());
    return CountRecordEntries();
}

ResID CPHierarchicResourceIndex::IdAt(SInt16 position)
{
    Ensure();
    const CPHierResourceItem* items = mOrder.Items();
    SInt32 seen = 0;
    for (UInt32 i = 0, count = mOrder.GetCount(); i < count; ++i)
        if (IsRecord(items[i]) && ++seen == position)
            return items[i].id;
    NotFound();
}

SInt16 CPHierarchicResourceIndex::PositionOf(ResID id)
{
    const UInt32 at = RecordEntry(id);
    const CPHierResourceItem* items = mOrder.Items();
    SInt32 before = 0;
    for (UInt32 i = 1; i < at; ++i)
        if (IsRecord(items[i - 1]))
            ++before;
    return SInt16(before + 1);
}

bool CPHierarchicResourceIndex::CanSort() { return !UsesSubSet(); }

SInt16 CPHierarchicResourceIndex::CountSub(ResID id)
{
    Ensure();
    const UInt32 at = RecordEntry(id);
    SInt32 n = 0;
    for (UInt32 i = at + 1; i <= mOrder.GetCount() && IsSub(mOrder.GetItem(i)); ++i)
        ++n;
    return SInt16(n);
}

ResID CPHierarchicResourceIndex::SubAt(ResID id, SInt16 n)
{
    Ensure();
    const UInt32 at = RecordEntry(id);
    if (n < 1)
        NotFound();
    const UInt32 i = at + UInt32(n);
    if (i > mOrder.GetCount())
        NotFound();
    for (UInt32 k = at + 1; k <= i; ++k)
        if (!IsSub(mOrder.GetItem(k)))
            NotFound();
    return mOrder.GetItem(i).id;
}

bool CPHierarchicResourceIndex::SubPosition(ResID id, ResID subId, SInt16* outN)
{
    Ensure();
    const UInt32 at = RecordEntry(id);
    SInt16 n = 0;
    for (UInt32 i = at + 1; i <= mOrder.GetCount(); ++i) {
        const CPHierResourceItem item = mOrder.GetItem(i);
        if (!IsSub(item))
            break;
        ++n;
        if (item.kind == kCPHierSubRecord && item.id == subId) {
            if (outN)
                *outN = n;
            return true;
        }
    }
    return false;
}

SInt16 CPHierarchicResourceIndex::PositionOfFlat(ResID id, bool withSubs)
{
    Ensure();
    if (withSubs && UsesSubSet())
        return SInt16(RecordEntry(id));
    return PositionOf(id);
}

ResID CPHierarchicResourceIndex::IdAtFlat(SInt16 position, bool withSubs, bool* outIsSub)
{
    if (withSubs && UsesSubSet()) {
        Ensure();
        if (position < 1 || UInt32(position) > mOrder.GetCount())
            NotFound();
        const CPHierResourceItem item = mOrder.GetItem(UInt32(position));
        if (outIsSub)
            *outIsSub = item.kind > kCPHierRecord;
        return item.id;
    }
    if (outIsSub)
        *outIsSub = false;
    return IdAt(position);
}

bool CPHierarchicResourceIndex::FindSubItem(ResID subId, SInt16* outPosition)
{
    UInt32 i = 0;
    if (!FindEntry(kCPHierSubRecord, subId, &i))
        return false;
    if (outPosition)
        *outPosition = SInt16(i);
    return true;
}
