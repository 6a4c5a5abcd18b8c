#include "records/prefs/ZEBCompteBilanPrefs.h"

#include <cstring>

#include "records/RecordConversion.h"

namespace {

// The shared 20 bytes: every member has them at the same offsets.
using B = ZEBCompteBilanPrefs;
constexpr UInt16 kDates[] = {offsetof(B, period) + offsetof(PeriodRec, begin),
                             offsetof(B, period) + offsetof(PeriodRec, end)};
constexpr RecordNumber kNumbers[] = {
    {offsetof(B, displayMode), 2},
    {offsetof(B, period) + offsetof(PeriodRec, begin), 4},
    {offsetof(B, period) + offsetof(PeriodRec, end), 4},
};
constexpr RecordLayout kLayout = {{}, kDates, kNumbers};

constexpr RecordNumber kFiltresNumbers[] = {
    {offsetof(B, displayMode), 2},
    {offsetof(B, period) + offsetof(PeriodRec, begin), 4},
    {offsetof(B, period) + offsetof(PeriodRec, end), 4},
    {offsetof(ZEBCompteFiltresPrefs, setID), 2},
};
constexpr RecordLayout kFiltresLayout = {{}, kDates, kFiltresNumbers};

template <class R>
void InitReport(R& prefs)
{
    std::memset(static_cast<void*>(&prefs), 0, sizeof prefs);
    prefs.showPrevu = 1;
    prefs.showEngage = 1;
    prefs.showPointe = 1;
    prefs.showCumul = 1;
    prefs.displayMode = 1;
    const SInt16 year = SInt16(CPGetCurrentYear());
    prefs.period.begin = CPMakeDate(1, 1, year);
    prefs.period.end = CPMakeDate(31, 12, year);
}

} // namespace

#define ZEB_REPORT_PREFS(R, layout)                                                                \
    void R::Init(R& prefs) { InitReport(prefs); }                                                  \
    void R::ToFormat(R& prefs, const CPDataEncoding& context) { RecordToFormat(&prefs, layout, context); } \
    void R::FromFormat(R& prefs, const CPDataEncoding& context) { RecordFromFormat(&prefs, layout, context); } \
    void R::Swap(R& prefs) { RecordSwap(&prefs, layout); }

ZEB_REPORT_PREFS(ZEBCompteBilanPrefs, kLayout)
ZEB_REPORT_PREFS(ZEBCompteAffectationsPrefs, kLayout)
ZEB_REPORT_PREFS(ZEBCompteBilanCroisePrefs, kLayout)
ZEB_REPORT_PREFS(ZEBCompteFiltresPrefs, kFiltresLayout)
ZEB_REPORT_PREFS(ZEBUserBudgetPrefs, kLayout)
