// ZEBUserFiltersSet ('FLTR'): the group's saved filters, criteria records in their
// tagged group encoding (variable size, stored as the encoding gives them), in name
// order; no order is stored. Label "Filtre", new record "Nouveau filtre".
#pragma once

#include "group/ZEBUserRecordSet_T.h"
#include "storage/CPSortedResourceSet.h"

class ZEBUserFiltersSet : public ZEBUserRawSet_T<CPSortedResourceSet> {
public:
    static constexpr OSType kType = 'FLTR';

    ZEBUserFiltersSet(ZEBUserPreferences* group, CPResourceStorage* storage)
        : ZEBUserRawSet_T(group, 38, 39, storage, kType, -1)
    {
    }
};
