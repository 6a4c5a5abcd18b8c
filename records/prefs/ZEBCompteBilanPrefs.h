// Display settings of the reports: one layout of 20 bytes (currency, the statuses
// shown, cumulation, objectives, display mode, period), some members with one field
// more. The group's budget settings share it.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/Montant.h"

#pragma pack(push, 2)

struct ZEBCompteBilanPrefs {
    DeviseCode devise;       // currency of the report, 0 the account's
    Boolean showPrevu;
    Boolean showEngage;
    Boolean showPointe;
    Boolean showCumul;
    Boolean showObjectifs;
    UInt8 pad9;
    SInt16 displayMode;
    PeriodRec period;

    ZEBCompteBilanPrefs() { Init(*this); }
    // The period is the current year.
    static void Init(ZEBCompteBilanPrefs& prefs);
    static void ToFormat(ZEBCompteBilanPrefs& prefs, const CPDataEncoding& context);
    static void FromFormat(ZEBCompteBilanPrefs& prefs, const CPDataEncoding& context);
    static void Swap(ZEBCompteBilanPrefs& prefs);
};

struct ZEBCompteAffectationsPrefs {
    DeviseCode devise;
    Boolean showPrevu;
    Boolean showEngage;
    Boolean showPointe;
    Boolean showCumul;
    Boolean showObjectifs;
    UInt8 pad9;
    SInt16 displayMode;
    PeriodRec period;
    Boolean display_ttc;
    UInt8 pad21;

    ZEBCompteAffectationsPrefs() { Init(*this); }
    static void Init(ZEBCompteAffectationsPrefs& prefs);
    static void ToFormat(ZEBCompteAffectationsPrefs& prefs, const CPDataEncoding& context);
    static void FromFormat(ZEBCompteAffectationsPrefs& prefs, const CPDataEncoding& context);
    static void Swap(ZEBCompteAffectationsPrefs& prefs);
};

struct ZEBCompteBilanCroisePrefs {
    DeviseCode devise;
    Boolean showPrevu;
    Boolean showEngage;
    Boolean showPointe;
    Boolean showCumul;
    Boolean showObjectifs;
    UInt8 pad9;
    SInt16 displayMode;
    PeriodRec period;
    Boolean display_ttc;
    UInt8 pad21;

    ZEBCompteBilanCroisePrefs() { Init(*this); }
    static void Init(ZEBCompteBilanCroisePrefs& prefs);
    static void ToFormat(ZEBCompteBilanCroisePrefs& prefs, const CPDataEncoding& context);
    static void FromFormat(ZEBCompteBilanCroisePrefs& prefs, const CPDataEncoding& context);
    static void Swap(ZEBCompteBilanCroisePrefs& prefs);
};

struct ZEBCompteFiltresPrefs {
    DeviseCode devise;
    Boolean showPrevu;
    Boolean showEngage;
    Boolean showPointe;
    Boolean showCumul;
    Boolean showAverage;
    UInt8 pad9;
    SInt16 displayMode;
    PeriodRec period;
    CPResID setID;           // the filter sheet

    ZEBCompteFiltresPrefs() { Init(*this); }
    static void Init(ZEBCompteFiltresPrefs& prefs);
    static void ToFormat(ZEBCompteFiltresPrefs& prefs, const CPDataEncoding& context);
    static void FromFormat(ZEBCompteFiltresPrefs& prefs, const CPDataEncoding& context);
    static void Swap(ZEBCompteFiltresPrefs& prefs);
};

// The group's budget display (group preference 1010).
struct ZEBUserBudgetPrefs {
    DeviseCode devise;
    Boolean showPrevu;
    Boolean showEngage;
    Boolean showPointe;
    Boolean showCumul;
    Boolean showObjectifs;
    UInt8 pad9;
    SInt16 displayMode;
    PeriodRec period;

    ZEBUserBudgetPrefs() { Init(*this); }
    static void Init(ZEBUserBudgetPrefs& prefs);
    static void ToFormat(ZEBUserBudgetPrefs& prefs, const CPDataEncoding& context);
    static void FromFormat(ZEBUserBudgetPrefs& prefs, const CPDataEncoding& context);
    static void Swap(ZEBUserBudgetPrefs& prefs);
};

#pragma pack(pop)

#define ZEB_ASSERT_REPORT_PREFS(R, size)                                         \
    static_assert(std::is_trivially_copyable_v<R> && std::is_standard_layout_v<R>); \
    static_assert(sizeof(R) == size);                                            \
    static_assert(offsetof(R, showPrevu) == 4 && offsetof(R, showEngage) == 5);  \
    static_assert(offsetof(R, showPointe) == 6 && offsetof(R, showCumul) == 7);  \
    static_assert(offsetof(R, displayMode) == 10 && offsetof(R, period) == 12)

ZEB_ASSERT_REPORT_PREFS(ZEBCompteBilanPrefs, 20);
ZEB_ASSERT_REPORT_PREFS(ZEBCompteAffectationsPrefs, 22);
ZEB_ASSERT_REPORT_PREFS(ZEBCompteBilanCroisePrefs, 22);
ZEB_ASSERT_REPORT_PREFS(ZEBCompteFiltresPrefs, 22);
ZEB_ASSERT_REPORT_PREFS(ZEBUserBudgetPrefs, 20);
#undef ZEB_ASSERT_REPORT_PREFS

static_assert(offsetof(ZEBCompteBilanPrefs, showObjectifs) == 8);
static_assert(offsetof(ZEBCompteFiltresPrefs, showAverage) == 8);
static_assert(offsetof(ZEBCompteAffectationsPrefs, display_ttc) == 20);
static_assert(offsetof(ZEBCompteBilanCroisePrefs, display_ttc) == 20);
static_assert(offsetof(ZEBCompteFiltresPrefs, setID) == 20);
