#include "records/prefs/ZEBUserPrefs.h"

#include <cstring>

#include "core/CPPasswordScrambler.h"
#include "records/prefs/PrefsById.h"
#include "records/RecordConversion.h"
#include "records/prefs/ZEBComptePrefs.h"
#include "records/prefs/ZEBCompteBilanPrefs.h"
#include "records/prefs/ZEBCompteTresorPrefs.h"
#include "records/ZEBUserAddress.h"

namespace {

constexpr PrefsEntry kTable[] = {
    PrefsRecord<ZEBUserSoldesPrefs>(1003),
    PrefsRecord<ZEBCompteBilanPrefs>(1008),
    PrefsRecord<ZEBUserBudgetPrefs>(1010),
    PrefsRecord<ZEBCompteFiltresPrefs>(1013),
    PrefsRecord<ZEBUserAddressPrefs>(1014),
    PrefsRecord<ZEBCompteTresorPrefs>(1016),
    PrefsRecord<ZEBCompteTitresPrefs>(1017),
    PrefsRecord<ZEBEuroConverterPrefs>(1025),
    PrefsRecord<ZEBUserSendSoldesPrefs>(1035),
    PrefsRecord<ZEBCompteAffectationsPrefs>(1036),
    PrefsRecord<ZEBCompteBilanCroisePrefs>(1037),
    PrefsRecord<ZEBUserBackupPrefs>(1040),
    PrefsRecord<ZEBGraphViewPrefs>(1041),
    PrefsRecord<ZEBUserComptesPrefs>(1042),
    PrefsRecord<ZEBLivreComptesInfos>(1043),
    PrefsRecord<ZEBUserEcheancierPrefs>(1045),
    PrefsRecord<ZEBDataViewerPrefs>(1046, 1049),
    PrefsRecord<ZEBDataViewerPrefs>(1051),
    PrefsRecord<ZEBDataViewerPrefs>(1063, 1066),
    PrefsRecord<ZEBUserSynchroMobilePrefs>(1077),
    PrefsRecord<ZEBDataViewerPrefs>(1082),
    PrefsRecord<ZEBDataViewerPrefs>(1088),
    PrefsRecord<ZEBDataViewerPrefs>(1091),
    PrefsRecord<ZEBUserSynchroiOSPrefs>(1096),
    PrefsSilent(10000, 10001),
    PrefsSilent(10005, 10029),
    PrefsSilent(10035, 10042),
};

template <class R>
void ConvertIfSwapped(R& r, const CPDataEncoding& context)
{
    if (CPDataEncoding::NeedsSwap(context))
        R::Swap(r);
}

template <class R>
void Zero(R& r)
{
    std::memset(static_cast<void*>(&r), 0, sizeof r);
}

using S = ZEBUserSendSoldesPrefs;
constexpr RecordText kSendTexts[] = {
    {offsetof(S, email), 255}, {offsetof(S, emailSMTP), 255}, {offsetof(S, addressID), 255},
    {offsetof(S, taskID), 255}, {offsetof(S, text1037), 255},
};
constexpr UInt16 kSendDates[] = {offsetof(S, emailNextDate)};
constexpr RecordNumber kSendNumbers[] = {{offsetof(S, emailNextDate), 4}, {offsetof(S, emailDelay), 2}};
constexpr RecordLayout kSendLayout = {kSendTexts, kSendDates, kSendNumbers};

using K = ZEBUserBackupPrefs;
constexpr UInt16 kBackupDates[] = {offsetof(K, nextDate)};
constexpr RecordNumber kBackupNumbers[] = {{offsetof(K, nextDate), 4}, {offsetof(K, delay), 4}};
constexpr RecordLayout kBackupLayout = {{}, kBackupDates, kBackupNumbers};

using L = ZEBLivreComptesInfos;
constexpr UInt16 kLivreDates[] = {offsetof(L, debut), offsetof(L, fin)};
constexpr RecordNumber kLivreNumbers[] = {{offsetof(L, debut), 4}, {offsetof(L, fin), 4}};
constexpr RecordLayout kLivreLayout = {{}, kLivreDates, kLivreNumbers};

using O = ZEBUserSynchroiOSPrefs;
constexpr RecordText kiOSTexts[] = {{offsetof(O, groupe), 255}};
constexpr RecordLayout kiOSLayout = {kiOSTexts, {}, {}};

// The password is not among the texts: it is wiped, never converted.
using F = ZEBRemoteFolderPrefs;
constexpr RecordText kRemoteTexts[] = {{offsetof(F, login), 255}, {offsetof(F, folderName), 255}};
constexpr RecordNumber kRemoteNumbers[] = {{offsetof(F, lastUpdate), 4}};
constexpr RecordLayout kRemoteLayout = {kRemoteTexts, {}, kRemoteNumbers};

void WipeRemotePassword(ZEBRemoteFolderPrefs& prefs)
{
    CPWipeSecret(reinterpret_cast<unsigned char*>(&prefs) + offsetof(F, password), sizeof(Str255));
}

} // namespace

