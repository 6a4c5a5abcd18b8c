// ZEBCompteAffectationsSet: the account's allocations ('AFFE', 10-byte Affectation
// records), in the user's order (HIER 1023), names unique. Adding one makes the
// account broadcast 'CPTE' 16; the list colour is the group's colour of its colour id.
#pragma once

#include "account/sets/ZEBCompteResourceSet_T.h"
#include "records/Affectation.h"

class ZEBCompteAffectationsSet : public ZEBCompteTypedSet_T<Affectation, CPSortableResourceSet> {
public:
    static constexpr OSType kType = 'AFFE';
    static constexpr SInt32 kAddedMessage = 16;

    ZEBCompteAffectationsSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage);

    void AddRecord(ResID id, StringPtr name, const Affectation& record, SInt16* outPosition) override;
    bool GetDisplayColor(ResID id, CPRGBColor& outColor) override;
    // Refused while something of the account names the record; the references go first.
    bool CanRemoveRecord(ResID id) override;
    void RemoveAt(ResID id, SInt16 position) override;
    bool EditRecordTyped(StringPtr name, Affectation& record) override;
    // "Non définie": the word agrees with the feminine noun.
    void GetUndefinedName(StringPtr out) override;
};
