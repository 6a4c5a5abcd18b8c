// ZEBCompteCategoriesSet: the account's categories ('CATE', 40-byte Categorie records),
// in the user's order (HIER 1001), names unique. Adding one makes the account
// broadcast 'CPTE' 15; the list colour is the group's colour of its colour id.
#pragma once

#include "account/sets/ZEBCompteResourceSet_T.h"
#include "records/Categorie.h"

class ZEBCompteCategoriesSet : public ZEBCompteTypedSet_T<Categorie, CPSortableResourceSet> {
public:
    static constexpr OSType kType = 'CATE';
    static constexpr SInt32 kAddedMessage = 15;

    ZEBCompteCategoriesSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage);

    void AddRecord(ResID id, StringPtr name, const Categorie& record, SInt16* outPosition) override;
    bool GetDisplayColor(ResID id, CPRGBColor& outColor) override;
    // The category dialog: the name editable, no budget item to choose.
    bool EditRecordTyped(StringPtr name, Categorie& record) override;
};
