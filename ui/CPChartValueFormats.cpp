#include "ui/CPChartValueFormats.h"

#include <charconv>
#include <cmath>

namespace {
// Fixed-point with '.' whatever the C locale says (the texts are made French after).
std::string Printed(double value, int decimals)
{
    if (!std::isfinite(value))
        value = 0;
    char buf[400];  // 309 integer digits, sign, point and up to 15 decimals
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return std::string(buf, r.ptr);
}

// Trailing zeros, then a trailing point; the first character always stays.
void Trim(std::string& text)
{
    size_t end = text.size();
    while (end > 1 && text[end - 1] == '0')
        --end;
    if (end > 1 && text[end - 1] == '.')
        --end;
    text.resize(end);
}
} // namespace

std::string FormatTrimmedValue(double value)
{
    std::string text = Printed(value, 10);
    Trim(text);
    return text;
}

std::string FormatValueWithPrecision(double value, SInt16 precision)
{
    const unsigned decimals = unsigned(UInt16(precision)) <= 15 ? unsigned(precision) : 15;
    std::string text = Printed(value, int(decimals));
    if (text.find('.') != std::string::npos)
        Trim(text);
    return text;
}
