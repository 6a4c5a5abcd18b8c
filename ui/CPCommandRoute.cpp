#include "ui/CPCommandRoute.h"

#include <string>

#include "core/CPException.h"
#include "core/CPServices.h"
#include "ui/views/CPPane.h"
#include "ui/CPWindow.h"
#include "ui/CPWindowOwner.h"

namespace {
CPCommandHandler* gApplicationHandler = nullptr;

class WindowCloser : public CPCommandHandler {
public:
    explicit WindowCloser(CPWindow& window) : mWindow(window) {}
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override
    {
        if (command != kCPCloseCommand)
            return false;
        enabled = mWindow.IsClosable();
        marked = false;
        return true;
    }
    bool RunCommand(CPCommand command) override
    {
        if (command != kCPCloseCommand)
            return false;
        mWindow.ShouldClose();
        return true;
    }

private:
    CPWindow& mWindow;
};
} // namespace

void CPCommandRoute::SetApplicationHandler(CPCommandHandler* handler)
{
    gApplicationHandler = handler;
}

CPCommandHandler* CPCommandRoute::GetApplicationHandler()
{
    return gApplicationHandler;
}

CPCommandRoute::CPCommandRoute(CPPane* focus, CPWindow* window)
{
    CPPaneContainer* c = focus;
    while (c) {
        if (CPWindow* w = c->AsWindow()) {
            if (!window)
                window = w;
            break;
        }
        CPPane* pane = c->AsPane();
        if (!pane)
            break;
        if (auto* handler = dynamic_cast<CPCommandHandler*>(pane))
            mHandlers.push_back(handler);
        c = pane->GetParent();
    }
    if (window && window->GetOwner()) {
        mHandlers.push_back(window->GetOwner());
    } else if (window) {
        mCloser = std::make_shared<WindowCloser>(*window);
        mHandlers.push_back(mCloser.get());
    }
    if (gApplicationHandler)
        mHandlers.push_back(gApplicationHandler);
}

CPCommandHandler* CPCommandRoute::FindHandler(CPCommand command, bool& enabled, bool& marked) const
{
    for (CPCommandHandler* h : mHandlers) {
        bool e = false, m = false;
        if (h->GetCommandState(command, e, m)) {
            enabled = e;
            marked = m;
            return h;
        }
    }
    return nullptr;
}

bool CPCommandRoute::IsEnabled(CPCommand command, bool& marked) const
{
    bool enabled = false;
    marked = false;
    if (!FindHandler(command, enabled, marked)) {
        CPGetServices().Log("Command not found: " + std::to_string(command));
        return false;
    }
    return enabled;
}

bool CPCommandRoute::Run(CPCommand command) const
{
    bool enabled = false, marked = false;
    CPCommandHandler* handler = FindHandler(command, enabled, marked);
    if (!handler || !enabled) {
        CPGetServices().Beep();
        return false;
    }
    return CPCatchAndAlert([handler, command] { handler->RunCommand(command); });
}
