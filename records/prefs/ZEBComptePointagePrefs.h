// Settings of an account's bank statement download (account preference 904) and of its
// handheld export (account preference 905).
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "core/text/PString.h"
#include "records/CompteInfos.h"

using PointageTelematiqueType = UInt8;   // 0 statement files, 1 statement items, 2 QIF month first

constexpr int kPointageParamsMax = 5;
constexpr SInt16 kPointageStringsList = 420;
constexpr SInt16 kPointageDefaultURLIndex = 22;

#pragma pack(push, 2)

struct ZEBComptePointagePrefs {
    PointageTelematiqueType type;
    UInt8 pad1;
    Str255 url;
    Str255 script;
    SInt16 paramsNbr;               // parameters in use, at most 5 are kept
    Str255 params[kPointageParamsMax];
    Str255 login;
    CPCryptStringVersion crypt;
    UInt8 pad2053;
    // The bank site's password is never kept here: the field stays empty in memory and
    // in the document, and the password is asked for each time it is needed.
    Str255 password;

    ZEBComptePointagePrefs() { Init(*this); }
    static void Init(ZEBComptePointagePrefs& prefs);
    // Both conversions leave the password field empty, whatever was in it.
    static void ToFormat(ZEBComptePointagePrefs& prefs, const CPDataEncoding& context);
    static void FromFormat(ZEBComptePointagePrefs& prefs, const CPDataEncoding& context);
    static void Swap(ZEBComptePointagePrefs& prefs);

    // Empties the password field (all its bytes).
    static void ForgetPassword(ZEBComptePointagePrefs& prefs);
    // Asks the user for the bank site's password in a masked field, naming the login
    // (or the address when there is no login). False when the user cancels.
    static bool AskPassword(const ZEBComptePointagePrefs& prefs, PString& password);
};

struct ZEBComptePalmPrefs {
    Boolean enabled;
    UInt8 pad1;
    SInt32 linkID;
    CPDate lastUpdate;
    Str255 userName;
    Boolean exportEnBanque;
    Boolean exportReel;
    Boolean exportFinal;
    UInt8 pad269;

    ZEBComptePalmPrefs() { Init(*this); }
    static void Init(ZEBComptePalmPrefs& prefs);
    static void ToFormat(ZEBComptePalmPrefs& prefs, const CPDataEncoding& context);
    static void FromFormat(ZEBComptePalmPrefs& prefs, const CPDataEncoding& context);
    static void Swap(ZEBComptePalmPrefs& prefs);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<ZEBComptePointagePrefs> && std::is_standard_layout_v<ZEBComptePointagePrefs>);
static_assert(std::is_trivially_copyable_v<ZEBComptePalmPrefs> && std::is_standard_layout_v<ZEBComptePalmPrefs>);

static_assert(sizeof(ZEBComptePointagePrefs) == 2310);
static_assert(offsetof(ZEBComptePointagePrefs, url) == 2);
static_assert(offsetof(ZEBComptePointagePrefs, script) == 258);
static_assert(offsetof(ZEBComptePointagePrefs, paramsNbr) == 514);
static_assert(offsetof(ZEBComptePointagePrefs, params) == 516);
static_assert(offsetof(ZEBComptePointagePrefs, login) == 1796);
static_assert(offsetof(ZEBComptePointagePrefs, crypt) == 2052);
static_assert(offsetof(ZEBComptePointagePrefs, password) == 2054);
static_assert(sizeof(ZEBComptePalmPrefs) == 270);
static_assert(offsetof(ZEBComptePalmPrefs, linkID) == 2);
static_assert(offsetof(ZEBComptePalmPrefs, lastUpdate) == 6);
static_assert(offsetof(ZEBComptePalmPrefs, userName) == 10);
static_assert(offsetof(ZEBComptePalmPrefs, exportEnBanque) == 266);
static_assert(offsetof(ZEBComptePalmPrefs, exportReel) == 267);
static_assert(offsetof(ZEBComptePalmPrefs, exportFinal) == 268);
