#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/text/CPMacRoman.h"

namespace {

std::string Mac(std::string_view utf8)
{
    std::string mac;
    EXPECT_TRUE(CPUTF8ToMacRoman(utf8, mac)) << utf8;
    return mac;
}

} // namespace

TEST(CPMacRoman, TableFollowsTheCurrentMacRoman)
{
    // The rows that differ between editions of the code page or are easy to get wrong.
    const std::pair<UInt8, char32_t> cases[] = {
        {0x80, 0x00C4}, {0x8E, 0x00E9}, {0xA5, 0x2022}, {0xA9, 0x00A9}, {0xAA, 0x2122},
        {0xAD, 0x2260}, {0xB5, 0x00B5}, {0xBD, 0x03A9}, {0xC6, 0x2206}, {0xC9, 0x2026},
        {0xCA, 0x00A0}, {0xCE, 0x0152}, {0xD0, 0x2013}, {0xD1, 0x2014}, {0xD2, 0x201C},
        {0xD3, 0x201D}, {0xD4, 0x2018}, {0xD5, 0x2019}, {0xD9, 0x0178}, {0xDA, 0x2044},
        {0xDB, 0x20AC}, {0xDE, 0xFB01}, {0xDF, 0xFB02}, {0xE1, 0x00B7}, {0xF0, 0xF8FF},
        {0xF5, 0x0131}, {0xF6, 0x02C6}, {0xF7, 0x02DC}, {0xFF, 0x02C7},
    };
    for (auto [mac, u] : cases)
        EXPECT_EQ(CPMacRomanToUnicode(mac), u) << std::hex << int(mac);
}

TEST(CPMacRoman, EveryByteRoundTripsThroughUnicodeAndUTF8)
{
    std::set<char32_t> seen;
    std::string all;
    for (int b = 0; b < 256; ++b) {
        char32_t u = CPMacRomanToUnicode(UInt8(b));
        EXPECT_TRUE(seen.insert(u).second) << "two bytes give U+" << std::hex << UInt32(u);
        EXPECT_EQ(CPUnicodeToMacRoman(u), b);
        all += char(b);
    }
    std::string utf8 = CPMacRomanToUTF8(all);
    std::string back;
    ASSERT_TRUE(CPUTF8ToMacRoman(utf8, back));
    EXPECT_EQ(back, all);
    EXPECT_EQ(CPMacRomanToUTF8("\x8E"), "\xC3\xA9");        // é
    EXPECT_EQ(CPMacRomanToUTF8("\xDB"), "\xE2\x82\xAC");    // €
    EXPECT_EQ(CPMacRomanToUTF8("\xF0"), "\xEF\xA3\xBF");    // Apple logo
}

TEST(CPMacRoman, OtherSpellingsOfTheSameCharacters)
{
    EXPECT_EQ(CPUnicodeToMacRoman(0x00A4), 0xDB);
    EXPECT_EQ(CPUnicodeToMacRoman(0x2126), 0xBD);
    EXPECT_EQ(CPUnicodeToMacRoman(0x0394), 0xC6);
    EXPECT_EQ(CPUnicodeToMacRoman(0x03BC), 0xB5);
    EXPECT_EQ(CPUnicodeToMacRoman(0x0160), -1);
}

TEST(CPMacRoman, StrictConversionRefusesWhatMacRomanLacks)
{
    std::string out;
    EXPECT_FALSE(CPUTF8ToMacRoman("\xC5\xA0koda", out));         // Š
    EXPECT_FALSE(CPUTF8ToMacRoman("\xF0\x9F\x98\x80", out));      // emoji
    EXPECT_FALSE(CPUTF8ToMacRoman("caf\xC3", out));               // cut sequence
    EXPECT_FALSE(CPUTF8ToMacRoman("\xCC\x81", out));              // accent with no letter
    EXPECT_FALSE(CPUTF8ToMacRoman("x\xCC\x81", out));             // no such letter
}

TEST(CPMacRoman, DecomposedAccentsAreComposed)
{
    EXPECT_EQ(Mac("e\xCC\x81t\xC3\xA9"), "\x8Et\x8E");                  // été, first é decomposed
    EXPECT_EQ(Mac("E\xCC\x81" "C\xCC\xA7" "A\xCC\x8A" "n\xCC\x83" "y\xCC\x88"), "\x83\x82\x81\x96\xD8");
    EXPECT_EQ(CPComposeMacRoman('o', 0x0302), 0x99);   // ô
    EXPECT_EQ(CPComposeMacRoman('z', 0x0301), -1);
}

