// What command handlers need of the application's one menu bar: the title of the
// item that carries a command. The interface layer's menu bar implements this and
// installs itself; until it does, no command has a menu item.
#pragma once

#include "core/text/PString.h"

using CPCommand = SInt32;   // menus, toolbar, controls and keys share one number space

class CPCommandMenuBar {
public:
    virtual ~CPCommandMenuBar();

    // Both search the menus in order and act on the first item carrying the command.
    // GetCommandItemText answers false (text untouched) when no item carries it;
    // SetCommandItemText then does nothing.
    virtual bool GetCommandItemText(CPCommand command, PString& text) = 0;
    virtual void SetCommandItemText(CPCommand command, ConstStr255Param text) = 0;
};

// The installed menu bar, or null. The caller keeps ownership of what it installs and
// uninstalls it (null) before destroying it.
CPCommandMenuBar* CPGetCommandMenuBar();
void CPSetCommandMenuBar(CPCommandMenuBar* menuBar);
