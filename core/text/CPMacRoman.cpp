#include "core/text/CPMacRoman.h"

#include <array>
#include <unordered_map>

namespace {

// Mac Roman 0x80 to 0xFF (0xDB is the euro sign, 0xF0 the Apple logo in the private area).
constexpr char16_t kHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

const std::unordered_map<char32_t, UInt8>& Reverse()
{
    static const auto map = [] {
        std::unordered_map<char32_t, UInt8> m;
        for (int i = 0; i < 128; ++i)
            m.emplace(kHigh[i], UInt8(0x80 + i));
        // Other spellings of the same characters.
        m.emplace(0x00A4, 0xDB);  // the currency sign of older systems stood where the euro is
        m.emplace(0x2126, 0xBD);  // ohm sign: capital omega
        m.emplace(0x0394, 0xC6);  // capital delta: increment
        m.emplace(0x03BC, 0xB5);  // small mu: micro sign
        return m;
    }();
    return map;
}

struct Folding {
    std::array<UInt8, 256> upper, lower, bare;
};

const Folding& Fold()
{
    static const Folding f = [] {
        Folding t;
        for (int i = 0; i < 256; ++i)
            t.upper[i] = t.lower[i] = t.bare[i] = UInt8(i);
        for (int c = 'a'; c <= 'z'; ++c) {
            t.upper[c] = UInt8(c - 32);
            t.lower[c - 32] = UInt8(c);
        }
        // Pairs of lower and upper case letters of Mac Roman.
        const UInt8 pairs[][2] = {
            {0x8A, 0x80}, {0x8C, 0x81}, {0x8D, 0x82}, {0x8E, 0x83}, {0x96, 0x84}, {0x9A, 0x85},
            {0x9F, 0x86}, {0x87, 0xE7}, {0x88, 0xCB}, {0x89, 0xE5}, {0x8B, 0xCC}, {0x8F, 0xE9},
            {0x90, 0xE6}, {0x91, 0xE8}, {0x92, 0xEA}, {0x93, 0xED}, {0x94, 0xEB}, {0x95, 0xEC},
            {0x97, 0xEE}, {0x98, 0xF1}, {0x99, 0xEF}, {0x9B, 0xCD}, {0x9C, 0xF2}, {0x9D, 0xF4},
            {0x9E, 0xF3}, {0xBE, 0xAE}, {0xBF, 0xAF}, {0xCF, 0xCE}, {0xD8, 0xD9},
        };
        for (auto& p : pairs) {
            t.upper[p[0]] = p[1];
            t.lower[p[1]] = p[0];
        }
        // Letters with diacritics and their base letters.
        const std::pair<const char*, char> bases[] = {
            {"\x80\x81\xCB\xCC\xE5\xE7", 'A'}, {"\x87\x88\x89\x8A\x8B\x8C", 'a'},
            {"\x82", 'C'}, {"\x8D", 'c'}, {"\x83\xE6\xE8\xE9", 'E'}, {"\x8E\x8F\x90\x91", 'e'},
            {"\xEA\xEB\xEC\xED", 'I'}, {"\x92\x93\x94\x95\xF5", 'i'}, {"\x84", 'N'}, {"\x96", 'n'},
            {"\x85\xAF\xCD\xEE\xEF\xF1", 'O'}, {"\x97\x98\x99\x9A\x9B\xBF", 'o'},
            {"\x86\xF2\xF3\xF4", 'U'}, {"\x9C\x9D\x9E\x9F", 'u'}, {"\xD9", 'Y'}, {"\xD8", 'y'},
        };
        for (auto& [chars, base] : bases)
            for (const char* p = chars; *p; ++p)
                t.bare[UInt8(*p)] = UInt8(base);
        return t;
    }();
    return f;
}

// Base letters of U+00C0 to U+017F, for characters Mac Roman lacks ('?' when none).
constexpr char kLatinBase[] =
    "AAAAAA?CEEEEIIIIDNOOOOOxOUUUUY?s"
    "aaaaaa?ceeeeiiiidnooooo?ouuuuy?y"
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGg"
    "GgGgHhHhIiIiIiIiIi??JjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOoOo??RrRrRrSsSsSs"
    "SsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
static_assert(sizeof(kLatinBase) == 0xC0 + 1);

} // namespace

char32_t CPMacRomanToUnicode(UInt8 c) { return c < 0x80 ? char32_t(c) : char32_t(kHigh[c - 0x80]); }

int CPUnicodeToMacRoman(char32_t u)
{
    if (u < 0x80)
        return int(u);
    auto& m = Reverse();
    auto it = m.find(u);
    return it == m.end() ? -1 : it->second;
}

int CPComposeMacRoman(UInt8 base, char32_t mark)
{
    // Per accent: base letter then the precomposed code point.
    static const std::pair<char32_t, std::u32string_view> kMarks[] = {
        {0x0300, U"A\u00C0a\u00E0E\u00C8e\u00E8I\u00CCi\u00ECO\u00D2o\u00F2U\u00D9u\u00F9"},
        {0x0301, U"A\u00C1a\u00E1E\u00C9e\u00E9I\u00CDi\u00EDO\u00D3o\u00F3U\u00DAu\u00FA"},
        {0x0302, U"A\u00C2a\u00E2E\u00CAe\u00EAI\u00CEi\u00EEO\u00D4o\u00F4U\u00DBu\u00FB"},
        {0x0303, U"A\u00C3a\u00E3N\u00D1n\u00F1O\u00D5o\u00F5"},
        {0x0308, U"A\u00C4a\u00E4E\u00CBe\u00EBI\u00CFi\u00EFO\u00D6o\u00F6U\u00DCu\u00FCy\u00FFY\u0178"},
        {0x030A, U"A\u00C5a\u00E5"},
        {0x0327, U"C\u00C7c\u00E7"},
    };
    for (auto& [m, table] : kMarks) {
        if (m != mark)
            continue;
        for (size_t i = 0; i + 1 < table.size(); i += 2)
            if (table[i] == base)
                return CPUnicodeToMacRoman(table[i + 1]);
        return -1;
    }
    return -1;
}

