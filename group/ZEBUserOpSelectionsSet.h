// ZEBUserOpSelectionsSet ('SEL '): the group's saved selections of operations, criteria
// records in their tagged group encoding (variable size), in the user's order ('HIER'
// 1012). Label "Sélection", new record "Nouvelle sélection".
#pragma once

#include "group/ZEBUserRecordSet_T.h"
#include "storage/CPSortableResourceSet.h"

class ZEBUserOpSelectionsSet : public ZEBUserRawSet_T<CPSortableResourceSet> {
public:
    static constexpr OSType kType = 'SEL ';
    static constexpr ResID kOrderID = 1012;

    ZEBUserOpSelectionsSet(ZEBUserPreferences* group, CPResourceStorage* storage, CPResourceSet* indexSet)
        : ZEBUserRawSet_T(group, 36, 37, storage, kType, indexSet, kOrderID, -1)
    {
    }
};
