// CPDate: an unsigned 32-bit count of seconds from 1904-01-01 UTC; 0 is "no date".
// A day is stored at noon local time so that a time-zone or summer-time shift cannot
// push it onto another day. Calendar arithmetic uses the local zone and French names.
//
// The type ends on 2040-02-06 06:28:15 UTC. Builders answer 0 (or false) for a moment
// outside 1904..that instant rather than wrap; the last day itself maps to the last
// instant.
#pragma once

#include <chrono>
#include <string_view>

#include "core/text/PString.h"

using CPDate = UInt32;

constexpr CPDate kCPNoDate = 0;
constexpr CPDate kCPLastDate = 0xFFFFFFFFu;
constexpr SInt64 kCPDateUnixOffset = 2082844800;  // seconds from 1904 to 1970 (24107 days)
constexpr UInt32 kCPSecondsPerDay = 86400;

// String lists of the calendar names: months 1 to 12 then their short forms (13 to 24),
// weekdays 1 (Monday) to 7 (Sunday).
constexpr SInt16 kCPMonthNamesList = 263;
constexpr SInt16 kCPWeekdayNamesList = 267;

// Platform time. Seconds since 1970 = date - 2082844800, as a signed number.
SInt64 CPDateToUnixTime(CPDate date);
// False (out untouched) when the instant lies outside what a CPDate holds.
bool CPDateFromUnixTime(SInt64 seconds, CPDate& out);
std::chrono::system_clock::time_point DateWithCPDate(CPDate date);
// Truncated to whole seconds; 0 when outside the range.
CPDate DateToCPDate(std::chrono::system_clock::time_point time);

// Making and taking apart dates.
CPDate CPGetCurrentDate();  // now (the services' clock), to the second
// That day at 12:00:00. Month 0 is December of the year before, months above 12 roll
// into the following years; years 0-49 are 2000-2049, 50-99 are 1950-1999; a day beyond
// the month's end rolls into the next month. 0 when the day cannot be held.
CPDate CPMakeDate(SInt16 day, SInt16 month, SInt16 year);
SInt16 CPFullYear(SInt16 year);       // 0-49 -> 2000-2049, 50-99 -> 1950-1999
UInt16 CPGetDay(CPDate date);
UInt16 CPGetMonth(CPDate date);       // 1 to 12
UInt16 CPGetYear(CPDate date);
UInt16 CPGetWeekday(CPDate date);     // 1 Monday ... 7 Sunday
UInt16 CPGetCurrentDay();
UInt16 CPGetCurrentMonth();
UInt16 CPGetCurrentYear();
UInt16 CPGetCurrentWeekday();
UInt16 CPDaysInMonth(SInt16 month, SInt16 year);  // 0 for a month outside 1 to 12

CPDate CPLastDayOfMonth(CPDate date);         // at 12:00
CPDate CPLastWorkingDayOfMonth(CPDate date);  // last day not a Saturday or a Sunday
bool CPIsWorkingDay(UInt16 weekday);          // false for 6 and 7
CPDate CPDateWithDay(CPDate date, SInt16 day);       // the month's last day when too large
CPDate CPDateWithMonth(CPDate date, SInt16 month);   // month 1 to 12; 31/03 -> 30/04
CPDate CPDateWithYear(CPDate date, SInt16 year);     // 29/02 -> 28/02 in a common year
// month + count carried into the year; a result of 0 gives December of the year before.
void CPAddMonths(SInt16 month, SInt16 year, SInt16 count, SInt16& outMonth, SInt16& outYear);
SInt16 CPGetQuarter(SInt16 month);            // (month - 1) / 3 + 1; month 0 gives 1
SInt16 CPGetDateQuarter(CPDate date);
bool CPSameDate(CPDate a, CPDate b, bool withTime);
// Sign of a - b by year, month, day (then hour, minute, second with time).
SInt32 CPCompareDates(CPDate a, CPDate b, bool withTime);
// round(b / 86400) - round(a / 86400), rounding half away from zero.
SInt32 CPDaysBetween(CPDate a, CPDate b);
SInt64 CPDaysBetweenInSeconds(CPDate a, CPDate b);

// Names and text (Mac Roman out strings).
void CPGetMonthName(SInt16 month, StringPtr out);     // capitalised; empty outside 1-12
void CPGetWeekdayName(SInt16 weekday, StringPtr out); // as the calendar writes it
void CPDateToString(CPDate date, StringPtr out);      // "05/03/24"; empty for 0
void CPDateToShortString(CPDate date, StringPtr out); // "05/03/2024"
void CPDateToMediumString(CPDate date, StringPtr out);// "5 mars 2024"
void CPDateToLongString(CPDate date, StringPtr out);  // "5 mars 2024"
void CPTimeToString(CPDate date, StringPtr out);      // "HH:mm:ss"
void CPYearToTwoDigits(SInt16 year, StringPtr out);
PString CPGetMonthName(SInt16 month);
PString CPGetWeekdayName(SInt16 weekday);
PString CPDateToString(CPDate date);
PString CPDateToShortString(CPDate date);
PString CPTimeToString(CPDate date);
char CPGetDateSeparator();                            // '/'

bool CPIsDateText(ConstStr255Param text);             // digits, '/' and blanks only
bool CPIsValidDayMonth(ConstStr255Param text);
bool CPIsValidMonthDay(ConstStr255Param text);
void CPNormalizeDateText(StringPtr text);             // m/d/y -> d/m/y
// Reads a date typed by the user (d/m/y, short forms filled from today, or yyyy-mm-dd).
// Blank text gives 0 and true. False (out untouched) when the text is no date.
bool CPStringToDate(ConstStr255Param text, CPDate& out, bool previousMonth = false);
// The same for a date the user types into a field: a day beyond its month's length
// (31/02) is refused instead of moved into the next month.
bool CPStringToExistingDate(ConstStr255Param text, CPDate& out, bool previousMonth = false);

// The calendar's formats, in the platform's pattern letters (d, M, y, H, m, s).
// The day order of a short date format: 0 "mdy", 1 "dmy", 2 "ymd", 3 "myd", 4 "dym",
// 5 "ydm"; "dmy" when the format shows none.
enum class CPDateOrder : UInt8 { MDY = 0, DMY, YMD, MYD, DYM, YDM };
CPDateOrder CPDateOrderOfFormat(std::string_view format);
CPDateOrder CPGetDateOrder();                         // of the calendar's short format
// The short format with a two-digit year: "dd/MM/y" becomes "dd/MM/yy", otherwise
// "YYYY" and "yyyy" become "YY" and "yy".
std::string CPTwoDigitYearFormat(std::string_view format);
// The date in local time through a pattern; Mac Roman text.
void CPFormatDate(CPDate date, std::string_view pattern, StringPtr out);

// While one lives on this thread (nested ones count as one), the local-time caches take
// the zone TZ named at the first date asked for and do not read TZ again: a batch of
// thousands of dates checks the zone once.
class CPDateZoneHold {
public:
    CPDateZoneHold();
    ~CPDateZoneHold();
    CPDateZoneHold(const CPDateZoneHold&) = delete;
    CPDateZoneHold& operator=(const CPDateZoneHold&) = delete;
};
