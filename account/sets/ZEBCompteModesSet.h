// ZEBCompteModesSet: the account's payment modes ('MODE', 98-byte Mode records), in
// the user's order (HIER 1002), names unique. Adding one makes the account broadcast
// 'CPTE' 17; the list colour is the group's colour of its colour id.
#pragma once

#include "account/sets/ZEBCompteResourceSet_T.h"
#include "records/Mode.h"

class ZEBCompteModesSet : public ZEBCompteTypedSet_T<Mode, CPSortableResourceSet> {
public:
    static constexpr OSType kType = 'MODE';
    static constexpr SInt32 kAddedMessage = 17;

    ZEBCompteModesSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage);

    void AddRecord(ResID id, StringPtr name, const Mode& record, SInt16* outPosition) override;
    bool GetDisplayColor(ResID id, CPRGBColor& outColor) override;
    // Refused while something of the account names the record; the references go first.
    bool CanRemoveRecord(ResID id) override;
    void RemoveAt(ResID id, SInt16 position) override;
    bool EditRecordTyped(StringPtr name, Mode& record) override;
};
