#include "records/prefs/ZEBCompteTresorPrefs.h"

#include <cstring>

#include "records/RecordConversion.h"

namespace {

using T = ZEBCompteTresorPrefs;
constexpr UInt16 kTresorBegin = offsetof(T, period) + offsetof(PeriodRec, begin);
constexpr UInt16 kTresorEnd = offsetof(T, period) + offsetof(PeriodRec, end);
constexpr UInt16 kTresorDates[] = {kTresorBegin, kTresorEnd, offsetof(T, simuDate)};
constexpr RecordNumber kTresorNumbers[] = {
    {offsetof(T, horizZoom), 2}, {offsetof(T, vertZoom), 2}, {offsetof(T, simuOffset), 2},
    {kTresorBegin, 4},           {kTresorEnd, 4},            {offsetof(T, simuDate), 4},
};
constexpr RecordLayout kTresorLayout = {{}, kTresorDates, kTresorNumbers};

using P = ZEBCompteTitresPrefs;
constexpr UInt16 kTitresBegin = offsetof(P, period) + offsetof(PeriodRec, begin);
constexpr UInt16 kTitresEnd = offsetof(P, period) + offsetof(PeriodRec, end);
constexpr UInt16 kTitresDates[] = {kTitresBegin, kTitresEnd};
constexpr RecordNumber kTitresNumbers[] = {
    {offsetof(P, autoFileRefID), 2}, {kTitresBegin, 4}, {kTitresEnd, 4}};
constexpr RecordLayout kTitresLayout = {{}, kTitresDates, kTitresNumbers};

void CurrentYear(PeriodRec& period)
{
    const SInt16 year = SInt16(CPGetCurrentYear());
    period.begin = CPMakeDate(1, 1, year);
    period.end = CPMakeDate(31, 12, year);
}

} // namespace

void ZEBCompteTresorPrefs::Init(ZEBCompteTresorPrefs& prefs)
{
    std::memset(static_cast<void*>(&prefs), 0, sizeof prefs);
    prefs.showPrevu = 1;
    prefs.showEngage = 1;
    prefs.showPointe = 1;
    prefs.horizZoom = 1;
    prefs.vertZoom = 50;
    CurrentYear(prefs.period);
    prefs.simuOffset = 200;
}

void ZEBCompteTresorPrefs::ToFormat(ZEBCompteTresorPrefs& prefs, const CPDataEncoding& context)
{
    RecordToFormat(&prefs, kTresorLayout, context);
}

void ZEBCompteTresorPrefs::FromFormat(ZEBCompteTresorPrefs& prefs, const CPDataEncoding& context)
{
    RecordFromFormat(&prefs, kTresorLayout, context);
}

void ZEBCompteTresorPrefs::Swap(ZEBCompteTresorPrefs& prefs) { RecordSwap(&prefs, kTresorLayout); }

void ZEBCompteTitresPrefs::Init(ZEBCompteTitresPrefs& prefs)
{
    std::memset(static_cast<void*>(&prefs), 0, sizeof prefs);
    prefs.showPrevu = 1;
    prefs.showEngage = 1;
    prefs.showPointe = 1;
    CurrentYear(prefs.period);
}

void ZEBCompteTitresPrefs::ToFormat(ZEBCompteTitresPrefs& prefs, const CPDataEncoding& context)
{
    RecordToFormat(&prefs, kTitresLayout, context);
}

void ZEBCompteTitresPrefs::FromFormat(ZEBCompteTitresPrefs& prefs, const CPDataEncoding& context)
{
    RecordFromFormat(&prefs, kTitresLayout, context);
}

void ZEBCompteTitresPrefs::Swap(ZEBCompteTitresPrefs& prefs) { RecordSwap(&prefs, kTitresLayout); }
