#include <gtest/gtest.h>

#include <vector>

#include "records/OperationAuto.h"
#include "records/Simulation.h"
#include "records/TimeUnit.h"
#include "tests/support/ScriptedServices.h"

namespace {

CPDate D(int d, int m, int y) { return CPMakeDate(SInt16(d), SInt16(m), SInt16(y)); }

std::string Text(CPDate d) { return CPDateToShortString(d).ToStdString(); }

template <class S>
std::vector<std::string> Schedule(S s, int count)
{
    std::vector<std::string> dates;
    for (int i = 0; i < count; ++i) {
        AdvanceToNextDate(s);
        dates.push_back(Text(s.next));
    }
    return dates;
}

} // namespace

TEST(TimeUnit, AddTimeUnits)
{
    const CPDate noon = D(10, 2, 2024);
    struct Case { CPDate date; SInt16 n; TimeUnit unit; CPDate expected; const char* what; };
    const Case cases[] = {
        {D(31, 1, 2024), 1, kTimeMonths, D(29, 2, 2024), "end of January to end of February"},
        {D(29, 2, 2024), 1, kTimeYears, D(28, 2, 2025), "29 February in a common year"},
        {D(29, 2, 2024), 4, kTimeYears, D(29, 2, 2028), "to the next leap year"},
        {D(15, 3, 2024), -3, kTimeMonths, D(15, 12, 2023), "back over the year"},
        {D(15, 3, 2024), 1, kTimeQuarters, D(15, 6, 2024), "a quarter"},
        {D(31, 1, 2024), -2, kTimeQuarters, D(31, 7, 2023), "quarters back"},
        {D(31, 12, 2024), 2, kTimeMonths, D(28, 2, 2025), "over the year to February"},
        {D(15, 1, 2024), -25, kTimeMonths, D(15, 12, 2021), "two years and a month back"},
        {D(29, 2, 2024), 13, kTimeMonths, D(29, 3, 2025), "the day is kept through a common February"},
        {D(15, 3, 2024), 1, 8, D(15, 3, 2024), "unknown unit"},
        {noon, 3, kTimeDays, noon + 3 * 86400, "days"},
        {noon, -2, kTimeWeeks, noon - 2 * 604800, "weeks"},
        {noon, 5, kTimeHours, noon + 5 * 3600, "hours"},
        {noon, -7, kTimeMinutes, noon - 7 * 60, "minutes"},
        {noon, 30, kTimeSeconds, noon + 30, "seconds"},
        {5, -10, kTimeSeconds, 0, "before 1904"},
        {D(1, 6, 2039), 2, kTimeYears, 0, "beyond 2040"},
        {D(1, 6, 2039), 2, kTimeWeeks, D(15, 6, 2039), "weeks near the end"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddTimeUnits(c.date, c.n, c.unit), c.expected) << c.what << ": " << Text(AddTimeUnits(c.date, c.n, c.unit));
}

TEST(TimeUnit, MonthlyScheduleRemembersTheDay)
{
    OperationAuto op;
    op.next = D(31, 1, 2024);
    EXPECT_EQ(Schedule(op, 4), (std::vector<std::string>{"29/02/2024", "31/03/2024", "30/04/2024", "31/05/2024"}));

    AdvanceToNextDate(op);
    EXPECT_EQ(op.nextDay, 31);

    Simulation s;
    s.next = D(31, 1, 2024);
    EXPECT_EQ(Schedule(s, 4), (std::vector<std::string>{"29/02/2024", "31/03/2024", "30/04/2024", "31/05/2024"}));

    // A preferred day already known wins over the date's own.
    s.next = D(28, 2, 2025);
    s.nextDay = 30;
    EXPECT_EQ(Schedule(s, 2), (std::vector<std::string>{"30/03/2025", "30/04/2025"}));
}

TEST(TimeUnit, OtherPeriods)
{
    OperationAuto op;
    op.next = D(31, 1, 2024);
    op.periode = 1;
    op.periodeUnit = kTimeQuarters;
    EXPECT_EQ(Schedule(op, 2), (std::vector<std::string>{"30/04/2024", "31/07/2024"}));

    op.periodeUnit = kTimeWeeks;
    op.periode = 2;
    EXPECT_EQ(Schedule(op, 2), (std::vector<std::string>{"14/02/2024", "28/02/2024"}));

    op.next = D(29, 2, 2024);
    op.nextDay = 0;
    op.periode = 1;
    op.periodeUnit = kTimeYears;
    EXPECT_EQ(Schedule(op, 4), (std::vector<std::string>{"28/02/2025", "28/02/2026", "28/02/2027", "29/02/2028"}));
}

TEST(TimeUnit, DateAfterUnitsLeavesTheScheduleAlone)
{
    OperationAuto op;
    op.next = D(31, 1, 2024);
    EXPECT_EQ(Text(DateAfterUnits(op, 2, kTimeMonths)), "31/03/2024");
    EXPECT_EQ(op.next, D(31, 1, 2024));
    EXPECT_EQ(op.nextDay, 0);

    op.next = D(30, 4, 2024);
    op.nextDay = 31;
    EXPECT_EQ(Text(DateAfterUnits(op, 1, kTimeMonths)), "31/05/2024");
    EXPECT_EQ(Text(DateAfterUnits(op, 1, kTimeDays)), "01/05/2024");

    Simulation s;
    s.next = D(31, 1, 2024);
    EXPECT_EQ(Text(DateAfterUnits(s, 1, kTimeYears)), "31/01/2025");
}

namespace {

struct Months { UInt16 m1, y1, m2, y2; };

Months MonthsOf(const CPMonthPeriod& p)
{
    Months r{};
    p.GetStartMonth(r.m1, r.y1);
    p.GetEndMonth(r.m2, r.y2);
    return r;
}

} // namespace

TEST(TimeUnit, MonthPeriodSteps)
{
    struct Case { const char* what; UInt32 keys; bool forward; Months before, after; };
    const Case cases[] = {
        {"back by its length", 0, false, {1, 2024, 3, 2024}, {10, 2023, 12, 2023}},
        {"on by its length", 0, true, {11, 2023, 1, 2024}, {2, 2024, 4, 2024}},
        {"option: one month back", kCPOptionKey, false, {1, 2024, 3, 2024}, {12, 2023, 2, 2024}},
        {"option: one month on", kCPOptionKey, true, {1, 2024, 3, 2024}, {2, 2024, 4, 2024}},
        {"option wins over shift", kCPOptionKey | kCPShiftKey, true, {1, 2024, 3, 2024}, {2, 2024, 4, 2024}},
        {"shift: one month shorter", kCPShiftKey, false, {1, 2024, 3, 2024}, {1, 2024, 2, 2024}},
        {"shift: never below one month", kCPShiftKey, false, {5, 2024, 5, 2024}, {5, 2024, 5, 2024}},
        {"shift: one month longer", kCPShiftKey, true, {12, 2023, 12, 2023}, {12, 2023, 1, 2024}},
        {"a year back", 0, false, {1, 2024, 12, 2024}, {1, 2023, 12, 2023}},
    };
    for (const Case& c : cases) {
        TestServices().modifiers = c.keys;
        CPMonthPeriod p(c.before.m1, c.before.y1, c.before.m2, c.before.y2);
        c.forward ? StepForward(p) : StepBackward(p);
        const Months r = MonthsOf(p);
        EXPECT_EQ(r.m1, c.after.m1) << c.what;
        EXPECT_EQ(r.y1, c.after.y1) << c.what;
        EXPECT_EQ(r.m2, c.after.m2) << c.what;
        EXPECT_EQ(r.y2, c.after.y2) << c.what;
        EXPECT_EQ(CPGetDay(p.GetStart()), 1) << c.what;
        EXPECT_EQ(p.GetEnd(), CPLastDayOfMonth(p.GetEnd())) << c.what;
    }
}
