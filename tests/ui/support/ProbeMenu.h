// A menu for tests: records the items chosen and disables one item on validation.
#pragma once

#include <vector>

#include "ui/menus/CPMenu.h"

class ProbeMenu : public CPMenu {
public:
    using CPMenu::CPMenu;
    SInt16 disabledItem = 0;
    std::vector<SInt16> handled;
    bool HandleItem(SInt16 item) override
    {
        handled.push_back(item);
        return true;
    }
    bool ValidateItem(SInt16 item, bool& enabled, bool&) override
    {
        enabled = item != disabledItem;
        return true;
    }
};
