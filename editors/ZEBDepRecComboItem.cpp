#include "editors/ZEBDepRecComboItem.h"

bool ZEBDepRecComboItem::FilterKey(UInt16 modifiers, unsigned char& key)
{
    switch (key) {
    case '+': case 'A': case 'a': case 'R': case 'r':
        SelectEntry(2);
        return false;
    case '-': case 'D': case 'd': case 'V': case 'v':
        SelectEntry(1);
        return false;
    default:
        return CPDialogComboItem::FilterKey(modifiers, key);
    }
}

void ZEBDepRecComboItem::SetSide(SInt16 side)
{
    if (side == 0 || side == 1)
        SetValue(side + 1);
}

SInt16 ZEBDepRecComboItem::GetSide() { return SInt16(GetValue() - 1); }

bool ZEBOpStatusComboItem::FilterKey(UInt16 modifiers, unsigned char& key)
{
    switch (key) {
    case 'P': case 'p':
        SelectEntry(1);
        return false;
    case 'E': case 'e':
        SelectEntry(2);
        return false;
    case 'T': case 't':
        SelectEntry(3);
        return false;
    default:
        return CPDialogComboItem::FilterKey(modifiers, key);
    }
}
