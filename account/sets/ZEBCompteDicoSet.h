// ZEBCompteDicoSet: the account's dictionary ('TIER'): entries that are names only
// (payees), each with a one-byte record that carries nothing, in the user's order
// (HIER 1013), names unique. An entry is edited by asking for its name.
#pragma once

#include "account/sets/ZEBCompteResourceSet_T.h"
#include "records/CPNullStruct.h"

class ZEBCompteDicoSet : public ZEBCompteTypedSet_T<CPNullStruct, CPSortableResourceSet> {
public:
    static constexpr OSType kType = 'TIER';

    ZEBCompteDicoSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage);

    // "Élément du dictionnaire :" with the name in an editable field.
    bool EditRecordTyped(StringPtr name, CPNullStruct& record) override;
};
