#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CPDate.h"
#include "core/CPDateParts.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/ZoneScope.h"

namespace {

std::string Text(CPDate d) { return CPDateToString(d).ToUTF8(); }

std::string Short(CPDate d) { return CPDateToShortString(d).ToUTF8(); }

std::string Time(CPDate d) { return CPTimeToString(d).ToUTF8(); }

std::string Fmt(CPDate d, const char* pattern)
{
    PString s;
    CPFormatDate(d, pattern, s.Data());
    return s.ToUTF8();
}

PString P(const char* utf8) { return PString::FromUTF8(utf8); }


} // namespace

class DateTest : public ServicesTest {};

TEST_F(DateTest, MakeDateRollsMonthsAndMapsYears)
{
    struct Case {
        SInt16 d, m, y;
        const char* shown;
    } cases[] = {
        {15, 0, 2024, "15/12/2023"},  {15, 24, 2023, "15/12/2024"}, {15, 25, 2023, "15/01/2025"},
        {1, 1, 39, "01/01/2039"},     {1, 1, 50, "01/01/1950"},     {31, 4, 2024, "01/05/2024"},
        {29, 2, 2023, "01/03/2023"},  {29, 2, 2024, "29/02/2024"},  {1, 1, 1960, "01/01/1960"},
        {31, 12, 99, "31/12/1999"},   {1, 13, 2023, "01/01/2024"},
    };
    for (const Case& c : cases) {
        const CPDate d = CPMakeDate(c.d, c.m, c.y);
        EXPECT_EQ(Short(d), c.shown) << c.d << "/" << c.m << "/" << c.y;
        EXPECT_EQ(Time(d), "12:00:00") << c.shown;
    }
    EXPECT_EQ(CPFullYear(49), 2049);
    EXPECT_EQ(CPFullYear(50), 1950);
    EXPECT_EQ(CPFullYear(0), 2000);
    EXPECT_EQ(CPFullYear(100), 100);
    // 2049 lies past the range: refused rather than wrapped to 1913.
    EXPECT_EQ(CPMakeDate(1, 1, 49), kCPNoDate);
}

TEST_F(DateTest, DaysAreHeldAtNoonLocalInWinterAndSummer)
{
    const CPDate winter = CPMakeDate(10, 2, 2024);
    const CPDate summer = CPMakeDate(10, 7, 2024);
    // 12:00 in Paris is 11:00 UTC in winter and 10:00 UTC in summer.
    EXPECT_EQ(CPDateToUnixTime(winter) % 86400, 11 * 3600);
    EXPECT_EQ(CPDateToUnixTime(summer) % 86400, 10 * 3600);
    EXPECT_EQ(CPGetDay(summer), 10);
    EXPECT_EQ(CPGetMonth(summer), 7);
    EXPECT_EQ(CPGetYear(summer), 2024);
    for (CPDate date : {winter, summer, CPMakeDate(31, 12, 1904), CPMakeDate(29, 2, 2040), CPDate(0)}) {
        UInt16 day = 0, month = 0, year = 0;
        CPGetDayMonthYear(date, day, month, year);
        EXPECT_EQ(day, CPGetDay(date));
        EXPECT_EQ(month, CPGetMonth(date));
        EXPECT_EQ(year, CPGetYear(date));
    }
    EXPECT_EQ(CPGetWeekday(winter), 6);  // a Saturday
    EXPECT_EQ(CPGetWeekday(CPMakeDate(12, 2, 2024)), 1);
    EXPECT_EQ(CPGetWeekday(CPMakeDate(11, 2, 2024)), 7);
}

