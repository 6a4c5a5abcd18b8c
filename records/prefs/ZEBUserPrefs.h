// The group's preference records ('PREF' of the group file, one record per id) and
// their conversion chosen by id, with the group's own small settings records.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/RecordTypes.h"

using ZEBSendSoldesMethod = UInt8;
using CPGraphicType = UInt8;
using CPGraphicColor = UInt8;
using UserComptesSortOrder = UInt8;   // 1 personal order, 2 kind, 3 currency, 4 holder, 5 bank
using ReportWhichComptes = UInt8;
using ZEBLivreComptesType = UInt8;

constexpr DeviseCode kDeviseFRF = 0x46524620;   // 'FRF '
constexpr DeviseCode kDeviseEUR = 0x45555220;   // 'EUR '

#pragma pack(push, 2)

struct ZEBUserSoldesPrefs {
    DeviseCode devise;
    SInt16 display;

    ZEBUserSoldesPrefs() { Init(*this); }
    static void Init(ZEBUserSoldesPrefs& prefs);
    static void ToFormat(ZEBUserSoldesPrefs& prefs, const CPDataEncoding& context);
    static void FromFormat(ZEBUserSoldesPrefs& prefs, const CPDataEncoding& context);
    static void Swap(ZEBUserSoldesPrefs& prefs) { prefs.display = CPSwap(prefs.display); }
};

struct ZEBEuroConverterPrefs {
    DeviseCode firstDevise;
    Montant firstAmount;
    DeviseCode secondDevise;
    Montant secondAmount;
    Boolean firstToSecond;
    UInt8 pad25;

    ZEBEuroConverterPrefs() { Init(*this); }
    static void Init(ZEBEuroConverterPrefs& prefs);
    static void ToFormat(ZEBEuroConverterPrefs& prefs, const CPDataEncoding& context);
    static void FromFormat(ZEBEuroConverterPrefs& prefs, const CPDataEncoding& context);
    static void Swap(ZEBEuroConverterPrefs& prefs);
};

struct ZEBUserSendSoldesPrefs {
    ZEBSendSoldesMethod sendMethod;
    UInt8 pad1;
    Str255 email;
    Str255 emailSMTP;
    Boolean emailAuto;
    UInt8 pad515;
    CPDate emailNextDate;
    SInt16 emailDelay;
    Str255 addressID;
    Boolean addressUpdateAuto;
    UInt8 pad779;
    Str255 taskID;
    Boolean taskUpdateAuto;
    Str255 text1037;
    Boolean flag1293;

    ZEBUserSendSoldesPrefs() { Init(*this); }
    static void Init(ZEBUserSendSoldesPrefs& prefs);
    static void ToFormat(ZEBUserSendSoldesPrefs& prefs, const CPDataEncoding& context);
    static void FromFormat(ZEBUserSendSoldesPrefs& prefs, const CPDataEncoding& context);
    static void Swap(ZEBUserSendSoldesPrefs& prefs);
};

struct ZEBUserBackupPrefs {
    Boolean enabled;
    UInt8 pad1;
    CPDate nextDate;
    SInt32 delay;

    ZEBUserBackupPrefs() { Init(*this); }
    // The next backup is due now.
    static void Init(ZEBUserBackupPrefs& prefs);
    static void ToFormat(ZEBUserBackupPrefs& prefs, const CPDataEncoding& context);
    static void FromFormat(ZEBUserBackupPrefs& prefs, const CPDataEncoding& context);
    static void Swap(ZEBUserBackupPrefs& prefs);
};

struct ZEBGraphViewPrefs {
    CPGraphicType type;
    CPGraphicColor color;
    Boolean showGrid;
    Boolean showLegend;
    Boolean showValues;
    Boolean showValue;
    Boolean showPerCent;

    ZEBGraphViewPrefs() { Init(*this); }
    static void Init(ZEBGraphViewPrefs& prefs);
    static void ToFormat(ZEBGraphViewPrefs&, const CPDataEncoding&) {}
    static void FromFormat(ZEBGraphViewPrefs&, const CPDataEncoding&) {}
    static void Swap(ZEBGraphViewPrefs&) {}
};

struct ZEBUserComptesPrefs {
    DeviseCode devise;
    UserComptesSortOrder sortOrder;
    UInt8 pad5;

    ZEBUserComptesPrefs() { Init(*this); }
    static void Init(ZEBUserComptesPrefs& prefs);
    static void ToFormat(ZEBUserComptesPrefs&, const CPDataEncoding&) {}
    static void FromFormat(ZEBUserComptesPrefs&, const CPDataEncoding&) {}
    static void Swap(ZEBUserComptesPrefs&) {}
};

