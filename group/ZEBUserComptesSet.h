// ZEBUserComptesSet ('CPTE'): the group's accounts list, one 456-byte UserCompte entry
// per account file, in the user's order (stored in 'HIER' under 1000, no sub-records).
// Label "Comptes", new entry "Nouveau compte".
#pragma once

#include "group/ZEBUserRecordSet_T.h"
#include "records/UserCompte.h"
#include "storage/CPOrderedResourceSet_T.h"

class ZEBUserComptesSet : public ZEBUserRecordSet_T<UserCompte, CPHierResourceSet_T<UserCompte>> {
public:
    static constexpr OSType kType = 'CPTE';
    static constexpr ResID kOrderID = 1000;

    ZEBUserComptesSet(ZEBUserPreferences* group, CPResourceStorage* storage, CPResourceSet* indexSet)
        : ZEBUserRecordSet_T(group, 26, 27, storage, kType, indexSet, kOrderID)
    {
    }
};
