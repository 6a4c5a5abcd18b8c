// Numbers as text using the user's separators, amount rounding and cents, 64-bit values
// split in two words, and three-way compare helpers for sorting.
//
// All rounding and formatting work from the exact decimal expansion of the double, not
// from printf and the C locale, so results never depend on the process locale.
#pragma once

#include <string_view>

#include "core/text/PString.h"

// The separators of the user's locale, as the services give them (Mac Roman).
unsigned char CPGetDecimalSeparator();   // ',' in French
unsigned char CPGetGroupingSeparator();  // ' ' in French
char CPGetDecimalSeparatorChar();
char CPGetGroupingSeparatorChar();

// How a locale's separator texts (UTF-8) become the program's separators, for the
// services that read the locale: the decimal separator is ',' or '.', else the first
// character in Mac Roman, 0 when there is none; the grouping separator is ',' when the
// locale's starts with ',', else a blank (no-break and narrow spaces give a blank).
unsigned char CPDecimalSeparatorFromLocale(std::string_view decimalUTF8);
unsigned char CPGroupingSeparatorFromLocale(std::string_view groupingUTF8);

// The value in fixed-point text with that many decimals (rounded to nearest by the
// conversion), the decimal separator for the point and, with grouping, the grouping
// separator between groups of three digits of the integer part. Decimals below 0: as
// many as needed (up to 10, trailing zeros dropped). Values within 1e-7 of 0 give 0,
// and no text reads "-0,00".
void CPNumberToString(StringPtr out, SInt16 decimals, bool grouping, double value);
PString CPNumberToString(SInt16 decimals, bool grouping, double value);

// The value with at least that many decimals, and with every further decimal it holds
// (as many as decimals -1 finds: up to 10, 15 significant digits), so that a field
// never shows 50,025 as 50,02.
PString CPNumberToStringAsHeld(SInt16 decimals, bool grouping, double value);

// A number a field shows: the text written and the value it stands for. A text left as
// it was written reads back as that value exactly; any other is read as typed.
class CPShownNumber {
public:
    // The text for the value (CPNumberToStringAsHeld), remembered with it.
    PString Show(SInt16 decimals, bool grouping, double value);
    // False, value unchanged, when the text is no number (CPStringToNumber).
    bool Read(ConstStr255Param text, double& value) const;

private:
    PString mText;
    double mValue = 0;
    bool mShown = false;
};

// Reads a number typed with the user's separators: blanks, grouping separators and '+'
// are dropped, the first decimal separator is the point. The rest must be a number as a
// whole (an optional leading '-', digits, one optional point): anything else, trailing
// characters included, is refused with false and value is left unchanged. The empty
// text (and one of only blanks, separators and '+') gives 0 and true.
bool CPStringToNumber(ConstStr255Param text, double& value);

// Rounds half away from zero on the decimal digits of the value, a dropped part from
// 0.499 of a unit counting as a half (so 2.675, held as 2.67499..., gives 2.68).
// Values below 0.1, 0.01, 0.001 (0, 1, 2 decimals) and 0.0001 (any) give +0. Above 4
// decimals the value is cut, not rounded. Decimals below 0 count as 0.
double CPRoundToDecimals(SInt16 decimals, double value);

// An amount as the books show it: rounded half away from zero to that many decimals
// (CPRoundToDecimals, for 0 to 4 decimals; others as they are), then written as
// CPNumberToString writes it. Every figure a report shows goes through this.
void CPAmountToString(StringPtr out, SInt16 decimals, bool grouping, double value);
PString CPAmountToString(SInt16 decimals, bool grouping, double value);

// The value rounded to 2 decimals by the conversion, as a whole number of cents.
double CPAmountToCents(double value);
// The value rounded to a whole number by the conversion, divided by 100.
double CPCentsToAmount(double value);

// A signed 64-bit value as two halves: signed high half first, then the low half.
struct CPWide {
    SInt32 hi;
    UInt32 lo;
};
double CPWideToDouble(CPWide value);
double CPWideToDouble(SInt32 hi, UInt32 lo);
CPWide CPDoubleToWide(double value);  // toward zero; clamped to the 64-bit range

// Three-way comparisons: 1 when a > b, -1 when a < b, 0 when equal.
template <typename T>
constexpr SInt32 CPCompareValues(T a, T b)
{
    return a > b ? 1 : (a < b ? -1 : 0);
}
constexpr SInt32 CPCompareUnsigned(UInt32 a, UInt32 b) { return CPCompareValues(a, b); }
constexpr SInt32 CPCompareInts(SInt32 a, SInt32 b) { return CPCompareValues(a, b); }
constexpr SInt32 CPCompareShorts(SInt16 a, SInt16 b) { return CPCompareValues(a, b); }
constexpr SInt32 CPCompareUnsignedShorts(UInt16 a, UInt16 b) { return CPCompareValues(a, b); }
constexpr SInt32 CPCompareUnsigned64(UInt64 a, UInt64 b) { return CPCompareValues(a, b); }
constexpr SInt32 CPCompareInt64(SInt64 a, SInt64 b) { return CPCompareValues(a, b); }
