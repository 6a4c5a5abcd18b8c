#include "dialogs/CPPrefsPane.h"

#include "dialogs/CPPrefsDialog.h"

namespace {

constexpr SInt16 kPaneNameLength = 31;

} // namespace

CPPrefsPane::CPPrefsPane(CPPrefsDialog& dialog, SInt16 paneID, ConstStr255Param name, SInt16 firstParameter,
                         SInt16 secondParameter, ConstStr255Param title)
    : mDialog(dialog), mPaneID(paneID), mFirstParameter(firstParameter), mSecondParameter(secondParameter)
{
    Init(name, title);
}

CPPrefsPane::CPPrefsPane(CPPrefsDialog& dialog, SInt16 nameListID, SInt16 nameIndex, SInt16 firstParameter,
                         SInt16 secondParameter, SInt16 titleListID, SInt16 titleIndex)
    : mDialog(dialog), mPaneID(nameIndex), mFirstParameter(firstParameter), mSecondParameter(secondParameter)
{
    Init(CPGetIndString(nameListID, nameIndex), CPGetIndString(titleListID, titleIndex));
}

void CPPrefsPane::Init(ConstStr255Param name, ConstStr255Param title)
{
    mName = PString(name, kPaneNameLength);
    mTitle = PString(title);
    mChanged = false;
    mDialog.AddPane(mPaneID, *this);
}

SInt16 CPPrefsPane::Run(SInt16, void*)
{
    SInt16 item;
    do
        item = mDialog.WaitForAction();
    while (!mDialog.HandleItemHit(item));
    return item;
}
