// Text encodings at the edges of the program; inside, everything is Mac Roman.
//
// Conversions work in place on Pascal strings and respect a byte budget after the
// length byte (255 for Str255, N for a field of N + 1 bytes); a character that would not
// fit is dropped entirely rather than split.
//
// Supported: Windows-1252 with CR LF, UTF-8, a 16-bit little-endian form with CR LF, and
// the DOS code pages 437 and 850.
#pragma once

#include "core/CPTypes.h"

// Single characters ----------------------------------------------------------------

// Mac Roman <-> Windows-1252. Every character that both sets hold maps to itself; the
// Mac Roman characters that Windows lacks take fixed places of Windows characters that
// Mac Roman lacks (so they come back unchanged), and Windows A4 (currency sign) reads
// as the euro sign, like Windows 80. The not-equal sign, the only character without a
// place, is written as Windows A4.
UInt8 CPMacToWinChar(UInt8 c);
UInt8 CPWinToMacChar(UInt8 c);

// The UTF-8 bytes of a Mac Roman character; unused bytes of out are 0.
void CPMacToUTF8Char(UInt8 c, UInt8 out[4]);
// Reads one character at bytes (available bytes from there): a well-formed UTF-8
// sequence gives its Mac Roman character (the nearest one when Mac Roman lacks it, see
// CPUnicodeToNearestMacRoman); any other byte is read alone as a Windows byte. count
// receives the bytes consumed (0 only when available is 0). Returns the Mac Roman byte,
// or -1 when the character shows nothing (a zero-width character, a lone combining
// accent, a byte-order mark).
int CPUTF8ToMacChar(const UInt8* bytes, UInt32 available, UInt8& count);

// Mac Roman <-> one 16-bit unit (the Unicode code point), as low and high byte.
void CPMacToUTF16Char(UInt8 c, UInt8& low, UInt8& high);
// The Mac Roman character of a unit (nearest one or -1 as for CPUTF8ToMacChar).
int CPUTF16ToMacChar(UInt8 low, UInt8 high);

// Mac Roman <-> DOS: only the accented letters that both hold are converted.
UInt8 CPMacToDosChar(UInt8 c);
UInt8 CPDosToMacChar(UInt8 c);

// Texts -----------------------------------------------------------------------------

// Mac Roman -> Windows; CR -> CR LF while the text has room.
void CPMacToWinText(StringPtr text, UInt8 capacity = 255);
// Windows -> Mac Roman; CR LF and LF -> CR; three dots -> the ellipsis.
void CPWinToMacText(StringPtr text);
// Mac Roman -> UTF-8 (line ends unchanged; a zero byte gives nothing).
void CPMacToUTF8Text(StringPtr text, UInt8 capacity = 255);
// UTF-8 -> Mac Roman (line ends unchanged). Bytes that are no UTF-8 are read as
// Windows text; a combining accent after a letter is composed with it.
void CPUTF8ToMacText(StringPtr text);
// Windows -> Mac Roman character by character (line ends unchanged), then -> UTF-8.
void CPWinToUTF8Text(StringPtr text, UInt8 capacity = 255);
// Mac Roman -> the two-byte form; CR -> CR LF.
void CPMacToUTF16Text(StringPtr text, UInt8 capacity = 255);
// Windows -> the two-byte form, each byte through Mac Roman (line ends unchanged).
void CPWinToUTF16Text(StringPtr text, UInt8 capacity = 255);
// The two-byte form -> Mac Roman; CR LF and LF -> CR; three dots -> the ellipsis.
// A last odd byte is ignored.
void CPUTF16ToMacText(StringPtr text);
// Mac Roman -> DOS; CR -> CR LF while the text has room.
void CPMacToDosText(StringPtr text, UInt8 capacity = 255);
// DOS -> Mac Roman; CR LF and LF -> CR; three dots -> the ellipsis.
void CPDosToMacText(StringPtr text);

// True when the text holds at least one UTF-8 sequence of two bytes or more and no byte
// of 128 or more outside such a sequence.
bool CPLooksLikeUTF8(ConstStr255Param text);

// Line ends -------------------------------------------------------------------------

// Every LF removed, then an LF after every CR while the text has room.
void CPAddLineFeeds(StringPtr text, UInt8 capacity = 255);
// Every LF removed.
void CPRemoveLineFeeds(StringPtr text);
// The same on the bytes of a handle; the result is a new handle (null for null).
Handle CPHandleAddLineFeeds(Handle h);
Handle CPHandleRemoveLineFeeds(Handle h);
