#include "core/text/CPCharacterSet.h"

#include <array>
#include <cstring>

#include "core/CPHandle.h"
#include "core/text/CPMacRoman.h"

namespace {

constexpr UInt8 kCR = 13;
constexpr UInt8 kLF = 10;
constexpr UInt8 kEllipsis = 0xC9;

// Windows-1252 0x80..0x9F (0 where the code page has no character); 0xA0..0xFF are
// the code points of the same value.
constexpr char16_t kWin80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Places of the Mac Roman characters that Windows lacks (Mac Roman byte, Windows byte),
// the same both ways.
constexpr UInt8 kWinPlaces[][2] = {
    {0xB0, 0x81}, {0xB2, 0x8D}, {0xB3, 0x8E}, {0xB6, 0x8F}, {0xB7, 0x90}, {0xB8, 0xDE},
    {0xB9, 0xFE}, {0xBA, 0x9D}, {0xBD, 0xA6}, {0xC5, 0xB3}, {0xC6, 0xB9}, {0xD7, 0xBE},
    {0xDA, 0xBD}, {0xDE, 0x8A}, {0xDF, 0x9A}, {0xF0, 0xAD}, {0xF5, 0xD0}, {0xF9, 0xBC},
    {0xFA, 0xDD}, {0xFB, 0xD7}, {0xFD, 0x9E}, {0xFE, 0xF0}, {0xFF, 0xFD},
    {0xC3, 0xB2},  // square root <-> superscript two
};

struct WinTables {
    std::array<UInt8, 256> macToWin, winToMac;
};

const WinTables& Win()
{
    static const WinTables t = [] {
        WinTables w;
        for (int i = 0; i < 256; ++i)
            w.macToWin[i] = w.winToMac[i] = UInt8(i);
        for (int b = 0x80; b < 0x100; ++b) {
            char32_t u = b < 0xA0 ? char32_t(kWin80[b - 0x80]) : char32_t(b);
            int m = u ? CPUnicodeToMacRoman(u) : -1;
            if (m >= 0x80) {
                w.winToMac[b] = UInt8(m);
                w.macToWin[m] = UInt8(b);
            }
        }
        for (auto& p : kWinPlaces) {
            w.macToWin[p[0]] = p[1];
            w.winToMac[p[1]] = p[0];
        }
        w.macToWin[0xAD] = 0xA4;  // not-equal sign
        w.winToMac[0xA4] = 0xDB;  // currency sign, read as the euro sign
        w.winToMac[0x80] = 0xDB;
        w.macToWin[0xDB] = 0x80;
        return w;
    }();
    return t;
}

// Mac Roman <-> DOS (code pages 437 and 850 agree on these).
constexpr UInt8 kDosPairs[][2] = {
    {0x80, 0x8E}, {0x81, 0x8F}, {0x82, 0x80}, {0x83, 0x90}, {0x84, 0xA5}, {0x85, 0x99},
    {0x86, 0x9A}, {0x87, 0xA0}, {0x88, 0x85}, {0x89, 0x83}, {0x8A, 0x84}, {0x8C, 0x86},
    {0x8D, 0x87}, {0x8E, 0x82}, {0x8F, 0x8A}, {0x90, 0x88}, {0x91, 0x89}, {0x92, 0xA1},
    {0x96, 0xA4}, {0x97, 0xA2}, {0x99, 0x93}, {0x9A, 0x94}, {0x9D, 0x97}, {0x9E, 0x96},
    {0x9F, 0x81},
};

struct DosTables {
    std::array<UInt8, 256> macToDos, dosToMac;
};

const DosTables& Dos()
{
    static const DosTables t = [] {
        DosTables d;
        for (int i = 0; i < 256; ++i)
            d.macToDos[i] = d.dosToMac[i] = UInt8(i);
        for (auto& p : kDosPairs) {
            d.macToDos[p[0]] = p[1];
            d.dosToMac[p[1]] = p[0];
        }
        return d;
    }();
    return t;
}

// Output of a text conversion: at most `capacity` bytes, kept in a scratch buffer so
// that the source can be read while the result is built.
struct Out {
    explicit Out(UInt8 cap) : capacity(cap) {}
    bool Fits(size_t n) const { return length + n <= capacity; }
    void Put(UInt8 c) { bytes[++length] = c; }
    void Store(StringPtr text) const
    {
        std::memcpy(text + 1, bytes + 1, length);
        text[0] = UInt8(length);
    }
    UInt8 bytes[256];
    size_t length = 0;
    size_t capacity;
};

// CR -> CR LF (a CR already followed by LF is kept with it), every other byte mapped.
void ToCRLF(StringPtr text, UInt8 capacity, UInt8 (*map)(UInt8))
{
    Out out(capacity);
    const UInt8 n = text[0];
    for (int i = 1; i <= n && out.Fits(1); ++i) {
        UInt8 c = text[i];
        if (c == kCR) {
            out.Put(kCR);
            if (i < n && text[i + 1] == kLF) {
                if (out.Fits(1))
                    out.Put(kLF);
                ++i;
            } else if (out.Fits(1) && out.length + (n - i) < capacity) {
                out.Put(kLF);  // inserted only while the rest still fits
            }
        } else {
            out.Put(map(c));
        }
    }
    out.Store(text);
}

// CR LF and LF -> CR, three dots -> the ellipsis, every other byte mapped. Applied to a
// text already in Mac Roman with table == nullptr.
void FromCRLF(StringPtr text, const UInt8* table)
{
    Out out(255);
    const UInt8 n = text[0];
    for (int i = 1; i <= n; ++i) {
        UInt8 c = text[i];
        if (c == kLF) {
            if (i == 1 || text[i - 1] != kCR)
                out.Put(kCR);
        } else if (c == '.' && i + 2 <= n && text[i + 1] == '.' && text[i + 2] == '.') {
            out.Put(kEllipsis);
            i += 2;
        } else {
            out.Put(table ? table[c] : c);
        }
    }
    out.Store(text);
}

UInt8 MacToWin(UInt8 c) { return Win().macToWin[c]; }
UInt8 WinToMac(UInt8 c) { return Win().winToMac[c]; }
UInt8 MacToDos(UInt8 c) { return Dos().macToDos[c]; }
UInt8 DosToMac(UInt8 c) { return Dos().dosToMac[c]; }

// Appends the UTF-8 form of a Mac Roman character when it fits whole.
bool PutUTF8(Out& out, UInt8 c)
{
    UInt8 u[4];
    CPMacToUTF8Char(c, u);
    size_t n = u[0] ? (u[1] ? (u[2] ? (u[3] ? 4 : 3) : 2) : 1) : 0;
    if (!out.Fits(n))
        return false;
    for (size_t k = 0; k < n; ++k)
        out.Put(u[k]);
    return true;
}

bool PutUnit(Out& out, UInt8 c)
{
    if (!out.Fits(2))
        return false;
    UInt8 low, high;
    CPMacToUTF16Char(c, low, high);
    out.Put(low);
    out.Put(high);
    return true;
}

} // namespace