// The printed account book.
struct ZEBLivreComptesInfos {
    CPDate debut;
    CPDate fin;
    ReportWhichComptes whichComptes;
    ZEBLivreComptesType type;

    ZEBLivreComptesInfos() { Init(*this); }
    // The whole of the previous year.
    static void Init(ZEBLivreComptesInfos& infos);
    static void ToFormat(ZEBLivreComptesInfos& infos, const CPDataEncoding& context);
    static void FromFormat(ZEBLivreComptesInfos& infos, const CPDataEncoding& context);
    static void Swap(ZEBLivreComptesInfos& infos);
};

struct ZEBUserEcheancierPrefs {
    Boolean synchronize;

    ZEBUserEcheancierPrefs() { Init(*this); }
    static void Init(ZEBUserEcheancierPrefs& prefs) { prefs.synchronize = 0; }
    static void ToFormat(ZEBUserEcheancierPrefs&, const CPDataEncoding&) {}
    static void FromFormat(ZEBUserEcheancierPrefs&, const CPDataEncoding&) {}
    static void Swap(ZEBUserEcheancierPrefs&) {}
};

struct ZEBUserSynchroiOSPrefs {
    Boolean on;
    Str255 groupe;    // name of the synchronised group

    ZEBUserSynchroiOSPrefs() { Init(*this); }
    static void Init(ZEBUserSynchroiOSPrefs& prefs);
    static void ToFormat(ZEBUserSynchroiOSPrefs& prefs, const CPDataEncoding& context);
    static void FromFormat(ZEBUserSynchroiOSPrefs& prefs, const CPDataEncoding& context);
    static void Swap(ZEBUserSynchroiOSPrefs&) {}
};

struct ZEBUserSynchroMobilePrefs {
    SInt32 pdaIndex;

    ZEBUserSynchroMobilePrefs() { Init(*this); }
    static void Init(ZEBUserSynchroMobilePrefs& prefs) { prefs.pdaIndex = 1; }
    // The same in both directions: the 16 bits at the start exchanged and widened with
    // their sign to the whole field (files hold 1 as 00 01 00 00).
    static void ToFormat(ZEBUserSynchroMobilePrefs& prefs, const CPDataEncoding& context);
    static void FromFormat(ZEBUserSynchroMobilePrefs& prefs, const CPDataEncoding& context);
    static void Swap(ZEBUserSynchroMobilePrefs& prefs);
};

struct ZEBGlobalPrefs {
    CPResID userFileRefId;   // file reference of the group file

    ZEBGlobalPrefs() { Init(*this); }
    static void Init(ZEBGlobalPrefs& prefs) { prefs.userFileRefId = 0; }
    static void ToFormat(ZEBGlobalPrefs& prefs, const CPDataEncoding& context);
    static void FromFormat(ZEBGlobalPrefs& prefs, const CPDataEncoding& context);
    static void Swap(ZEBGlobalPrefs& prefs) { prefs.userFileRefId = CPSwap(prefs.userFileRefId); }
};

// Settings of a remote folder that no module uses. Its password field is kept in the
// layout but always empty: it is never read, and written as zeros.
struct ZEBRemoteFolderPrefs {
    CPDate lastUpdate;
    Str255 login;
    Str255 password;
    Str255 folderName;

