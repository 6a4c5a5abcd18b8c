// Mac Roman <-> Unicode, and small UTF-8 helpers.
#pragma once

#include <string>
#include <string_view>

#include "core/CPTypes.h"

// The Unicode code point of a Mac Roman byte (0xDB is the euro sign).
char32_t CPMacRomanToUnicode(UInt8 c);
// The Mac Roman byte of a code point, or -1 when Mac Roman has none.
int CPUnicodeToMacRoman(char32_t u);

// Appends the UTF-8 form of a code point.
void CPAppendUTF8(std::string& out, char32_t u);
// Decodes one UTF-8 sequence at pos; advances pos. Returns false on a malformed
// or truncated sequence (pos then steps over one byte).
bool CPDecodeUTF8(std::string_view s, size_t& pos, char32_t& out);

// Whole-text conversions. MacRomanToUTF8 never fails; UTF8ToMacRoman returns false
// when a character has no Mac Roman form or the UTF-8 is malformed (out then holds
// what was converted before it).
std::string CPMacRomanToUTF8(std::string_view macRoman);
bool CPUTF8ToMacRoman(std::string_view utf8, std::string& out);

// Case and diacritic folding of one Mac Roman character, for comparisons.
UInt8 CPMacRomanUpper(UInt8 c);
UInt8 CPMacRomanLower(UInt8 c);
UInt8 CPMacRomanStripDiacritic(UInt8 c);
