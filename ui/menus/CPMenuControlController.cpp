#include "ui/menus/CPMenuControlController.h"

#include "ui/CPPlatform.h"

CPMenuControlController::CPMenuControlController(CPPopUpPeer* popUp, bool pullsDown)
    : CPControlController(popUp ? popUp->view() : nullptr), mPopUp(popUp), mOffset(pullsDown ? 1 : 0)
{
    mMenu = std::make_unique<CPMenu>(CPMenu::NoController{}, mOffset);
    if (popUp)
        mMenu->SetNSMenu(popUp->initMenuController(*mMenu));
}

CPMenuControlController::~CPMenuControlController() = default;

void CPMenuControlController::SelectItem(SInt32 index)
{
    if (mPopUp && index >= 1)
        mPopUp->selectItemAtIndex(index - 1 + mOffset);
}

SInt32 CPMenuControlController::GetSelectedItem()
{
    return mPopUp ? mPopUp->indexOfSelectedItem() + 1 - mOffset : 0;
}