// A day's noon is CPMakeDate's for the date's day in the zone of each call: the same
// dates asked again after a change of zone, at times of day either side of noon and on
// days of a clock change, and the last day, whose noon cannot be held.
TEST_F(DateTest, ADaysNoonIsTheOneOfTheZoneOfEachCall)
{
    std::vector<CPDate> dates = {CPMakeDate(10, 2, 2024), CPMakeDate(31, 3, 2024), CPMakeDate(27, 10, 2024),
                                 CPMakeDate(1, 1, 1904), kCPLastDate, kCPLastDate - 86400, 1};
    for (const CPDate noon : std::vector<CPDate>(dates))
        for (const SInt64 shift : {-43199, -3600, -1, 1, 3600, 43199})
            dates.push_back(CPDate(SInt64(noon) + shift));
    auto expected = [](CPDate date) {
        const CPDate noon = CPMakeDate(SInt16(CPGetDay(date)), SInt16(CPGetMonth(date)), SInt16(CPGetYear(date)));
        return CPDateToUnixTime(noon ? noon : date);
    };
    auto check = [&](const char* zone) {
        for (int round = 0; round < 2; ++round)
            for (const CPDate date : dates)
                EXPECT_EQ(CPNoonUnixTime(date), expected(date)) << zone << " " << date;
    };
    check("Europe/Paris");
    {
        ZoneScope zone("Pacific/Kiritimati");
        check("Pacific/Kiritimati");
        CPDateZoneHold hold;
        check("Pacific/Kiritimati, held");
    }
    {
        ZoneScope zone("America/St_Johns");
        check("America/St_Johns");
    }
    check("Europe/Paris again");
}

TEST_F(DateTest, TodayComesFromTheServicesClock)
{
    EXPECT_EQ(CPGetCurrentDate(), CPMakeDate(10, 2, 2024));
    EXPECT_EQ(CPGetCurrentDay(), 10);
    EXPECT_EQ(CPGetCurrentMonth(), 2);
    EXPECT_EQ(CPGetCurrentYear(), 2024);
    EXPECT_EQ(CPGetCurrentWeekday(), 6);
    services.SetNow(2023, 7, 14, 8, 30, 15);
    EXPECT_EQ(Short(CPGetCurrentDate()), "14/07/2023");
    EXPECT_EQ(Time(CPGetCurrentDate()), "08:30:15");
}

TEST_F(DateTest, PlatformConversionKeepsDatesBefore1970)
{
    const CPDate d = CPMakeDate(1, 1, 1960);
    EXPECT_LT(CPDateToUnixTime(d), 0);
    EXPECT_EQ(DateToCPDate(DateWithCPDate(d)), d);
    EXPECT_EQ(CPDateToUnixTime(CPMakeDate(1, 1, 1970)), 11 * 3600);
    EXPECT_EQ(DateToCPDate(DateWithCPDate(123456789)), 123456789u);
    // Parts of a second are dropped.
    EXPECT_EQ(DateToCPDate(DateWithCPDate(1000) + std::chrono::milliseconds(999)), 1000u);
}

// Mended: dates after 6 February 2040 do not fit in 32 bits and used to wrap to 1904.
TEST_F(DateTest, DatesPastTheRangeAreRefusedNotWrapped)
{
    EXPECT_EQ(CPMakeDate(7, 2, 2040), kCPNoDate);
    EXPECT_EQ(CPMakeDate(1, 1, 2050), kCPNoDate);
    EXPECT_EQ(CPMakeDate(31, 12, 1903), kCPNoDate);
    EXPECT_NE(CPMakeDate(5, 2, 2040), kCPNoDate);
    // The last day is held at the last instant, still on 6 February in Paris.
    EXPECT_EQ(CPMakeDate(6, 2, 2040), kCPLastDate);
    EXPECT_EQ(Text(kCPLastDate), "06/02/40");
    EXPECT_EQ(CPDaysBetween(CPMakeDate(5, 2, 2040), kCPLastDate), 1);

    using namespace std::chrono;
    const auto past = DateWithCPDate(kCPLastDate) + seconds(1);
    EXPECT_EQ(DateToCPDate(past), kCPNoDate);
    EXPECT_EQ(DateToCPDate(DateWithCPDate(0) - seconds(1)), kCPNoDate);
    CPDate out = 77;
    EXPECT_FALSE(CPDateFromUnixTime(CPDateToUnixTime(kCPLastDate) + 1, out));
    EXPECT_EQ(out, 77u);

    EXPECT_EQ(CPDateWithYear(CPMakeDate(1, 3, 2024), 2041), kCPNoDate);
    EXPECT_EQ(CPLastDayOfMonth(CPMakeDate(1, 2, 2040)), kCPNoDate);
    services.SetNow(2041, 1, 1);
    EXPECT_EQ(CPGetCurrentDate(), kCPNoDate);
    services.SetNow(2024, 2, 10);

    CPDate read = 42;
    EXPECT_FALSE(CPStringToDate(P("07/02/2040"), read));
    EXPECT_FALSE(CPStringToDate(P("2040-12-25"), read));
    EXPECT_EQ(read, 42u);
    EXPECT_TRUE(CPStringToDate(P("06/02/40"), read));
    EXPECT_EQ(read, kCPLastDate);
}

