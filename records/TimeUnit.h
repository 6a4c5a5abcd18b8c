// Schedule units and the date stepping shared by automatic operations, simulations and
// month periods.
#pragma once

#include "core/CPDate.h"
#include "core/CPPeriod.h"
#include "records/RecordTypes.h"

using TimeUnit = UInt8;

constexpr TimeUnit kTimeSeconds = 0;
constexpr TimeUnit kTimeMinutes = 1;
constexpr TimeUnit kTimeHours = 2;
constexpr TimeUnit kTimeDays = 3;
constexpr TimeUnit kTimeWeeks = 4;
constexpr TimeUnit kTimeMonths = 5;
constexpr TimeUnit kTimeQuarters = 6;
constexpr TimeUnit kTimeYears = 7;

// The date moved by n units. Months, quarters and years keep the day, or take the
// month's last day when it is shorter (31/01 + 1 month is 28 or 29/02). A unit above 7
// leaves the date as it is; a result that a CPDate cannot hold gives 0.
CPDate AddTimeUnits(CPDate date, SInt16 n, TimeUnit unit);

struct OperationAuto;
struct Simulation;

// Moves the schedule's next date on by one period. The preferred day of the month is
// remembered from the first date, so a schedule started on the 31st comes back to the
// 31st after a short month.
void AdvanceToNextDate(OperationAuto& schedule);
void AdvanceToNextDate(Simulation& schedule);
// The schedule's next date moved by n units, the schedule left unchanged.
CPDate DateAfterUnits(const OperationAuto& schedule, SInt16 n, TimeUnit unit);
CPDate DateAfterUnits(const Simulation& schedule, SInt16 n, TimeUnit unit);

// Moves a month period back or on by its length; with the option key held, by one
// month; with the shift key held, makes it one month shorter (never below one month)
// or longer instead.
void StepBackward(CPMonthPeriod& period);
void StepForward(CPMonthPeriod& period);
