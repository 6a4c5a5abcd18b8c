#include "core/CPDate.h"
#include "core/CPDateZoneStamp.h"
#include "core/CPDateParts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>
#include <cmath>
#include <cstdlib>
#include <string>
#include <cstdio>
#include <ctime>

#include "core/CPServices.h"

namespace {

// The French calendar's formats.
constexpr std::string_view kShortFormat = "dd/MM/y";
constexpr std::string_view kMediumFormat = "d MMM y";
constexpr std::string_view kLongFormat = "d MMMM y";
constexpr std::string_view kTimeFormat = "HH:mm:ss";

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
SInt64 DaysFromCivil(SInt64 y, SInt64 m, SInt64 d)
{
    y -= m <= 2;
    const SInt64 era = (y >= 0 ? y : y - 399) / 400;
    const SInt64 yoe = y - era * 400;
    const SInt64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const SInt64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(SInt64 z, SInt64& y, SInt64& m, SInt64& d)
{
    z += 719468;
    const SInt64 era = (z >= 0 ? z : z - 146096) / 146097;
    const SInt64 doe = z - era * 146097;
    const SInt64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const SInt64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const SInt64 mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y = yoe + era * 400 + (m <= 2);
}

struct Fields {
    int year = 1904, month = 1, day = 1, hour = 0, minute = 0, second = 0, weekday = 5;
};

// The zone the local-time caches were filled in: a number that changes whenever TZ
// names another zone than at the last call (0 when TZ is too long to be kept, and
// nothing may be cached).
thread_local int zoneHolds = 0;           // CPDateZoneHold objects alive on this thread
thread_local unsigned heldGeneration = 0;  // the answer while one is (0: not yet asked)

unsigned ZoneGeneration()
{
    if (zoneHolds > 0 && heldGeneration != 0)
        return heldGeneration;
    constexpr unsigned kZoneSize = 128;
    thread_local char zone[kZoneSize];
    thread_local int zoneState = -1;   // -1 nothing kept yet, 0 no TZ, 1 zone holds TZ
    thread_local unsigned generation = 0;
    const char* tz = std::getenv("TZ");
    if (tz && std::strlen(tz) >= kZoneSize)
        return 0;
    if (zoneState != (tz ? 1 : 0) || (tz && std::strcmp(zone, tz) != 0)) {
        zoneState = tz ? 1 : 0;
        if (tz)
            std::strcpy(zone, tz);
        tzset();   // so that localtime answers in this zone from now on
        if (++generation == 0)
            generation = 1;
    }
    if (zoneHolds > 0)
        heldGeneration = generation;
    return generation;
}

// False (f untouched) when the C library cannot take the instant apart.
bool LocalFields(std::time_t t, Fields& f)
{
    std::tm tm{};
    if (!localtime_r(&t, &tm))
        return false;
    f.year = tm.tm_year + 1900;
    f.month = tm.tm_mon + 1;
    f.day = tm.tm_mday;
    f.hour = tm.tm_hour;
    f.minute = tm.tm_min;
    f.second = tm.tm_sec;
    f.weekday = tm.tm_wday == 0 ? 7 : tm.tm_wday;  // Monday first
    return true;
}

// localtime for one second, remembered while TZ names the same zone (generation, from
// ZoneGeneration): sorts and groups take the same few thousand days apart again and again.
Fields FieldsOfUnixTime(SInt64 seconds, unsigned generation)
{
    struct Entry {
        SInt64 seconds;
        unsigned generation;   // 0: unused
        SInt16 year;
        UInt8 month, day, hour, minute, second, weekday;
    };
    constexpr unsigned kEntries = 2048;
    thread_local Entry entries[kEntries];
    const bool inRange = seconds >= -kCPDateUnixOffset - 86400 && seconds <= SInt64(kCPLastDate) + 86400;
    Fields f;
    if (generation == 0 || !inRange) {
        LocalFields(std::time_t(seconds), f);
        return f;
    }
    Entry& e = entries[(UInt64(seconds) * 0x9E3779B97F4A7C15ull) >> 53];
    if (e.generation == generation && e.seconds == seconds) {
        f.year = e.year;
        f.month = e.month;
        f.day = e.day;
        f.hour = e.hour;
        f.minute = e.minute;
        f.second = e.second;
        f.weekday = e.weekday;
        return f;
    }
    if (!LocalFields(std::time_t(seconds), f))
        return f;
    e = Entry{seconds, generation, SInt16(f.year), UInt8(f.month), UInt8(f.day), UInt8(f.hour),
              UInt8(f.minute), UInt8(f.second), UInt8(f.weekday)};
    return f;
}

Fields FieldsOfUnixTime(SInt64 seconds) { return FieldsOfUnixTime(seconds, ZoneGeneration()); }

Fields FieldsOf(CPDate date) { return FieldsOfUnixTime(CPDateToUnixTime(date)); }

Fields TodayFields() { return FieldsOfUnixTime(CPGetServices().NowInSeconds()); }

// mktime for one local time, remembered: mktime reads the time zone again at every
// call, and a statement repeats its few days thousands of times (an account's years
// hold a few thousand days). The answers are kept while TZ names the same zone.
std::time_t LocalToUnix(int y, int m, int d, int hour, int minute, int second)
{
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    // The cache holds nothing that needs destroying, so a date made while statics or
    // other threads' data are torn down at exit still finds it.
    struct Entry {
        std::uint64_t key;   // 0: unused
        std::time_t t;
    };
    constexpr unsigned kEntries = 4096;
    thread_local Entry entries[kEntries];
    thread_local unsigned filledIn = 0;   // the zone generation the entries belong to
    const bool inRange = y >= 1900 && y < 2200 && m >= 1 && m <= 12 && d >= 1 && d <= 31 && hour >= 0 &&
                         hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
    const unsigned generation = ZoneGeneration();
    if (!inRange || generation == 0)
        return std::mktime(&tm);
    if (filledIn != generation) {
        std::fill(std::begin(entries), std::end(entries), Entry{0, 0});
        filledIn = generation;
    }
    // Every field in range: one key, never 0.
    const std::uint64_t key = (((((std::uint64_t(y) * 13 + unsigned(m)) * 32 + unsigned(d)) * 24 + unsigned(hour)) * 60 +
                                unsigned(minute)) * 60 + unsigned(second)) + 1;
    const unsigned hash = unsigned(((y * 13 + m) * 32 + d) * 31 + hour * 3600 + minute * 60 + second);
    Entry& e = entries[hash % kEntries];
    if (e.key == key)
        return e.t;
    const std::time_t t = std::mktime(&tm);
    e = Entry{key, t};
    return t;
}

// A local date and time with every field normalised as a calendar does (month 13 is
// January of the next year, day 31 of April is 1 May). 0 when it cannot be held; the
// last day of the range, whose noon lies past the last instant, is held at that instant.
CPDate MakeLocal(SInt64 year, SInt64 month, SInt64 day, int hour, int minute, int second)
{
    const SInt64 months = year * 12 + (month - 1);
    year = months >= 0 ? months / 12 : (months - 11) / 12;
    month = months - year * 12 + 1;
    SInt64 y, m, d;
    CivilFromDays(DaysFromCivil(year, month, 1) + (day - 1), y, m, d);
    if (y < 1903 || y > 2041)
        return kCPNoDate;
    const std::time_t t = LocalToUnix(int(y), int(m), int(d), hour, minute, second);
    CPDate out = kCPNoDate;
    if (CPDateFromUnixTime(SInt64(t), out))
        return out;
    if (SInt64(t) > CPDateToUnixTime(kCPLastDate)) {
        Fields last = FieldsOf(kCPLastDate);
        if (last.year == y && last.month == m && last.day == d)
            return kCPLastDate;
    }
    return kCPNoDate;
}

CPDate Noon(SInt64 year, SInt64 month, SInt64 day) { return MakeLocal(year, month, day, 12, 0, 0); }

int MapYear(int year)
{
    if (year < 50)
        return 2000 + year;
    if (year < 100)
        return 1900 + year;
    return year;
}

void SetMacRoman(StringPtr out, const std::string& bytes) { CPSetPString(out, bytes); }

// As "%0*d" writes it: zeros after the sign up to width characters in all.
void AppendNumber(std::string& s, int value, int width)
{
    char digits[16];
    const unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    const int count = int(end - digits) + (value < 0 ? 1 : 0);
    if (value < 0)
        s += '-';
    if (width > count)
        s.append(size_t(width - count), '0');
    s.append(digits, end);
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == 0xCA; }

std::string_view BytesOf(ConstStr255Param text)
{
    if (!text)
        return {};
    return {reinterpret_cast<const char*>(text + 1), text[0]};
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(UInt8(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(UInt8(s.back())))
        s.remove_suffix(1);
    return s;
}

// A run of at most maxDigits digits (0: no limit) at pos; -1 when it has none. The one
// character that ends it, a third digit included, is dropped with it.
SInt64 ReadRun(std::string_view s, size_t& pos, size_t maxDigits)
{
    SInt64 value = -1;
    size_t n = 0;
    while (pos < s.size() && IsDigit(UInt8(s[pos])) && (maxDigits == 0 || n < maxDigits)) {
        value = (value < 0 ? 0 : value) * 10 + (s[pos] - '0');
        if (value > 1000000000)
            value = 1000000000;
        ++pos;
        ++n;
    }
    if (pos < s.size())
        ++pos;
    return value;
}

// The same for dates typed by the user: only a non-digit that follows is dropped, so
// "15112024" reads 15, 11, 2024.
int ReadDatePart(std::string_view s, size_t& pos, size_t maxDigits)
{
    int value = -1;
    size_t n = 0;
    while (pos < s.size() && IsDigit(UInt8(s[pos])) && n < maxDigits) {
        value = (value < 0 ? 0 : value) * 10 + (s[pos] - '0');
        ++pos;
        ++n;
    }
    if (pos < s.size() && !IsDigit(UInt8(s[pos])))
        ++pos;
    return value;
}

bool ValidPair(ConstStr255Param text, bool dayFirst)
{
    std::string_view s = BytesOf(text);
    size_t pos = 0;
    const SInt64 first = ReadRun(s, pos, 2);
    const SInt64 second = ReadRun(s, pos, 2);
    const SInt64 day = dayFirst ? first : second;
    const SInt64 month = dayFirst ? second : first;
    return day >= 1 && day <= 31 && month >= 1 && month <= 12;
}

} // namespace

unsigned CPDateZoneStamp() { return ZoneGeneration(); }

CPDateZoneHold::CPDateZoneHold()
{
    if (zoneHolds++ == 0)
        heldGeneration = 0;   // the zone is read again at the first date
}

CPDateZoneHold::~CPDateZoneHold() { --zoneHolds; }

// ---------------------------------------------------------------------------------------
// Platform time

SInt64 CPDateToUnixTime(CPDate date) { return SInt64(date) - kCPDateUnixOffset; }

bool CPDateFromUnixTime(SInt64 seconds, CPDate& out)
{
    const SInt64 v = seconds + kCPDateUnixOffset;
    if (v < 0 || v > SInt64(kCPLastDate))
        return false;
    out = CPDate(v);
    return true;
}

std::chrono::system_clock::time_point DateWithCPDate(CPDate date)
{
    return std::chrono::system_clock::time_point(std::chrono::seconds(CPDateToUnixTime(date)));
}

CPDate DateToCPDate(std::chrono::system_clock::time_point time)
{
    const auto secs = std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count();
    CPDate out = kCPNoDate;
    CPDateFromUnixTime(secs, out);
    return out;
}

// ---------------------------------------------------------------------------------------
// Making and taking apart

CPDate CPGetCurrentDate()
{
    CPDate out = kCPNoDate;
    CPDateFromUnixTime(CPGetServices().NowInSeconds(), out);
    return out;
}

SInt16 CPFullYear(SInt16 year) { return SInt16(MapYear(year)); }

CPDate CPMakeDate(SInt16 day, SInt16 month, SInt16 year) { return Noon(MapYear(year), month, day); }

UInt16 CPGetDay(CPDate date) { return UInt16(FieldsOf(date).day); }
UInt16 CPGetMonth(CPDate date) { return UInt16(FieldsOf(date).month); }
UInt16 CPGetYear(CPDate date) { return UInt16(FieldsOf(date).year); }
UInt16 CPGetWeekday(CPDate date) { return UInt16(FieldsOf(date).weekday); }
void CPGetDayMonthYear(CPDate date, UInt16& day, UInt16& month, UInt16& year)
{
    const Fields f = FieldsOf(date);
    day = UInt16(f.day);
    month = UInt16(f.month);
    year = UInt16(f.year);
}

CPDayNumbers::CPDayNumbers() : mZone(ZoneGeneration()) {}

UInt32 CPDayNumbers::Of(CPDate date)
{
    // 1903-12-31 is day -24108 from 1970.
    constexpr SInt64 kFirstDay = -24108;
    // The days of a group's accounts are the same few thousand: kept for the thread,
    // each tagged with its zone.
    struct Known {
        CPDate date;
        unsigned zone;   // 0: unused
        UInt32 day;
    };
    constexpr unsigned kEntries = 8192;
    thread_local Known known[kEntries];
    Known& k = known[(UInt32(date) * 0x9E3779B1u) >> 19];
    if (mZone != 0 && k.zone == mZone && k.date == date)
        return k.day;
    const Fields f = FieldsOfUnixTime(CPDateToUnixTime(date), mZone);
    const UInt32 day = UInt32(DaysFromCivil(f.year, f.month, f.day) - kFirstDay);
    if (mZone != 0)
        k = {date, mZone, day};
    return day;
}

SInt64 CPNoonUnixTime(CPDate date)
{
    // A statement's operations share their days, in order: the answers for a few thousand
    // days kept, each day's in a place of its own.
    struct Entry {
        CPDate date;     // 0: none
        SInt32 toNoon;   // from the date
    };
    constexpr unsigned kEntries = 4096;
    thread_local Entry entries[kEntries];
    thread_local unsigned filledIn = 0;   // the zone generation the entries belong to
    const unsigned generation = ZoneGeneration();
    Entry* e = nullptr;
    if (generation != 0 && date != 0) {
        if (filledIn != generation) {
            std::fill(std::begin(entries), std::end(entries), Entry{0, 0});
            filledIn = generation;
        }
        e = &entries[date / kCPSecondsPerDay % kEntries];
        if (e->date == date)
            return CPDateToUnixTime(date) + e->toNoon;
    }
    const Fields f = FieldsOfUnixTime(CPDateToUnixTime(date), generation);
    const CPDate noon = CPMakeDate(SInt16(UInt16(f.day)), SInt16(UInt16(f.month)), SInt16(UInt16(f.year)));
    const SInt64 seconds = CPDateToUnixTime(noon ? noon : date);
    if (e)
        *e = Entry{date, SInt32(seconds - CPDateToUnixTime(date))};
    return seconds;
}

UInt16 CPGetCurrentDay() { return UInt16(TodayFields().day); }
UInt16 CPGetCurrentMonth() { return UInt16(TodayFields().month); }
UInt16 CPGetCurrentYear() { return UInt16(TodayFields().year); }
UInt16 CPGetCurrentWeekday() { return UInt16(TodayFields().weekday); }

UInt16 CPDaysInMonth(SInt16 month, SInt16 year)
{
    if (month < 1 || month > 12)
        return 0;
    const SInt64 next = month == 12 ? DaysFromCivil(year + 1, 1, 1) : DaysFromCivil(year, month + 1, 1);
    return UInt16(next - DaysFromCivil(year, month, 1));
}

CPDate CPLastDayOfMonth(CPDate date)
{
    // Day 0 of the next month, made by the calendar so that the result stays at noon
    // even when a clock change falls on the first of the month.
    const Fields f = FieldsOf(date);
    return Noon(f.year, f.month + 1, 0);
}

CPDate CPLastWorkingDayOfMonth(CPDate date)
{
    const Fields f = FieldsOf(date);
    int day = CPDaysInMonth(SInt16(f.month), SInt16(f.year));
    CPDate d = Noon(f.year, f.month, day);
    while (d != kCPNoDate && !CPIsWorkingDay(CPGetWeekday(d)) && day > 1)
        d = Noon(f.year, f.month, --day);
    return d;
}

bool CPIsWorkingDay(UInt16 weekday) { return weekday != 6 && weekday != 7; }

CPDate CPDateWithDay(CPDate date, SInt16 day)
{
    const Fields f = FieldsOf(date);
    const int last = CPDaysInMonth(SInt16(f.month), SInt16(f.year));
    return Noon(f.year, f.month, day < 1 ? 1 : (day > last ? last : day));
}

CPDate CPDateWithMonth(CPDate date, SInt16 month)
{
    if (month < 1 || month > 12)
        return date;
    const Fields f = FieldsOf(date);
    const int last = CPDaysInMonth(month, SInt16(f.year));
    return Noon(f.year, month, f.day > last ? last : f.day);
}

CPDate CPDateWithYear(CPDate date, SInt16 year)
{
    const Fields f = FieldsOf(date);
    const int y = MapYear(year);
    const int last = CPDaysInMonth(SInt16(f.month), SInt16(y));
    return Noon(y, f.month, f.day > last ? last : f.day);
}

void CPAddMonths(SInt16 month, SInt16 year, SInt16 count, SInt16& outMonth, SInt16& outYear)
{
    // Month 0 stands for December of the year before.
    const int total = int(year) * 12 + (int(month) - 1) + int(count);
    int y = total / 12;
    int m = total % 12;
    if (m < 0) {
        m += 12;
        --y;
    }
    outMonth = SInt16(m + 1);
    outYear = SInt16(y);
}

SInt16 CPGetQuarter(SInt16 month) { return SInt16((month - 1) / 3 + 1); }

SInt16 CPGetDateQuarter(CPDate date) { return CPGetQuarter(SInt16(CPGetMonth(date))); }

bool CPSameDate(CPDate a, CPDate b, bool withTime) { return CPCompareDates(a, b, withTime) == 0; }

SInt32 CPCompareDates(CPDate a, CPDate b, bool withTime)
{
    if (a == b)
        return 0;
    const unsigned zone = ZoneGeneration();
    const Fields fa = FieldsOfUnixTime(CPDateToUnixTime(a), zone);
    const Fields fb = FieldsOfUnixTime(CPDateToUnixTime(b), zone);
    if (fa.year != fb.year)
        return fa.year - fb.year;
    if (fa.month != fb.month)
        return fa.month - fb.month;
    if (fa.day != fb.day)
        return fa.day - fb.day;
    if (withTime) {
        if (fa.hour != fb.hour)
            return fa.hour - fb.hour;
        if (fa.minute != fb.minute)
            return fa.minute - fb.minute;
        if (fa.second != fb.second)
            return fa.second - fb.second;
    }
    return 0;
}

SInt32 CPDaysBetween(CPDate a, CPDate b)
{
    return SInt32(std::round(double(b) / kCPSecondsPerDay) - std::round(double(a) / kCPSecondsPerDay));
}

SInt64 CPDaysBetweenInSeconds(CPDate a, CPDate b) { return SInt64(CPDaysBetween(a, b)) * kCPSecondsPerDay; }

// ---------------------------------------------------------------------------------------
// Names and text

void CPGetMonthName(SInt16 month, StringPtr out)
{
    out[0] = 0;
    if (month < 1 || month > 12)
        return;
    CPGetIndString(kCPMonthNamesList, month, out);
    if (out[0] > 0 && out[1] >= 'a' && out[1] <= 'z')
        out[1] = UInt8(out[1] - 'a' + 'A');
}

void CPGetWeekdayName(SInt16 weekday, StringPtr out)
{
    out[0] = 0;
    if (weekday >= 1 && weekday <= 7)
        CPGetIndString(kCPWeekdayNamesList, weekday, out);
}

void CPFormatDate(CPDate date, std::string_view pattern, StringPtr out)
{
    const Fields f = FieldsOf(date);
    std::string s;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        size_t n = 1;
        while (i + n < pattern.size() && pattern[i + n] == c)
            ++n;
        i += n;
        switch (c) {
        case 'd': AppendNumber(s, f.day, int(n)); break;
        case 'H': AppendNumber(s, f.hour, int(n)); break;
        case 'm': AppendNumber(s, f.minute, int(n)); break;
        case 's': AppendNumber(s, f.second, int(n)); break;
        case 'M':
            if (n <= 2)
                AppendNumber(s, f.month, int(n));
            else
                s += CPGetIndString(kCPMonthNamesList, SInt16(f.month + (n == 3 ? 12 : 0))).ToStdString();
            break;
        case 'y':
        case 'Y':
            if (n == 2)
                AppendNumber(s, f.year % 100, 2);
            else
                AppendNumber(s, f.year, int(n));
            break;
        case 'E':
            s += CPGetIndString(kCPWeekdayNamesList, SInt16(f.weekday)).ToStdString();
            break;
        default: s.append(n, c); break;
        }
    }
    SetMacRoman(out, s);
}

std::string CPTwoDigitYearFormat(std::string_view format)
{
    if (format == "dd/MM/y")
        return "dd/MM/yy";
    std::string s(format);
    for (const char* from : {"YYYY", "yyyy"}) {
        const std::string to(from, 2);
        for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + 2))
            s.replace(p, 4, to);
    }
    return s;
}