TEST_F(DateTest, CalendarArithmetic)
{
    EXPECT_EQ(Short(CPDateWithDay(CPMakeDate(10, 2, 2023), 31)), "28/02/2023");
    EXPECT_EQ(Short(CPDateWithDay(CPMakeDate(10, 2, 2023), 3)), "03/02/2023");
    EXPECT_EQ(Short(CPDateWithYear(CPMakeDate(29, 2, 2024), 2023)), "28/02/2023");
    EXPECT_EQ(Short(CPDateWithYear(CPMakeDate(29, 2, 2024), 2028)), "29/02/2028");
    EXPECT_EQ(Short(CPDateWithMonth(CPMakeDate(31, 3, 2024), 4)), "30/04/2024");
    EXPECT_EQ(Short(CPDateWithMonth(CPMakeDate(31, 3, 2023), 2)), "28/02/2023");

    EXPECT_EQ(Short(CPLastDayOfMonth(CPMakeDate(5, 2, 2024))), "29/02/2024");
    EXPECT_EQ(Short(CPLastDayOfMonth(CPMakeDate(5, 12, 2023))), "31/12/2023");
    // October 2023 ends on the Tuesday after the clock change: still noon.
    EXPECT_EQ(Time(CPLastDayOfMonth(CPMakeDate(1, 10, 2023))), "12:00:00");
    // March 2024 and June 2024 end on a Sunday; August 2024 on a Saturday.
    EXPECT_EQ(Short(CPLastWorkingDayOfMonth(CPMakeDate(2, 3, 2024))), "29/03/2024");
    EXPECT_EQ(Short(CPLastWorkingDayOfMonth(CPMakeDate(2, 6, 2024))), "28/06/2024");
    EXPECT_EQ(Short(CPLastWorkingDayOfMonth(CPMakeDate(2, 8, 2024))), "30/08/2024");
    EXPECT_EQ(Short(CPLastWorkingDayOfMonth(CPMakeDate(2, 1, 2024))), "31/01/2024");
    EXPECT_FALSE(CPIsWorkingDay(6));
    EXPECT_FALSE(CPIsWorkingDay(7));
    EXPECT_TRUE(CPIsWorkingDay(5));

    SInt16 m = 0, y = 0;
    CPAddMonths(11, 2023, 3, m, y);
    EXPECT_EQ(m, 2);
    EXPECT_EQ(y, 2024);
    CPAddMonths(0, 2024, 0, m, y);
    EXPECT_EQ(m, 12);
    EXPECT_EQ(y, 2023);
    CPAddMonths(1, 2024, 24, m, y);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(y, 2026);
    struct Case { SInt16 month, year, count, month2, year2; };
    for (const Case c : {Case{1, 2024, -1, 12, 2023}, Case{1, 2024, -13, 12, 2022},
                         Case{3, 2024, -26, 1, 2022}, Case{12, 2024, -12, 12, 2023},
                         Case{6, 2024, -30, 12, 2021}, Case{12, 2024, 1, 1, 2025}}) {
        CPAddMonths(c.month, c.year, c.count, m, y);
        EXPECT_EQ(m, c.month2) << c.month << "/" << c.year << " " << c.count;
        EXPECT_EQ(y, c.year2) << c.month << "/" << c.year << " " << c.count;
    }
    EXPECT_EQ(CPGetQuarter(0), 1);
    EXPECT_EQ(CPGetQuarter(3), 1);
    EXPECT_EQ(CPGetQuarter(4), 2);
    EXPECT_EQ(CPGetQuarter(12), 4);
    EXPECT_EQ(CPGetDateQuarter(CPMakeDate(1, 8, 2024)), 3);
    EXPECT_EQ(CPDaysInMonth(2, 1900), 28);
    EXPECT_EQ(CPDaysInMonth(2, 2000), 29);
}

