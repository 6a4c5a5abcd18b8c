// Display settings of the cash-flow forecast and of the portfolio.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/Montant.h"

#pragma pack(push, 2)

struct ZEBCompteTresorPrefs {
    DeviseCode devise;
    Boolean showPrevu;
    Boolean showEngage;
    Boolean showPointe;
    UInt8 pad7;
    SInt16 horizZoom;
    SInt16 vertZoom;
    PeriodRec period;
    Boolean showGrid;
    Boolean showSimulation;
    SInt16 simuOffset;
    CPDate simuDate;

    ZEBCompteTresorPrefs() { Init(*this); }
    static void Init(ZEBCompteTresorPrefs& prefs);
    static void ToFormat(ZEBCompteTresorPrefs& prefs, const CPDataEncoding& context);
    static void FromFormat(ZEBCompteTresorPrefs& prefs, const CPDataEncoding& context);
    static void Swap(ZEBCompteTresorPrefs& prefs);
};

struct ZEBCompteTitresPrefs {
    DeviseCode devise;
    Boolean showPrevu;
    Boolean showEngage;
    Boolean showPointe;
    Boolean showFisc;
    Boolean autoUpdate;      // update the prices automatically
    UInt8 pad9;
    CPResID autoFileRefID;
    PeriodRec period;

    ZEBCompteTitresPrefs() { Init(*this); }
    static void Init(ZEBCompteTitresPrefs& prefs);
    static void ToFormat(ZEBCompteTitresPrefs& prefs, const CPDataEncoding& context);
    static void FromFormat(ZEBCompteTitresPrefs& prefs, const CPDataEncoding& context);
    static void Swap(ZEBCompteTitresPrefs& prefs);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<ZEBCompteTresorPrefs> && std::is_standard_layout_v<ZEBCompteTresorPrefs>);
static_assert(std::is_trivially_copyable_v<ZEBCompteTitresPrefs> && std::is_standard_layout_v<ZEBCompteTitresPrefs>);

static_assert(sizeof(ZEBCompteTresorPrefs) == 28);
static_assert(offsetof(ZEBCompteTresorPrefs, horizZoom) == 8);
static_assert(offsetof(ZEBCompteTresorPrefs, vertZoom) == 10);
static_assert(offsetof(ZEBCompteTresorPrefs, period) == 12);
static_assert(offsetof(ZEBCompteTresorPrefs, showGrid) == 20);
static_assert(offsetof(ZEBCompteTresorPrefs, showSimulation) == 21);
static_assert(offsetof(ZEBCompteTresorPrefs, simuOffset) == 22);
static_assert(offsetof(ZEBCompteTresorPrefs, simuDate) == 24);
static_assert(sizeof(ZEBCompteTitresPrefs) == 20);
static_assert(offsetof(ZEBCompteTitresPrefs, showFisc) == 7);
static_assert(offsetof(ZEBCompteTitresPrefs, autoUpdate) == 8);
static_assert(offsetof(ZEBCompteTitresPrefs, autoFileRefID) == 10);
static_assert(offsetof(ZEBCompteTitresPrefs, period) == 12);
