#include "ui/CPKeyMap.h"

bool CPDispatchViewKey(const CPKeyEvent& key, const std::function<bool(UInt16, UInt32)>& handleKey)
{
    if (key.navigationCode != 0 && handleKey(key.navigationCode, key.modifiers))
        return true;
    if (key.text.GetLength() > 0)
        return handleKey(key.text[1], key.modifiers);
    return false;
}

bool CPDispatchWindowKey(const CPKeyEvent& key, const std::function<bool(UInt16, UInt32)>& handleKey)
{
    if (key.text.GetLength() == 0)
        return false;
    UInt16 c = key.text[1];
    if (c == kCPDeleteKey)
        c = kCPBackspaceKey;
    return handleKey(c, key.modifiers);
}

bool CPDispatchOutlineKey(const CPKeyEvent& key, const std::function<bool(UInt16, UInt32)>& handleKey)
{
    if (key.navigationCode == 0 && key.text.GetLength() > 0 && key.text[1] == kCPDeleteKey)
        return handleKey(kCPBackspaceKey, key.modifiers);
    return CPDispatchViewKey(key, handleKey);
}
