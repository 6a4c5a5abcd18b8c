// Small helpers shared by the record dialogs of this layer.
#pragma once

#include <functional>
#include <string_view>

#include "core/text/PString.h"

class ZEBUserPreferences;

// The open group (null when none is open).
ZEBUserPreferences* ZEBEditorsGroup();

// The combo and colour-list position cell of the record dialogs while the program runs
// (v << 16 | h; -1 centred).
SInt32* ZEBEditorsComboPosition();

// The shared position of the list-action dialogs and of the group's account-entry dialog
// while the program runs.
SInt32* ZEBEditorsListDialogPosition();

// A program text written in UTF-8, in Mac Roman.
PString ZEBEditorsText(std::string_view utf8);

// Copies text into a length-prefixed field of maxLength characters, cut when longer.
void ZEBCopyCut(ConstStr255Param text, unsigned char* field, UInt8 maxLength);

class CPDialog;
// Enables or disables items first to last, their native items included (text fields and
// static texts whose handlers keep no state of their own).
void ZEBEnableItems(CPDialog& dialog, SInt16 first, SInt16 last, bool enabled);

// Entry index of a built-in string list; the given text when the list leaves it empty.
PString ZEBListText(SInt16 listID, SInt16 index, std::string_view fallbackUTF8);

// The loop of a record dialog: before runs ahead of each wait; handle gets each hit
// first and answers whether it used it; item 1 then validates and ends the loop (true),
// and any hit that the dialog's standard handling ends gives false.
bool ZEBRunDialog(CPDialog& dialog, const std::function<void()>& before = {},
                  const std::function<bool(SInt16 hit)>& handle = {});
