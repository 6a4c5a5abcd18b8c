#include "account/sets/ZEBComptePreferencesSet.h"

#include "records/prefs/ZEBComptePrefs.h"

ZEBComptePreferencesSet::ZEBComptePreferencesSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage)
    : ZEBCompteResourceSet_T(owner, {}, storage, kType, -1)
{
}

void ZEBComptePreferencesSet::ToFormat(ResID id, void* bytes, SInt32 size, const CPDataEncoding& context)
{
    if (context.NeedsConversion())
        ZEBComptePrefs::ToFormat(id, bytes, size > 0 ? UInt32(size) : 0, context);
}

void ZEBComptePreferencesSet::FromFormat(ResID id, void* bytes, SInt32 size, const CPDataEncoding& context)
{
    if (context.NeedsConversion())
        ZEBComptePrefs::FromFormat(id, bytes, size > 0 ? UInt32(size) : 0, context);
}
