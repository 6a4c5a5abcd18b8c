// The colour field of the record dialogs: a check box "Couleur :" that shows whether a
// colour is set and a static text with the colour's name drawn in that colour. A click
// on the box while a colour is set removes it; a click on the box without a colour, or
// on the name, opens the group's colour list.
#pragma once

#include "dialogs/CPDialogControlItem.h"

class CPDialog;

class ZEBColorNameChoice {
public:
    ZEBColorNameChoice(CPDialog& dialog, SInt16 boxItem, SInt16 nameItem, ResID colorID, SInt32* position);

    // The box and the name as the colour id stands.
    void Update();
    // True when the hit was the box or the name (handled here).
    bool HandleHit(SInt16 hit);
    ResID GetColorID() const { return mColorID; }

private:
    void ShowName();

    CPDialogCheckBox mBox;
    CPDialogStaticTextItem mName;
    SInt16 mBoxItem;
    SInt16 mNameItem;
    ResID mColorID;
    SInt32* mPosition;
};
