#include <QKeyEvent>
#include <gtest/gtest.h>

#include "cocoa/CocoaKeyMap.h"

TEST(CocoaKeyMap, ModifiersAreTheClassicBits)
{
    EXPECT_EQ(CocoaClassicModifiers(Qt::ControlModifier), 0x100u);
    EXPECT_EQ(CocoaClassicModifiers(Qt::ShiftModifier), 0x200u);
    EXPECT_EQ(CocoaClassicModifiers(Qt::AltModifier), 0x800u);
    EXPECT_EQ(CocoaClassicModifiers(Qt::MetaModifier), 0x1000u);
    EXPECT_EQ(CocoaClassicModifiers(Qt::ControlModifier | Qt::ShiftModifier), 0x300u);
    EXPECT_EQ(CocoaClassicModifiers(Qt::NoModifier), 0u);
}

TEST(CocoaKeyMap, NavigationKeysKeypadOrNot)
{
    struct Case {
        int key;
        UInt16 code;
    } cases[] = {{Qt::Key_Home, 1},  {Qt::Key_End, 4},    {Qt::Key_PageUp, 11}, {Qt::Key_PageDown, 12},
                 {Qt::Key_Left, 28}, {Qt::Key_Right, 29}, {Qt::Key_Up, 30},     {Qt::Key_Down, 31}};
    for (const Case& c : cases) {
        for (Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::KeypadModifier)}) {
            QKeyEvent e(QEvent::KeyPress, c.key, m);
            CPKeyEvent k = CocoaKeyEventFrom(e);
            EXPECT_EQ(k.navigationCode, c.code) << c.key;
            EXPECT_EQ(k.text.GetLength(), 0) << c.key;
        }
    }
}

TEST(CocoaKeyMap, TextAndControlKeys)
{
    struct Case {
        int key;
        QString text;
        Qt::KeyboardModifiers mods;
        int expected;   // first character, -1 for none
    } cases[] = {
        {Qt::Key_A, "a", Qt::NoModifier, 'a'},
        {Qt::Key_A, "A", Qt::ShiftModifier, 'A'},
        {Qt::Key_S, "\x13", Qt::ControlModifier, 's'},   // Ctrl+S gives its letter
        {Qt::Key_Backspace, "\b", Qt::NoModifier, 8},
        {Qt::Key_Delete, "\x7f", Qt::NoModifier, 127},
        {Qt::Key_Return, "\r", Qt::NoModifier, 13},
        {Qt::Key_Enter, "\r", Qt::KeypadModifier, 3},
        {Qt::Key_Tab, "\t", Qt::NoModifier, 9},
        {Qt::Key_Escape, "\x1b", Qt::NoModifier, 27},
        {Qt::Key_Eacute, QString::fromUtf8("é"), Qt::NoModifier, 0x8E},   // Mac Roman é
        {Qt::Key_unknown, QString::fromUtf8("€"), Qt::NoModifier, 0xDB},
        {Qt::Key_unknown, QString::fromUtf8("漢"), Qt::NoModifier, -1},   // not in Mac Roman
    };
    for (const Case& c : cases) {
        CPKeyEvent k = CocoaKeyEventFrom(c.key, c.mods, c.text);
        EXPECT_EQ(k.navigationCode, 0);
        if (c.expected < 0)
            EXPECT_EQ(k.text.GetLength(), 0) << c.text.toStdString();
        else {
            ASSERT_GT(k.text.GetLength(), 0) << c.text.toStdString();
            EXPECT_EQ(k.text[1], c.expected) << c.text.toStdString();
        }
    }
}
