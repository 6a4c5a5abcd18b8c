#include "core/text/CPDataEncoding.h"

#include "core/text/CPCharacterSet.h"

namespace {

bool Known(UInt8 charSet) { return charSet >= kCPCharSetMacRoman && charSet <= kCPCharSetUTF16; }

void FromMac(StringPtr text, UInt8 charSet, UInt8 capacity)
{
    switch (charSet) {
    case kCPCharSetWindows: CPMacToWinText(text, capacity); break;
    case kCPCharSetUTF8: CPMacToUTF8Text(text, capacity); break;
    case kCPCharSetUTF16: CPMacToUTF16Text(text, capacity); break;
    default: break;
    }
}

void ToMac(StringPtr text, UInt8 charSet)
{
    switch (charSet) {
    case kCPCharSetWindows: CPWinToMacText(text); break;
    case kCPCharSetUTF8: CPUTF8ToMacText(text); break;
    case kCPCharSetUTF16: CPUTF16ToMacText(text); break;
    default: break;
    }
}

// Cuts a Mac Roman text to capacity characters.
void Clip(StringPtr text, UInt8 capacity)
{
    if (text[0] > capacity)
        text[0] = capacity;
}

constexpr const char* kAlphabet = kCPBase64Alphabet;

int Sextet(char c) { return CPBase64Value(UInt8(c)); }

} // namespace

const char kCPBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int CPBase64Value(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

namespace {

size_t AlphabetRun(std::string_view text)
{
    size_t m = 0;
    while (m < text.size() && Sextet(text[m]) >= 0)
        ++m;
    return m;
}

} // namespace

void ConvertString(StringPtr text, UInt8 fromCharSet, UInt8 toCharSet, UInt8 capacity)
{
    if (!text || fromCharSet == toCharSet || !Known(fromCharSet) || !Known(toCharSet))
        return;
    if (fromCharSet == kCPCharSetWindows && toCharSet == kCPCharSetUTF8) {
        CPWinToUTF8Text(text, capacity);
    } else if (fromCharSet == kCPCharSetWindows && toCharSet == kCPCharSetUTF16) {
        CPWinToUTF16Text(text, capacity);
    } else {
        ToMac(text, fromCharSet);
        if (toCharSet == kCPCharSetMacRoman)
            Clip(text, capacity);
        else
            FromMac(text, toCharSet, capacity);
    }
}

void ConvertStringBetween(StringPtr text, const CPDataEncoding& from, const CPDataEncoding& to,
                          UInt8 capacity)
{
    ConvertString(text, from.charSet, to.charSet, capacity);
}

void EncodeStringTo(StringPtr text, UInt8 charSet, UInt8 capacity)
{
    ConvertString(text, kCPCharSetMacRoman, charSet, capacity);
}

void EncodeString(StringPtr text, const CPDataEncoding& e, UInt8 capacity)
{
    EncodeStringTo(text, e.charSet, capacity);
}

void DecodeStringFrom(StringPtr text, UInt8 charSet)
{
    ConvertString(text, charSet, kCPCharSetMacRoman);
}

void DecodeString(StringPtr text, const CPDataEncoding& e) { DecodeStringFrom(text, e.charSet); }

UInt8 ConvertChar(UInt8 c, UInt8 fromCharSet, UInt8 toCharSet)
{
    if (fromCharSet == kCPCharSetMacRoman && toCharSet == kCPCharSetWindows)
        return CPMacToWinChar(c);
    if (fromCharSet == kCPCharSetWindows && toCharSet == kCPCharSetMacRoman)
        return CPWinToMacChar(c);
    return c;
}

UInt8 ConvertCharBetween(UInt8 c, const CPDataEncoding& from, const CPDataEncoding& to)
{
    return ConvertChar(c, from.charSet, to.charSet);
}

UInt8 EncodeCharTo(UInt8 c, UInt8 charSet) { return ConvertChar(c, kCPCharSetMacRoman, charSet); }
UInt8 EncodeChar(UInt8 c, const CPDataEncoding& e) { return EncodeCharTo(c, e.charSet); }
UInt8 DecodeCharFrom(UInt8 c, UInt8 charSet) { return ConvertChar(c, charSet, kCPCharSetMacRoman); }
UInt8 DecodeChar(UInt8 c, const CPDataEncoding& e) { return DecodeCharFrom(c, e.charSet); }

UInt32 CPBase64Encode(const void* bytes, UInt32 n, char* out)
{
    const auto* in = static_cast<const UInt8*>(bytes);
    char* p = out;
    for (UInt32 i = 0; i < n; i += 3) {
        const UInt32 left = n - i;
        UInt32 group = UInt32(in[i]) << 16;
        if (left > 1)
            group |= UInt32(in[i + 1]) << 8;
        if (left > 2)
            group |= in[i + 2];
        *p++ = kAlphabet[(group >> 18) & 63];
        *p++ = kAlphabet[(group >> 12) & 63];
        *p++ = left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        *p++ = left > 2 ? kAlphabet[group & 63] : '=';
    }
    *p++ = 0;
    return UInt32(p - out);
}

UInt32 CPBase64DecodedSize(std::string_view text)
{
    return UInt32((AlphabetRun(text) + 3) / 4 * 3 + 1);
}

UInt32 CPBase64Decode(std::string_view text, void* out)
{
    auto* p = static_cast<UInt8*>(out);
    const size_t m = AlphabetRun(text);
    UInt32 bits = 0;
    int count = 0;
    UInt32 written = 0;
    for (size_t i = 0; i < m; ++i) {
        bits = (bits << 6) | UInt32(Sextet(text[i]));
        count += 6;
        if (count >= 8) {
            count -= 8;
            p[written++] = UInt8(bits >> count);
        }
    }
    p[written] = 0;
    return written;
}
