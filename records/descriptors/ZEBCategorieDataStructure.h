// Descriptor of categories ('CATE' of an account or of the group); names from string
// list 384. "Poste" is the budget item that holds the group category of the same name:
// it belongs to the group, which is asked for it; without a group it reads empty and
// writes nothing. "Icône" has no storage.
#pragma once

#include "records/Categorie.h"
#include "records/descriptors/ZEBRecordDataStructure.h"
#include "records/ZEBUserPreferencesSetsAccess.h"

class ZEBCategorieDataStructure : public ZEBRecordDataStructure_T<Categorie> {
public:
    static constexpr SInt16 kNamesList = 384;
    static constexpr SInt16 kFieldCount = 6;

    // group: the group of the account (or the group itself), not owned; may be null.
    explicit ZEBCategorieDataStructure(CPResourceSet* set, ZEBUserPreferencesSetsAccess* group = nullptr);

protected:
    void GetRecordField(ResID id, const Categorie& rec, SInt16 n, void* value, bool numeric) const override;
    void SetRecordField(ResID id, Categorie& rec, SInt16 n, const void* value) const override;

private:
    ZEBUserPreferencesSetsAccess* mGroup;
};
