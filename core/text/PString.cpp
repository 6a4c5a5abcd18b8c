#include "core/text/PString.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstring>

#include "builtin/CPStringLists.h"
#include "core/text/CPMacRoman.h"
#include "core/CPServices.h"

namespace {

void Assign(UInt8& len, unsigned char* chars, SInt16 capacity, const unsigned char* src, int n)
{
    n = std::clamp(n, 0, std::clamp<int>(capacity, 0, 255));
    if (n)
        std::memmove(chars, src, size_t(n));
    len = UInt8(n);
}

} // namespace

PString::PString() : mLength(0), mCapacity(255) {}

PString::PString(ConstStr255Param s) : mCapacity(255)
{
    Assign(mLength, mChars, mCapacity, s ? s + 1 : nullptr, CPLength(s));
}

PString::PString(const PString& other) : mCapacity(255)
{
    Assign(mLength, mChars, mCapacity, other.mChars, other.mLength);
}

PString::PString(ConstStr255Param s, SInt16 capacity) : mCapacity(std::clamp<SInt16>(capacity, 0, 255))
{
    Assign(mLength, mChars, mCapacity, s ? s + 1 : nullptr, CPLength(s));
}

PString::PString(ConstStr255Param s, SInt16 start, SInt16 count) : mCapacity(std::clamp<SInt16>(count, 0, 255))
{
    int len = CPLength(s);
    if (start < 1 || start > len || count <= 0) {
        mLength = 0;
        return;
    }
    int n = std::min<int>(count, len - start + 1);
    Assign(mLength, mChars, mCapacity, s + start, n);
}

PString::PString(const char* cString) : mCapacity(255)
{
    Assign(mLength, mChars, mCapacity, reinterpret_cast<const unsigned char*>(cString),
           cString ? int(std::min<size_t>(std::strlen(cString), 255)) : 0);
}

PString::PString(const char* cString, SInt16 maxLength) : mCapacity(std::clamp<SInt16>(maxLength, 0, 255))
{
    int n = 0;
    if (cString)
        while (n < mCapacity && cString[n])
            ++n;
    Assign(mLength, mChars, mCapacity, reinterpret_cast<const unsigned char*>(cString), n);
}

PString::PString(unsigned char c) : mLength(1), mCapacity(255) { mChars[0] = c; }

PString::PString(FourBytes four) : mLength(4), mCapacity(4) { std::memcpy(mChars, four.b, 4); }

// Built as prvalues: the copy constructor resets the capacity to 255.
PString PString::FromRawBytes(UInt32 value)
{
    FourBytes four;
    std::memcpy(four.b, &value, 4);
    return PString(four);
}

PString PString::FromCode(OSType code)
{
    return PString(FourBytes{{UInt8(code >> 24), UInt8(code >> 16), UInt8(code >> 8), UInt8(code)}});
}

PString::PString(SInt16 listID, SInt16 index) : mLength(0), mCapacity(255) { CPGetIndString(listID, index, Data()); }

PString::PString(ConstStr255Param a, ConstStr255Param b) : PString(a, b, 255) {}

PString::PString(ConstStr255Param a, ConstStr255Param b, SInt16 capacity) : PString(a, capacity)
{
    *this += b;
}

PString& PString::operator=(const PString& other)
{
    if (this != &other)
        Assign(mLength, mChars, mCapacity, other.mChars, other.mLength);
    return *this;
}

PString& PString::operator=(ConstStr255Param s)
{
    Assign(mLength, mChars, mCapacity, s ? s + 1 : nullptr, CPLength(s));
    return *this;
}

PString& PString::operator+=(ConstStr255Param s)
{
    int room = std::clamp<int>(mCapacity, 0, 255) - mLength;
    int n = std::min<int>(CPLength(s), std::max(room, 0));
    if (n > 0) {
        std::memmove(mChars + mLength, s + 1, size_t(n));
        mLength = UInt8(mLength + n);
    }
    return *this;
}

PString& PString::operator+=(unsigned char c)
{
    if (mLength < std::min<int>(mCapacity, 255))
        mChars[mLength++] = c;
    return *this;
}

