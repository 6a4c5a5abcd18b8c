#include "cocoa/CocoaKeyMap.h"

#include <QKeyEvent>
#include <QString>

#include "cocoa/CocoaStrings.h"

UInt32 CocoaClassicModifiers(Qt::KeyboardModifiers modifiers)
{
    UInt32 m = 0;
    if (modifiers & Qt::ControlModifier)
        m |= kCPCmdKey;
    if (modifiers & Qt::ShiftModifier)
        m |= kCPShiftKey;
    if (modifiers & Qt::AltModifier)
        m |= kCPOptionKey;
    if (modifiers & Qt::MetaModifier)
        m |= kCPControlKey;
    return m;
}

UInt16 CocoaNavigationCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Home: return kCPHomeKey;
    case Qt::Key_End: return kCPEndKey;
    case Qt::Key_PageUp: return kCPPageUpKey;
    case Qt::Key_PageDown: return kCPPageDownKey;
    case Qt::Key_Left: return kCPLeftArrowKey;
    case Qt::Key_Right: return kCPRightArrowKey;
    case Qt::Key_Up: return kCPUpArrowKey;
    case Qt::Key_Down: return kCPDownArrowKey;
    default: return 0;
    }
}

namespace {
// The text of keys whose Qt text may be empty or differ by platform.
int ControlCharacterOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Backspace: return kCPBackspaceKey;
    case Qt::Key_Delete: return kCPDeleteKey;
    case Qt::Key_Return: return kCPReturnKey;
    case Qt::Key_Enter: return kCPEnterKey;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return kCPTabKey;
    case Qt::Key_Escape: return kCPEscapeKey;
    default: return -1;
    }
}
} // namespace

CPKeyEvent CocoaKeyEventFrom(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text)
{
    CPKeyEvent key;
    key.modifiers = CocoaClassicModifiers(modifiers);
    key.navigationCode = CocoaNavigationCode(qtKey);
    if (key.navigationCode != 0)
        return key;   // navigation keys have no text
    int control = ControlCharacterOf(qtKey);
    if (control >= 0) {
        key.text = PString(static_cast<unsigned char>(control));
        return key;
    }
    QString t = text;
    // With Ctrl held Qt gives a control character; the key's own letter is wanted.
    if ((t.isEmpty() || (t.size() == 1 && t[0].unicode() < 32)) && qtKey >= Qt::Key_Space && qtKey <= Qt::Key_AsciiTilde) {
        QChar c(qtKey);
        t = (modifiers & Qt::ShiftModifier) ? QString(c) : QString(c).toLower();
    }
    key.text = CocoaToPString(t);
    return key;
}

CPKeyEvent CocoaKeyEventFrom(const QKeyEvent& event)
{
    return CocoaKeyEventFrom(event.key(), event.modifiers(), event.text());
}
