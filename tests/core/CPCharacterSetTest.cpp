#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "core/text/CPCharacterSet.h"
#include "core/CPHandle.h"
#include "core/text/CPMacRoman.h"

namespace {

// A length-prefixed buffer holding the given bytes.
struct P {
    explicit P(std::string_view bytes)
    {
        EXPECT_LE(bytes.size(), 255u);
        b[0] = UInt8(bytes.size());
        std::copy(bytes.begin(), bytes.end(), b.begin() + 1);
    }
    operator StringPtr() { return b.data(); }
    std::string Str() const { return std::string(reinterpret_cast<const char*>(b.data()) + 1, b[0]); }
    std::array<UInt8, 256> b{};
};

std::string Convert(void (*fn)(StringPtr), std::string_view bytes)
{
    P p(bytes);
    fn(p);
    return p.Str();
}

std::string Convert(void (*fn)(StringPtr, UInt8), std::string_view bytes, UInt8 capacity = 255)
{
    P p(bytes);
    fn(p, capacity);
    return p.Str();
}

std::string HighBytes(int from, int to)
{
    std::string s;
    for (int c = from; c < to; ++c)
        s += char(c);
    return s;
}

bool IsWholeUTF8(const std::string& s)
{
    size_t pos = 0;
    char32_t u;
    while (pos < s.size())
        if (!CPDecodeUTF8(s, pos, u))
            return false;
    return true;
}

} // namespace

// Windows-1252 ----------------------------------------------------------------------

TEST(CPCharacterSet, WindowsTableKeepsEveryMacRomanCharacter)
{
    std::set<int> written;
    for (int c = 0; c < 256; ++c) {
        UInt8 w = CPMacToWinChar(UInt8(c));
        EXPECT_TRUE(written.insert(w).second) << "two characters written as " << std::hex << int(w);
        if (c != 0xAD) {  // the not-equal sign has no place of its own
            EXPECT_EQ(CPWinToMacChar(w), c) << std::hex << c;
        }
    }
}

TEST(CPCharacterSet, WindowsCharactersThatBothSetsHold)
{
    const std::pair<UInt8, UInt8> winToMac[] = {
        {0x80, 0xDB}, {0xA4, 0xDB}, {0xA0, 0xCA}, {0x95, 0xA5}, {0x93, 0xD2}, {0x94, 0xD3},
        {0x92, 0xD5}, {0x85, 0xC9}, {0x96, 0xD0}, {0x8C, 0xCE}, {0x9C, 0xCF}, {0x9F, 0xD9},
        {0xE9, 0x8E}, {0xC9, 0x83}, {0xB0, 0xA1}, {0xB7, 0xE1}, {0xB2, 0xC3}, {0x81, 0xB0},
        {0xAD, 0xF0}, {0x8A, 0xDE},
    };
    for (auto [w, m] : winToMac)
        EXPECT_EQ(CPWinToMacChar(w), m) << std::hex << int(w);
    const std::pair<UInt8, UInt8> macToWin[] = {
        {0xDB, 0x80}, {0xA5, 0x95}, {0xCA, 0xA0}, {0xD2, 0x93}, {0xD3, 0x94}, {0xC3, 0xB2},
        {0xAD, 0xA4}, {0xC9, 0x85}, {0x8E, 0xE9}, {'A', 'A'},
    };
    for (auto [m, w] : macToWin)
        EXPECT_EQ(CPMacToWinChar(m), w) << std::hex << int(m);
}

TEST(CPCharacterSet, WindowsLineEndsAndEllipsis)
{
    EXPECT_EQ(Convert(CPWinToMacText, "a\r\nb\n"), "a\rb\r");
    EXPECT_EQ(Convert(CPWinToMacText, "a...b..c....d"), "a\xC9" "b..c\xC9.d");
    EXPECT_EQ(Convert(CPWinToMacText, "caf\xE9 \x80"), "caf\x8E \xDB");
    EXPECT_EQ(Convert(CPMacToWinText, "a\rb\r"), "a\r\nb\r\n");
    EXPECT_EQ(Convert(CPMacToWinText, "a\r\nb"), "a\r\nb");

    std::string full(255, 'x');
    full[100] = '\r';
    EXPECT_EQ(Convert(CPMacToWinText, full), full);
    std::string almost(253, 'x');
    EXPECT_EQ(Convert(CPMacToWinText, almost + "\r"), almost + "\r\n");
    // A record field of 5 characters has no room for the line feed.
    EXPECT_EQ(Convert(CPMacToWinText, "ab\rcd", 5), "ab\rcd");
    EXPECT_EQ(Convert(CPMacToWinText, "abcdefg", 5), "abcde");
}

