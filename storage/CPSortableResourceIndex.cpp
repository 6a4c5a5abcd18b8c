#include "storage/CPSortableResourceIndex.h"

#include <vector>

#include "core/text/CPDataEncoding.h"
#include "core/CPException.h"
#include "core/CPServices.h"
#include "storage/CPResourceSet.h"

ResID CPStoredOrderID(OSType setType)
{
    static constexpr struct {
        OSType type;
        ResID id;
    } kOrders[] = {
        {'CPTE', 1000}, {'CATE', 1001}, {'MODE', 1002}, {'PBDG', 1003}, {'TVA ', 1004}, {'DEVI', 1005},
        {'TITR', 1006}, {'AUTO', 1007}, {'PDEF', 1008}, {'SPDF', 1009}, {'LIBM', 1010}, {'CHQS', 1011},
        {'SEL ', 1012}, {'TIER', 1013}, {'DEST', 1014}, {'FLTS', 1015}, {'SIMU', 1022}, {'AFFE', 1023},
    };
    for (const auto& o : kOrders)
        if (o.type == setType)
            return o.id;
    return 0;
}

void CPHierResourceArray::SwapItemForWrite(CPHierResourceItem& item, const CPDataEncoding& context) const
{
    if (!context.NeedsSwap())
        return;
    item.kind = CPSwap(SInt16(item.kind));
    item.id = CPSwap(SInt16(item.id));
    item.extra = CPSwap(SInt32(item.extra));
}

void CPHierResourceArray::SwapItemAfterRead(CPHierResourceItem& item, const CPDataEncoding& context) const
{
    SwapItemForWrite(item, context);
}

CPSortableResourceIndex::CPSortableResourceIndex(CPResourceSet* set, CPResourceSet* indexSet, ResID indexID)
    : CPResourceSetIndex(set), mIndexID(indexID), mIndexSet(indexSet)
{
    ReadOrder();
    CPSortableResourceIndex::Rebuild(nullptr, 0);
    set->GetPluralName(mName);
}

CPSortableResourceIndex::CPSortableResourceIndex(CPResourceSet* set, CPResourceSet* indexSet, ResID indexID, ReadOnly)
    : CPResourceSetIndex(set), mIndexID(indexID), mIndexSet(indexSet)
{
    ReadOrder();
}

CPSortableResourceIndex::~CPSortableResourceIndex()
{
    try {
        CPSortableResourceIndex::Close();
    } catch (...) {
    }
}

void CPSortableResourceIndex::Close()
{
    if (mClosed)
        return;
    mClosed = true;
    Save();
}

void CPSortableResourceIndex::ReadOrder()
{
    // An absent or damaged record reads as an empty order.
    if (!mIndexSet || !mIndexSet->ReadArray(mIndexID, mOrder))
        mOrder.RemoveAll();
}

void CPSortableResourceIndex::Load()
{
    ReadOrder();
    Rebuild(mSet->GetSubSet(), 0);
}

void CPSortableResourceIndex::GetStoredName(StringPtr name)
{
    if (!mSetGoing)
        mSet->GetPluralName(mName);
    CPCopyPString(mName, name);
}

void CPSortableResourceIndex::Save()
{
    if (!mIndexSet)
        return;
    Str255 name;
    GetStoredName(name);
    mIndexSet->WriteArray(mIndexID, name, mOrder);
}

bool CPSortableResourceIndex::FindEntry(SInt16 kind, ResID id, UInt32* outIndex) const
{
    for (UInt32 i = 1; i <= mOrder.GetCount(); ++i) {
        const CPHierResourceItem item = mOrder.GetItem(i);
        if (item.kind == kind && item.id == id) {
            if (outIndex)
                *outIndex = i;
            return true;
        }
    }
    return false;
}

bool CPSortableResourceIndex::FindSeparator(UInt32* outIndex) const { return FindEntry(kCPHierRecord, 0, outIndex); }

void CPSortableResourceIndex::Rebuild(CPResourceSet*, SInt32)
{
    for (UInt32 i = mOrder.GetCount(); i >= 1; --i) {
        const CPHierResourceItem item = mOrder.GetItem(i);
        if (item.kind != kCPHierRecord || !mSet->Exists(item.id))
            mOrder.RemoveItemAt(i);
    }
    const SInt16 count = mSet->Count();
    for (SInt16 p = 1; p <= count; ++p) {
        const ResID id = mSet->IdAt(p, false);
        Str255 name;
        mSet->GetName(id, name);
        OnAdd(id, name, 0, nullptr);
    }
}

