#include "editors/ZEBOpAutoMonthComboItem.h"

namespace {

enum : SInt16 { kPrevious = 80, kCurrent = 81, kNext = 82, kOperation = 83 };

} // namespace

ZEBMonthComboItem::ZEBMonthComboItem(CPDialog& dialog, SInt16 index, SInt16 userItem, SInt32 code,
                                     SInt32* positionStore, bool operationMonth, SInt16 offset, bool zeroIsCurrent)
    : CPDialogComboItem(dialog, index, userItem, kZEBMonthsMenu, 1, positionStore), mOffset(offset),
      mZeroIsCurrent(zeroIsCurrent)
{
    InsertItem(1, CPGetIndString(kZEBRelativeMonthsList, kNext));
    InsertItem(1, CPGetIndString(kZEBRelativeMonthsList, operationMonth ? kOperation : kCurrent));
    InsertItem(1, CPGetIndString(kZEBRelativeMonthsList, kPrevious));
    SetValue(code);
    SetDirty(false);
}

ZEBMonthComboItem::~ZEBMonthComboItem()
{
    for (int i = 0; i < 3; ++i)
        RemoveItem(1);
}

void ZEBMonthComboItem::SetValue(SInt32 code)
{
    SInt32 entry = code + mOffset;
    if (code >= 1 && code <= 12)
        entry = code + 3;
    else if (code == 0)
        entry = mZeroIsCurrent ? 2 : 3;
    if (entry < 1 || entry > 15)
        entry = 2;
    CPDialogComboItem::SetValue(entry);
}

SInt32 ZEBMonthComboItem::GetValue()
{
    const SInt32 entry = CPDialogComboItem::GetValue();
    if (entry >= 4)
        return entry - 3;
    return entry - mOffset;
}