// Single characters ----------------------------------------------------------------

UInt8 CPMacToWinChar(UInt8 c) { return MacToWin(c); }
UInt8 CPWinToMacChar(UInt8 c) { return WinToMac(c); }

void CPMacToUTF8Char(UInt8 c, UInt8 out[4])
{
    std::string s;
    CPAppendUTF8(s, CPMacRomanToUnicode(c));
    for (size_t i = 0; i < 4; ++i)
        out[i] = i < s.size() ? UInt8(s[i]) : 0;
}

int CPUTF8ToMacChar(const UInt8* bytes, UInt32 available, UInt8& count)
{
    count = 0;
    if (available == 0)
        return -1;
    // Euro sign and bullet with a damaged lead byte, as some producers write them.
    if (bytes[0] == 0xE0 && available >= 3 && (bytes[1] == 0x82 || bytes[1] == 0x80) &&
        (bytes[2] == 0xAC || (bytes[1] == 0x80 && bytes[2] == 0xA2))) {
        count = 3;
        return bytes[2] == 0xAC ? 0xDB : 0xA5;
    }
    char32_t u;
    int n = bytes[0] < 0x80 ? 0 : CPUTF8SequenceLength(bytes, available, &u);
    if (n <= 1) {
        count = 1;
        return WinToMac(bytes[0]);
    }
    count = UInt8(n);
    return CPUnicodeToNearestMacRoman(u);
}

void CPMacToUTF16Char(UInt8 c, UInt8& low, UInt8& high)
{
    char32_t u = CPMacRomanToUnicode(c);
    low = UInt8(u & 0xFF);
    high = UInt8(u >> 8);
}

int CPUTF16ToMacChar(UInt8 low, UInt8 high)
{
    char32_t u = char32_t(low) | (char32_t(high) << 8);
    if (u >= 0xD800 && u <= 0xDFFF)
        return '?';
    return CPUnicodeToNearestMacRoman(u);
}

UInt8 CPMacToDosChar(UInt8 c) { return MacToDos(c); }
UInt8 CPDosToMacChar(UInt8 c) { return DosToMac(c); }

// Texts -----------------------------------------------------------------------------

void CPMacToWinText(StringPtr text, UInt8 capacity) { ToCRLF(text, capacity, MacToWin); }
void CPWinToMacText(StringPtr text) { FromCRLF(text, Win().winToMac.data()); }
void CPMacToDosText(StringPtr text, UInt8 capacity) { ToCRLF(text, capacity, MacToDos); }
void CPDosToMacText(StringPtr text) { FromCRLF(text, Dos().dosToMac.data()); }

void CPMacToUTF8Text(StringPtr text, UInt8 capacity)
{
    Out out(capacity);
    for (int i = 1; i <= text[0]; ++i)
        if (text[i] != 0 && !PutUTF8(out, text[i]))
            break;
    out.Store(text);
}

