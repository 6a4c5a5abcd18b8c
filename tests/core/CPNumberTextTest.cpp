#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "core/text/CPNumberText.h"
#include "tests/support/ScriptedServices.h"

namespace {

std::string Text(double value, SInt16 decimals, bool grouping = false)
{
    return std::string(CPNumberToString(decimals, grouping, value).Bytes());
}

// A value written with that many decimals, with or without grouping.
struct TextCase {
    double value;
    SInt16 decimals;
    bool grouping;
    const char* text;
};

// English separators: '.' for decimals, ',' between groups.
class EnglishServices : public ScriptedServices {
public:
    char DecimalSeparator() override { return '.'; }
    char GroupSeparator() override { return ','; }
};

} // namespace

TEST(CPNumberText, Separators)
{
    EXPECT_EQ(CPGetDecimalSeparator(), ',');
    EXPECT_EQ(CPGetGroupingSeparator(), ' ');
    EXPECT_EQ(CPGetDecimalSeparatorChar(), ',');
    EXPECT_EQ(CPGetGroupingSeparatorChar(), ' ');

    EXPECT_EQ(CPDecimalSeparatorFromLocale(","), ',');
    EXPECT_EQ(CPDecimalSeparatorFromLocale("."), '.');
    EXPECT_EQ(CPDecimalSeparatorFromLocale("\u2019"), 0xD5);  // first character, in Mac Roman
    EXPECT_EQ(CPDecimalSeparatorFromLocale(""), 0);
    EXPECT_EQ(CPGroupingSeparatorFromLocale(","), ',');
    EXPECT_EQ(CPGroupingSeparatorFromLocale("\u00A0"), ' ');
    EXPECT_EQ(CPGroupingSeparatorFromLocale("\u202F"), ' ');
    EXPECT_EQ(CPGroupingSeparatorFromLocale("."), ' ');
}