    ZEBRemoteFolderPrefs() { Init(*this); }
    static void Init(ZEBRemoteFolderPrefs& prefs);
    static void ToFormat(ZEBRemoteFolderPrefs& prefs, const CPDataEncoding& context);
    static void FromFormat(ZEBRemoteFolderPrefs& prefs, const CPDataEncoding& context);
    static void Swap(ZEBRemoteFolderPrefs& prefs) { prefs.lastUpdate = CPSwap(prefs.lastUpdate); }
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<ZEBUserSoldesPrefs> && sizeof(ZEBUserSoldesPrefs) == 6);
static_assert(offsetof(ZEBUserSoldesPrefs, display) == 4);
static_assert(std::is_trivially_copyable_v<ZEBEuroConverterPrefs> && sizeof(ZEBEuroConverterPrefs) == 26);
static_assert(offsetof(ZEBEuroConverterPrefs, firstAmount) == 4);
static_assert(offsetof(ZEBEuroConverterPrefs, secondDevise) == 12);
static_assert(offsetof(ZEBEuroConverterPrefs, secondAmount) == 16);
static_assert(offsetof(ZEBEuroConverterPrefs, firstToSecond) == 24);
static_assert(std::is_trivially_copyable_v<ZEBUserSendSoldesPrefs> && sizeof(ZEBUserSendSoldesPrefs) == 1294);
static_assert(offsetof(ZEBUserSendSoldesPrefs, email) == 2);
static_assert(offsetof(ZEBUserSendSoldesPrefs, emailSMTP) == 258);
static_assert(offsetof(ZEBUserSendSoldesPrefs, emailAuto) == 514);
static_assert(offsetof(ZEBUserSendSoldesPrefs, emailNextDate) == 516);
static_assert(offsetof(ZEBUserSendSoldesPrefs, emailDelay) == 520);
static_assert(offsetof(ZEBUserSendSoldesPrefs, addressID) == 522);
static_assert(offsetof(ZEBUserSendSoldesPrefs, addressUpdateAuto) == 778);
static_assert(offsetof(ZEBUserSendSoldesPrefs, taskID) == 780);
static_assert(offsetof(ZEBUserSendSoldesPrefs, taskUpdateAuto) == 1036);
static_assert(offsetof(ZEBUserSendSoldesPrefs, text1037) == 1037);
static_assert(offsetof(ZEBUserSendSoldesPrefs, flag1293) == 1293);
static_assert(std::is_trivially_copyable_v<ZEBUserBackupPrefs> && sizeof(ZEBUserBackupPrefs) == 10);
static_assert(offsetof(ZEBUserBackupPrefs, nextDate) == 2 && offsetof(ZEBUserBackupPrefs, delay) == 6);
static_assert(std::is_trivially_copyable_v<ZEBGraphViewPrefs> && sizeof(ZEBGraphViewPrefs) == 7);
static_assert(offsetof(ZEBGraphViewPrefs, showPerCent) == 6);
static_assert(std::is_trivially_copyable_v<ZEBUserComptesPrefs> && sizeof(ZEBUserComptesPrefs) == 6);
static_assert(offsetof(ZEBUserComptesPrefs, sortOrder) == 4);
static_assert(std::is_trivially_copyable_v<ZEBLivreComptesInfos> && sizeof(ZEBLivreComptesInfos) == 10);
static_assert(offsetof(ZEBLivreComptesInfos, fin) == 4 && offsetof(ZEBLivreComptesInfos, whichComptes) == 8);
static_assert(offsetof(ZEBLivreComptesInfos, type) == 9);
static_assert(std::is_trivially_copyable_v<ZEBUserEcheancierPrefs> && sizeof(ZEBUserEcheancierPrefs) == 1);
static_assert(std::is_trivially_copyable_v<ZEBUserSynchroiOSPrefs> && sizeof(ZEBUserSynchroiOSPrefs) == 257);
static_assert(offsetof(ZEBUserSynchroiOSPrefs, groupe) == 1);
static_assert(std::is_trivially_copyable_v<ZEBUserSynchroMobilePrefs> && sizeof(ZEBUserSynchroMobilePrefs) == 4);
static_assert(std::is_trivially_copyable_v<ZEBGlobalPrefs> && sizeof(ZEBGlobalPrefs) == 2);
static_assert(std::is_trivially_copyable_v<ZEBRemoteFolderPrefs> && sizeof(ZEBRemoteFolderPrefs) == 772);
static_assert(offsetof(ZEBRemoteFolderPrefs, login) == 4);
static_assert(offsetof(ZEBRemoteFolderPrefs, password) == 260);
static_assert(offsetof(ZEBRemoteFolderPrefs, folderName) == 516);

// Ids of the group's preference records.
enum : SInt16 {
    kUserPrefSoldes = 1003,
    kUserPrefBilan = 1008,
    kUserPrefBudget = 1010,
    kUserPrefFiltres = 1013,
    kUserPrefAddress = 1014,
    kUserPrefTresor = 1016,
    kUserPrefTitres = 1017,
    kUserPrefEuroConverter = 1025,
    kUserPrefSendSoldes = 1035,
    kUserPrefAffectations = 1036,
    kUserPrefBilanCroise = 1037,
    kUserPrefBackup = 1040,
    kUserPrefGraphView = 1041,
    kUserPrefComptes = 1042,
    kUserPrefLivreComptes = 1043,
    kUserPrefEcheancier = 1045,
    kUserPrefSynchroMobile = 1077,
    kUserPrefSynchroiOS = 1096,
};

struct ZEBUserPrefs {
    // The size of the structure an id holds; 0 for an id left alone or unknown.
    static UInt32 RecordSize(SInt16 id);
    // True for the ids never converted here: 10000, 10001, 10005 to 10029, 10035 to 10042.
    static bool IsKeptAsStored(SInt16 id);
    // Convert a record's bytes by its id. An id outside the table beeps and leaves the
    // bytes. Only the first length bytes are read and written.
    static void ToFormat(SInt16 id, void* bytes, UInt32 length, const CPDataEncoding& context);
    static void FromFormat(SInt16 id, void* bytes, UInt32 length, const CPDataEncoding& context);
};
