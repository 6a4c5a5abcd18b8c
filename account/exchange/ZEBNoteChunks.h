// The notes of an account in its XMD text: a note's text (Mac Roman, any length) goes
// out as a run of "TEXT" values of about 200 characters.
//
// In a chunk a carriage return is written "<CR>", a line feed "<LF>", a tab "<TAB>",
// and a '<' that begins one of the four texts "<CR>", "<LF>", "<TAB>" or "<LT>" is
// written "<LT>", so that a note holding such a text literally keeps it. A chunk is
// closed once it holds 200 characters or more, escapes counted, so every chunk but
// the last holds 200 to 204 characters and no escape is cut. The XMD reader turns the
// first three escapes back; ZEBAppendNoteChunk then turns "<LT>" back, once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/PString.h"

constexpr UInt8 kZEBNoteChunkLength = 200;

// The chunks of a note; none for an empty text.
std::vector<PString> ZEBCutNoteIntoChunks(std::string_view text);
// Appends to text one chunk as the XMD reader gave it back.
void ZEBAppendNoteChunk(std::string& text, ConstStr255Param chunk);
