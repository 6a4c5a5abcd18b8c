// CPProgressBarDialogItem: the handler of a dialog's progress bar (0 to its maximum).
#pragma once

#include "dialogs/CPDialogControlItem.h"

class CPProgressBarDialogItem : public CPDialogControlItem {
public:
    CPProgressBarDialogItem(CPDialog& dialog, SInt16 index, SInt32 value);

    void SetValue(SInt32 value);
    // The bar's value as it shows.
    SInt32 GetValue();
};
