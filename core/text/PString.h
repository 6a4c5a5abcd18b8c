// PString: the program's one text type. A length byte, up to 255 Mac Roman
// characters, and a capacity that assignments and concatenations clip to.
#pragma once

#include <string>
#include <string_view>

#include "core/CPTypes.h"

struct CPFileSpec;

class PString {
public:
    PString();
    PString(ConstStr255Param s);                      // whole text, capacity 255
    PString(const PString& other);                    // whole text, capacity 255
    PString(ConstStr255Param s, SInt16 capacity);     // cut to capacity
    PString(ConstStr255Param s, SInt16 start, SInt16 count);  // 1-based substring, capacity count
    explicit PString(const char* cString);            // zero-terminated Mac Roman bytes
    PString(const char* cString, SInt16 maxLength);
    explicit PString(unsigned char c);                // one character
    static PString FromRawBytes(UInt32 value);        // four bytes in memory order, capacity 4
    static PString FromCode(OSType code);             // 'ARAY' gives ARAY, capacity 4
    PString(SInt16 listID, SInt16 index);             // entry of a built-in string list
    PString(ConstStr255Param a, ConstStr255Param b);  // a + b within 255
    PString(ConstStr255Param a, ConstStr255Param b, SInt16 capacity);
    explicit PString(const CPFileSpec& spec);         // the full path (core/CPFileSpec.cpp)

    PString& operator=(const PString& other);
    PString& operator=(ConstStr255Param s);
    PString& operator+=(ConstStr255Param s);
    PString& operator+=(const PString& s) { return *this += s.Data(); }
    PString& operator+=(unsigned char c);

    unsigned char* Data() { return reinterpret_cast<unsigned char*>(this); }
    const unsigned char* Data() const { return reinterpret_cast<const unsigned char*>(this); }
    operator ConstStr255Param() const { return Data(); }
    operator StringPtr() { return Data(); }

    UInt8 GetLength() const { return mLength; }
    void SetLength(UInt8 n) { mLength = n; }
    SInt16 GetCapacity() const { return mCapacity; }
    void SetCapacity(SInt16 n);
    bool IsEmpty() const { return mLength == 0; }

    unsigned char At(int i) const { return Data()[i]; }
    unsigned char& operator[](int i) { return Data()[i]; }
    unsigned char operator[](int i) const { return Data()[i]; }

    void CopyTo(StringPtr destination) const;
    UInt32 ToRawCode() const;

    // Byte views of the characters (Mac Roman).
    std::string_view Bytes() const { return {reinterpret_cast<const char*>(mChars), mLength}; }
    std::string ToStdString() const { return std::string(Bytes()); }  // raw Mac Roman bytes
    std::string ToUTF8() const;                       // the text as UTF-8
    static PString FromUTF8(std::string_view utf8);   // see StringToPString

    bool operator==(const PString& o) const { return Bytes() == o.Bytes(); }
    bool operator!=(const PString& o) const { return !(*this == o); }

private:
    struct FourBytes {
        unsigned char b[4];
    };
    explicit PString(FourBytes four);  // length 4, capacity 4

    UInt8 mLength;
    unsigned char mChars[255];
    SInt16 mCapacity;
};

static_assert(sizeof(PString) == 258);

PString operator+(const PString& a, const PString& b);

// Length-prefixed helpers on Str255-like buffers.
inline UInt8 CPLength(ConstStr255Param s) { return s ? s[0] : 0; }
void CPCopyPString(ConstStr255Param src, StringPtr dst);     // length + 1 bytes
void CPSetPString(StringPtr dst, std::string_view macRomanBytes);  // cut to 255

// Platform string conversions (the platform string here is UTF-8 std::string).
// A null or empty source gives "". A zero byte ends the text early.
std::string StringWithPString(ConstStr255Param s);
// UTF-8 to Mac Roman into dst: kept whole up to 254 characters, cut to 254 beyond;
// a character outside Mac Roman (or invalid UTF-8) gives the empty text. Returns dst.
StringPtr StringToPString(std::string_view utf8, StringPtr dst);

// Free functions on length-prefixed strings.
void CPGetIndString(SInt16 listID, SInt16 index, StringPtr out);
PString CPGetIndString(SInt16 listID, SInt16 index);
bool CPEqualStrings(ConstStr255Param a, ConstStr255Param b, bool sensitive);
bool CPEqualStringsOptions(ConstStr255Param a, ConstStr255Param b, bool caseSensitive,
                           bool diacriticSensitive);
bool CPStringBeginsWith(ConstStr255Param text, ConstStr255Param prefix, bool sensitive);
bool CPStringEndsWith(ConstStr255Param text, ConstStr255Param suffix, bool sensitive);
int CPCompareStrings(ConstStr255Param a, ConstStr255Param b);
SInt16 CPFindString(ConstStr255Param text, ConstStr255Param pattern, bool sensitive);
bool CPFindCharInBuffer(unsigned char c, const void* bytes, SInt16 count);
// Case changes work like the platform's: ß becomes SS and the ligatures fi, fl become
// two letters; characters without a Mac Roman upper case stay; the result is cut to 254.
void CPUppercaseString(StringPtr text);
void CPLowercaseString(StringPtr text);
// First letter of every word in upper case, the rest in lower case. Words are runs of
// letters and digits; an apostrophe inside a word does not end it (l'été -> L'été).
void CPCapitalizeWords(StringPtr text);
void CPIntToString(SInt32 value, StringPtr out);
PString CPIntToString(SInt32 value);
SInt32 CPStringToInt(ConstStr255Param text);
SInt64 CPStringToInt64(ConstStr255Param text);
void CPByteToHex(UInt8 value, StringPtr out, SInt16 minDigits);
UInt32 CPHexToInt(ConstStr255Param text);
void CPTrimTrailingZeros(StringPtr text);
void CPWrapString(StringPtr text, SInt16 width);
void CPLogString(ConstStr255Param text);
StringPtr CPClearString(StringPtr text);

// Replaces every "^n" placeholder (n = 1..4) by the given texts (nullptr leaves it).
void CPReplacePlaceholders(PString& text, ConstStr255Param p1, ConstStr255Param p2 = nullptr,
                           ConstStr255Param p3 = nullptr, ConstStr255Param p4 = nullptr);