void CPDateToString(CPDate date, StringPtr out)
{
    static const std::string format = CPTwoDigitYearFormat(kShortFormat);
    out[0] = 0;
    if (date != kCPNoDate)
        CPFormatDate(date, format, out);
}

void CPDateToShortString(CPDate date, StringPtr out) { CPFormatDate(date, kShortFormat, out); }
void CPDateToMediumString(CPDate date, StringPtr out) { CPFormatDate(date, kMediumFormat, out); }
void CPDateToLongString(CPDate date, StringPtr out) { CPFormatDate(date, kLongFormat, out); }
void CPTimeToString(CPDate date, StringPtr out) { CPFormatDate(date, kTimeFormat, out); }

void CPYearToTwoDigits(SInt16 year, StringPtr out)
{
    std::string s;
    AppendNumber(s, ((year % 100) + 100) % 100, 2);
    SetMacRoman(out, s);
}

#define CP_TEXT_FORM(name, Arg)       \
    PString name(Arg value)           \
    {                                 \
        PString s;                    \
        name(value, s.Data());        \
        return s;                     \
    }
CP_TEXT_FORM(CPGetMonthName, SInt16)
CP_TEXT_FORM(CPGetWeekdayName, SInt16)
CP_TEXT_FORM(CPDateToString, CPDate)
CP_TEXT_FORM(CPDateToShortString, CPDate)
CP_TEXT_FORM(CPTimeToString, CPDate)
#undef CP_TEXT_FORM

