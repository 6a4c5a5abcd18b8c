// Display settings of an account's operations list (account preference 1000).
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/PopUpMenus.h"
#include "records/RemiseInfos.h"

using Classement = UInt8;           // sort key of the operations list
using ListTotauxViewMode = UInt8;
using ListClickMode = UInt8;
using CPTextFont = SInt16;
using CPTextSize = SInt16;

#pragma pack(push, 2)

struct ZEBCompteListPrefs {
    DeviseCode devise;
    Classement classement1;
    Classement classement2;
    Boolean rupture1;               // group rows on the first key
    Boolean rupture2;
    ColorMode colorMode;
    Boolean showSoldes;
    SInt16 soldesMode;
    Boolean showTotaux;
    ListTotauxViewMode showMode;
    CPTextFont printFont;
    CPTextSize printSize;
    Boolean printTotaux;
    Boolean pointageRemoveOp;
    Boolean pointageKeepDate;
    UInt8 pad21;
    CPDate pointageDate;
    Releve pointageReleve;
    RemiseInfos remiseInfos;
    ListClickMode clickMode;
    Boolean saisieRapide;           // quick entry
    Boolean controleDatePointage;
    Boolean displayGroups;
    Boolean ascendant1;
    Boolean ascendant2;
    Boolean dateParDefautPassee;
    UInt8 pad51;

    ZEBCompteListPrefs() { Init(*this); }
    static void Init(ZEBCompteListPrefs& prefs);
    static void ToFormat(ZEBCompteListPrefs& prefs, const CPDataEncoding& context);
    static void FromFormat(ZEBCompteListPrefs& prefs, const CPDataEncoding& context);
    static void Swap(ZEBCompteListPrefs& prefs);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<ZEBCompteListPrefs> && std::is_standard_layout_v<ZEBCompteListPrefs>);

static_assert(sizeof(ZEBCompteListPrefs) == 52);
static_assert(offsetof(ZEBCompteListPrefs, classement1) == 4);
static_assert(offsetof(ZEBCompteListPrefs, colorMode) == 8);
static_assert(offsetof(ZEBCompteListPrefs, soldesMode) == 10);
static_assert(offsetof(ZEBCompteListPrefs, showTotaux) == 12);
static_assert(offsetof(ZEBCompteListPrefs, showMode) == 13);
static_assert(offsetof(ZEBCompteListPrefs, printFont) == 14);
static_assert(offsetof(ZEBCompteListPrefs, printSize) == 16);
static_assert(offsetof(ZEBCompteListPrefs, printTotaux) == 18);
static_assert(offsetof(ZEBCompteListPrefs, pointageKeepDate) == 20);
static_assert(offsetof(ZEBCompteListPrefs, pointageDate) == 22);
static_assert(offsetof(ZEBCompteListPrefs, pointageReleve) == 26);
static_assert(offsetof(ZEBCompteListPrefs, remiseInfos) == 32);
static_assert(offsetof(ZEBCompteListPrefs, clickMode) == 44);
static_assert(offsetof(ZEBCompteListPrefs, saisieRapide) == 45);
static_assert(offsetof(ZEBCompteListPrefs, displayGroups) == 47);
static_assert(offsetof(ZEBCompteListPrefs, ascendant1) == 48);
static_assert(offsetof(ZEBCompteListPrefs, dateParDefautPassee) == 50);
