// ZEBCompteListMenu: a menu of the menu table whose items the operations list's views
// mark and enable before it pops up (the platform asks ValidateItem for each item).
#pragma once

#include <map>

#include "ui/menus/CPMenu.h"

class ZEBCompteListMenu : public CPMenu {
public:
    explicit ZEBCompteListMenu(SInt16 menuId) : CPMenu(menuId, 0) {}
    ZEBCompteListMenu() : CPMenu(0) {}

    void Mark(SInt16 item, bool checked = true)
    {
        mChecked[item] = checked;
        CheckItem(item);
        if (!checked)
            UncheckItem(item);
    }
    void Enable(SInt16 item, bool enabled)
    {
        mEnabled[item] = enabled;
        EnableItem(item, enabled);
    }
    bool ValidateItem(SInt16 item, bool& enabled, bool& checked) override
    {
        auto e = mEnabled.find(item);
        enabled = e == mEnabled.end() || e->second;
        auto c = mChecked.find(item);
        checked = c != mChecked.end() && c->second;
        return true;
    }

private:
    std::map<SInt16, bool> mEnabled;
    std::map<SInt16, bool> mChecked;
};