TEST_F(DateTest, ComparisonsAndDayCounts)
{
    const CPDate a = CPMakeDate(30, 3, 2024);
    const CPDate b = CPMakeDate(1, 4, 2024);  // across the spring clock change
    EXPECT_EQ(CPDaysBetween(a, b), 2);
    EXPECT_EQ(CPDaysBetween(b, a), -2);
    EXPECT_EQ(CPDaysBetweenInSeconds(a, b), 2 * 86400);
    EXPECT_EQ(CPDaysBetween(CPMakeDate(1, 1, 2024), CPMakeDate(1, 1, 2025)), 366);

    EXPECT_LT(CPCompareDates(a, b, false), 0);
    EXPECT_GT(CPCompareDates(b, a, false), 0);
    const CPDate later = a + 3600;
    EXPECT_EQ(CPCompareDates(a, later, false), 0);
    EXPECT_LT(CPCompareDates(a, later, true), 0);
    EXPECT_TRUE(CPSameDate(a, later, false));
    EXPECT_FALSE(CPSameDate(a, later, true));
    EXPECT_TRUE(CPSameDate(a, a, true));
}

TEST_F(DateTest, NamesAndTexts)
{
    EXPECT_EQ(CPGetMonthName(1).ToUTF8(), "Janvier");
    EXPECT_EQ(CPGetMonthName(2).ToUTF8(), "Février");
    EXPECT_EQ(CPGetMonthName(8).ToUTF8(), "Août");
    EXPECT_EQ(CPGetMonthName(12).ToUTF8(), "Décembre");
    EXPECT_EQ(CPGetMonthName(0).ToUTF8(), "");
    EXPECT_EQ(CPGetMonthName(13).ToUTF8(), "");
    EXPECT_EQ(CPGetWeekdayName(1).ToUTF8(), "lundi");
    EXPECT_EQ(CPGetWeekdayName(7).ToUTF8(), "dimanche");
    EXPECT_EQ(CPGetWeekdayName(8).ToUTF8(), "");

    const CPDate march5 = CPMakeDate(5, 3, 2024);
    EXPECT_EQ(Text(march5), "05/03/24");
    EXPECT_EQ(Text(kCPNoDate), "");
    EXPECT_EQ(Short(march5), "05/03/2024");
    PString s;
    CPDateToMediumString(CPMakeDate(5, 1, 2024), s.Data());
    EXPECT_EQ(s.ToUTF8(), "5 janv. 2024");
    CPDateToMediumString(CPMakeDate(7, 2, 2024), s.Data());
    EXPECT_EQ(s.ToUTF8(), "7 févr. 2024");
    CPDateToLongString(CPMakeDate(15, 8, 2024), s.Data());
    EXPECT_EQ(s.ToUTF8(), "15 août 2024");
    EXPECT_EQ(Time(march5 + 3 * 3600 + 62), "15:01:02");
    EXPECT_EQ(Fmt(march5, "EEEE d MMMM yyyy"), "mardi 5 mars 2024");

    CPYearToTwoDigits(2005, s.Data());
    EXPECT_EQ(s.ToUTF8(), "05");
    CPYearToTwoDigits(1999, s.Data());
    EXPECT_EQ(s.ToUTF8(), "99");
    EXPECT_EQ(CPGetDateSeparator(), '/');
}

// Mended: day texts were formatted in GMT, which shows the day before in zones more
// than twelve hours east of it. They follow local time now.
TEST_F(DateTest, DayTextsFollowLocalTimeInFarZones)
{
    ZoneScope zone("Pacific/Kiritimati");  // UTC+14: 12:00 local is 22:00 UTC the day before
    const CPDate d = CPMakeDate(5, 3, 2024);
    EXPECT_EQ(Text(d), "05/03/24");
    EXPECT_EQ(CPGetDay(d), 5);
    CPDate read = 0;
    ASSERT_TRUE(CPStringToDate(P("05/03/2024"), read));
    EXPECT_EQ(Text(read), "05/03/24");
}