void PString::SetCapacity(SInt16 n)
{
    mCapacity = std::clamp<SInt16>(n, 0, 255);
    if (mLength > mCapacity)
        mLength = UInt8(mCapacity);
}

void PString::CopyTo(StringPtr destination) const { std::memmove(destination, Data(), size_t(mLength) + 1); }

UInt32 PString::ToRawCode() const
{
    unsigned char b[4] = {' ', ' ', ' ', ' '};
    std::memcpy(b, mChars, std::min<size_t>(mLength, 4));
    UInt32 v;
    std::memcpy(&v, b, 4);
    return v;
}

std::string PString::ToUTF8() const { return StringWithPString(Data()); }

PString PString::FromUTF8(std::string_view utf8)
{
    PString s;
    StringToPString(utf8, s.Data());
    return s;
}

PString operator+(const PString& a, const PString& b) { return PString(a.Data(), b.Data()); }

void CPCopyPString(ConstStr255Param src, StringPtr dst)
{
    if (!src) {
        dst[0] = 0;
        return;
    }
    std::memmove(dst, src, size_t(src[0]) + 1);
}

void CPSetPString(StringPtr dst, std::string_view bytes)
{
    size_t n = std::min<size_t>(bytes.size(), 255);
    std::memmove(dst + 1, bytes.data(), n);
    dst[0] = UInt8(n);
}

std::string StringWithPString(ConstStr255Param s)
{
    if (!s)
        return {};
    std::string_view bytes(reinterpret_cast<const char*>(s + 1), s[0]);
    bytes = bytes.substr(0, bytes.find('\0'));
    return CPMacRomanToUTF8(bytes);
}

