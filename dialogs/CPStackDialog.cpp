#include "dialogs/CPStackDialog.h"

#include "core/CPException.h"

CPStackDialogPos::CPStackDialogPos(CPDialog& dialog, SInt32* position) : mDialog(dialog), mPosition(position)
{
    if (mPosition)
        mDialog.MoveTo(*mPosition);
}

CPStackDialogPos::~CPStackDialogPos()
{
    if (mPosition)
        *mPosition = mDialog.GetPosition();
}

CPStackDialog::CPStackDialog(CPDialog* dialog) : mDialog(dialog)
{
    if (!dialog)
        throw CPException(2);
}

CPStackDialog::~CPStackDialog() = default;

CPSplashDialog::CPSplashDialog(SInt32 dialogID, SInt32 seconds)
    : CPDialog(dialogID, nullptr, 1, -1), mSeconds(seconds)
{
}

void CPSplashDialog::Run()
{
    HideItem(1);
    Show();
    if (mSeconds <= 0) {
        while (WaitForAction() == -1) {
        }
        return;
    }
    GetController()->runEventsFor(double(mSeconds));
}
