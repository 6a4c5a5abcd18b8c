// Today and the fields of dates follow the services' clock and the time zone at every
// call, however they are remembered between calls.

#include <chrono>
#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "core/CPDate.h"
#include "tests/support/ScriptedServices.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

class ZoneScope {
public:
    explicit ZoneScope(const char* zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope()
    {
        setenv("TZ", "Europe/Paris", 1);
        tzset();
    }
};

struct Today {
    CPDate date;
    UInt16 day, month, year, weekday;
    bool operator==(const Today&) const = default;
};

Today Read()
{
    return {CPGetCurrentDate(), CPGetCurrentDay(), CPGetCurrentMonth(), CPGetCurrentYear(), CPGetCurrentWeekday()};
}

// What the C library says of an instant, straight.
Today Expected(std::chrono::system_clock::time_point t)
{
    const SInt64 s = std::chrono::floor<seconds>(t.time_since_epoch()).count();
    const std::time_t tt = std::time_t(s);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return {CPDate(s + kCPDateUnixOffset), UInt16(tm.tm_mday), UInt16(tm.tm_mon + 1), UInt16(tm.tm_year + 1900),
            UInt16(tm.tm_wday == 0 ? 7 : tm.tm_wday)};
}

} // namespace

class DateClockTest : public ServicesTest {};

TEST_F(DateClockTest, TodayFollowsAClockThatMoves)
{
    services.SetNow(2023, 12, 31, 23, 59, 59);
    const auto start = services.now;
    struct Step {
        const char* what;
        std::chrono::system_clock::duration move;   // from the start
    } steps[] = {
        {"pinned", {}},
        {"read again", {}},
        {"same second", milliseconds(400)},
        {"end of that second", milliseconds(999)},
        {"next second, next year", milliseconds(1000)},
        {"further in that second", milliseconds(1700)},
        {"back one day", -std::chrono::hours(24)},
        {"back to the start", {}},
        {"back one second", -seconds(1)},
        {"a month later", std::chrono::hours(24 * 31)},
        {"the start again", {}},
    };
    for (const Step& s : steps) {
        services.now = start + s.move;
        EXPECT_EQ(Expected(services.now), Read()) << s.what;
    }
    services.now = start + milliseconds(1000);
    const Today newYear = Read();
    EXPECT_EQ(1, newYear.day);
    EXPECT_EQ(1, newYear.month);
    EXPECT_EQ(2024, newYear.year);
    EXPECT_EQ(1, newYear.weekday);   // a Monday
    services.now = start;
    EXPECT_EQ(newYear.date - 1, CPGetCurrentDate());
    EXPECT_EQ(2023, CPGetCurrentYear());
}

TEST_F(DateClockTest, FieldsFollowTheTimeZone)
{
    services.SetNow(2024, 3, 1, 3, 30, 0);   // 02:30 UTC
    const CPDate date = CPGetCurrentDate();
    const Today paris = Read();
    EXPECT_EQ(1, paris.day);
    EXPECT_EQ(3, CPGetMonth(date));
    {
        ZoneScope zone("America/New_York");
        EXPECT_EQ(date, CPGetCurrentDate());
        EXPECT_EQ(29, CPGetCurrentDay());
        EXPECT_EQ(2, CPGetCurrentMonth());
        EXPECT_EQ(29, CPGetDay(date));
        EXPECT_EQ(2, CPGetMonth(date));
        EXPECT_EQ(4, CPGetWeekday(date));   // Thursday 29 February
    }
    EXPECT_EQ(paris, Read());
    EXPECT_EQ(1, CPGetDay(date));
    EXPECT_EQ(5, CPGetWeekday(date));
}

TEST_F(DateClockTest, ManyInstantsTakenApartTwiceGiveTheCLibrarysAnswers)
{
    // Noons of some thirty years and instants through the day and across the summer-time
    // changes, more than are remembered at once, each read twice.
    std::vector<CPDate> dates;
    for (int day = 0; day < 11000; day += 1)
        dates.push_back(CPMakeDate(1, 1, 2000) + CPDate(day) * kCPSecondsPerDay);
    for (CPDate d = CPMakeDate(30, 3, 2024) - 86400; d < CPMakeDate(1, 4, 2024); d += 1799)
        dates.push_back(d);
    for (CPDate d = CPMakeDate(26, 10, 2024) - 86400; d < CPMakeDate(28, 10, 2024); d += 601)
        dates.push_back(d);
    for (int pass = 0; pass < 2; ++pass) {
        for (CPDate d : dates) {
            const std::time_t t = std::time_t(CPDateToUnixTime(d));
            std::tm tm{};
            localtime_r(&t, &tm);
            ASSERT_EQ(tm.tm_mday, CPGetDay(d)) << d;
            ASSERT_EQ(tm.tm_mon + 1, CPGetMonth(d)) << d;
            ASSERT_EQ(tm.tm_year + 1900, CPGetYear(d)) << d;
            ASSERT_EQ(tm.tm_wday == 0 ? 7 : tm.tm_wday, CPGetWeekday(d)) << d;
        }
    }
    // Equal instants compare equal, with or without the time.
    const CPDate d = CPMakeDate(31, 3, 2024);
    EXPECT_EQ(0, CPCompareDates(d, d, true));
    EXPECT_EQ(0, CPCompareDates(d, d + 3600, false));
    EXPECT_GT(0, CPCompareDates(d, d + 3600, true));
    EXPECT_LT(0, CPCompareDates(d + 86400, d, false));
}

namespace {

// Headless answers over a clock of its own, as a fuzzing or tool harness pins it.
class PinnedHeadless : public CPHeadlessServices {
public:
    std::chrono::system_clock::time_point now;
    std::chrono::system_clock::time_point Now() override { return now; }
};

SInt64 SystemSeconds()
{
    return std::chrono::floor<seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace

TEST_F(DateClockTest, HeadlessServicesFollowADerivedClockAndElseReadTheSystemsToTheSecond)
{
    PinnedHeadless pinned;
    pinned.now = std::chrono::system_clock::time_point(seconds(1710504000) + milliseconds(250));
    {
        CPServicesScope scope(&pinned);
        EXPECT_EQ(1710504000 + kCPDateUnixOffset, SInt64(CPGetCurrentDate()));
        EXPECT_EQ(15, CPGetCurrentDay());
        pinned.now += std::chrono::hours(24 * 20);
        EXPECT_EQ(1710504000 + 20 * 86400 + kCPDateUnixOffset, SInt64(CPGetCurrentDate()));
        EXPECT_EQ(4, CPGetCurrentMonth());
    }
    CPHeadlessServices system;
    CPServicesScope scope(&system);
    const SInt64 before = SystemSeconds();
    const SInt64 read = SInt64(CPGetCurrentDate()) - kCPDateUnixOffset;
    const SInt64 after = SystemSeconds();
    // A coarse reading may lag the fine clock by a tick, never lead it.
    EXPECT_LE(before - 1, read);
    EXPECT_LE(read, after);
    const SInt64 again = system.NowInSeconds();
    EXPECT_LE(read, again);
    EXPECT_LE(again, SystemSeconds());
}