StringPtr StringToPString(std::string_view utf8, StringPtr dst)
{
    // Plain ASCII is the same in Mac Roman.
    bool ascii = true;
    for (const char c : utf8)
        if (UInt8(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        CPSetPString(dst, utf8.substr(0, 254));
        return dst;
    }
    std::string mac;
    if (!CPUTF8ToMacRoman(utf8, mac))
        mac.clear();
    CPSetPString(dst, std::string_view(mac).substr(0, 254));
    return dst;
}

void CPGetIndString(SInt16 listID, SInt16 index, StringPtr out)
{
    const char* text = CPBuiltinStringUTF8(listID, index);
    out[0] = 0;
    if (!text)
        return;
    std::string mac;
    CPUTF8ToMacRoman(text, mac);   // the built-in texts are all in Mac Roman's repertoire
    CPSetPString(out, mac);
}

PString CPGetIndString(SInt16 listID, SInt16 index)
{
    PString s;
    CPGetIndString(listID, index, s.Data());
    return s;
}

namespace {

constexpr UInt8 kSharpS = 0xA7;     // ß
constexpr UInt8 kLigatureFi = 0xDE;  // ﬁ
constexpr UInt8 kLigatureFl = 0xDF;  // ﬂ
constexpr UInt8 kDotlessI = 0xF5;    // ı

// Upper-case form of one character; ß and the ligatures become two letters.
void AppendUpper(std::string& out, UInt8 c)
{
    switch (c) {
    case kSharpS: out += "SS"; return;
    case kLigatureFi: out += "FI"; return;
    case kLigatureFl: out += "FL"; return;
    case kDotlessI: out += 'I'; return;
    default: out += char(CPMacRomanUpper(c)); return;
    }
}

// The comparison form of a text: diacritics stripped and case folded as asked.
std::string Folded(const unsigned char* s, int n, bool caseSensitive, bool diacriticSensitive)
{
    std::string out;
    out.reserve(size_t(n) + 4);
    for (int i = 0; i < n; ++i) {
        UInt8 c = s[i];
        if (!diacriticSensitive)
            c = CPMacRomanStripDiacritic(c);
        if (caseSensitive)
            out += char(c);
        else
            AppendUpper(out, c);
    }
    return out;
}

// The characters of Folded one at a time, without building the text.
class FoldedReader {
public:
    FoldedReader(const unsigned char* s, int n, bool cs, bool ds) : mText(s), mLength(n), mCase(cs), mDiacritics(ds) {}
    bool Next(char& out)
    {
        if (mHasPending) {
            mHasPending = false;
            out = mPending;
            return true;
        }
        if (mAt >= mLength)
            return false;
        UInt8 c = mText[mAt++];
        if (!mDiacritics)
            c = CPMacRomanStripDiacritic(c);
        if (mCase) {
            out = char(c);
            return true;
        }
        switch (c) {
        case kSharpS: return Two('S', 'S', out);
        case kLigatureFi: return Two('F', 'I', out);
        case kLigatureFl: return Two('F', 'L', out);
        case kDotlessI: out = 'I'; return true;
        default: out = char(CPMacRomanUpper(c)); return true;
        }
    }

private:
    bool Two(char first, char second, char& out)
    {
        out = first;
        mPending = second;
        mHasPending = true;
        return true;
    }
    const unsigned char* mText;
    int mLength;
    bool mCase, mDiacritics;
    int mAt = 0;
    char mPending = 0;
    bool mHasPending = false;
};

bool EqualRange(const unsigned char* a, int la, const unsigned char* b, int lb, bool cs, bool ds)
{
    if (la == lb && (la == 0 || std::memcmp(a, b, size_t(la)) == 0))
        return true;
    if (cs && ds)
        return false;
    // As Folded(a) == Folded(b), character by character.
    FoldedReader ra(a, la, cs, ds), rb(b, lb, cs, ds);
    for (;;) {
        char ca = 0, cb = 0;
        const bool moreA = ra.Next(ca), moreB = rb.Next(cb);
        if (moreA != moreB)
            return false;
        if (!moreA)
            return true;
        if (ca != cb)
            return false;
    }
}

// The text of a std::string back into a length-prefixed string, cut to 254 characters as
// every text that comes back from the platform's string functions is.
void SetFromPlatform(StringPtr text, std::string_view mac) { CPSetPString(text, mac.substr(0, 254)); }

bool IsLetter(UInt8 c)
{
    if (CPMacRomanUpper(c) != CPMacRomanLower(c))
        return true;
    switch (c) {
    case kSharpS: case kLigatureFi: case kLigatureFl: case kDotlessI:
    case 0xB5: /* µ */ case 0xC4: /* ƒ */ case 0xB9: /* π */ case 0xBD: /* Ω */
    case 0xBB: /* ª */ case 0xBC: /* º */
        return true;
    default:
        return false;
    }
}

} // namespace

bool CPEqualStringsOptions(ConstStr255Param a, ConstStr255Param b, bool caseSensitive, bool diacriticSensitive)
{
    return EqualRange(a ? a + 1 : nullptr, CPLength(a), b ? b + 1 : nullptr, CPLength(b), caseSensitive,
                      diacriticSensitive);
}

bool CPEqualStrings(ConstStr255Param a, ConstStr255Param b, bool sensitive)
{
    return CPEqualStringsOptions(a, b, sensitive, sensitive);
}

bool CPStringBeginsWith(ConstStr255Param text, ConstStr255Param prefix, bool sensitive)
{
    int lt = CPLength(text), lp = CPLength(prefix);
    return lp <= lt && EqualRange(text ? text + 1 : nullptr, lp, prefix ? prefix + 1 : nullptr, lp, sensitive, sensitive);
}

bool CPStringEndsWith(ConstStr255Param text, ConstStr255Param suffix, bool sensitive)
{
    int lt = CPLength(text), ls = CPLength(suffix);
    return ls <= lt &&
           EqualRange(text ? text + 1 + lt - ls : nullptr, ls, suffix ? suffix + 1 : nullptr, ls, sensitive, sensitive);
}

int CPCompareStrings(ConstStr255Param a, ConstStr255Param b)
{
    // Order of the Unicode code points, which keeps accented letters after their base.
    int la = CPLength(a), lb = CPLength(b);
    for (int i = 0; i < std::min(la, lb); ++i) {
        char32_t ua = CPMacRomanToUnicode(a[i + 1]), ub = CPMacRomanToUnicode(b[i + 1]);
        if (ua != ub)
            return ua < ub ? -1 : 1;
    }
    return la == lb ? 0 : (la < lb ? -1 : 1);
}

namespace {

// Folded's form of each character (case and accents aside): one or two characters.
struct FoldedChar {
    UInt8 length;
    char first, second;
};

const std::array<FoldedChar, 256>& FoldedChars()
{
    static const std::array<FoldedChar, 256> table = [] {
        std::array<FoldedChar, 256> t{};
        for (int c = 0; c < 256; ++c) {
            const unsigned char one = UInt8(c);
            const std::string folded = Folded(&one, 1, false, false);
            t[size_t(c)] = {UInt8(folded.size()), folded.empty() ? '\0' : folded[0], folded.size() > 1 ? folded[1] : '\0'};
        }
        return t;
    }();
    return table;
}

// A text folded whole, with where each of its characters' fold starts: the fold of
// characters [i, j) is [starts[i], starts[j]).
struct FoldedText {
    char chars[2 * 255];
    UInt16 starts[256];
    void Of(const unsigned char* s, int n)
    {
        const std::array<FoldedChar, 256>& table = FoldedChars();
        int at = 0;
        for (int i = 0; i < n; ++i) {
            starts[i] = UInt16(at);
            const FoldedChar& f = table[s[i]];
            chars[at] = f.first;
            chars[at + 1] = f.second;
            at += f.length;
        }
        starts[n] = UInt16(at);
    }
};

} // namespace

SInt16 CPFindString(ConstStr255Param text, ConstStr255Param pattern, bool sensitive)
{
    int lt = CPLength(text), lp = CPLength(pattern);
    if (lp == 0 || lp > lt)
        return 0;
    if (sensitive) {
        for (int i = 1; i <= lt - lp + 1; ++i)
            if (std::memcmp(text + i, pattern + 1, size_t(lp)) == 0)
                return SInt16(i);
        return 0;
    }
    // A window of the text matches when its fold is the pattern's: the text folded once,
    // the pattern folded once for the calls that look for it again (a search over many
    // records asks for the same one each time).
    struct Pattern {
        unsigned char bytes[256];
        int length = -1;
        FoldedText folded;
    };
    thread_local Pattern last;
    if (last.length != lp || std::memcmp(last.bytes, pattern + 1, size_t(lp)) != 0) {
        std::memcpy(last.bytes, pattern + 1, size_t(lp));
        last.length = lp;
        last.folded.Of(pattern + 1, lp);
    }
    const char* wanted = last.folded.chars;
    const int m = last.folded.starts[lp];
    FoldedText folded;
    folded.Of(text + 1, lt);
    for (int i = 0; i <= lt - lp; ++i) {
        const int from = folded.starts[i];
        if (folded.starts[i + lp] - from == m && folded.chars[from] == wanted[0] &&
            std::memcmp(folded.chars + from, wanted, size_t(m)) == 0)
            return SInt16(i + 1);
    }
    return 0;
}

bool CPFindCharInBuffer(unsigned char c, const void* bytes, SInt16 count)
{
    if (count <= 0 || !bytes)
        return false;
    return std::memchr(bytes, c, size_t(count)) != nullptr;
}

void CPUppercaseString(StringPtr text)
{
    std::string out;
    for (int i = 1; i <= text[0]; ++i)
        AppendUpper(out, text[i]);
    SetFromPlatform(text, out);
}

void CPLowercaseString(StringPtr text)
{
    std::string out;
    for (int i = 1; i <= text[0]; ++i)
        out += char(CPMacRomanLower(text[i]));
    SetFromPlatform(text, out);
}

void CPCapitalizeWords(StringPtr text)
{
    std::string out;
    bool inWord = false;
    for (int i = 1; i <= text[0]; ++i) {
        UInt8 c = text[i];
        bool digit = c >= '0' && c <= '9';
        if (IsLetter(c)) {
            if (inWord)
                out += char(CPMacRomanLower(c));
            else
                out += char(c == kDotlessI ? 'I' : CPMacRomanUpper(c));
            inWord = true;
        } else {
            out += char(c);
            bool apostrophe = c == '\'' || c == 0xD5;  // ' and ’ keep the word going
            inWord = digit || (apostrophe && inWord);
        }
    }
    SetFromPlatform(text, out);
}

void CPIntToString(SInt32 value, StringPtr out)
{
    char buf[16];
    int n = std::snprintf(buf, sizeof buf, "%d", int(value));
    CPSetPString(out, std::string_view(buf, size_t(n)));
}

PString CPIntToString(SInt32 value)
{
    PString s;
    CPIntToString(value, s.Data());
    return s;
}

SInt64 CPStringToInt64(ConstStr255Param text)
{
    int len = CPLength(text), i = 1;
    while (i <= len && (text[i] == ' ' || text[i] == '\t' || text[i] == 0xCA))
        ++i;
    bool negative = false;
    if (i <= len && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    // Accumulate the magnitude; beyond the range the nearest bound is the answer.
    const UInt64 limit = negative ? UInt64(INT64_MAX) + 1 : UInt64(INT64_MAX);
    UInt64 v = 0;
    for (; i <= len && text[i] >= '0' && text[i] <= '9'; ++i) {
        UInt64 d = UInt64(text[i] - '0');
        if (v > (limit - d) / 10) {
            v = limit;
            break;
        }
        v = v * 10 + d;
    }
    if (negative)
        return v == UInt64(INT64_MAX) + 1 ? INT64_MIN : -SInt64(v);
    return SInt64(v);
}

SInt32 CPStringToInt(ConstStr255Param text)
{
    SInt64 v = CPStringToInt64(text);
    return SInt32(std::clamp<SInt64>(v, INT32_MIN, INT32_MAX));
}

void CPByteToHex(UInt8 value, StringPtr out, SInt16 minDigits)
{
    static const char kDigits[] = "0123456789ABCDEF";
    char buf[4];
    int n = 0;
    if (value >= 16)
        buf[n++] = kDigits[value >> 4];
    buf[n++] = kDigits[value & 15];
    std::string s;
    for (int pad = minDigits - n; pad > 0; --pad)
        s += '0';
    s.append(buf, size_t(n));
    CPSetPString(out, s);
}

UInt32 CPHexToInt(ConstStr255Param text)
{
    UInt32 v = 0;
    for (int i = 1; i <= CPLength(text); ++i) {
        UInt8 c = text[i];
        if (c >= '0' && c <= '9')
            v = (v << 4) | UInt32(c - '0');
        else if (c >= 'A' && c <= 'F')
            v = (v << 4) | UInt32(c - 'A' + 10);
    }
    return v;
}

void CPTrimTrailingZeros(StringPtr text)
{
    while (text[0] > 0 && text[text[0]] == '0')
        --text[0];
    if (text[0] > 0 && (text[text[0]] == ',' || text[text[0]] == '.'))
        --text[0];
}

void CPWrapString(StringPtr text, SInt16 width)
{
    if (width <= 0)
        return;
    int pos = width;
    while (pos <= text[0]) {
        int p = pos;
        while (p >= 1 && text[p] != ' ')
            --p;
        if (p < 1 || p <= pos - width)
            return;
        text[p] = '\r';
        pos = p + width;
    }
}

void CPLogString(ConstStr255Param text) { CPLog(StringWithPString(text)); }

StringPtr CPClearString(StringPtr text)
{
    text[0] = 0;
    return text;
}

void CPReplacePlaceholders(PString& text, ConstStr255Param p1, ConstStr255Param p2, ConstStr255Param p3,
                           ConstStr255Param p4)
{
    ConstStr255Param values[4] = {p1, p2, p3, p4};
    std::string out;
    std::string_view in = text.Bytes();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '^' && i + 1 < in.size() && in[i + 1] >= '1' && in[i + 1] <= '4' && values[in[i + 1] - '1']) {
            ConstStr255Param v = values[in[i + 1] - '1'];
            out.append(reinterpret_cast<const char*>(v + 1), v[0]);
            ++i;
        } else {
            out += in[i];
        }
    }
    PString result;
    CPSetPString(result.Data(), out);
    text = result;
}
