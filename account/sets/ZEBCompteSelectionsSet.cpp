#include "account/sets/ZEBCompteSelectionsSet.h"

#include <algorithm>
#include <vector>

ZEBCompteSelectionsSet::ZEBCompteSelectionsSet(ZEBCompteSetsOwner* owner, ZEBSelectionSource* account,
                                               CPResourceStorage* storage)
    : ZEBCompteMaskSet_T(owner, {36, 37}, account, kZEBMaskKindSelection, storage, kType, ResIndexesOf(owner),
                         CPStoredOrderID(kType), kMaskSize)
{
}

void ZEBCompteSelectionsSet::Sort()
{
    CPResourceSetIndex* index = GetIndex();
    if (!index || !index->CanSort())
        return;
    struct Entry {
        ResID id;
        Str255 name;
    };
    std::vector<Entry> entries;
    const SInt16 count = Count();
    for (SInt16 p = 1; p <= count; ++p) {
        Entry e{IdAt(p, true), {}};
        GetName(e.id, e.name);
        entries.push_back(e);
    }
    std::stable_sort(entries.begin(), entries.end(), [this](const Entry& a, const Entry& b) {
        return CompareRecords(a.name, nullptr, 0, b.name, nullptr, 0) < 0;
    });
    for (SInt16 p = 1; p <= SInt16(entries.size()); ++p) {
        const SInt16 from = PositionOf(entries[size_t(p - 1)].id);
        if (from != p)
            index->Move(from, p);
    }
    SetDirty(true);
    Broadcast(kCPResourceSetSorted);
}
