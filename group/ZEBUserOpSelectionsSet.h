// ZEBUserOpSelectionsSet ('SEL '): the group's saved selections of operations,
// selection masks stored as their criteria lists through the group's categories,
// allocations and modes (variable size), in the user's order ('HIER' 1012). Label
// "Sélection", new record "Nouvelle sélection".
#pragma once

#include "group/ZEBUserMaskSet_T.h"
#include "storage/CPSortableResourceSet.h"

class ZEBUserOpSelectionsSet : public ZEBUserMaskSet_T<CPSortableResourceSet> {
public:
    static constexpr OSType kType = 'SEL ';
    static constexpr ResID kOrderID = 1012;

    ZEBUserOpSelectionsSet(ZEBUserPreferences* group, CPResourceStorage* storage, CPResourceSet* indexSet)
        : ZEBUserMaskSet_T(group, 36, 37, storage, kType, indexSet, kOrderID, -1)
    {
    }
};
