// ZEBUserModesSet ('MODE'): the group's payment modes, 98-byte Mode records in the
// user's order ('HIER' 1002). Label "Modes", new record "Nouveau mode".
#pragma once

#include "group/ZEBUserRecordSet_T.h"
#include "records/Mode.h"
#include "storage/CPOrderedResourceSet_T.h"

class ZEBUserModesSet : public ZEBUserRecordSet_T<Mode, CPSortableResourceSet_T<Mode>> {
public:
    static constexpr OSType kType = 'MODE';
    static constexpr ResID kOrderID = 1002;

    ZEBUserModesSet(ZEBUserPreferences* group, CPResourceStorage* storage, CPResourceSet* indexSet)
        : ZEBUserRecordSet_T(group, 5, 6, storage, kType, indexSet, kOrderID)
    {
    }
};
