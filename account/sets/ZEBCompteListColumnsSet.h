// ZEBCompteListColumnsSet: the account's presentations ('LCOL'): named column layouts
// of its lists, in the column-set form of the list header, which the lists' column
// editor writes and reads. Listed by name; names unique. A presentation is edited by
// asking for its name; its bytes are left as they are.
#pragma once

#include "account/sets/ZEBCompteResourceSet_T.h"

class ZEBCompteListColumnsSet : public ZEBCompteResourceSet_T<CPSortedResourceSet> {
public:
    static constexpr OSType kType = 'LCOL';

    ZEBCompteListColumnsSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage);

    // "Nom de la présentation :" with the name in an editable field.
    bool EditRecordDialog(StringPtr name, void* bytes, SInt32 size) override;
};