char CPGetDateSeparator() { return '/'; }

// ---------------------------------------------------------------------------------------
// Reading

bool CPIsDateText(ConstStr255Param text)
{
    for (unsigned char c : BytesOf(text))
        if (!IsDigit(c) && c != '/' && !IsBlank(c))
            return false;
    return true;
}

bool CPIsValidDayMonth(ConstStr255Param text) { return ValidPair(text, true); }

bool CPIsValidMonthDay(ConstStr255Param text) { return ValidPair(text, false); }

void CPNormalizeDateText(StringPtr text)
{
    std::string_view s = BytesOf(text);
    size_t pos = 0;
    const SInt64 first = ReadRun(s, pos, 2);
    const SInt64 second = ReadRun(s, pos, 2);
    // The third group keeps all its digits, written without leading zeros.
    std::string third;
    while (pos < s.size() && IsDigit(UInt8(s[pos])))
        third += s[pos++];
    while (third.size() > 1 && third[0] == '0')
        third.erase(0, 1);
    if (first < 0 && second < 0 && third.empty())
        return;
    std::string out = std::to_string(second < 0 ? 0 : second) + '/' + std::to_string(first < 0 ? 0 : first);
    if (!third.empty())
        out += '/' + third;
    CPSetPString(text, out);
}

CPDateOrder CPDateOrderOfFormat(std::string_view format)
{
    std::string order;
    for (char c : format) {
        if (c == 'd' || c == 'D' || c == 'm' || c == 'M' || c == 'y' || c == 'Y') {
            const char lower = char(c | 0x20);
            if (order.find(lower) == std::string::npos)
                order += lower;
        }
    }
    static constexpr std::string_view kOrders[] = {"mdy", "dmy", "ymd", "myd", "dym", "ydm"};
    for (UInt8 i = 0; i < 6; ++i)
        if (order == kOrders[i])
            return CPDateOrder(i);
    return CPDateOrder::DMY;
}

