#include "editors/ZEBCompteNoChequieTextItem.h"

#include <cstdio>

ZEBCompteNoChequieTextItem::ZEBCompteNoChequieTextItem(CPDialog& dialog, SInt16 index, SInt32 value,
                                                       SInt64 minimum, SInt64 maximum, bool select)
    : CPDialogMinMaxLongTextItem(dialog, index, value, minimum, maximum, select)
{
    SetValue(value);
    if (select)
        SelectText();
}

void ZEBCompteNoChequieTextItem::SetValue(SInt32 value)
{
    char digits[16];
    if (value >= 0)
        std::snprintf(digits, sizeof digits, "%07ld", long(value));
    else
        std::snprintf(digits, sizeof digits, "%ld", long(value));
    SetText(PString(digits));
}
