// XMD, our tagged line format for exchange files.
//
// One element per line, indented by one tab per level: "<NAME>", "</NAME>" or
// "<NAME>value</NAME>". Values escape only CR, LF and TAB ("<CR>", "<LF>", "<TAB>");
// lines end in CR (CR LF in the Windows flavour).
//
// A header line (format version 1, charset, creator, content and its version, date)
// opens the file and "</XMD>" closes it. In memory everything is Mac Roman; conversion to
// and from the file's charset happens on the way out and in.
//
// Writing reports errors only through the stream's exceptions. Reading returns false
// and leaves the stream just past the line it could not take.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <string>

#include "core/CPDate.h"
#include "core/text/PString.h"

class CPStream;

// Character sets, numbered as the data-format context numbers them.
constexpr UInt8 kXMDCharSetMac = 1;   // "MAC"
constexpr UInt8 kXMDCharSetWin = 2;   // "WIN": Windows-1252, CR LF line ends
constexpr UInt8 kXMDCharSetUTF8 = 3;  // "UTF8"

// The header's version; any other is refused.
constexpr SInt32 kXMDVersion = 1;

// Writer ---------------------------------------------------------------------------

// The nine header lines, from level 0.
void XMDWriteHeader(CPStream& stream, ConstStr255Param creator, ConstStr255Param contentType,
                    ConstStr255Param contentVersion, UInt8 charSet);
// Open line at the current level, then level + 1.
void XMDWriteOpenTag(CPStream& stream, SInt16& level, ConstStr255Param name, UInt8 charSet);
// Open line, then the value line "COUNT" at the new level.
void XMDWriteOpenTagWithCount(CPStream& stream, SInt16& level, ConstStr255Param name, UInt32 count,
                              UInt8 charSet);
// Level - 1, then the close line at the new level.
void XMDWriteCloseTag(CPStream& stream, SInt16& level, ConstStr255Param name, UInt8 charSet);
void XMDWriteCloseTagAlias(CPStream& stream, SInt16& level, ConstStr255Param name, UInt8 charSet);
// Value lines.
void XMDWriteTextElement(CPStream& stream, SInt16 level, ConstStr255Param name, ConstStr255Param value,
                         UInt8 charSet);
void XMDWriteIntElement(CPStream& stream, SInt16 level, ConstStr255Param name, SInt16 value, UInt8 charSet);
void XMDWriteIntElement(CPStream& stream, SInt16 level, ConstStr255Param name, UInt16 value, UInt8 charSet);
void XMDWriteIntElement(CPStream& stream, SInt16 level, ConstStr255Param name, SInt32 value, UInt8 charSet);
void XMDWriteIntElement(CPStream& stream, SInt16 level, ConstStr255Param name, UInt32 value, UInt8 charSet);
// The locale's number text with that many decimals, no grouping.
void XMDWriteNumberElement(CPStream& stream, SInt16 level, ConstStr255Param name, SInt16 decimals,
                           UInt8 charSet, double value);
// "YES" or "NO".
void XMDWriteBoolElement(CPStream& stream, SInt16 level, ConstStr255Param name, bool value, UInt8 charSet);
// The two halves of a value line written by the caller in between (the bytes in between
// are the caller's, already in the file's form).
void XMDWriteElementStart(CPStream& stream, SInt16 level, ConstStr255Param name, UInt8 charSet);
void XMDWriteElementEnd(CPStream& stream, ConstStr255Param name, UInt8 charSet);
// The close line "XMD" at level 0.
void XMDWriteEnd(CPStream& stream, UInt8 charSet);

// Reader ---------------------------------------------------------------------------

// Reads one line. True when it was well formed: an open or close line (bare set, close
// telling which) or a value line (bare cleared, value set). Every out may be null; end
// is set when the stream has nothing more after the line (or had nothing before it).
// Names and values are converted from the character set given: MAC, WIN or UTF8; with
// any other code the line is checked but name and value are left as they were.
bool XMDReadTag(CPStream& stream, UInt8 charSet, PString* name, bool* bare, bool* close, PString* value,
                bool* end);
// Reads the header. False when the file does not start with the open lines "XMD" and
// "HEADER" or its version is not 1. Missing entries give empty texts, character set MAC
// and date 0. Lines after "CHARSET" are read in the character set it names.
bool XMDReadHeader(CPStream& stream, PString* creator, PString* contentType, PString* contentVersion,
                   UInt8* charSet, CPDate* date);
// True when the next line is the value line "COUNT".
bool XMDReadCount(CPStream& stream, UInt8 charSet, UInt32* count, bool* end);
// Always true; the closing "XMD" line is not checked.
bool XMDReadEnd(CPStream& stream);

// The header's name of a character set ("MAC" for any unknown code).
PString XMDCharSetName(UInt8 charSet);

// The fault of an XMD file to import, said for the user after "Le fichier « x » n'a pas
// été importé : " (UTF-8): empty, no XMD header, or a header naming another content type
// than type (or a version not among versions). Empty when it is none of these.
std::string XMDHeaderFault(std::string_view bytes, std::string_view type, std::initializer_list<std::string_view> versions);
// Whether the text holds that line, the tabs and blanks before it aside (an XMD line
// holds one tag, its value's line ends escaped).
bool XMDHoldsLine(std::string_view bytes, std::string_view line);
