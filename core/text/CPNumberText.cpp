#include "core/text/CPNumberText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "core/CPServices.h"

namespace {

// The value in fixed-point form with that many decimals, '.' as the point.
std::string FixedText(double value, int decimals)
{
    char buf[700];  // 309 integer digits, sign, point and up to 255 decimals
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return std::string(buf, r.ptr);
}

struct DecimalDigits {
    std::string digits;  // significant digits, the first one non-zero
    int exponent = 0;    // the first digit stands for 10^exponent
};

// The decimal digits of |value| (36 significant digits, correctly rounded).
DecimalDigits Digits(double value)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 35);
    std::string_view text(buf, size_t(r.ptr - buf));
    DecimalDigits d;
    size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.')
            d.digits += c;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), d.exponent);
    return d;
}

// Adds one to a string of decimal digits (a carry out of the first digit prepends '1').
void Increment(std::string& digits)
{
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

double ParseDecimal(const std::string& text)
{
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

} // namespace

unsigned char CPGetDecimalSeparator() { return UInt8(CPGetServices().DecimalSeparator()); }
unsigned char CPGetGroupingSeparator() { return UInt8(CPGetServices().GroupSeparator()); }
char CPGetDecimalSeparatorChar() { return char(CPGetDecimalSeparator()); }
char CPGetGroupingSeparatorChar() { return char(CPGetGroupingSeparator()); }

unsigned char CPDecimalSeparatorFromLocale(std::string_view decimalUTF8)
{
    if (decimalUTF8 == ",")
        return ',';
    if (decimalUTF8 == ".")
        return '.';
    Str255 mac;
    StringToPString(decimalUTF8, mac);
    return mac[0] ? mac[1] : 0;
}

unsigned char CPGroupingSeparatorFromLocale(std::string_view groupingUTF8)
{
    return !groupingUTF8.empty() && groupingUTF8[0] == ',' ? ',' : ' ';
}

void CPNumberToString(StringPtr out, SInt16 decimals, bool grouping, double value)
{
    if (value > -1e-7 && value < 1e-7)
        value = 0;  // also turns -0 into 0
    bool trim = decimals < 0;
    int places = trim ? 10 : std::min<int>(decimals, 255);
    // As many as needed: no more digits than a double holds (15 significant), so the
    // binary form's noise (1234567.8910000001) is never shown.
    if (trim && std::isfinite(value) && std::fabs(value) >= 1) {
        const int integerDigits = int(std::floor(std::log10(std::fabs(value)))) + 1;
        places = std::clamp(15 - integerDigits, 0, 10);
    }
    std::string text = FixedText(value, places);

    // A value that rounds to zero is written without its sign.
    if (!text.empty() && text[0] == '-' && text.find_first_of("123456789") == std::string::npos)
        text.erase(0, 1);

    UInt8 decimal = CPGetDecimalSeparator();
    size_t point = text.find('.');
    if (point != std::string::npos)
        text[point] = char(decimal ? decimal : '.');

    if (grouping) {
        size_t first = (!text.empty() && text[0] == '-') ? 1 : 0;
        size_t end = point == std::string::npos ? text.size() : point;
        if (end > first && std::isdigit(UInt8(text[first]))) {
            char sep = char(CPGetGroupingSeparator());
            for (size_t pos = end; pos > first + 3;) {
                pos -= 3;
                text.insert(text.begin() + std::ptrdiff_t(pos), sep);
            }
        }
    }

    if (trim && point != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && UInt8(text.back()) == UInt8(decimal ? decimal : '.'))
            text.pop_back();
    }
    CPSetPString(out, text);
}

PString CPNumberToString(SInt16 decimals, bool grouping, double value)
{
    PString s;
    CPNumberToString(s.Data(), decimals, grouping, value);
    return s;
}

PString CPNumberToStringAsHeld(SInt16 decimals, bool grouping, double value)
{
    if (decimals < 0 || !std::isfinite(value))
        return CPNumberToString(decimals, grouping, value);
    const std::string held = CPNumberToString(-1, false, value).ToStdString();
    const UInt8 decimal = CPGetDecimalSeparator();
    const size_t point = held.find(char(decimal ? decimal : '.'));
    const SInt16 more = point == std::string::npos ? 0 : SInt16(held.size() - point - 1);
    return CPNumberToString(std::max(decimals, more), grouping, value);
}

