// CocoaKeyMap: the Qt half of the one key map. A Qt key press becomes a CPKeyEvent:
// classic modifiers (Ctrl 0x100, Shift 0x200, Alt 0x800, Meta 0x1000), navigation keys by
// their Qt key code (keypad or not), and the key's text in Mac Roman (Backspace 8,
// Delete 127, Return 13, Enter 3, Tab 9, Escape 27).
#pragma once

#include <Qt>

#include "ui/CPKeyMap.h"

class QKeyEvent;
class QString;

UInt32 CocoaClassicModifiers(Qt::KeyboardModifiers modifiers);
// The classic navigation code of a Qt key, 0 for others.
UInt16 CocoaNavigationCode(int qtKey);
CPKeyEvent CocoaKeyEventFrom(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);
CPKeyEvent CocoaKeyEventFrom(const QKeyEvent& event);
