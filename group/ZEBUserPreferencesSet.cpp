#include "group/ZEBUserPreferencesSet.h"

#include "records/prefs/ZEBUserPrefs.h"

ZEBUserPreferencesSet::ZEBUserPreferencesSet(ZEBUserPreferences* group, CPResourceStorage* storage)
    : CPResourceSet(storage, kType, -1), mGroup(group)
{
}

ZEBUserPreferencesSet::~ZEBUserPreferencesSet() = default;

void ZEBUserPreferencesSet::ToFormat(ResID id, void* bytes, SInt32 size, const CPDataEncoding& context)
{
    if (size > 0)
        ZEBUserPrefs::ToFormat(id, bytes, UInt32(size), context);
}

void ZEBUserPreferencesSet::FromFormat(ResID id, void* bytes, SInt32 size, const CPDataEncoding& context)
{
    if (size > 0)
        ZEBUserPrefs::FromFormat(id, bytes, UInt32(size), context);
}
