// ZEBUserAffectationsSet ('AFFE'): the group's allocations, 10-byte Affectation records
// in the user's order ('HIER' 1023). Label "Affectations", new record "Nouvelle
// affectation". An allocation that an account of the group uses cannot go; removing
// one takes the allocation of that name out of every account that does not use it.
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

    bool CanRemoveRecord(ResID id) override;
    void RemoveAt(ResID id, SInt16 position) override;
    bool GetDisplayColor(ResID id, CPRGBColor& outColor) override;
    // Dialog 1003 with the group's decimals, thousands separator and dialog position.
    bool EditRecordTyped(StringPtr name, Affectation& record) override;
};