TEST(CPNumberText, NumberToString)
{
    const TextCase cases[] = {
        {-1234567.891, 2, true, "-1 234 567,89"},
        {-1234567.891, 2, false, "-1234567,89"},
        {0.000000049, 2, false, "0,00"},
        {-0.000000049, 2, false, "0,00"},
        {-0.004, 2, false, "0,00"},  // rounds to zero: no "-0,00"
        {-0.006, 2, false, "-0,01"},
        {1234.5, -1, false, "1234,5"},
        {1234, -1, false, "1234"},
        {1000, -1, false, "1000"},
        {0.1, -1, false, "0,1"},
        {1234567.25, -1, true, "1 234 567,25"},
        // As many decimals as a double holds, never its binary noise.
        {1234567.891, -1, false, "1234567,891"},
        {0.1 + 0.2, -1, false, "0,3"},
        {123456789.123456, -1, false, "123456789,123456"},
        {1e15 + 0.5, -1, false, "1000000000000000"},
        {0.0000123456789, -1, false, "0,0000123457"},
        {-123, 0, true, "-123"},
        {1000, 0, true, "1 000"},
        {-123456, 0, true, "-123 456"},
        {999, 2, true, "999,00"},
        {12.5, 0, false, "12"},      // the conversion rounds an exact half to even
        {2.675, 2, false, "2,67"},   // held as 2.67499...: callers round first
        {1.5, 4, false, "1,5000"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(Text(c.value, c.decimals, c.grouping), c.text) << c.value << " " << c.decimals;

    EXPECT_EQ(Text(1e300, 2).size(), 255u);  // cut to a length-prefixed string
    Str255 out;
    CPNumberToString(out, 2, true, 1234.5);
    EXPECT_EQ(PString(out).Bytes(), "1 234,50");
}

// A field shows the decimals the value holds, never fewer than its own.
TEST(CPNumberText, NumberAsHeld)
{
    const TextCase cases[] = {
        {1000.5 / 20, 2, false, "50,025"},
        {50.025, 2, true, "50,025"},
        {12.5, 2, false, "12,50"},
        {0.1 + 0.2, 2, false, "0,30"},   // no binary noise
        {1234567.125, 2, true, "1 234 567,125"},
        {3.125, 2, false, "3,125"},
        {1.0823456, 5, false, "1,0823456"},
        {150.5, 0, true, "150,5"},
        {150, 0, true, "150"},
        {-42.0001, 2, false, "-42,0001"},
        {0, 2, false, "0,00"},
        {-0.000000049, 2, false, "0,00"},
        {100.0 / 3, 2, false, "33,3333333333"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(std::string(CPNumberToStringAsHeld(c.decimals, c.grouping, c.value).Bytes()), c.text)
            << c.value << " " << c.decimals;
}

// A text left as shown gives the value back bit for bit; an edited one is read as typed.
TEST(CPNumberText, ShownNumberReadsBackWhatItShowed)
{
    for (const double held : {1000.5 / 20, 100.0 / 3, 0.1 + 0.2, 2.675, -1234567.891}) {
        CPShownNumber shown;
        const PString text = shown.Show(2, true, held);
        double read = -999;
        ASSERT_TRUE(shown.Read(text, read)) << held;
        EXPECT_EQ(std::memcmp(&read, &held, sizeof held), 0) << held << " read back as " << read;
    }
    CPShownNumber shown;
    shown.Show(2, true, 1000.5 / 20);
    double read = -999;
    ASSERT_TRUE(shown.Read(PString("50,02"), read));
    EXPECT_EQ(read, 50.02);
    EXPECT_FALSE(shown.Read(PString("50,0,2"), read));
    EXPECT_EQ(read, 50.02) << "a refused text leaves the value";
    CPShownNumber never;
    ASSERT_TRUE(never.Read(PString(""), read));
    EXPECT_EQ(read, 0);
}

TEST(CPNumberText, StringToNumber)
{
    struct Case {
        const char* text;  // Mac Roman
        bool ok;
        double value;
    } cases[] = {
        {"1 234,50", true, 1234.5},
        {",5", true, 0.5},
        {"+12", true, 12},
        {"", true, 0},
        {"-12,5", true, -12.5},
        {"1.5", true, 1.5},
        {"  7 ", true, 7},
        {"1\xCA" "234,5", true, 1234.5},  // no-break space between groups
        {"0", true, 0},
        {"-0,25", true, -0.25},
        {"12,", true, 12},
        {"   ", true, 0},
        {"+", true, 0},
        {"12a3", false, 0},
        {"-", false, 0},
        {"12x", false, 0},   // trailing garbage is not 12
        {"12%", false, 0},
        {"1,2,3", false, 0},
        {"1.234,5", false, 0},
        {"1-", false, 0},
        {"--1", false, 0},
        {"-,", false, 0},
        {"1e5", false, 0},
    };
    for (const Case& c : cases) {
        double value = -999;
        EXPECT_EQ(CPStringToNumber(PString(c.text).Data(), value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : -999) << c.text;  // untouched when refused
    }
}

TEST(CPNumberText, EnglishSeparators)
{
    EnglishServices english;
    EXPECT_EQ(Text(1234.5, 2, true), "1,234.50");
    EXPECT_EQ(Text(-1234567.25, -1, true), "-1,234,567.25");
    EXPECT_EQ(Text(-1234567.891, -1, true), "-1,234,567.891");  // not the binary form's 8910000001
    double value = 0;
    EXPECT_TRUE(CPStringToNumber(PString("1,234.50").Data(), value));
    EXPECT_EQ(value, 1234.5);
    EXPECT_FALSE(CPStringToNumber(PString("12,5x").Data(), value));
    english.VerifyAllConsumed();
}

TEST(CPNumberText, RoundToDecimals)
{
    struct Case {
        SInt16 decimals;
        double value, rounded;
    } cases[] = {
        {2, 2.675, 2.68},     {2, -2.675, -2.68},   {2, 2.6749, 2.67},  {0, 0.5, 1},
        {0, -0.5, -1},        {0, 2.5, 3},          {0, 0.09, 0},       {2, 0.0009, 0},
        {2, 1.005, 1.01},     {2, 0.125, 0.13},     {1, 0.05, 0.1},     {2, 9.995, 10},
        {2, 99.999, 100},     {2, 1234567.891, 1234567.89},             {2, -1234567.891, -1234567.89},
        {0, 0.4, 0},          {4, 0.00005, 0},      {4, 0.00015, 0.0002}, {3, 0.0004, 0},
        {3, 1.0005, 1.001},   {2, 12.344, 12.34},   {2, 3, 3},          {0, 1e15 + 0.5, 1e15 + 1},
        {6, 1.2345678, 1.234567},                   // above 4 decimals: cut
        {-1, 2.5, 3},         {2, 1e40, 1e40},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPRoundToDecimals(c.decimals, c.value), c.rounded) << c.decimals << " " << c.value;

    // Zeros are positive.
    EXPECT_FALSE(std::signbit(CPRoundToDecimals(0, -0.09)));
    EXPECT_FALSE(std::signbit(CPRoundToDecimals(0, -0.4)));
    EXPECT_FALSE(std::signbit(CPRoundToDecimals(2, -0.0009)));
    EXPECT_TRUE(std::isnan(CPRoundToDecimals(2, std::nan(""))));
}

// Shown amounts: rounded half away from zero first, where the plain text rounds a
// half held exactly to even.
TEST(CPNumberText, AmountToString)
{
    struct Case {
        SInt16 decimals;
        double value;
        const char* text;
    } cases[] = {
        {0, -4.5, "-5"},   {0, -42.5, "-43"},  {0, 4.5, "5"},         {0, 2.5, "3"},
        {2, 2.675, "2,68"}, {2, -0.125, "-0,13"}, {0, -0.4, "0"},      {0, 1234.5, "1 235"},
        {5, 1.2345678, "1,23457"},   // above 4 decimals: as the text writes it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(CPAmountToString(c.decimals, true, c.value).Bytes()), c.text)
            << c.decimals << " " << c.value;
        Str255 out = {};
        CPAmountToString(out, c.decimals, true, c.value);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(out + 1), out[0]), c.text);
    }
    EXPECT_EQ(Text(-4.5, 0), "-4");
}

TEST(CPNumberText, Cents)
{
    // The conversion rounds the binary value to nearest: 2.675 is held as 2.67499...,
    // 12.345 as 12.34500000000000064.
    EXPECT_EQ(CPAmountToCents(2.675), 267);
    EXPECT_EQ(CPAmountToCents(12.345), 1235);
    EXPECT_EQ(CPAmountToCents(12.34), 1234);
    EXPECT_EQ(CPAmountToCents(-12.34), -1234);
    EXPECT_EQ(CPAmountToCents(0.1 + 0.2), 30);
    EXPECT_FALSE(std::signbit(CPAmountToCents(-0.001)));
    EXPECT_EQ(CPCentsToAmount(1234), 12.34);
    EXPECT_EQ(CPCentsToAmount(1234.4), 12.34);
    EXPECT_EQ(CPCentsToAmount(1234.6), 12.35);
    EXPECT_EQ(CPCentsToAmount(-5), -0.05);
}

TEST(CPNumberText, WideValues)
{
    EXPECT_EQ(CPWideToDouble(-1, 4294967295u), -1);
    EXPECT_EQ(CPWideToDouble(1, 0), 4294967296.0);
    EXPECT_EQ(CPWideToDouble(CPWide{0, 7}), 7);

    struct Case {
        double value;
        SInt32 hi;
        UInt32 lo;
    } cases[] = {
        {-1, -1, 4294967295u}, {4294967296.0, 1, 0}, {-4294967297.0, -2, 4294967295u}, {0, 0, 0},
        {12.9, 0, 12}, {1e30, INT32_MAX, 4294967295u},
    };
    for (const Case& c : cases) {
        CPWide w = CPDoubleToWide(c.value);
        EXPECT_EQ(w.hi, c.hi) << c.value;
        EXPECT_EQ(w.lo, c.lo) << c.value;
    }
    EXPECT_EQ(CPWideToDouble(CPDoubleToWide(-123456789012.0)), -123456789012.0);
}

TEST(CPNumberText, Comparisons)
{
    EXPECT_EQ(CPCompareUnsigned(4000000000u, 1), 1);
    EXPECT_EQ(CPCompareUnsigned(1, 4000000000u), -1);
    EXPECT_EQ(CPCompareUnsigned(5, 5), 0);
    EXPECT_EQ(CPCompareInts(-1, 1), -1);
    EXPECT_EQ(CPCompareInts(INT32_MAX, INT32_MIN), 1);
    EXPECT_EQ(CPCompareShorts(-32768, 32767), -1);
    EXPECT_EQ(CPCompareShorts(3, 3), 0);
    EXPECT_EQ(CPCompareUnsignedShorts(65535, 1), 1);
    EXPECT_EQ(CPCompareInt64(INT64_MIN, 0), -1);
    EXPECT_EQ(CPCompareUnsigned64(UINT64_MAX, 0), 1);
}
