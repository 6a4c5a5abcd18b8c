// Settings of an account's statement-lines module (account preference 1006).
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/prefs/ZEBCompteListPrefs.h"

#pragma pack(push, 2)

struct ZEBCompteInternetPrefs {
    Montant solde;
    CPDate date;
    Boolean showPrevu;
    Boolean defaultActionPointer;
    Boolean deleteAfterDater;
    UInt8 pad15;
    UInt16 encoursMode;
    CPDate importDate;
    Boolean askImportSolde;
    Boolean deleteImportFile;
    CPResID scriptAliasId;
    SInt16 dividerPos;
    Classement classement1;
    Classement classement2;
    ColorMode colorMode;
    Boolean ascendant1;
    Boolean ascendant2;
    Boolean americanDates;

    ZEBCompteInternetPrefs() { Init(*this); }
    static void Init(ZEBCompteInternetPrefs& prefs);
    static void ToFormat(ZEBCompteInternetPrefs& prefs, const CPDataEncoding& context);
    static void FromFormat(ZEBCompteInternetPrefs& prefs, const CPDataEncoding& context);
    static void Swap(ZEBCompteInternetPrefs& prefs);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<ZEBCompteInternetPrefs> && std::is_standard_layout_v<ZEBCompteInternetPrefs>);

static_assert(sizeof(ZEBCompteInternetPrefs) == 34);
static_assert(offsetof(ZEBCompteInternetPrefs, date) == 8);
static_assert(offsetof(ZEBCompteInternetPrefs, showPrevu) == 12);
static_assert(offsetof(ZEBCompteInternetPrefs, deleteAfterDater) == 14);
static_assert(offsetof(ZEBCompteInternetPrefs, encoursMode) == 16);
static_assert(offsetof(ZEBCompteInternetPrefs, importDate) == 18);
static_assert(offsetof(ZEBCompteInternetPrefs, askImportSolde) == 22);
static_assert(offsetof(ZEBCompteInternetPrefs, scriptAliasId) == 24);
static_assert(offsetof(ZEBCompteInternetPrefs, dividerPos) == 26);
static_assert(offsetof(ZEBCompteInternetPrefs, classement1) == 28);
static_assert(offsetof(ZEBCompteInternetPrefs, colorMode) == 30);
static_assert(offsetof(ZEBCompteInternetPrefs, americanDates) == 33);
