// ZEBUserPreferencesSet ('PREF'): the group's named preference records, each under its
// fixed id, of any size. A record is converted by its id (records/ZEBUserPrefs.h): the
// column states of the record-list windows are kept as stored, an id the table does not
// know is kept as stored with a beep. Names need not be unique.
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
