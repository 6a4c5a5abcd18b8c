#include "records/TimeUnit.h"

#include "core/CPServices.h"
#include "records/OperationAuto.h"
#include "records/Simulation.h"

namespace {

constexpr SInt64 kUnitSeconds[] = {1, 60, 3600, 86400, 604800};

// Year and month are set together, then the day, so that a day lost in a short
// month on the way (29/02 through a common year) is not lost for good.
CPDate WithYearMonthDay(CPDate date, int year, int month, int day)
{
    if (year < 1904 || year > 2040)
        return 0;
    CPDate d = CPDateWithYear(CPDateWithDay(date, 1), SInt16(year));
    if (d != 0)
        d = CPDateWithMonth(d, SInt16(month));
    return d == 0 ? 0 : CPDateWithDay(d, SInt16(day));
}

CPDate NextDate(CPDate next, UInt16 preferredDay, SInt16 n, TimeUnit unit)
{
    CPDate d = AddTimeUnits(next, n, unit);
    if (d != 0 && (unit == kTimeMonths || unit == kTimeQuarters || unit == kTimeYears) && preferredDay != 0)
        d = CPDateWithDay(d, SInt16(preferredDay));
    return d;
}

// A count of months as a step of AddTimeUnits.
SInt16 MonthSteps(SInt32 n) { return SInt16(n > 32767 ? 32767 : (n < -32768 ? -32768 : n)); }

void Step(CPMonthPeriod& period, int direction)
{
    const SInt32 n = period.GetMonthCount();
    const UInt32 keys = CPGetKeyModifiers();
    if (keys & kCPOptionKey) {
        period.SetStart(AddTimeUnits(period.GetStart(), SInt16(direction), kTimeMonths));
        period.SetMonthCount(n);
    } else if (keys & kCPShiftKey) {
        period.SetMonthCount(direction < 0 ? (n > 1 ? n - 1 : 1) : n + 1);
    } else {
        period.SetStart(AddTimeUnits(period.GetStart(), MonthSteps(direction * n), kTimeMonths));
        period.SetMonthCount(n);
    }
}

template <class S>
void Advance(S& s)
{
    if (s.nextDay == 0)
        s.nextDay = CPGetDay(s.next);
    s.next = NextDate(s.next, s.nextDay, s.periode, s.periodeUnit);
}

template <class S>
CPDate After(const S& s, SInt16 n, TimeUnit unit)
{
    const UInt16 day = s.nextDay != 0 ? UInt16(s.nextDay) : CPGetDay(s.next);
    return NextDate(s.next, day, n, unit);
}

} // namespace

CPDate AddTimeUnits(CPDate date, SInt16 n, TimeUnit unit)
{
    if (unit > kTimeYears)
        return date;
    if (unit <= kTimeWeeks) {
        const SInt64 r = SInt64(date) + SInt64(n) * kUnitSeconds[unit];
        return (r < 0 || r > SInt64(kCPLastDate)) ? 0 : CPDate(r);
    }
    const int year = CPGetYear(date);
    const int day = CPGetDay(date);
    if (unit == kTimeYears)
        return WithYearMonthDay(date, year + n, CPGetMonth(date), day);

    int m = CPGetMonth(date) + (unit == kTimeQuarters ? 3 * n : n);
    int y = year;
    while (m > 12) {
        ++y;
        m -= 12;
    }
    while (m <= 0) {
        --y;
        m += 12;
    }
    return WithYearMonthDay(date, y, m, day);
}

void AdvanceToNextDate(OperationAuto& schedule) { Advance(schedule); }
void AdvanceToNextDate(Simulation& schedule) { Advance(schedule); }
CPDate DateAfterUnits(const OperationAuto& schedule, SInt16 n, TimeUnit unit) { return After(schedule, n, unit); }
CPDate DateAfterUnits(const Simulation& schedule, SInt16 n, TimeUnit unit) { return After(schedule, n, unit); }

void StepBackward(CPMonthPeriod& period) { Step(period, -1); }
void StepForward(CPMonthPeriod& period) { Step(period, 1); }
