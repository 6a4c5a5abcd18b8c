// ZEBUserPreferencesSet ('PREF'): the group's preference records, each at a fixed id and
// of its own size. Conversion is chosen by id (records/ZEBUserPrefs.h); list-window
// column states and ids we do not know are kept byte for byte (the latter with a beep).
// Duplicate names are fine.
#pragma once

#include "storage/CPResourceSet.h"

class ZEBUserPreferences;

class ZEBUserPreferencesSet : public CPResourceSet {
public:
    static constexpr OSType kType = 'PREF';

    ZEBUserPreferencesSet(ZEBUserPreferences* group, CPResourceStorage* storage);
    ~ZEBUserPreferencesSet() override;

    ZEBUserPreferences* GetGroup() const { return mGroup; }

    bool NamesMustBeUnique(ResID, const CPDataEncoding&, ConstStr255Param, const void*) override { return false; }
    void ToFormat(ResID id, void* bytes, SInt32 size, const CPDataEncoding& context) override;
    void FromFormat(ResID id, void* bytes, SInt32 size, const CPDataEncoding& context) override;

private:
    ZEBUserPreferences* mGroup;
};
