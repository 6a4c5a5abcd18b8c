// Notes in an account's XMD: a Mac Roman note of any length is cut into "TEXT" values of
// about 200 characters.
//
// Chunks escape CR, LF and TAB as "<CR>", "<LF>", "<TAB>", and a '<' that would start
// one of "<CR>", "<LF>", "<TAB>", "<LT>" as "<LT>", so such literal text survives. A chunk
// closes as soon as it reaches 200 characters with escapes counted, hence 200 to 204
// characters with no escape split across chunks. The XMD reader undoes the first three;
// ZEBAppendNoteChunk undoes "<LT>" exactly once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/text/PString.h"

constexpr UInt8 kZEBNoteChunkLength = 200;

// The chunks of a note; none for an empty text.
std::vector<PString> ZEBCutNoteIntoChunks(std::string_view text);
// Appends to text one chunk as the XMD reader gave it back.
void ZEBAppendNoteChunk(std::string& text, ConstStr255Param chunk);
