// ZEBUserDicoSet ('TIER'): the group's word list, each record a name only (a 1-byte
// record never converted), in the user's order ('HIER' 1013). Label "Dictionnaire", new
// word "Nouveau mot"; a word is edited with the prompt "Élément du dictionnaire :".
#pragma once

#include "group/ZEBUserRecordSet_T.h"
#include "records/CPNullStruct.h"
#include "storage/CPOrderedResourceSet_T.h"

class ZEBUserDicoSet : public ZEBUserRecordSet_T<CPNullStruct, CPSortableResourceSet_T<CPNullStruct>> {
public:
    static constexpr OSType kType = 'TIER';
    static constexpr ResID kOrderID = 1013;

    ZEBUserDicoSet(ZEBUserPreferences* group, CPResourceStorage* storage, CPResourceSet* indexSet);
    ~ZEBUserDicoSet() override;

    // Asks for the word, the current name as default; true when confirmed.
    bool EditRecordTyped(StringPtr name, CPNullStruct& record) override;
};