void ZEBUserSoldesPrefs::Init(ZEBUserSoldesPrefs& prefs)
{
    prefs.devise = 0;
    prefs.display = 1;
}
void ZEBUserSoldesPrefs::ToFormat(ZEBUserSoldesPrefs& prefs, const CPDataEncoding& context) { ConvertIfSwapped(prefs, context); }
void ZEBUserSoldesPrefs::FromFormat(ZEBUserSoldesPrefs& prefs, const CPDataEncoding& context) { ConvertIfSwapped(prefs, context); }

void ZEBEuroConverterPrefs::Init(ZEBEuroConverterPrefs& prefs)
{
    Zero(prefs);
    prefs.firstDevise = kDeviseFRF;
    prefs.secondDevise = kDeviseEUR;
    prefs.firstToSecond = 1;
}
void ZEBEuroConverterPrefs::ToFormat(ZEBEuroConverterPrefs& prefs, const CPDataEncoding& context) { ConvertIfSwapped(prefs, context); }
void ZEBEuroConverterPrefs::FromFormat(ZEBEuroConverterPrefs& prefs, const CPDataEncoding& context) { ConvertIfSwapped(prefs, context); }
void ZEBEuroConverterPrefs::Swap(ZEBEuroConverterPrefs& prefs)
{
    prefs.firstAmount = CPSwap(prefs.firstAmount);
    prefs.secondAmount = CPSwap(prefs.secondAmount);
}

void ZEBUserSendSoldesPrefs::Init(ZEBUserSendSoldesPrefs& prefs)
{
    Zero(prefs);
    prefs.sendMethod = 4;
    prefs.emailDelay = 8;
}
void ZEBUserSendSoldesPrefs::ToFormat(ZEBUserSendSoldesPrefs& prefs, const CPDataEncoding& context)
{
    RecordToFormat(&prefs, kSendLayout, context);
}
void ZEBUserSendSoldesPrefs::FromFormat(ZEBUserSendSoldesPrefs& prefs, const CPDataEncoding& context)
{
    RecordFromFormat(&prefs, kSendLayout, context);
}
void ZEBUserSendSoldesPrefs::Swap(ZEBUserSendSoldesPrefs& prefs) { RecordSwap(&prefs, kSendLayout); }

void ZEBUserBackupPrefs::Init(ZEBUserBackupPrefs& prefs)
{
    Zero(prefs);
    prefs.nextDate = CPGetCurrentDate();
    prefs.delay = 7;
}
void ZEBUserBackupPrefs::ToFormat(ZEBUserBackupPrefs& prefs, const CPDataEncoding& context)
{
    RecordToFormat(&prefs, kBackupLayout, context);
}
void ZEBUserBackupPrefs::FromFormat(ZEBUserBackupPrefs& prefs, const CPDataEncoding& context)
{
    RecordFromFormat(&prefs, kBackupLayout, context);
}
void ZEBUserBackupPrefs::Swap(ZEBUserBackupPrefs& prefs) { RecordSwap(&prefs, kBackupLayout); }

void ZEBGraphViewPrefs::Init(ZEBGraphViewPrefs& prefs)
{
    prefs.type = 4;
    prefs.color = 1;
    prefs.showGrid = 1;
    prefs.showLegend = 1;
    prefs.showValues = 1;
    prefs.showValue = 1;
    prefs.showPerCent = 0;
}

