// A cheque number field: a bounded whole number shown with leading zeros to 7 digits
// (longer numbers as they are).
#pragma once

#include "dialogs/CPDialogTextItem.h"

class ZEBCompteNoChequieTextItem : public CPDialogMinMaxLongTextItem {
public:
    ZEBCompteNoChequieTextItem(CPDialog& dialog, SInt16 index, SInt32 value, SInt64 minimum, SInt64 maximum,
                               bool select);

    void SetValue(SInt32 value) override;
};