TEST(CPCharacterSet, WindowsTextRoundTrip)
{
    std::string all = HighBytes(0x80, 0x100);
    all.erase(0xAD - 0x80, 1);
    all += "a\rb";
    P p(all);
    CPMacToWinText(p);
    CPWinToMacText(p);
    EXPECT_EQ(p.Str(), all);
}

// UTF-8 -----------------------------------------------------------------------------

TEST(CPCharacterSet, MacRomanToUTF8UsesTheWholeTable)
{
    EXPECT_EQ(Convert(CPMacToUTF8Text, "\x8E"), "\xC3\xA9");          // é
    EXPECT_EQ(Convert(CPMacToUTF8Text, "\x81"), "\xC3\x85");          // Å, not a raw byte
    EXPECT_EQ(Convert(CPMacToUTF8Text, "\xCE\xA7\xD5"), "\xC5\x92\xC3\x9F\xE2\x80\x99");  // Œß’
    EXPECT_EQ(Convert(CPMacToUTF8Text, "\xDB"), "\xE2\x82\xAC");
    EXPECT_EQ(Convert(CPMacToUTF8Text, std::string("a\0b", 3)), "ab");
    UInt8 u[4];
    CPMacToUTF8Char(0xA5, u);
    EXPECT_EQ((std::array<UInt8, 4>{u[0], u[1], u[2], u[3]}), (std::array<UInt8, 4>{0xE2, 0x80, 0xA2, 0}));
}

TEST(CPCharacterSet, EveryMacRomanByteRoundTripsThroughUTF8)
{
    // At most three UTF-8 bytes a character: 64 characters fit in 255 bytes.
    for (int from = 0x01; from < 0x100; from += 64) {
        std::string mac = HighBytes(from, std::min(from + 64, 0x100));
        std::string utf8 = Convert(CPMacToUTF8Text, mac);
        EXPECT_EQ(utf8, CPMacRomanToUTF8(mac));
        EXPECT_EQ(Convert(CPUTF8ToMacText, utf8), mac) << std::hex << from;
    }
}

TEST(CPCharacterSet, UTF8CutAtTheLimitKeepsWholeCharacters)
{
    // 128 é are 256 bytes: the last one is dropped whole.
    std::string e(128, '\x8E');
    std::string out = Convert(CPMacToUTF8Text, e);
    EXPECT_EQ(out.size(), 254u);
    EXPECT_TRUE(IsWholeUTF8(out));
    out = Convert(CPMacToUTF8Text, std::string(253, 'a') + "\xDB");
    EXPECT_EQ(out, std::string(253, 'a'));
    // A field of 31 characters.
    out = Convert(CPMacToUTF8Text, "Pr\x8El\x8Fvement \x8E" "ch\x8E" "ance \x8Et\x8E \x88 No\x91l", 31);
    EXPECT_EQ(out, "Pr\xC3\xA9l\xC3\xA8vement \xC3\xA9" "ch\xC3\xA9" "ance \xC3\xA9t\xC3\xA9 ");
    // Windows to UTF-8 too.
    out = Convert(CPWinToUTF8Text, std::string(85, '\x80'));
    EXPECT_EQ(out.size(), 255u);
    out = Convert(CPWinToUTF8Text, std::string(86, '\x80'));
    EXPECT_EQ(out.size(), 255u);
    EXPECT_TRUE(IsWholeUTF8(out));
}

