// ZEBMainWindow: the owner of the application's main window, a document window "ZEB
// Money" (kind 1, attributes 14: resizable and closable) that it owns; closing it ends
// the application once no window is left.
#pragma once

#include "ui/CPWindowOwner.h"

class ZEBMainWindow : public CPWindowOwner {
public:
    ZEBMainWindow();
    ~ZEBMainWindow() override;

    static constexpr UInt32 kAttributes = 14;
};