void ZEBUserComptesPrefs::Init(ZEBUserComptesPrefs& prefs)
{
    Zero(prefs);
    prefs.sortOrder = 1;
}

void ZEBLivreComptesInfos::Init(ZEBLivreComptesInfos& infos)
{
    Zero(infos);
    const SInt16 year = SInt16(CPGetCurrentYear() - 1);
    infos.debut = CPMakeDate(1, 1, year);
    infos.fin = CPMakeDate(31, 12, year);
}
void ZEBLivreComptesInfos::ToFormat(ZEBLivreComptesInfos& infos, const CPDataEncoding& context)
{
    RecordToFormat(&infos, kLivreLayout, context);
}
void ZEBLivreComptesInfos::FromFormat(ZEBLivreComptesInfos& infos, const CPDataEncoding& context)
{
    RecordFromFormat(&infos, kLivreLayout, context);
}
void ZEBLivreComptesInfos::Swap(ZEBLivreComptesInfos& infos) { RecordSwap(&infos, kLivreLayout); }

void ZEBUserSynchroiOSPrefs::Init(ZEBUserSynchroiOSPrefs& prefs) { Zero(prefs); }
void ZEBUserSynchroiOSPrefs::ToFormat(ZEBUserSynchroiOSPrefs& prefs, const CPDataEncoding& context)
{
    RecordToFormat(&prefs, kiOSLayout, context);
}
void ZEBUserSynchroiOSPrefs::FromFormat(ZEBUserSynchroiOSPrefs& prefs, const CPDataEncoding& context)
{
    RecordFromFormat(&prefs, kiOSLayout, context);
}

void ZEBUserSynchroMobilePrefs::ToFormat(ZEBUserSynchroMobilePrefs& prefs, const CPDataEncoding& context)
{
    ConvertIfSwapped(prefs, context);
}
void ZEBUserSynchroMobilePrefs::FromFormat(ZEBUserSynchroMobilePrefs& prefs, const CPDataEncoding& context)
{
    ConvertIfSwapped(prefs, context);
}
void ZEBUserSynchroMobilePrefs::Swap(ZEBUserSynchroMobilePrefs& prefs)
{
    UInt16 head;
    std::memcpy(&head, reinterpret_cast<const unsigned char*>(&prefs), 2);
    prefs.pdaIndex = SInt32(SInt16(CPSwap16(head)));
}

void ZEBGlobalPrefs::ToFormat(ZEBGlobalPrefs& prefs, const CPDataEncoding& context) { ConvertIfSwapped(prefs, context); }
void ZEBGlobalPrefs::FromFormat(ZEBGlobalPrefs& prefs, const CPDataEncoding& context) { ConvertIfSwapped(prefs, context); }

void ZEBRemoteFolderPrefs::Init(ZEBRemoteFolderPrefs& prefs) { Zero(prefs); }
void ZEBRemoteFolderPrefs::ToFormat(ZEBRemoteFolderPrefs& prefs, const CPDataEncoding& context)
{
    WipeRemotePassword(prefs);
    // No epoch shift on lastUpdate: texts, then the swap.
    RecordToFormat(&prefs, kRemoteLayout, context);
}
void ZEBRemoteFolderPrefs::FromFormat(ZEBRemoteFolderPrefs& prefs, const CPDataEncoding& context)
{
    RecordFromFormat(&prefs, kRemoteLayout, context);
    WipeRemotePassword(prefs);
}

UInt32 ZEBUserPrefs::RecordSize(SInt16 id) { return PrefsRecordSize(kTable, id); }

bool ZEBUserPrefs::IsKeptAsStored(SInt16 id) { return PrefsKeptAsStored(kTable, id); }

void ZEBUserPrefs::ToFormat(SInt16 id, void* bytes, UInt32 length, const CPDataEncoding& context)
{
    ConvertPrefsById(kTable, id, bytes, length, context, true);
}

void ZEBUserPrefs::FromFormat(SInt16 id, void* bytes, UInt32 length, const CPDataEncoding& context)
{
    ConvertPrefsById(kTable, id, bytes, length, context, false);
}