// A batch reads the zone once: a hold begun in another zone answers in it, and once the
// last hold ends a change of zone made meanwhile is seen.
TEST_F(DateTest, AHeldZoneIsTheOneOfTheHoldsStartAndEndsWithIt)
{
    const CPDate date = CPMakeDate(5, 3, 2024);   // 11:00 UTC: 6 March at 01:00 in UTC+14
    {
        ZoneScope zone("Pacific/Kiritimati");
        CPDateZoneHold hold;
        EXPECT_EQ(6, CPGetDay(date));
        {
            CPDateZoneHold nested;
            EXPECT_EQ(7, CPGetDay(date + kCPSecondsPerDay));
        }
        EXPECT_EQ(6, CPGetDay(date));
    }
    EXPECT_EQ(5, CPGetDay(date));
    auto hold = std::make_unique<CPDateZoneHold>();
    EXPECT_EQ(5, CPGetDay(date));
    {
        ZoneScope zone("Pacific/Kiritimati");
        hold.reset();
        EXPECT_EQ(6, CPGetDay(date));
        EXPECT_EQ(6, CPGetDay(date));
    }
    EXPECT_EQ(5, CPGetDay(date));
}

TEST_F(DateTest, FormatsOfTheCalendar)
{
    EXPECT_EQ(CPDateOrderOfFormat("dd/MM/y"), CPDateOrder::DMY);
    EXPECT_EQ(CPDateOrderOfFormat("M/d/yy"), CPDateOrder::MDY);
    EXPECT_EQ(CPDateOrderOfFormat("y-MM-dd"), CPDateOrder::YMD);
    EXPECT_EQ(CPDateOrderOfFormat("YYYY.dd.MM"), CPDateOrder::YDM);
    EXPECT_EQ(CPDateOrderOfFormat("HH:ss"), CPDateOrder::DMY);
    EXPECT_EQ(CPGetDateOrder(), CPDateOrder::DMY);
    EXPECT_EQ(CPTwoDigitYearFormat("dd/MM/y"), "dd/MM/yy");
    EXPECT_EQ(CPTwoDigitYearFormat("MM/dd/yyyy"), "MM/dd/yy");
    EXPECT_EQ(CPTwoDigitYearFormat("d.M.YYYY"), "d.M.YY");
    EXPECT_EQ(CPTwoDigitYearFormat("d/M/y"), "d/M/y");
}

TEST_F(DateTest, StringToDateReadsShortFormsAgainstToday)
{
    struct Case {
        const char* text;
        bool previous;
        const char* expected;  // nullptr: refused
    } cases[] = {
        {"15", false, "15/02/2024"},
        {"15", true, "15/01/2024"},
        {"15/11", false, "15/11/2023"},
        {"15/08", false, "15/08/2024"},
        {"15/07", false, "15/07/2024"},
        {"15/09", false, "15/09/2023"},
        {"15/11/24", false, "15/11/2024"},
        {"15/11/2024", false, "15/11/2024"},
        {" 5/3/99 ", false, "05/03/1999"},
        {"5.3.50", false, "05/03/1950"},
        {"15112024", false, "15/11/2024"},
        {"2024-03-05", false, "05/03/2024"},
        {"31/04/2024", false, "01/05/2024"},
        {"/11", false, "10/11/2023"},
        {"32/01/2024", false, nullptr},
        {"10/13/2024", false, nullptr},
        {"0/1/2024", false, nullptr},
        {"01/01/1904", false, nullptr},
        {"1/1/100", false, nullptr},
        {"1/1/49", false, nullptr},
        {"2024-03-32", false, nullptr},
        {"2012-05-32", false, nullptr},
        {"abc", false, nullptr},
    };
    for (const Case& c : cases) {
        CPDate out = 4242;
        const bool ok = CPStringToDate(P(c.text), out, c.previous);
        if (c.expected) {
            EXPECT_TRUE(ok) << c.text;
            EXPECT_EQ(Short(out), c.expected) << c.text;
            EXPECT_EQ(Time(out), "12:00:00") << c.text;
        } else {
            EXPECT_FALSE(ok) << c.text;
            EXPECT_EQ(out, 4242u) << c.text;
        }
    }
    CPDate out = 4242;
    EXPECT_TRUE(CPStringToDate(P("   "), out));
    EXPECT_EQ(out, kCPNoDate);
    out = 4242;
    EXPECT_TRUE(CPStringToDate(P(""), out));
    EXPECT_EQ(out, kCPNoDate);

    // The previous-month reference in January is December of the year before.
    services.SetNow(2024, 1, 20);
    ASSERT_TRUE(CPStringToDate(P("3"), out, true));
    EXPECT_EQ(Short(out), "03/12/2023");
    ASSERT_TRUE(CPStringToDate(P("3/7"), out, true));
    EXPECT_EQ(Short(out), "03/07/2023");
    ASSERT_TRUE(CPStringToDate(P("3/6"), out, true));
    EXPECT_EQ(Short(out), "03/06/2024");
}