SInt16 CPSortableResourceIndex::Ensure()
{
    if (SInt32(mOrder.GetCount()) != mSet->Count())
        Rebuild(mSet->GetSubSet(), 0);
    return SInt16(mOrder.GetCount());
}

SInt16 CPSortableResourceIndex::Count() { return SInt16(mOrder.GetCount()); }

ResID CPSortableResourceIndex::IdAt(SInt16 position)
{
    Ensure();
    if (position < 1 || UInt32(position) > mOrder.GetCount()) {
        CPBeep();
        return 0;
    }
    return mOrder.GetItem(UInt32(position)).id;
}

SInt16 CPSortableResourceIndex::PositionOf(ResID id)
{
    UInt32 i = 0;
    if (!FindEntry(kCPHierRecord, id, &i))
        throw SInt16(kCPNotFoundError);
    return SInt16(i);
}

void CPSortableResourceIndex::OnAdd(ResID id, ConstStr255Param, SInt16 wantedPosition, SInt16* outPosition)
{
    UInt32 at = 0;
    if (!FindEntry(kCPHierRecord, id, &at)) {
        const CPHierResourceItem item{kCPHierRecord, id, 0};
        UInt32 separator = 0;
        if (wantedPosition >= 1)
            at = std::min<UInt32>(UInt32(wantedPosition), mOrder.GetCount() + 1);
        else if (FindSeparator(&separator))
            at = separator;
        else
            at = mOrder.GetCount() + 1;
        mOrder.InsertItemAt(at, item);
    }
    if (outPosition)
        *outPosition = SInt16(at);
}

void CPSortableResourceIndex::OnRemove(ResID id)
{
    UInt32 i = 0;
    if (FindEntry(kCPHierRecord, id, &i))
        mOrder.RemoveItemAt(i);
}

bool CPSortableResourceIndex::CanMove(SInt16, SInt16) { return true; }

bool CPSortableResourceIndex::Move(SInt16 from, SInt16 to)
{
    const UInt32 count = mOrder.GetCount();
    if (from == to)
        return false;
    if (from < 1 || UInt32(from) > count || to < 1) {
        CPBeep();
        return false;
    }
    UInt32 target = std::min<UInt32>(UInt32(to), count);
    const CPHierResourceItem item = mOrder.GetItem(UInt32(from));
    const bool separator = item.kind == kCPHierRecord && item.id == 0;
    if (separator || (item.kind != kCPHierRecord && target == 1)) {
        CPBeep();
        return false;
    }
    UInt32 s = 0;
    if (item.kind == kCPHierRecord && FindSeparator(&s) && target >= s)
        target = s - 1;
    if (target == UInt32(from) || target < 1)
        return false;
    mOrder.MoveItem(UInt32(from), target);
    return true;
}

bool CPSortableResourceIndex::CanSort() { return true; }

SInt16 CPSortableResourceIndex::CompareRecords(ConstStr255Param nameA, const void* bytesA, SInt32 sizeA,
                                               ConstStr255Param nameB, const void* bytesB, SInt32 sizeB)
{
    return mSet->CompareRecords(nameA, bytesA, sizeA, nameB, bytesB, sizeB);
}

namespace {

struct Loaded {
    std::vector<unsigned char> bytes;
    SInt32 size = 0;
    Str255 name{};
};

void LoadRecord(CPResourceSet& set, ResID id, Loaded& r)
{
    r.name[0] = 0;
    r.size = 0;
    if (!set.Exists(id))
        return;
    const SInt32 recordSize = set.GetRecordSize();
    r.size = recordSize > 0 ? recordSize : SInt32(set.GetSize(id));
    r.bytes.assign(size_t(std::max<SInt32>(r.size, 1)), 0);
    set.Read(id, r.bytes.data(), r.size);
    set.GetName(id, r.name);
}

} // namespace

SInt16 CPSortableResourceIndex::CompareItems(const CPHierResourceItem& a, const CPHierResourceItem& b)
{
    Loaded ra, rb;
    LoadRecord(*mSet, a.id, ra);
    LoadRecord(*mSet, b.id, rb);
    return CompareRecords(ra.name, ra.bytes.data(), ra.size, rb.name, rb.bytes.data(), rb.size);
}

void CPSortableResourceIndex::SortOrder()
{
    mOrder.Sort(this, [](const void* key, const CPHierResourceItem* item, UInt32, void* context) -> SInt32 {
        auto* self = static_cast<CPSortableResourceIndex*>(context);
        return self->CompareItems(*static_cast<const CPHierResourceItem*>(key), *item);
    });
}

void CPSortableResourceIndex::Sort() { SortOrder(); }
