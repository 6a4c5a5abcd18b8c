// ZEBCompteChequiersSet: the account's cheque books ('CHQS', 16-byte Chequier
// records), in the user's order (HIER 1011), names unique.
#pragma once

#include "account/sets/ZEBCompteResourceSet_T.h"
#include "records/Chequier.h"

class ZEBCompteChequiersSet : public ZEBCompteTypedSet_T<Chequier, CPSortableResourceSet> {
public:
    static constexpr OSType kType = 'CHQS';

    ZEBCompteChequiersSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage);

    // Refused while something of the account names the record; the references go first.
    bool CanRemoveRecord(ResID id) override;
    void RemoveAt(ResID id, SInt16 position) override;
    bool EditRecordTyped(StringPtr name, Chequier& record) override;
};
