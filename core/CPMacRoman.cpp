#include "core/CPMacRoman.h"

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
        m.emplace(0x00A4, 0xDB);  // the currency sign of older systems stood where the euro is
        m.emplace(0x2126, 0xBD);  // ohm sign
        m.emplace(0x2206, 0xC6);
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

bool CPDecodeUTF8(std::string_view s, size_t& pos, char32_t& out)
{
    auto b = [&](size_t i) { return UInt8(s[i]); };
    UInt8 c = b(pos);
    int extra;
    char32_t u;
    if (c < 0x80) {
        out = c;
        ++pos;
        return true;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        u = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        u = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        u = c & 0x07;
    } else {
        ++pos;
        return false;
    }
    for (int i = 1; i <= extra; ++i) {
        if (pos + i >= s.size() || (b(pos + i) & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        u = (u << 6) | (b(pos + i) & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (u < kMin[extra] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) {
        ++pos;
        return false;
    }
    pos += extra + 1;
    out = u;
    return true;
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
        if (m < 0) {
            // A base letter followed by a combining accent (decomposed form).
            static const std::unordered_map<char32_t, int> kCombining = {
                {0x0300, 0}, {0x0301, 1}, {0x0302, 2}, {0x0308, 3}, {0x0303, 4}, {0x0327, 5}, {0x030A, 6}};
            auto it = kCombining.find(u);
            if (it != kCombining.end() && !out.empty()) {
                static const char* kComposed[] = {
                    // grave, acute, circumflex, diaeresis, tilde, cedilla, ring: base letter -> Unicode
                    "A\u00C0a\u00E0E\u00C8e\u00E8I\u00CCi\u00ECO\u00D2o\u00F2U\u00D9u\u00F9",
                    "A\u00C1a\u00E1E\u00C9e\u00E9I\u00CDi\u00EDO\u00D3o\u00F3U\u00DAu\u00FA",
                    "A\u00C2a\u00E2E\u00CAe\u00EAI\u00CEi\u00EEO\u00D4o\u00F4U\u00DBu\u00FB",
                    "A\u00C4a\u00E4E\u00CBe\u00EBI\u00CFi\u00EFO\u00D6o\u00F6U\u00DCu\u00FCy\u00FFY\u0178",
                    "A\u00C3a\u00E3N\u00D1n\u00F1O\u00D5o\u00F5",
                    "C\u00C7c\u00E7",
                    "A\u00C5a\u00E5",
                };
                std::string_view table = kComposed[it->second];
                char base = out.back();
                size_t p = 0;
                bool done = false;
                while (p < table.size()) {
                    char letter = table[p++];
                    char32_t composed;
                    CPDecodeUTF8(table, p, composed);
                    if (letter == base) {
                        out.back() = char(CPUnicodeToMacRoman(composed));
                        done = true;
                        break;
                    }
                }
                if (done)
                    continue;
            }
            return false;
        }
        out += char(m);
    }
    return true;
}

UInt8 CPMacRomanUpper(UInt8 c) { return Fold().upper[c]; }
UInt8 CPMacRomanLower(UInt8 c) { return Fold().lower[c]; }
UInt8 CPMacRomanStripDiacritic(UInt8 c) { return Fold().bare[c]; }
