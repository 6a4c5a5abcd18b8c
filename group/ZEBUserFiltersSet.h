// ZEBUserFiltersSet ('FLTR'): the group's saved filters, selection masks stored as their
// criteria lists through the group's categories, allocations and modes (variable size),
// in name order; no order is stored. Label "Filtre", new record "Nouveau filtre".
#pragma once

#include "group/ZEBUserMaskSet_T.h"
#include "storage/CPSortedResourceSet.h"

class ZEBUserFiltersSet : public ZEBUserMaskSet_T<CPSortedResourceSet> {
public:
    static constexpr OSType kType = 'FLTR';

    ZEBUserFiltersSet(ZEBUserPreferences* group, CPResourceStorage* storage)
        : ZEBUserMaskSet_T(group, 38, 39, storage, kType, -1)
    {
    }

    SInt16 GetMaskKind() const override { return kZEBMaskKindFilter; }
    SInt16 CompareRecords(ConstStr255Param nameA, const void*, SInt32, ConstStr255Param nameB, const void*,
                          SInt32) override
    {
        const int c = CPCompareStrings(nameA, nameB);
        return SInt16(c < 0 ? -1 : (c > 0 ? 1 : 0));
    }
};
