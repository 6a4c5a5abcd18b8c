// Descriptor of the group's accounts list ('CPTE', UserCompte records); names from
// string list 382. "Fichier", "Ouvert" and "Compte" have no storage: they export as
// empty values and importing them changes nothing. The flags of the entry, "Pro"
// included, are the other fields. The password and the balances are never described.
#pragma once

#include "records/UserCompte.h"
#include "records/descriptors/ZEBRecordDataStructure.h"

class ZEBUserCompteDataStructure : public ZEBRecordDataStructure_T<UserCompte> {
public:
    static constexpr SInt16 kNamesList = 382;
    static constexpr SInt16 kFieldCount = 12;

    explicit ZEBUserCompteDataStructure(CPResourceSet* set);
};
