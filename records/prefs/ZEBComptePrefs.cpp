#include "records/prefs/ZEBComptePrefs.h"

#include <cstring>

#include "records/prefs/PrefsById.h"
#include "records/ZEBCompteBanqueInfos.h"
#include "records/prefs/ZEBCompteBilanPrefs.h"
#include "records/ZEBCompteDefaultValues.h"
#include "records/prefs/ZEBCompteEcheancierPrefs.h"
#include "records/prefs/ZEBCompteInternetPrefs.h"
#include "records/prefs/ZEBCompteListPrefs.h"
#include "records/prefs/ZEBComptePointagePrefs.h"
#include "records/prefs/ZEBCompteTresorPrefs.h"
#include "records/ZEBUserAddress.h"

namespace {

constexpr PrefsEntry kTable[] = {
    PrefsRecord<ZEBCompteBanqueInfos>(900),
    PrefsRecord<ZEBCompteDefaultValues>(901),
    PrefsRecord<ZEBComptePointagePrefs>(904),
    PrefsRecord<ZEBComptePalmPrefs>(905),
    PrefsRecord<ZEBCompteListPrefs>(1000),
    PrefsRecord<ZEBCompteBilanPrefs>(1001),
    PrefsRecord<ZEBCompteNotesPrefs>(1002),
    PrefsRecord<ZEBCompteTresorPrefs>(1005),
    PrefsRecord<ZEBCompteInternetPrefs>(1006),
    PrefsRecord<ZEBCompteFiltresPrefs>(1009),
    PrefsRecord<ZEBCompteTitresPrefs>(1011),
    PrefsRecord<ZEBUserAddress>(1014),
    PrefsRecord<ZEBCompteRelevesPrefs>(1019),
    PrefsRecord<ZEBCompteAffectationsPrefs>(1038),
    PrefsRecord<ZEBCompteBilanCroisePrefs>(1039),
    PrefsRecord<ZEBCompteEcheancierPrefs>(1044),
    PrefsRecord<ZEBDataViewerPrefs>(1067, 1076),
    PrefsRecord<ZEBCompteSynchroMobilePrefs>(1078),
    PrefsRecord<ZEBDataViewerPrefs>(1079, 1081),
    PrefsSilent(1083, 1083),
    PrefsRecord<ZEBDataViewerPrefs>(1084, 1085),
    PrefsSilent(10000, 10004),
    PrefsSilent(10023, 10039),
    PrefsSilent(10042, 10042),
};

} // namespace

void ZEBCompteNotesPrefs::ToFormat(ZEBCompteNotesPrefs& prefs, const CPDataEncoding& context)
{
    if (CPDataEncoding::NeedsSwap(context))
        Swap(prefs);
}

void ZEBCompteNotesPrefs::FromFormat(ZEBCompteNotesPrefs& prefs, const CPDataEncoding& context)
{
    if (CPDataEncoding::NeedsSwap(context))
        Swap(prefs);
}

void ZEBDataViewerPrefs::Init(ZEBDataViewerPrefs& prefs)
{
    std::memset(static_cast<void*>(&prefs), 0, sizeof prefs);
    prefs.sortAscendant = 1;
}

void ZEBDataViewerPrefs::ToFormat(ZEBDataViewerPrefs& prefs, const CPDataEncoding& context)
{
    if (CPDataEncoding::NeedsSwap(context))
        Swap(prefs);
}

void ZEBDataViewerPrefs::FromFormat(ZEBDataViewerPrefs& prefs, const CPDataEncoding& context)
{
    if (CPDataEncoding::NeedsSwap(context))
        Swap(prefs);
}

void ZEBCompteSynchroMobilePrefs::Init(ZEBCompteSynchroMobilePrefs& prefs)
{
    std::memset(static_cast<void*>(&prefs), 0, sizeof prefs);
}

UInt32 ZEBComptePrefs::RecordSize(SInt16 id) { return PrefsRecordSize(kTable, id); }

bool ZEBComptePrefs::IsKeptAsStored(SInt16 id) { return PrefsKeptAsStored(kTable, id); }

void ZEBComptePrefs::ToFormat(SInt16 id, void* bytes, UInt32 length, const CPDataEncoding& context)
{
    ConvertPrefsById(kTable, id, bytes, length, context, true);
}

void ZEBComptePrefs::FromFormat(SInt16 id, void* bytes, UInt32 length, const CPDataEncoding& context)
{
    ConvertPrefsById(kTable, id, bytes, length, context, false);
}
