// CPMenuControlController: a short-lived adapter over a pop-up or pull-down button made
// elsewhere, to read or set its chosen entry (1-based, a pull-down's title skipped) and
// to reach its menu. It releases nothing of the button.
#pragma once

#include <memory>

#include "ui/controls/CPControl.h"
#include "ui/menus/CPMenu.h"

class CPPopUpPeer;

class CPMenuControlController : public CPControlController {
public:
    // popUp may be none (then nothing is selected and the menu is empty).
    CPMenuControlController(CPPopUpPeer* popUp, bool pullsDown);
    ~CPMenuControlController() override;

    // Index 1 or more; 0 and below are ignored.
    void SelectItem(SInt32 index) override;
    SInt32 GetSelectedItem() override;
    CPMenu* GetMenu() { return mMenu.get(); }

private:
    CPPopUpPeer* mPopUp;
    UInt8 mOffset;
    std::unique_ptr<CPMenu> mMenu;
};
