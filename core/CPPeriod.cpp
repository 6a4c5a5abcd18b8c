#include "core/CPPeriod.h"

#include "core/text/CPDataEncoding.h"
#include "core/streams/CPStream.h"

namespace {

SInt32 MonthIndex(UInt16 month, UInt16 year) { return SInt32(year) * 12 + SInt32(month) - 1; }

} // namespace

// ---- CPPeriod -------------------------------------------------------------------------

CPPeriod::CPPeriod() : mStart(CPGetCurrentDate()), mEnd(mStart) {}

CPPeriod::CPPeriod(CPDate start, CPDate end) : mStart(start), mEnd(end) {}

CPPeriod::CPPeriod(const CPPeriod& other) : CPPersistent(other), mStart(other.GetStart()), mEnd(other.GetEnd()) {}

CPPeriod& CPPeriod::operator=(const CPPeriod& other)
{
    mStart = other.GetStart();
    mEnd = other.GetEnd();
    return *this;
}

CPPeriod::~CPPeriod() = default;

void CPPeriod::Read(CPStream& stream, const CPDataEncoding& context)
{
    UInt32 start = 0, end = 0;
    CPStreamReadInt32Swapped(stream, start, context);
    CPStreamReadInt32Swapped(stream, end, context);
    mStart = DecodeDate(start, context);
    mEnd = DecodeDate(end, context);
}

void CPPeriod::Write(CPStream& stream, const CPDataEncoding& context)
{
    CPStreamWriteInt32Swapped(stream, SInt32(EncodeDate(GetStart(), context)), context);
    CPStreamWriteInt32Swapped(stream, SInt32(EncodeDate(GetEnd(), context)), context);
}

void CPPeriod::SetStart(CPDate date) { mStart = date; }
CPDate CPPeriod::GetStart() const { return mStart; }
void CPPeriod::SetEnd(CPDate date) { mEnd = date; }
CPDate CPPeriod::GetEnd() const { return mEnd; }

UInt32 CPPeriod::GetDayCount() const { return UInt32(GetEnd() - GetStart()) / kCPSecondsPerDay; }

bool CPPeriod::Contains(CPDate date) const
{
    return CPCompareDates(date, GetStart(), false) >= 0 && CPCompareDates(date, GetEnd(), false) <= 0;
}

bool CPPeriod::IsBefore(CPDate date) const { return CPCompareDates(date, GetStart(), false) < 0; }

bool CPPeriod::IsAfter(CPDate date) const { return CPCompareDates(date, GetEnd(), false) > 0; }

bool CPPeriod::operator==(const CPPeriod& other) const
{
    return GetStart() == other.GetStart() && GetEnd() == other.GetEnd();
}

// ---- CPMonthPeriod --------------------------------------------------------------------

CPMonthPeriod::CPMonthPeriod() { TakeMonthsFromDates(); }

CPMonthPeriod::CPMonthPeriod(CPDate start, CPDate end) : CPPeriod(start, end) { TakeMonthsFromDates(); }

CPMonthPeriod::CPMonthPeriod(const CPMonthPeriod& other)
    : CPPeriod(other), mStartMonth(other.mStartMonth), mStartYear(other.mStartYear),
      mEndMonth(other.mEndMonth), mEndYear(other.mEndYear)
{
}

CPMonthPeriod::CPMonthPeriod(UInt16 startMonth, UInt16 startYear, UInt16 endMonth, UInt16 endYear)
    : CPPeriod(CPMakeDate(1, SInt16(startMonth), SInt16(startYear)),
               CPLastDayOfMonth(CPMakeDate(1, SInt16(endMonth), SInt16(endYear)))),
      mStartMonth(startMonth), mStartYear(startYear), mEndMonth(endMonth), mEndYear(endYear)
{
}

CPMonthPeriod& CPMonthPeriod::operator=(const CPMonthPeriod& other)
{
    CPPeriod::operator=(other);
    mStartMonth = other.mStartMonth;
    mStartYear = other.mStartYear;
    mEndMonth = other.mEndMonth;
    mEndYear = other.mEndYear;
    return *this;
}

void CPMonthPeriod::TakeMonthsFromDates()
{
    mStartMonth = CPGetMonth(mStart);
    mStartYear = CPGetYear(mStart);
    mEndMonth = CPGetMonth(mEnd);
    mEndYear = CPGetYear(mEnd);
}

void CPMonthPeriod::Read(CPStream& stream, const CPDataEncoding& context)
{
    CPPeriod::Read(stream, context);
    TakeMonthsFromDates();
}

void CPMonthPeriod::SetStart(CPDate date)
{
    mStart = date;
    mStartMonth = CPGetMonth(date);
    mStartYear = CPGetYear(date);
}

void CPMonthPeriod::SetEnd(CPDate date)
{
    mEnd = date;
    mEndMonth = CPGetMonth(date);
    mEndYear = CPGetYear(date);
}

void CPMonthPeriod::SetStartMonth(UInt16 month, UInt16 year)
{
    mStart = CPMakeDate(1, SInt16(month), SInt16(year));
    mStartMonth = month;
    mStartYear = year;
}

void CPMonthPeriod::GetStartMonth(UInt16& month, UInt16& year) const
{
    month = mStartMonth;
    year = mStartYear;
}

void CPMonthPeriod::SetEndMonth(UInt16 month, UInt16 year)
{
    mEnd = CPLastDayOfMonth(CPMakeDate(1, SInt16(month), SInt16(year)));
    mEndMonth = month;
    mEndYear = year;
}

void CPMonthPeriod::GetEndMonth(UInt16& month, UInt16& year) const
{
    month = mEndMonth;
    year = mEndYear;
}

bool CPMonthPeriod::ContainsMonth(UInt16 month, UInt16 year) const
{
    const SInt32 m = MonthIndex(month, year);
    return m >= MonthIndex(mStartMonth, mStartYear) && m <= MonthIndex(mEndMonth, mEndYear);
}

bool CPMonthPeriod::IsMonthAtOrBeforeStart(UInt16 month, UInt16 year) const
{
    return year < mStartYear || (year == mStartYear && month <= mStartMonth);
}

bool CPMonthPeriod::IsMonthAtOrAfterEnd(UInt16 month, UInt16 year) const
{
    return year > mEndYear || (year == mEndYear && month >= mEndMonth);
}

SInt32 CPMonthPeriod::GetMonthCount() const
{
    return (SInt32(mEndYear) - SInt32(mStartYear)) * 12 + SInt32(mEndMonth) - SInt32(mStartMonth) + 1;
}

void CPMonthPeriod::SetMonthCount(SInt32 n)
{
    const SInt32 end = MonthIndex(mStartMonth, mStartYear) + n - 1;
    const SInt32 year = end >= 0 ? end / 12 : (end - 11) / 12;
    SetEndMonth(UInt16(end - year * 12 + 1), UInt16(year));
}