int CPUnicodeToNearestMacRoman(char32_t u)
{
    int m = CPUnicodeToMacRoman(u);
    if (m >= 0)
        return m;
    if (u >= 0xC0 && u < 0x180)
        return UInt8(kLatinBase[u - 0xC0]);
    if ((u >= 0x0300 && u <= 0x036F) || u == 0x00AD || (u >= 0x200B && u <= 0x200F) ||
        (u >= 0x202A && u <= 0x202E) || (u >= 0x2060 && u <= 0x2069) || u == 0xFEFF)
        return -1;  // combining marks, soft hyphen, zero-width and direction marks, byte-order mark
    if (u == 0x00A0 || u == 0x2007 || u == 0x202F)
        return 0xCA;
    if ((u >= 0x2000 && u <= 0x200A) || u == 0x205F || u == 0x3000)
        return ' ';
    if ((u >= 0x2010 && u <= 0x2012) || u == 0x2212)
        return '-';
    if (u == 0x2015)
        return 0xD1;
    switch (u) {
    case 0x00A6: return '|';
    case 0x00B2: return '2';
    case 0x00B3: return '3';
    case 0x00B9: return '1';
    case 0x2032: return '\'';
    case 0x2033: return '"';
    case 0xFFFD: return '?';   // a character lost before: one mark
    default: return '?';
    }
}

void CPAppendUTF8(std::string& out, char32_t u)
{
    if (u < 0x80) {
        out += char(u);
    } else if (u < 0x800) {
        out += char(0xC0 | (u >> 6));
        out += char(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += char(0xE0 | (u >> 12));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    } else {
        out += char(0xF0 | (u >> 18));
        out += char(0x80 | ((u >> 12) & 0x3F));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    }
}

int CPUTF8SequenceLength(const UInt8* s, size_t available, char32_t* out)
{
    if (available == 0)
        return 0;
    UInt8 c = s[0];
    int extra;
    char32_t u;
    if (c < 0x80) {
        if (out)
            *out = c;
        return 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
        u = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        u = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        u = c & 0x07;
    } else {
        return 0;
    }
    if (size_t(extra) >= available)
        return 0;
    for (int i = 1; i <= extra; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return 0;
        u = (u << 6) | (s[i] & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (u < kMin[extra] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
        return 0;
    if (out)
        *out = u;
    return extra + 1;
}

bool CPDecodeUTF8(std::string_view s, size_t& pos, char32_t& out)
{
    if (pos >= s.size())
        return false;
    int n = CPUTF8SequenceLength(reinterpret_cast<const UInt8*>(s.data()) + pos, s.size() - pos, &out);
    if (n == 0) {
        ++pos;
        return false;
    }
    pos += size_t(n);
    return true;
}

size_t CPUTF8PrefixLength(std::string_view s, size_t maxBytes)
{
    if (s.size() <= maxBytes)
        return s.size();
    // Step back over continuation bytes to the start of the character that is cut.
    size_t cut = maxBytes;
    while (cut > 0 && (UInt8(s[cut]) & 0xC0) == 0x80 && maxBytes - cut < 3)
        --cut;
    if ((UInt8(s[cut]) & 0xC0) == 0x80)
        return maxBytes;  // not a UTF-8 sequence: any cut is as good
    return cut;
}

std::string CPMacRomanToUTF8(std::string_view macRoman)
{
    std::string out;
    out.reserve(macRoman.size());
    for (char c : macRoman)
        CPAppendUTF8(out, CPMacRomanToUnicode(UInt8(c)));
    return out;
}

bool CPUTF8ToMacRoman(std::string_view utf8, std::string& out)
{
    out.clear();
    size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t u;
        if (!CPDecodeUTF8(utf8, pos, u))
            return false;
        int m = CPUnicodeToMacRoman(u);
        if (m >= 0) {
            out += char(m);
            continue;
        }
        // A base letter followed by a combining accent (decomposed form).
        if (out.empty() || (m = CPComposeMacRoman(UInt8(out.back()), u)) < 0)
            return false;
        out.back() = char(m);
    }
    return true;
}

std::string CPUTF8ToNearestMacRoman(std::string_view utf8)
{
    std::string out;
    size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t u = 0;
        if (!CPDecodeUTF8(utf8, pos, u)) {
            out += '?';
            continue;
        }
        int m = CPUnicodeToMacRoman(u);
        if (m < 0 && !out.empty() && (m = CPComposeMacRoman(UInt8(out.back()), u)) >= 0) {
            out.back() = char(m);
            continue;
        }
        if (m < 0)
            m = CPUnicodeToNearestMacRoman(u);
        if (m >= 0)
            out += char(m);
    }
    return out;
}

UInt8 CPMacRomanUpper(UInt8 c) { return Fold().upper[c]; }
UInt8 CPMacRomanLower(UInt8 c) { return Fold().lower[c]; }
UInt8 CPMacRomanStripDiacritic(UInt8 c) { return Fold().bare[c]; }
