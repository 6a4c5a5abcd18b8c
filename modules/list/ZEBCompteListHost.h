// ZEBCompteListHost: the page that hosts an operations list gives it its toolbar's
// controls; each answers null when the page has no such control.
#pragma once

#include "core/CPTypes.h"

class CPPopUpButton;

class ZEBCompteListHost {
public:
    virtual ~ZEBCompteListHost() = default;
    virtual CPPopUpButton* GetCurrencyControl() { return nullptr; }
    virtual CPPopUpButton* GetSelectionsControl() { return nullptr; }
    virtual CPPopUpButton* GetColorModeControl() { return nullptr; }
    virtual CPPopUpButton* GetPredefinedControl() { return nullptr; }
    virtual CPPopUpButton* GetPredefinedSsOpControl() { return nullptr; }
    // 1 notes, 2 attachments, 3 the date adjustments.
    virtual CPPopUpButton* GetMenuControl(SInt16) { return nullptr; }
};