CPDateOrder CPGetDateOrder()
{
    static const CPDateOrder order = CPDateOrderOfFormat(kShortFormat);
    return order;
}

namespace {
bool ReadDate(ConstStr255Param text, CPDate& out, bool previousMonth, bool existingDay);
} // namespace

bool CPStringToDate(ConstStr255Param text, CPDate& out, bool previousMonth)
{
    return ReadDate(text, out, previousMonth, false);
}

bool CPStringToExistingDate(ConstStr255Param text, CPDate& out, bool previousMonth)
{
    return ReadDate(text, out, previousMonth, true);
}

namespace {

bool ReadDate(ConstStr255Param text, CPDate& out, bool previousMonth, bool existingDay)
{
    const std::string_view s = Trim(BytesOf(text));
    if (s.empty()) {
        out = kCPNoDate;
        return true;
    }

    // yyyy-mm-dd. A text of that shape whose fields are no date is refused rather than
    // read again by numbers (which would take "2012-05-32" for 20/12/2005).
    if (s.size() == 10 && s[4] == '-' && s[7] == '-') {
        const auto part = [&](size_t from, size_t count) {
            PString p;
            CPSetPString(p.Data(), s.substr(from, count));
            return CPStringToInt(p.Data());
        };
        const SInt32 year = part(0, 4), month = part(5, 2), day = part(8, 2);
        if (day < 1 || day > 31 || month < 1 || month > 12 || year <= 1904)
            return false;
        if (existingDay && day > CPDaysInMonth(SInt16(month), SInt16(year)))
            return false;
        const CPDate date = CPMakeDate(SInt16(day), SInt16(month), SInt16(year));
        if (date == kCPNoDate)
            return false;
        out = date;
        return true;
    }

    // The calendar's short format holds '/', so the text is read by numbers.
    const Fields today = TodayFields();
    int refMonth = today.month, refYear = today.year;
    if (previousMonth && --refMonth == 0) {
        refMonth = 12;
        --refYear;
    }

    size_t pos = 0;
    int numbers[3];
    numbers[0] = ReadDatePart(s, pos, 2);
    numbers[1] = ReadDatePart(s, pos, 2);
    numbers[2] = ReadDatePart(s, pos, 4);
    // A text without a single number is no date (it would otherwise read as today).
    if (numbers[0] < 0 && numbers[1] < 0 && numbers[2] < 0)
        return false;

    static constexpr const char* kOrders[] = {"mdy", "dmy", "ymd", "myd", "dym", "ydm"};
    const char* order = kOrders[UInt8(CPGetDateOrder())];
    int day = -1, month = -1, year = -1;
    for (int i = 0; i < 3; ++i) {
        switch (order[i]) {
        case 'd': day = numbers[i]; break;
        case 'm': month = numbers[i]; break;
        default: year = numbers[i]; break;
        }
    }

    if (day < 0)
        day = today.day;
    else if (day == 0 || day > 31)
        return false;
    if (month < 0)
        month = refMonth;
    else if (month == 0 || month > 12)
        return false;
    if (year >= 0) {
        year = MapYear(year);
    } else {
        // Within five months before to six months after the reference month.
        const int k = ((month - refMonth + 5) % 12 + 12) % 12;
        const int x = refMonth + k - 5;
        year = refYear + (x > 12 ? 1 : 0) - (x < 1 ? 1 : 0);
    }
    if (year <= 1904)
        return false;
    if (existingDay && day > CPDaysInMonth(SInt16(month), SInt16(year)))
        return false;
    const CPDate date = CPMakeDate(SInt16(day), SInt16(month), SInt16(year));
    if (date == kCPNoDate)
        return false;
    out = date;
    return true;
}

} // namespace
