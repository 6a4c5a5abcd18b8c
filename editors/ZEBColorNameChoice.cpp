#include "editors/ZEBColorNameChoice.h"

#include "editors/ZEBChooseDialogs.h"

ZEBColorNameChoice::ZEBColorNameChoice(CPDialog& dialog, SInt16 boxItem, SInt16 nameItem, ResID colorID,
                                       SInt32* position)
    : mBox(dialog, boxItem, colorID > 0),
      mName(dialog, nameItem, true),
      mBoxItem(boxItem),
      mNameItem(nameItem),
      mColorID(colorID),
      mPosition(position)
{
    ShowName();
}

void ZEBColorNameChoice::Update()
{
    mBox.SetValue(mColorID > 0);
}

void ZEBColorNameChoice::ShowName()
{
    CPRGBColor color{0, 0, 0};
    PString name;
    if (mColorID > 0 && ZEBGetGroupColor(mColorID, color, name)) {
        mName.SetColor(color.red, color.green, color.blue);
        mName.SetText(name);
    } else
        mName.SetText(PString());
}

bool ZEBColorNameChoice::HandleHit(SInt16 hit)
{
    if (hit != mBoxItem && hit != mNameItem)
        return false;
    if (hit == mBoxItem && mColorID > 0) {
        mColorID = 0;
        mName.SetText(PString());
    } else {
        ResID id = mColorID;
        CPRGBColor color{0, 0, 0};
        PString name;
        SInt16 key = 0;
        UInt16 modifiers = 0;
        SInt32 scratch = -1;
        if (ZEBChooseColor(id, color, name, key, modifiers, mPosition ? *mPosition : scratch)) {
            mColorID = id;
            ShowName();
        }
    }
    Update();
    return true;
}
