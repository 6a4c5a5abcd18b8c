// ZEBUserCategoriesSet ('CATE'): the group's master categories, 40-byte Categorie
// records in the user's order ('HIER' 1001). Label "Catégories", new record "Nouvelle
// catégorie".
#pragma once

#include "group/ZEBUserRecordSet_T.h"
#include "records/Categorie.h"
#include "storage/CPOrderedResourceSet_T.h"

class ZEBUserCategoriesSet : public ZEBUserRecordSet_T<Categorie, CPSortableResourceSet_T<Categorie>> {
public:
    static constexpr OSType kType = 'CATE';
    static constexpr ResID kOrderID = 1001;

    ZEBUserCategoriesSet(ZEBUserPreferences* group, CPResourceStorage* storage, CPResourceSet* indexSet)
        : ZEBUserRecordSet_T(group, 2, 3, storage, kType, indexSet, kOrderID)
    {
    }
};