TEST(CPMacRoman, DecodeRejectsMalformedSequences)
{
    const char* bad[] = {
        "\x80", "\xC0\x80", "\xC1\xBF", "\xE0\x80\x80", "\xED\xA0\x80", "\xE2\x82",
        "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xC3\x41",
    };
    for (const char* s : bad) {
        size_t pos = 0;
        char32_t u;
        EXPECT_FALSE(CPDecodeUTF8(s, pos, u)) << s;
        EXPECT_EQ(pos, 1u);
    }
    size_t pos = 3;
    char32_t u;
    EXPECT_FALSE(CPDecodeUTF8("abc", pos, u));  // at the end
    pos = 0;
    ASSERT_TRUE(CPDecodeUTF8("\xF0\x9F\x98\x80", pos, u));
    EXPECT_EQ(u, char32_t(0x1F600));
    EXPECT_EQ(pos, 4u);
}

TEST(CPMacRoman, PrefixLengthNeverSplitsASequence)
{
    struct Case {
        const char* text;
        size_t max, expected;
    } cases[] = {
        {"a\xC3\xA9", 2, 1},  {"a\xC3\xA9", 3, 3},       {"\xE2\x82\xAC", 1, 0},
        {"\xE2\x82\xAC", 2, 0}, {"a\xE2\x82\xAC" "b", 3, 1}, {"a\xE2\x82\xAC" "b", 4, 4},
        {"\xF0\x9F\x98\x80!", 3, 0}, {"abc", 2, 2},       {"abc", 9, 3},
        {"\x80\x80\x80\x80\x80", 2, 2},
    };
    for (auto& c : cases)
        EXPECT_EQ(CPUTF8PrefixLength(c.text, c.max), c.expected) << c.text << " at " << c.max;
}

TEST(CPMacRoman, NearestCharacterForLenientReading)
{
    const std::pair<char32_t, int> cases[] = {
        {0x00E9, 0x8E}, {0x0160, 'S'}, {0x0142, 'l'}, {0x0111, 'd'}, {0x00D7, 'x'},
        {0x202F, 0xCA}, {0x00A0, 0xCA}, {0x2009, ' '}, {0x2212, '-'}, {0x2011, '-'},
        {0x0301, -1},   {0xFEFF, -1},   {0x200B, -1},  {0x00AD, -1},  {0x4E2D, '?'},
        {0x1F600, '?'},
    };
    for (auto [u, m] : cases)
        EXPECT_EQ(CPUnicodeToNearestMacRoman(u), m) << std::hex << "U+" << UInt32(u);
}

TEST(CPMacRoman, CaseAndDiacriticFoldingOfFrenchLetters)
{
    std::string lower = Mac("abcz\xC3\xA9\xC3\xA8\xC3\xAA\xC3\xAB\xC3\xA0\xC3\xA2\xC3\xA4\xC3\xA7"
                            "\xC3\xAE\xC3\xAF\xC3\xB4\xC3\xB6\xC3\xB9\xC3\xBB\xC3\xBC\xC3\xBF"
                            "\xC5\x93\xC3\xA6");  // éèêëàâäçîïôöùûüÿœæ
    std::string upper = Mac("ABCZ\xC3\x89\xC3\x88\xC3\x8A\xC3\x8B\xC3\x80\xC3\x82\xC3\x84\xC3\x87"
                            "\xC3\x8E\xC3\x8F\xC3\x94\xC3\x96\xC3\x99\xC3\x9B\xC3\x9C\xC5\xB8"
                            "\xC5\x92\xC3\x86");
    ASSERT_EQ(lower.size(), upper.size());
    for (size_t i = 0; i < lower.size(); ++i) {
        EXPECT_EQ(CPMacRomanUpper(UInt8(lower[i])), UInt8(upper[i])) << i;
        EXPECT_EQ(CPMacRomanLower(UInt8(upper[i])), UInt8(lower[i])) << i;
    }
    std::string bare;
    for (char c : upper.substr(4, 16))
        bare += char(CPMacRomanStripDiacritic(UInt8(c)));
    EXPECT_EQ(bare, "EEEEAAACIIOOUUUY");
    // Folding is consistent: a character's case partner folds back to it.
    for (int b = 0; b < 256; ++b) {
        UInt8 up = CPMacRomanUpper(UInt8(b));
        if (up != b) {
            EXPECT_EQ(CPMacRomanLower(up), b) << std::hex << b;
        }
        UInt8 base = CPMacRomanStripDiacritic(UInt8(b));
        EXPECT_TRUE(base == b || base < 0x80) << std::hex << b;
    }
}