void CPUTF8ToMacText(StringPtr text)
{
    Out out(255);
    const UInt8 n = text[0];
    for (int i = 1; i <= n;) {
        UInt8 count;
        int m = CPUTF8ToMacChar(text + i, UInt32(n - i + 1), count);
        if (count > 1 && out.length > 0) {
            // A combining accent after a letter makes one character with it.
            char32_t u;
            CPUTF8SequenceLength(text + i, UInt32(n - i + 1), &u);
            int composed = CPComposeMacRoman(out.bytes[out.length], u);
            if (composed >= 0) {
                out.bytes[out.length] = UInt8(composed);
                m = -1;
            }
        }
        if (m >= 0)
            out.Put(UInt8(m));
        i += count;
    }
    out.Store(text);
}

void CPWinToUTF8Text(StringPtr text, UInt8 capacity)
{
    for (int i = 1; i <= text[0]; ++i)
        text[i] = WinToMac(text[i]);
    CPMacToUTF8Text(text, capacity);
}

void CPMacToUTF16Text(StringPtr text, UInt8 capacity)
{
    Out out(capacity);
    const UInt8 n = text[0];
    for (int i = 1; i <= n; ++i) {
        if (!PutUnit(out, text[i]))
            break;
        if (text[i] == kCR && !(i < n && text[i + 1] == kLF) && !PutUnit(out, kLF))
            break;
    }
    out.Store(text);
}

void CPWinToUTF16Text(StringPtr text, UInt8 capacity)
{
    Out out(capacity);
    for (int i = 1; i <= text[0]; ++i)
        if (!PutUnit(out, WinToMac(text[i])))
            break;
    out.Store(text);
}

void CPUTF16ToMacText(StringPtr text)
{
    Out out(255);
    const UInt8 n = text[0];
    for (int i = 1; i + 1 <= n; i += 2) {
        const char32_t u = char32_t(text[i]) | (char32_t(text[i + 1]) << 8);
        int m;
        if (u >= 0xD800 && u <= 0xDFFF) {
            // A surrogate pair stands for one character beyond Mac Roman.
            if (u <= 0xDBFF && i + 3 <= n && (text[i + 3] & 0xFC) == 0xDC)
                i += 2;
            m = '?';
        } else if (u >= 0x0300 && u <= 0x036F && out.length > 0 &&
                   (m = CPComposeMacRoman(out.bytes[out.length], u)) >= 0) {
            out.bytes[out.length] = UInt8(m);
            continue;
        } else {
            m = CPUTF16ToMacChar(text[i], text[i + 1]);
        }
        if (m >= 0)
            out.Put(UInt8(m));
    }
    out.Store(text);
    FromCRLF(text, nullptr);
}

bool CPLooksLikeUTF8(ConstStr255Param text)
{
    if (!text)
        return false;
    bool multiByte = false;
    const UInt8 n = text[0];
    for (int i = 1; i <= n;) {
        if (text[i] < 0x80) {
            ++i;
            continue;
        }
        int len = CPUTF8SequenceLength(text + i, UInt32(n - i + 1), nullptr);
        if (len == 0)
            return false;
        multiByte = true;
        i += len;
    }
    return multiByte;
}

// Line ends -------------------------------------------------------------------------

void CPRemoveLineFeeds(StringPtr text)
{
    UInt8 length = 0;
    for (int i = 1; i <= text[0]; ++i)
        if (text[i] != kLF)
            text[++length] = text[i];
    text[0] = length;
}

void CPAddLineFeeds(StringPtr text, UInt8 capacity)
{
    CPRemoveLineFeeds(text);
    ToCRLF(text, capacity, [](UInt8 c) { return c; });
}

Handle CPHandleRemoveLineFeeds(Handle h)
{
    if (!h)
        return nullptr;
    const UInt32 size = CPGetHandleSize(h);
    UInt32 kept = 0;
    for (UInt32 i = 0; i < size; ++i)
        kept += (*h)[i] != char(kLF);
    Handle result = CPNewHandle(kept);
    char* dst = *result;
    for (UInt32 i = 0; i < size; ++i)
        if ((*h)[i] != char(kLF))
            *dst++ = (*h)[i];
    return result;
}

Handle CPHandleAddLineFeeds(Handle h)
{
    if (!h)
        return nullptr;
    const UInt32 size = CPGetHandleSize(h);
    UInt32 length = 0;
    for (UInt32 i = 0; i < size; ++i) {
        char c = (*h)[i];
        length += c == char(kCR) ? 2 : c != char(kLF);
    }
    Handle result = CPNewHandle(length);
    char* dst = *result;
    for (UInt32 i = 0; i < size; ++i) {
        char c = (*h)[i];
        if (c == char(kLF))
            continue;
        *dst++ = c;
        if (c == char(kCR))
            *dst++ = char(kLF);
    }
    return result;
}
