#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "core/text/CPDataEncoding.h"
#include "core/streams/CPHandleStream.h"
#include "core/CPMemory.h"
#include "core/CPPeriod.h"
#include "tests/support/ScriptedServices.h"

namespace {

std::string Short(CPDate d) { return CPDateToShortString(d).ToUTF8(); }

std::string StreamBytes(CPHandleStream& s) { return std::string(*s.GetHandle(), GetHandleSize(s.GetHandle())); }

std::string BigEndian(UInt32 v)
{
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return std::string(b, 4);
}

std::string Native(UInt32 v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

} // namespace

class PeriodTest : public ServicesTest {};

TEST_F(PeriodTest, ConstructionAndDayTests)
{
    const CPPeriod now;
    EXPECT_EQ(now.GetStart(), CPGetCurrentDate());
    EXPECT_EQ(now.GetEnd(), CPGetCurrentDate());

    const CPPeriod march(CPMakeDate(1, 3, 2024), CPMakeDate(31, 3, 2024));
    EXPECT_TRUE(march.Contains(CPMakeDate(1, 3, 2024) - 11 * 3600));  // 01:00 on the first
    EXPECT_TRUE(march.Contains(CPMakeDate(31, 3, 2024) + 11 * 3600)); // 23:00 on the last
    EXPECT_FALSE(march.Contains(CPMakeDate(1, 4, 2024)));
    EXPECT_FALSE(march.Contains(CPMakeDate(29, 2, 2024)));
    EXPECT_TRUE(march.IsBefore(CPMakeDate(29, 2, 2024)));
    EXPECT_FALSE(march.IsBefore(CPMakeDate(1, 3, 2024)));
    EXPECT_TRUE(march.IsAfter(CPMakeDate(1, 4, 2024)));
    EXPECT_FALSE(march.IsAfter(CPMakeDate(31, 3, 2024)));
    EXPECT_EQ(CPPeriod(CPMakeDate(1, 2, 2024), CPMakeDate(11, 2, 2024)).GetDayCount(), 10u);

    CPPeriod copy(march);
    EXPECT_TRUE(copy == march);
    copy.SetEnd(CPMakeDate(30, 3, 2024));
    EXPECT_TRUE(copy != march);
}

TEST_F(PeriodTest, MonthPeriodBoundsAndCounts)
{
    CPMonthPeriod p(11, 2023, 2, 2024);
    EXPECT_EQ(Short(p.GetStart()), "01/11/2023");
    EXPECT_EQ(Short(p.GetEnd()), "29/02/2024");
    EXPECT_EQ(p.GetMonthCount(), 4);
    EXPECT_TRUE(p.ContainsMonth(11, 2023));
    EXPECT_TRUE(p.ContainsMonth(1, 2024));
    EXPECT_TRUE(p.ContainsMonth(2, 2024));
    EXPECT_FALSE(p.ContainsMonth(10, 2023));
    EXPECT_FALSE(p.ContainsMonth(3, 2024));
    EXPECT_TRUE(p.IsMonthAtOrBeforeStart(11, 2023));
    EXPECT_TRUE(p.IsMonthAtOrBeforeStart(12, 2022));
    EXPECT_FALSE(p.IsMonthAtOrBeforeStart(12, 2023));
    EXPECT_TRUE(p.IsMonthAtOrAfterEnd(2, 2024));
    EXPECT_TRUE(p.IsMonthAtOrAfterEnd(1, 2025));
    EXPECT_FALSE(p.IsMonthAtOrAfterEnd(1, 2024));

    p.SetMonthCount(1);
    UInt16 m = 0, y = 0;
    p.GetEndMonth(m, y);
    EXPECT_EQ(m, 11);
    EXPECT_EQ(y, 2023);
    EXPECT_EQ(Short(p.GetEnd()), "30/11/2023");
    p.SetMonthCount(15);
    p.GetEndMonth(m, y);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(y, 2025);
    EXPECT_EQ(Short(p.GetEnd()), "31/01/2025");

    p.SetStartMonth(3, 2024);
    EXPECT_EQ(Short(p.GetStart()), "01/03/2024");
    EXPECT_EQ(p.GetMonthCount(), 11);
    p.SetStart(CPMakeDate(20, 6, 2024));
    p.GetStartMonth(m, y);
    EXPECT_EQ(m, 6);
    EXPECT_EQ(y, 2024);
    p.SetEnd(CPMakeDate(5, 9, 2024));
    EXPECT_EQ(p.GetMonthCount(), 4);

    const CPMonthPeriod today;
    today.GetStartMonth(m, y);
    EXPECT_EQ(m, 2);
    EXPECT_EQ(y, 2024);
    EXPECT_EQ(today.GetMonthCount(), 1);
    const CPMonthPeriod dates(CPMakeDate(15, 12, 2023), CPMakeDate(3, 1, 2024));
    EXPECT_EQ(dates.GetMonthCount(), 2);
    const CPMonthPeriod copy(dates);
    EXPECT_EQ(copy.GetMonthCount(), 2);
    EXPECT_TRUE(copy == dates);
}

TEST_F(PeriodTest, StreamFormFollowsTheContext)
{
    const CPDate start = CPMakeDate(1, 11, 2023), end = CPMakeDate(29, 2, 2024);
    CPPeriod p(start, end);

    CPHandleStream native;
    p.Write(native, CPDataEncoding::Native());
    EXPECT_EQ(StreamBytes(native), Native(start) + Native(end));

    CPHandleStream big;
    p.Write(big, CPDataEncoding::BigEndian());
    EXPECT_EQ(StreamBytes(big), BigEndian(start) + BigEndian(end));

    // Counted from 1970, and no date stays 0.
    CPPeriod open(kCPNoDate, end);
    CPHandleStream unix;
    open.Write(unix, CPDataEncoding(2, 1, 2));
    EXPECT_EQ(StreamBytes(unix), BigEndian(0) + BigEndian(end - 2082844800u));

    CPPeriod back(1, 1);
    unix.SetPosition(0, kCPFromStart);
    back.Read(unix, CPDataEncoding(2, 1, 2));
    EXPECT_EQ(back.GetStart(), kCPNoDate);
    EXPECT_EQ(back.GetEnd(), end);
}

// Mended: a month period read from a stream kept the months it had before, so its month
// count and month tests disagreed with its dates.
TEST_F(PeriodTest, ReadingAMonthPeriodTakesItsMonths)
{
    CPHandleStream s;
    CPMonthPeriod(11, 2023, 2, 2024).Write(s, CPDataEncoding::BigEndian());
    s.SetPosition(0, kCPFromStart);
    CPMonthPeriod read;  // February 2024
    read.Read(s, CPDataEncoding::BigEndian());
    EXPECT_EQ(Short(read.GetStart()), "01/11/2023");
    EXPECT_EQ(Short(read.GetEnd()), "29/02/2024");
    EXPECT_EQ(read.GetMonthCount(), 4);
    EXPECT_TRUE(read.ContainsMonth(12, 2023));
}