TEST(CPCharacterSet, UTF8ToMacRomanReadsValidUTF8Whole)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"\xC3\xA9", "\x8E"},                               // é
        {"\xC2\xA0", "\xCA"},                               // no-break space, one character
        {"\xE2\x80\xAF", "\xCA"},                           // narrow no-break space
        {"\xC5\x93uvre", "\xCFuvre"},                       // œ
        {"C\xC3\xB4te d\xE2\x80\x99Ivoire", "C\x99te d\xD5Ivoire"},
        {"\xE2\x82\xAC", "\xDB"},                           // €
        {"\xE2\x80\xA2", "\xA5"},                           // •
        {"\xC3\x85ngstr\xC3\xB6m", "\x81ngstr\x9Am"},       // Ångström
        {"\xC5\xA0koda", "Skoda"},                          // Š has no Mac Roman form
        {"\xF0\x9F\x98\x80!", "?!"},                        // emoji
        {"\xEF\xBB\xBFok", "ok"},                           // byte-order mark
        {"e\xCC\x81t\xC3\xA9", "\x8Et\x8E"},                // decomposed é
        {"\xE2\x80\xAC", ""},                               // a direction mark shows nothing
    };
    for (auto [utf8, mac] : cases)
        EXPECT_EQ(Convert(CPUTF8ToMacText, utf8), mac) << utf8;
}

TEST(CPCharacterSet, UTF8ReaderFallsBackToWindowsForOtherBytes)
{
    EXPECT_EQ(Convert(CPUTF8ToMacText, "caf\xE9"), "caf\x8E");       // Windows é
    EXPECT_EQ(Convert(CPUTF8ToMacText, "caf\xC3"), "caf\xCC");       // a cut sequence: Windows Ã
    EXPECT_EQ(Convert(CPUTF8ToMacText, "\x80 \xA4"), "\xDB \xDB");
    EXPECT_EQ(Convert(CPUTF8ToMacText, "\xE0\x82\xAC\xE0\x80\xA2"), "\xDB\xA5");  // damaged lead byte
    UInt8 count = 9;
    const UInt8 e[] = {0xC3, 0xA9};
    EXPECT_EQ(CPUTF8ToMacChar(e, 2, count), 0x8E);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(CPUTF8ToMacChar(e, 1, count), 0xCC);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(CPUTF8ToMacChar(e, 0, count), -1);
    EXPECT_EQ(count, 0);
}

TEST(CPCharacterSet, WindowsToUTF8KeepsLineEnds)
{
    EXPECT_EQ(Convert(CPWinToUTF8Text, "\xE9\r\n\x80"), "\xC3\xA9\r\n\xE2\x82\xAC");
}

TEST(CPCharacterSet, LooksLikeUTF8)
{
    const std::pair<std::string_view, bool> cases[] = {
        {"\xC3\xA9t\xC3\xA9", true},  {"\xC5\x92uvre", true}, {"d\xE2\x80\x99" "abord", true},
        {"plain", false},             {"p\xE2te", false},     {"\xC3\xA9 et \xE9", false},
        {"", false},
    };
    for (auto [text, utf8] : cases) {
        P p(text);
        EXPECT_EQ(CPLooksLikeUTF8(p), utf8) << text;
    }
}

// The two-byte form -------------------------------------------------------------------

TEST(CPCharacterSet, TwoByteFormUsesUnicodeUnits)
{
    EXPECT_EQ(Convert(CPMacToUTF16Text, "\xF2"), std::string("\xDA\x00", 2));   // Ú
    EXPECT_EQ(Convert(CPMacToUTF16Text, "\xDB"), "\xAC\x20");                  // €
    EXPECT_EQ(Convert(CPMacToUTF16Text, "\x81"), std::string("\xC5\x00", 2));   // Å, not 81 00
    EXPECT_EQ(Convert(CPMacToUTF16Text, "\xA5"), "\x22\x20");                  // •
    EXPECT_EQ(Convert(CPMacToUTF16Text, "a\r"), std::string("a\0\r\0\n\0", 6));
    EXPECT_EQ(Convert(CPWinToUTF16Text, "\x80\xA4"), "\xAC\x20\xAC\x20");
    UInt8 low, high;
    CPMacToUTF16Char(0xBD, low, high);
    EXPECT_EQ(low, 0xA9);
    EXPECT_EQ(high, 0x03);
    EXPECT_EQ(CPUTF16ToMacChar(0xA9, 0x03), 0xBD);
}

