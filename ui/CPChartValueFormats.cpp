#include "ui/CPChartValueFormats.h"

#include <cmath>
#include <cstdio>

namespace {
std::string Printed(double value, int decimals)
{
    if (!std::isfinite(value))
        value = 0;
    const int size = std::snprintf(nullptr, 0, "%0.*f", decimals, value);
    std::string text(size_t(std::max(size, 0)), '\0');
    std::snprintf(text.data(), text.size() + 1, "%0.*f", decimals, value);
    return text;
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
