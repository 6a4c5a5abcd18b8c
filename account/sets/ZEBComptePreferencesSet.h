// The account's named preference records ('PREF'): one record per id, each converted
// by its id (records/ZEBComptePrefs.h). Two records may share a name ("Internet").
#pragma once

#include "records/ZEBComptePrefs.h"
#include "storage/CPResourceSet.h"

class ZEBComptePreferencesSet : public CPResourceSet {
public:
    static constexpr OSType kType = 'PREF';

    explicit ZEBComptePreferencesSet(CPResourceStorage* storage) : CPResourceSet(storage, kType, -1) {}

    bool NamesMustBeUnique(ResID, const CPDataEncoding&, ConstStr255Param, const void*) override { return false; }
    void ToFormat(ResID id, void* bytes, SInt32 size, const CPDataEncoding& context) override
    {
        if (size > 0 && !ZEBComptePrefs::IsKeptAsStored(id))
            ZEBComptePrefs::ToFormat(id, bytes, UInt32(size), context);
    }
    void FromFormat(ResID id, void* bytes, SInt32 size, const CPDataEncoding& context) override
    {
        if (size > 0 && !ZEBComptePrefs::IsKeptAsStored(id))
            ZEBComptePrefs::FromFormat(id, bytes, UInt32(size), context);
    }
};
