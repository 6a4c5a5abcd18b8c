// CPDataEncoding: how stored bytes are laid out (byte order, character set, date epoch)
// and the field converters between that layout and memory form {1, 1, 1}. Byte swaps
// and Base64 live here too.
#pragma once

#include <algorithm>
#include <bit>
#include <string_view>
#include <type_traits>

#include "core/CPTypes.h"

// Byte 0, "int".
constexpr UInt8 kCPByteOrderNative = 1;     // the processor's own order
constexpr UInt8 kCPByteOrderBigEndian = 2;  // any value above 1 means: swap
// Byte 1, "str".
constexpr UInt8 kCPCharSetMacRoman = 1;     // the memory form
constexpr UInt8 kCPCharSetWindows = 2;      // Windows-1252, CR LF line ends
constexpr UInt8 kCPCharSetUTF8 = 3;
constexpr UInt8 kCPCharSetUTF16 = 4;        // 16-bit little-endian units, CR LF line ends
// Byte 2, "date".
constexpr UInt8 kCPEpoch1904 = 1;           // the CPDate memory form
constexpr UInt8 kCPEpoch1970 = 2;
// Seconds from 1 January 1904 to 1 January 1970 (24107 days).
constexpr UInt32 kCPSeconds1904To1970 = 2082844800u;

struct CPDataEncoding {
    UInt8 byteOrder = kCPByteOrderNative;
    UInt8 charSet = kCPCharSetMacRoman;
    UInt8 dateEpoch = kCPEpoch1904;

    constexpr CPDataEncoding() = default;
    constexpr CPDataEncoding(UInt8 order, UInt8 chars, UInt8 epoch)
        : byteOrder(order), charSet(chars), dateEpoch(epoch)
    {
    }

    // Builders, in place: {1, 1, 1} memory form; {2, 1, 1} resource forks and the
    // record areas of document files; {1, 2, 2} a files pack made in a folder.
    void InitNative() { *this = CPDataEncoding(1, 1, 1); }
    void InitBigEndian() { *this = CPDataEncoding(2, 1, 1); }
    void InitWindows() { *this = CPDataEncoding(1, 2, 2); }
    // The same as values.
    static constexpr CPDataEncoding Native() { return {1, 1, 1}; }
    static constexpr CPDataEncoding BigEndian() { return {2, 1, 1}; }
    static constexpr CPDataEncoding Windows() { return {1, 2, 2}; }

    // True unless the context is exactly {1, 1, 1}.
    static constexpr bool NeedsConversion(const CPDataEncoding& e)
    {
        return e.byteOrder != 1 || e.charSet != 1 || e.dateEpoch != 1;
    }
    // True when multi-byte numbers must be byte-swapped (byte order above 1).
    static constexpr bool NeedsSwap(const CPDataEncoding& e) { return e.byteOrder > 1; }
    constexpr bool NeedsConversion() const { return NeedsConversion(*this); }
    constexpr bool NeedsSwap() const { return NeedsSwap(*this); }

    constexpr bool operator==(const CPDataEncoding&) const = default;
};

static_assert(sizeof(CPDataEncoding) == 3);

constexpr bool NeedsSwapByte(UInt8 byteOrder) { return byteOrder > 1; }
constexpr bool SameEncoding(const CPDataEncoding& a, const CPDataEncoding& b) { return a == b; }

// Texts (length-prefixed, converted in place) ---------------------------------------
// `capacity` is the most characters the text may hold after conversion: 255 for a
// Str255, N for a record field of N + 1 bytes. Nothing is cut in the middle of a
// character.

// Pairs: 1 -> 2, 3, 4 (to the two-byte form with CR LF line ends); 2 -> 1 (LF and CR LF
// become CR, three dots the ellipsis); 2 -> 3 and 2 -> 4 character by character; 3 -> 1
// and 4 -> 1 (the two-byte form's CR LF become CR); 3 and 4 to 2, 3, 4 through Mac
// Roman. Equal or unknown charsets leave the text unchanged.
void ConvertString(StringPtr text, UInt8 fromCharSet, UInt8 toCharSet, UInt8 capacity = 255);
void ConvertStringBetween(StringPtr text, const CPDataEncoding& from, const CPDataEncoding& to,
                          UInt8 capacity = 255);
// Mac Roman -> the charset / the context's charset: every text written in a context.
void EncodeStringTo(StringPtr text, UInt8 charSet, UInt8 capacity = 255);
void EncodeString(StringPtr text, const CPDataEncoding& e, UInt8 capacity = 255);
// The charset / the context's charset -> Mac Roman: every text read in a context.
void DecodeStringFrom(StringPtr text, UInt8 charSet);
void DecodeString(StringPtr text, const CPDataEncoding& e);

