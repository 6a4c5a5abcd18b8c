// CPCommandRoute: the road of a command from menus, toolbar and keys. It runs from the
// focused pane (lists, fields: the panes that are command handlers) up its containers to
// the window's owner, then to the application's last handler. The first handler that
// handles the command answers its state; a command runs only when it is enabled (a
// beep otherwise), inside CPCatchAndAlert, so a failing command shows its error and
// leaves the window usable.
#pragma once

#include <memory>
#include <vector>

#include "core/CPCommandHandler.h"

class CPPane;
class CPWindow;

class CPCommandRoute {
public:
    // focus and window may be none.
    CPCommandRoute(CPPane* focus, CPWindow* window);

    const std::vector<CPCommandHandler*>& GetHandlers() const { return mHandlers; }
    // The first handler that handles command; none when no one does.
    CPCommandHandler* FindHandler(CPCommand command, bool& enabled, bool& marked) const;
    // Validation: false (disabled) when no one handles the command; that is logged.
    bool IsEnabled(CPCommand command, bool& marked) const;
    // Runs an enabled command; beeps for a disabled or unknown one. True when it ran
    // without error.
    bool Run(CPCommand command) const;

    // The application's last handler (none at start; not owned).
    static void SetApplicationHandler(CPCommandHandler* handler);
    static CPCommandHandler* GetApplicationHandler();

private:
    std::vector<CPCommandHandler*> mHandlers;
    // A window without an owner closes on "Fermer" as on its close button.
    std::shared_ptr<CPCommandHandler> mCloser;
};
