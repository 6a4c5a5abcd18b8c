// The one key map of the interface, Qt-free part: the classic key codes and modifier
// bits every handler receives, and the two dispatch rules (a view's keys, a window's
// keys). The bridge turns a platform key event into a CPKeyEvent (cocoa/CocoaKeyMap.h)
// and every peer passes it through these functions.
#pragma once

#include <functional>

#include "core/CPServices.h"
#include "core/text/PString.h"

// Classic key codes of the special keys.
constexpr UInt16 kCPHomeKey = 1;
constexpr UInt16 kCPEnterKey = 3;
constexpr UInt16 kCPEndKey = 4;
constexpr UInt16 kCPBackspaceKey = 8;
constexpr UInt16 kCPTabKey = 9;
constexpr UInt16 kCPPageUpKey = 11;
constexpr UInt16 kCPPageDownKey = 12;
constexpr UInt16 kCPReturnKey = 13;
constexpr UInt16 kCPEscapeKey = 27;
constexpr UInt16 kCPLeftArrowKey = 28;
constexpr UInt16 kCPRightArrowKey = 29;
constexpr UInt16 kCPUpArrowKey = 30;
constexpr UInt16 kCPDownArrowKey = 31;
constexpr UInt16 kCPDeleteKey = 127;

// Modifier bits (core/CPServices.h): command 0x0100 (Ctrl on this platform), shift 0x0200,
// option 0x0800 (Alt), control 0x1000 (Meta).

// One key press as the framework sees it.
struct CPKeyEvent {
    UInt16 navigationCode = 0;   // a classic navigation code (1, 4, 11, 12, 28-31), else 0
    PString text;                // the key's text ignoring modifiers, in Mac Roman (may be empty)
    UInt32 modifiers = 0;        // classic modifier bits
};

// A view's keys: a navigation key first as its classic code; when that is not handled,
// once more as the first character of its text (when it has one). True when handled.
bool CPDispatchViewKey(const CPKeyEvent& key, const std::function<bool(UInt16, UInt32)>& handleKey);

// A window's keys, towards its owner: DEL (127) arrives as 8; a key without text (in
// Mac Roman) is not handled (the navigation keys have none); otherwise its first
// character. True when handled.
bool CPDispatchWindowKey(const CPKeyEvent& key, const std::function<bool(UInt16, UInt32)>& handleKey);

// An outline's keys: a navigation key first as its classic code; DEL (127) as 8, and when
// that is not handled the outline's own navigation gets it; otherwise the first character
// of its text. True when handled.
bool CPDispatchOutlineKey(const CPKeyEvent& key, const std::function<bool(UInt16, UInt32)>& handleKey);
