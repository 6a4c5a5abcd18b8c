// The text of a statement file as every reader reads it. What the file says of its
// encoding decides: a byte-order mark (UTF-8, UTF-16 of either order), the CHARSET and
// ENCODING lines of an OFX 1 header, the encoding of an XML declaration (UTF-8 when it
// names none, as XML reads it). The bytes of a file that says so are handed to the
// readers in Windows-1252 (the form the bank layouts are read in), without their mark,
// and the readers are told not to guess. A file that says nothing is read as it stands,
// each reader guessing as it always has. Header lines count with their leading blanks.
// A file named Windows-1252 (or ISO-8859-15) whose bytes beyond ASCII are all whole UTF-8
// sequences is the UTF-8 some banks write under that name, and reads as UTF-8; in one
// that is not, a character lost before it was written (the UTF-8 of U+FFFD) is one '?'.
#pragma once

#include <string>
#include <string_view>

#include "core/CPTypes.h"

enum class ZEBTextCharset : UInt8 {
    unnamed,    // the file says nothing
    windows,    // Windows-1252, ISO-8859-1, US-ASCII: read as Windows-1252
    latin9,     // ISO-8859-15
    utf8,
    utf16LE,
    utf16BE,
    macRoman,
};

// What the bytes say of their encoding; markLength receives the length of the
// byte-order mark that begins them (0 without one).
ZEBTextCharset ZEBDeclaredCharset(std::string_view bytes, size_t& markLength);

// Text in that encoding (its mark left out) in Windows-1252: every character Mac Roman
// holds keeps its place there (CPMacToWinChar), one it lacks becomes its nearest (a
// character already lost, U+FFFD, is '?'), one that shows nothing goes; a byte that is
// no UTF-8 stays as the Windows byte it is; an accent written after its letter joins it.
std::string ZEBTextInWindows(std::string_view bytes, ZEBTextCharset charset);

struct ZEBDecodedText {
    bool named = false;     // the file names its encoding: its text is Windows-1252
    bool changed = false;   // bytes holds the text; else it is the file's bytes as they stand
    std::string bytes;
};

// The statement bytes as the readers read them.
ZEBDecodedText ZEBDecodeStatementText(std::string_view bytes);
