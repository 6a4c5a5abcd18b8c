// ZEBUserAffectationsSet ('AFFE'): the group's allocations, 10-byte Affectation records
// in the user's order ('HIER' 1023). Label "Affectations", new record "Nouvelle
// affectation".
#pragma once

#include "group/ZEBUserRecordSet_T.h"
#include "records/Affectation.h"
#include "storage/CPOrderedResourceSet_T.h"

class ZEBUserAffectationsSet : public ZEBUserRecordSet_T<Affectation, CPSortableResourceSet_T<Affectation>> {
public:
    static constexpr OSType kType = 'AFFE';
    static constexpr ResID kOrderID = 1023;

    ZEBUserAffectationsSet(ZEBUserPreferences* group, CPResourceStorage* storage, CPResourceSet* indexSet)
        : ZEBUserRecordSet_T(group, 60, 61, storage, kType, indexSet, kOrderID)
    {
    }
};