TEST(CPCharacterSet, EveryMacRomanByteRoundTripsThroughTheTwoByteForm)
{
    for (int from = 0x01; from < 0x100; from += 127) {
        std::string mac = HighBytes(from, std::min(from + 127, 0x100));
        mac.erase(std::remove(mac.begin(), mac.end(), '\r'), mac.end());
        mac.erase(std::remove(mac.begin(), mac.end(), '\n'), mac.end());
        std::string units = Convert(CPMacToUTF16Text, mac);
        ASSERT_EQ(units.size(), 2 * mac.size());
        EXPECT_EQ(Convert(CPUTF16ToMacText, units), mac) << std::hex << from;
    }
}

TEST(CPCharacterSet, TwoByteFormCutAndReading)
{
    std::string out = Convert(CPMacToUTF16Text, std::string(200, 'a'));
    EXPECT_EQ(out.size(), 254u);  // whole units only
    EXPECT_EQ(Convert(CPUTF16ToMacText, std::string("a\0\r\0\n\0b\0\n\0", 10)), "a\rb\r");
    EXPECT_EQ(Convert(CPUTF16ToMacText, std::string(".\0.\0.\0", 6)), "\xC9");
    EXPECT_EQ(Convert(CPUTF16ToMacText, std::string("a\0b", 3)), "a");          // odd byte
    EXPECT_EQ(Convert(CPUTF16ToMacText, std::string("\x3D\xD8\x00\xDE" "z\x01", 6)), "?z");  // pair, ź
    EXPECT_EQ(Convert(CPUTF16ToMacText, std::string("\x60\x01" "e\0\x01\x03", 6)), "S\x8E");
}

// DOS ---------------------------------------------------------------------------------

TEST(CPCharacterSet, DosLetters)
{
    const std::pair<UInt8, UInt8> pairs[] = {
        {0x8E, 0x82}, {0x8F, 0x8A}, {0x88, 0x85}, {0x8D, 0x87}, {0x82, 0x80},
        {0x86, 0x9A}, {0x9F, 0x81}, {0x80, 0x8E}, {0x9A, 0x94}, {'e', 'e'},
    };
    for (auto [mac, dos] : pairs) {
        EXPECT_EQ(CPMacToDosChar(mac), dos) << std::hex << int(mac);
        EXPECT_EQ(CPDosToMacChar(dos), mac) << std::hex << int(dos);
    }
    EXPECT_EQ(Convert(CPMacToDosText, "\x8E\r"), "\x82\r\n");
    EXPECT_EQ(Convert(CPDosToMacText, "\x82\r\n...\n"), "\x8E\r\xC9\r");
}

// Line ends ---------------------------------------------------------------------------

TEST(CPCharacterSet, LineFeedsInTextsAndHandles)
{
    EXPECT_EQ(Convert(CPAddLineFeeds, "a\nb\r\nc\r"), "ab\r\nc\r\n");
    EXPECT_EQ(Convert(CPRemoveLineFeeds, "a\nb\r\nc"), "ab\rc");

    std::string big;
    for (int i = 0; i < 100; ++i)
        big += "ab\r\n\n";  // 500 bytes
    const long before = CPLiveHandleCount();
    Handle h = CPNewHandleFromBytes(big.data(), UInt32(big.size()));
    Handle added = CPHandleAddLineFeeds(h);
    Handle removed = CPHandleRemoveLineFeeds(h);
    std::string expectedAdded, expectedRemoved;
    for (int i = 0; i < 100; ++i) {
        expectedAdded += "ab\r\n";
        expectedRemoved += "ab\r";
    }
    EXPECT_EQ(std::string(*added, CPGetHandleSize(added)), expectedAdded);
    EXPECT_EQ(std::string(*removed, CPGetHandleSize(removed)), expectedRemoved);
    EXPECT_EQ(CPHandleAddLineFeeds(nullptr), nullptr);
    CPDisposeHandle(&h);
    CPDisposeHandle(&added);
    CPDisposeHandle(&removed);
    EXPECT_EQ(CPLiveHandleCount(), before);
}
