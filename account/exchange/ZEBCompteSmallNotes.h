// The small notes of operations and sub-operations as the exchange texts and the copy
// maker see them: plain text under the note id of the record (the style and the note
// window's description stay with the account).
#pragma once

#include <string>

#include "core/CPTypes.h"

class ZEBCompte;

// The text of the note with that id ('NotT'); empty for id 0 or a missing note.
std::string ZEBReadSmallNoteText(ZEBCompte& account, ResID noteId);
// Gives the operation (sopId 0) or the sub-operation a note of that text with a
// default description, under a new id, and stores the record with that id. An empty
// text stores nothing.
void ZEBAddSmallNote(ZEBCompte& account, UInt32 operationId, UInt32 sopId, const std::string& text);
// Copies the three records of a note (text, style, description) from one account to
// another under the same id; nothing for id 0 or a note the source lacks.
void ZEBCopySmallNote(ZEBCompte& source, ZEBCompte& destination, ResID noteId);
