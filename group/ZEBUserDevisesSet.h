// ZEBUserDevisesSet ('DEVI'): the group's currencies, 54-byte Devise records named by
// their code, in the user's order ('HIER' 1005); record 1 is the reference currency.
// Label "Devises", new record "Nouvelle devise".
#pragma once

#include "group/ZEBUserRecordSet_T.h"
#include "records/Devise.h"
#include "storage/CPOrderedResourceSet_T.h"

class ZEBUserDevisesSet : public ZEBUserRecordSet_T<Devise, CPSortableResourceSet_T<Devise>> {
public:
    static constexpr OSType kType = 'DEVI';
    static constexpr ResID kOrderID = 1005;

    ZEBUserDevisesSet(ZEBUserPreferences* group, CPResourceStorage* storage, CPResourceSet* indexSet)
        : ZEBUserRecordSet_T(group, 15, 17, storage, kType, indexSet, kOrderID)
    {
    }
};