PString CPShownNumber::Show(SInt16 decimals, bool grouping, double value)
{
    mText = CPNumberToStringAsHeld(decimals, grouping, value);
    mValue = value;
    mShown = true;
    return mText;
}

bool CPShownNumber::Read(ConstStr255Param text, double& value) const
{
    if (mShown && PString(text) == mText) {
        value = mValue;
        return true;
    }
    return CPStringToNumber(text, value);
}

bool CPStringToNumber(ConstStr255Param text, double& value)
{
    int len = CPLength(text);
    if (len == 0) {
        value = 0;
        return true;
    }
    const UInt8 decimal = CPGetDecimalSeparator();
    const UInt8 group = CPGetGroupingSeparator();

    std::string s;
    for (int i = 1; i <= len; ++i) {
        UInt8 c = text[i];
        if (c == ' ' || c == 0xCA /* no-break space */ || c == group || c == '+')
            continue;
        s += char(c);
    }
    if (decimal && decimal != '.') {
        size_t p = s.find(char(decimal));
        if (p != std::string::npos)
            s[p] = '.';
    }
    if (!s.empty() && s[0] == '.')
        s.insert(s.begin(), '0');
    if (s.empty()) {
        value = 0;
        return true;
    }

    // The whole text must be one number: [-] digits [. digits], with a digit somewhere.
    size_t i = 0;
    if (s[0] == '-')
        ++i;
    size_t digits = 0, points = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' && points == 0)
            ++points;
        else
            return false;
    }
    if (digits == 0)
        return false;

    double v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
        return false;
    value = v;
    return true;
}

double CPRoundToDecimals(SInt16 decimals, double value)
{
    if (!std::isfinite(value))
        return value;
    double magnitude = std::fabs(value);
    if (magnitude < 0.0001 || (decimals == 0 && magnitude < 0.1) || (decimals == 1 && magnitude < 0.01) ||
        (decimals == 2 && magnitude < 0.001))
        return 0.0;
    int places = std::max<int>(decimals, 0);

    DecimalDigits d = Digits(value);
    const int total = int(d.digits.size());   // 36
    const int n = d.exponent + places + 1;     // digits down to the last kept decimal
    if (n > total)
        return value;  // whole at this precision already (about 1e34 and beyond)
    if (n < 0)
        return 0.0;

    std::string kept = d.digits.substr(0, size_t(n));
    if (places <= 4 && n < total) {
        char first = d.digits[size_t(n)];
        bool away = first >= '5' ||
                    (first == '4' && n <= 33 && d.digits[size_t(n) + 1] == '9' && d.digits[size_t(n) + 2] == '9');
        if (away)
            Increment(kept);
    }
    if (kept.find_first_not_of('0') == std::string::npos)
        return 0.0;

    // kept, read as a whole number, counts units of 10^-places.
    double result = ParseDecimal(kept + "e-" + std::to_string(places));
    return value < 0 ? -result : result;
}

void CPAmountToString(StringPtr out, SInt16 decimals, bool grouping, double value)
{
    CPNumberToString(out, decimals, grouping,
                     decimals >= 0 && decimals <= 4 ? CPRoundToDecimals(decimals, value) : value);
}

PString CPAmountToString(SInt16 decimals, bool grouping, double value)
{
    PString s;
    CPAmountToString(s.Data(), decimals, grouping, value);
    return s;
}

double CPAmountToCents(double value)
{
    if (!std::isfinite(value))
        return value;
    std::string text = FixedText(value, 2);
    text.erase(text.find('.'), 1);
    double cents = ParseDecimal(text);
    return cents == 0 ? 0.0 : cents;  // no negative zero
}

double CPCentsToAmount(double value)
{
    double whole = ParseDecimal(FixedText(value, 0));
    return whole == 0 ? 0.0 : whole / 100.0;
}

double CPWideToDouble(CPWide value) { return CPWideToDouble(value.hi, value.lo); }

double CPWideToDouble(SInt32 hi, UInt32 lo) { return double(hi) * 4294967296.0 + double(lo); }

CPWide CPDoubleToWide(double value)
{
    SInt64 v;
    if (std::isnan(value))
        v = 0;
    else if (value >= 9223372036854775807.0)
        v = INT64_MAX;
    else if (value <= -9223372036854775808.0)
        v = INT64_MIN;
    else
        v = SInt64(value);
    UInt64 u = UInt64(v);
    return CPWide{SInt32(UInt32(u >> 32)), UInt32(u)};
}