TEST_F(DateTest, DateTextChecks)
{
    EXPECT_TRUE(CPIsDateText(P("12/03/2024")));
    EXPECT_TRUE(CPIsDateText(P(" 12 03 ")));
    EXPECT_TRUE(CPIsDateText(P("")));
    EXPECT_FALSE(CPIsDateText(P("12/03/2024x")));
    EXPECT_FALSE(CPIsDateText(P("Aujourdhui()")));

    EXPECT_TRUE(CPIsValidDayMonth(P("15/11")));
    EXPECT_FALSE(CPIsValidDayMonth(P("11/15")));
    EXPECT_TRUE(CPIsValidMonthDay(P("11/15/2024")));
    EXPECT_FALSE(CPIsValidMonthDay(P("15/11/2024")));
    EXPECT_FALSE(CPIsValidDayMonth(P("/11")));
    // The third digit of a group ends it and is dropped: 1531 reads 15 and 1.
    EXPECT_TRUE(CPIsValidDayMonth(P("1531")));
    EXPECT_FALSE(CPIsValidDayMonth(P("153/11")));

    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"12/25/2024", "25/12/2024"}, {"03/05/02024", "5/3/2024"}, {"1-2-99", "2/1/99"},
        {"12/25", "25/12"},           {"", ""},
    };
    for (const Case& c : cases) {
        PString t = P(c.in);
        CPNormalizeDateText(t.Data());
        EXPECT_EQ(t.ToUTF8(), c.out) << c.in;
    }
}

// Today and the fields of dates follow the services' clock and the time zone at every
// call, however they are remembered between calls.

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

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

// A date typed into a field: a day its month does not have is refused, not moved into
// the next month; the rest reads as CPStringToDate reads it.
TEST_F(DateTest, ExistingDatesRefuseDaysBeyondTheirMonth)
{
    const std::pair<const char*, const char*> cases[] = {
        {"31/02/2025", nullptr},     {"29/02/2025", nullptr},     {"29/02/2024", "29/02/2024"},
        {"31/04/2024", nullptr},     {"30/04/2024", "30/04/2024"}, {"2025-02-31", nullptr},
        {"2024-02-29", "29/02/2024"}, {"31/12/2024", "31/12/2024"}, {"31", nullptr},   // February of the pinned today
        {"15", "15/02/2024"},        {"", "00/00/0000"},
    };
    for (const auto& [text, expected] : cases) {
        CPDate out = 4242;
        const bool ok = CPStringToExistingDate(P(text), out);
        if (!expected) {
            EXPECT_FALSE(ok) << text;
            EXPECT_EQ(out, 4242u) << text;
        } else if (std::string(text).empty()) {
            EXPECT_TRUE(ok);
            EXPECT_EQ(out, 0u);
        } else {
            EXPECT_TRUE(ok) << text;
            EXPECT_EQ(Short(out), expected) << text;
        }
    }
    // The plain reading still rolls over, as the files' readers expect.
    CPDate rolled = 0;
    ASSERT_TRUE(CPStringToDate(P("31/02/2025"), rolled));
    EXPECT_EQ(Short(rolled), "03/03/2025");
}
