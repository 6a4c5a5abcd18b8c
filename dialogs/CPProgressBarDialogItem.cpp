#include "dialogs/CPProgressBarDialogItem.h"

#include "ui/CPPlatform.h"

CPProgressBarDialogItem::CPProgressBarDialogItem(CPDialog& dialog, SInt16 index, SInt32 value)
    : CPDialogControlItem(dialog, index)
{
    SetValue(value);
}

void CPProgressBarDialogItem::SetValue(SInt32 value)
{
    if (mCocoaItem)
        mCocoaItem->setIntValue(value);
}

SInt32 CPProgressBarDialogItem::GetValue()
{
    return mCocoaItem ? mCocoaItem->intValue() : 0;
}
