// CPDialogTextDateItem: a bound field of a date criterion. It takes a date or a date
// formula: a typed letter opens the chooser of the date functions from that letter, whose
// choice replaces the text with the part between the parentheses selected. The text is
// accepted when it is a plain date text or evaluates with the date functions.
#pragma once

#include "dialogs/CPDialogTextItem.h"

class CPDialogTextDateItem : public CPDialogTextItem {
public:
    // position: the chooser's position cell, kept while the field lives.
    CPDialogTextDateItem(CPDialog& dialog, SInt16 index, ConstStr255Param text, SInt16 maxLength, SInt32& position);

    bool FilterKey(UInt16 modifiers, unsigned char& key) override;
    bool Validate(PString& message) override;

private:
    SInt32& mPosition;
};
