// Mac Roman <-> Unicode, and small UTF-8 helpers.
#pragma once

#include <string>
#include <string_view>

#include "core/CPTypes.h"

// The Unicode code point of a Mac Roman byte (0xDB is the euro sign, 0xF0 the Apple
// logo U+F8FF).
char32_t CPMacRomanToUnicode(UInt8 c);
// The Mac Roman byte of a code point, or -1 when Mac Roman has none. Besides the 256
// code points of the table, U+00A4, U+2126, U+0394 and U+03BC give DB, BD, C6 and B5.
int CPUnicodeToMacRoman(char32_t u);
// The Mac Roman character of a base letter (or the letter itself) followed by a
// combining accent U+0300..U+036F, or -1 when Mac Roman has no such letter.
int CPComposeMacRoman(UInt8 base, char32_t mark);
// For text that must be read whatever it holds: the Mac Roman byte of the code point,
// else the nearest one (a letter without its accent, an ordinary or no-break space, a
// hyphen), -1 for characters that show nothing (combining marks, zero-width and
// direction marks, soft hyphen, byte-order mark), '?' for the rest, among them the mark
// of a character lost before the text came (U+FFFD).
int CPUnicodeToNearestMacRoman(char32_t u);

// Appends the UTF-8 form of a code point.
void CPAppendUTF8(std::string& out, char32_t u);
// The length (1 to 4) of the well-formed UTF-8 sequence at s, with its code point in
// *out when out is not null; 0 when the bytes are no such sequence or it is cut short.
int CPUTF8SequenceLength(const UInt8* s, size_t available, char32_t* out);
// Decodes one UTF-8 sequence at pos; advances pos. Returns false on a malformed
// or truncated sequence (pos then steps over one byte) or at the end.
bool CPDecodeUTF8(std::string_view s, size_t& pos, char32_t& out);
// The longest length up to maxBytes at which s can be cut without splitting a UTF-8
// sequence.
size_t CPUTF8PrefixLength(std::string_view s, size_t maxBytes);

// Whole-text conversions. MacRomanToUTF8 never fails; UTF8ToMacRoman returns false
// when a character has no Mac Roman form or the UTF-8 is malformed (out then holds
// what was converted before it). Decomposed accents after a letter are composed.
std::string CPMacRomanToUTF8(std::string_view macRoman);
bool CPUTF8ToMacRoman(std::string_view utf8, std::string& out);
// For text that must be read whatever it holds: as CPUTF8ToMacRoman, characters without
// a Mac Roman form as their nearest one (CPUnicodeToNearestMacRoman), a malformed byte
// as '?'.
std::string CPUTF8ToNearestMacRoman(std::string_view utf8);

// Case and diacritic folding of one Mac Roman character, for comparisons.
UInt8 CPMacRomanUpper(UInt8 c);
UInt8 CPMacRomanLower(UInt8 c);
UInt8 CPMacRomanStripDiacritic(UInt8 c);
