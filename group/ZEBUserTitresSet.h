// ZEBUserTitresSet ('TITR'): the securities of the group, gathered from the accounts'
// own securities; the set is its own (empty) storage and holds no record of the group
// file. Label "Titres", new record "Nouveau titre".
#pragma once

#include "group/ZEBUserRecordSet_T.h"
#include "records/Titre.h"
#include "storage/CPEmptyResourceStorage.h"
#include "storage/CPResourceSet_T.h"

struct ZEBUserTitresStorage {
    CPEmptyResourceStorage mEmptyStorage;
};

class ZEBUserTitresSet : private ZEBUserTitresStorage,
                         public ZEBUserRecordSet_T<Titre, CPResourceSet_T<Titre>> {
public:
    static constexpr OSType kType = 'TITR';

    explicit ZEBUserTitresSet(ZEBUserPreferences* group)
        : ZEBUserRecordSet_T(group, 20, 21, &mEmptyStorage, kType)
    {
    }
};
