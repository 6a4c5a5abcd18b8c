#include "records/Simulation.h"

#include <cstring>

#include "records/RecordConversion.h"

namespace {

using S = Simulation;

constexpr RecordText kTexts[] = {{offsetof(S, libelle), 255}, {offsetof(S, montant), 255}};
constexpr UInt16 kDates[] = {offsetof(S, next), offsetof(S, dateLimit)};
constexpr RecordNumber kNumbers[] = {
    {offsetof(S, resID), 2},
    {offsetof(S, nextDay), 2},
    {offsetof(S, periode), 2},
    {offsetof(S, numberLimit), 2},
    {offsetof(S, number), 2},
    {offsetof(S, placementEmpruntID), 2},
    {offsetof(S, next), 4},
    {offsetof(S, monthFilter), 4},
    {offsetof(S, dateLimit), 4},
};
constexpr RecordLayout kLayout = {kTexts, kDates, kNumbers};

} // namespace

void Simulation::Init(Simulation& s)
{
    std::memset(static_cast<void*>(&s), 0, sizeof s);
    s.enabled = 1;
    s.periode = 1;
    s.periodeUnit = kTimeMonths;
    s.monthFilter = kAutoEveryMonth;
}

void Simulation::ToFormat(Simulation& s, const CPDataEncoding& context) { RecordToFormat(&s, kLayout, context); }
void Simulation::FromFormat(Simulation& s, const CPDataEncoding& context) { RecordFromFormat(&s, kLayout, context); }
void Simulation::Swap(Simulation& s) { RecordSwap(&s, kLayout); }

bool IsMonthInFilter(const Simulation& schedule, SInt16 month)
{
    return (schedule.monthFilter & MonthFilterBit(month)) != 0;
}

void SetMonthInFilter(Simulation& schedule, SInt16 month, bool on)
{
    const AutoMonthFilter f = schedule.monthFilter;
    schedule.monthFilter = on ? (f | MonthFilterBit(month)) : (f & ~MonthFilterBit(month));
}

bool IsWithinLimits(const Simulation& schedule)
{
    if (schedule.hasDateLimit && schedule.next > schedule.dateLimit)
        return false;
    if (schedule.hasNbrLimit)
        return schedule.number < schedule.numberLimit;
    return true;
}
