// ZEBUserModesSet ('MODE'): the group's payment modes, 98-byte Mode records in the
// user's order ('HIER' 1002). Label "Modes", new record "Nouveau mode". A mode that an
// account of the group uses cannot go; removing one takes the mode of that name out of
// every account that does not use it.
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

    bool CanRemoveRecord(ResID id) override;
    void RemoveAt(ResID id, SInt16 position) override;
    // The colour of the colour index at byte 8 of the record.
    bool GetDisplayColor(ResID id, CPRGBColor& outColor) override;
    // A mode of the group is edited by its name only: "Modes" and the name; the rest of
    // the record stays as it is.
    bool EditRecordTyped(StringPtr name, Mode& record) override;
};