// Single characters ('char' fields): only Mac Roman <-> Windows is converted ----------
UInt8 ConvertChar(UInt8 c, UInt8 fromCharSet, UInt8 toCharSet);
UInt8 ConvertCharBetween(UInt8 c, const CPDataEncoding& from, const CPDataEncoding& to);
UInt8 EncodeCharTo(UInt8 c, UInt8 charSet);
UInt8 EncodeChar(UInt8 c, const CPDataEncoding& e);
UInt8 DecodeCharFrom(UInt8 c, UInt8 charSet);
UInt8 DecodeChar(UInt8 c, const CPDataEncoding& e);

// Dates (unsigned seconds; 0 means no date and is never shifted; modulo 2^32) ---------
constexpr UInt32 ConvertDate(UInt32 date, UInt8 fromEpoch, UInt8 toEpoch)
{
    if (date == 0)
        return 0;
    if (fromEpoch == kCPEpoch1904 && toEpoch == kCPEpoch1970)
        return date - kCPSeconds1904To1970;
    if (fromEpoch == kCPEpoch1970 && toEpoch == kCPEpoch1904)
        return date + kCPSeconds1904To1970;
    return date;
}
constexpr UInt32 ConvertDateBetween(UInt32 date, const CPDataEncoding& from, const CPDataEncoding& to)
{
    return ConvertDate(date, from.dateEpoch, to.dateEpoch);
}
constexpr UInt32 EncodeDateTo(UInt32 date, UInt8 epoch) { return ConvertDate(date, kCPEpoch1904, epoch); }
constexpr UInt32 EncodeDate(UInt32 date, const CPDataEncoding& e) { return EncodeDateTo(date, e.dateEpoch); }
constexpr UInt32 DecodeDateFrom(UInt32 date, UInt8 epoch) { return ConvertDate(date, epoch, kCPEpoch1904); }
constexpr UInt32 DecodeDate(UInt32 date, const CPDataEncoding& e) { return DecodeDateFrom(date, e.dateEpoch); }

// Byte swapping ----------------------------------------------------------------------
// By value, so packed record fields are swapped without binding references to them:
// r.amount = CPSwap(r.amount).
constexpr UInt16 CPSwap16(UInt16 v) { return UInt16((v >> 8) | (v << 8)); }
constexpr UInt32 CPSwap32(UInt32 v) { return __builtin_bswap32(v); }
constexpr UInt64 CPSwap64(UInt64 v) { return __builtin_bswap64(v); }

template <class T>
    requires(std::is_arithmetic_v<T> && (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8))
constexpr T CPSwap(T v)
{
    if constexpr (sizeof(T) == 1)
        return v;
    else if constexpr (sizeof(T) == 2)
        return std::bit_cast<T>(CPSwap16(std::bit_cast<UInt16>(v)));
    else if constexpr (sizeof(T) == 4)
        return std::bit_cast<T>(CPSwap32(std::bit_cast<UInt32>(v)));
    else
        return std::bit_cast<T>(CPSwap64(std::bit_cast<UInt64>(v)));
}

// Swapped when the context asks for it, else unchanged.
template <class T>
constexpr T CPSwapIfNeeded(T v, const CPDataEncoding& e)
{
    return e.NeedsSwap() ? CPSwap(v) : v;
}

// Reverses `width` bytes at p in place (any alignment).
inline void CPSwapBytes(void* p, size_t width)
{
    auto* b = static_cast<unsigned char*>(p);
    std::reverse(b, b + width);
}

// Base64 (RFC 4648 alphabet, "=" padding) ---------------------------------------------

// (n + 2) / 3 * 4 + 1: the encoded text of n bytes with its terminating zero.
extern const char kCPBase64Alphabet[];   // RFC 4648
int CPBase64Value(unsigned char c);       // -1 outside the alphabet
constexpr UInt32 CPBase64EncodedSize(UInt32 n) { return (n + 2) / 3 * 4 + 1; }
// Encodes n bytes into out (CPBase64EncodedSize(n) bytes), zero-terminated. Returns the
// output length including the zero.
UInt32 CPBase64Encode(const void* bytes, UInt32 n, char* out);
// (m + 3) / 4 * 3 + 1, m the number of leading characters of the alphabet.
UInt32 CPBase64DecodedSize(std::string_view text);
// Decodes the leading run of alphabet characters (it ends at the first other character:
// "=", a blank, a line end, the end) into out (CPBase64DecodedSize bytes), appends a
// zero byte and returns the number of decoded bytes.
UInt32 CPBase64Decode(std::string_view text, void* out);
