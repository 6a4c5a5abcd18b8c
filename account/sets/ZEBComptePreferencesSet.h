// ZEBComptePreferencesSet: the account's named preference records ('PREF'), one record
// per id, each of the structure its id stands for (ZEBComptePrefs), of the length it
// was written with. A record is converted by its id alone; the array records are left
// as stored, and an id the table does not know beeps and is kept unconverted. Names
// need not be unique.
#pragma once

#include "account/sets/ZEBCompteResourceSet_T.h"

class ZEBComptePreferencesSet : public ZEBCompteResourceSet_T<CPResourceSet> {
public:
    static constexpr OSType kType = 'PREF';

    ZEBComptePreferencesSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage);

    bool NamesMustBeUnique(ResID, const CPDataEncoding&, ConstStr255Param, const void*) override { return false; }
    // Only for a storage whose format is not the native one.
    void ToFormat(ResID id, void* bytes, SInt32 size, const CPDataEncoding& context) override;
    void FromFormat(ResID id, void* bytes, SInt32 size, const CPDataEncoding& context) override;
};
