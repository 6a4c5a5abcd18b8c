#include "ui/controls/CPControl.h"

#include <algorithm>
#include <vector>

#include "ui/CPCommandRoute.h"
#include "ui/CPPlatform.h"
#include "ui/CPWindow.h"

namespace {
// The controls that follow the route, in the order they were made.
std::vector<CPControl*>& RoutedControls()
{
    static std::vector<CPControl*> controls;
    return controls;
}
} // namespace

Rect CPControlFrame(SInt32 left, SInt32 top, SInt32 width, SInt32 height)
{
    return CPRectFromFrame(left, top, width, height);
}

CPControl::CPControl(CPCommandHandler* target, CPBroadcaster* broadcaster) : mTarget(target)
{
    if (broadcaster)
        broadcaster->AttachListener(this);
}

CPControl::~CPControl()
{
    if (mRouted) {
        auto& controls = RoutedControls();
        controls.erase(std::remove(controls.begin(), controls.end(), this), controls.end());
    }
    ReleaseControlPeer();
    StopListeningToAll();
}

void CPControl::AttachControlPeer(std::unique_ptr<CPPanePeer> peer, CPControlPeer* controlPeer, CPCommand command,
                                  CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                  SInt32 width, SInt32 height, UInt32 autoresize)
{
    mControlPeer = controlPeer;
    AttachPeer(std::move(peer));
    if (mControlPeer)
        mControlPeer->setCommand(command);
    InsertInto(window, container, id, left, top, width, height, autoresize);
}

void CPControl::AttachPanePeer(std::unique_ptr<CPPanePeer> peer, CPWindow* window, CPPaneContainer* container,
                               SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
{
    AttachControlPeer(std::move(peer), nullptr, 0, window, container, id, left, top, width, height, autoresize);
}

void CPControl::ReleaseControlPeer()
{
    mControlPeer = nullptr;
    ReleasePeer();
}

void CPControl::FollowCommandRoute()
{
    if (mRouted)
        return;
    mRouted = true;
    RoutedControls().push_back(this);
    if (mControlPeer)
        mControlPeer->setRefusesFirstResponder(true);
}

void CPControl::UpdateRoutedControls(CPWindow* window)
{
    if (!window)
        return;
    // A control's update may make or delete others: each is looked up again.
    const std::vector<CPControl*> controls = RoutedControls();
    for (CPControl* control : controls) {
        const auto& now = RoutedControls();
        if (std::find(now.begin(), now.end(), control) == now.end())
            continue;
        if (control->GetWindow() == window && control->IsVisible())
            control->UpdateStatus();
    }
}

bool CPControl::GetCommandState(CPCommand command, bool& enabled, bool& checked)
{
    if (mRouted && command != 0)
        if (CPWindow* window = GetWindow())
            if (CPCommandRoute(window->GetFocusedPane(), window).FindHandler(command, enabled, checked))
                return true;
    return mTarget && mTarget->GetCommandState(command, enabled, checked);
}

bool CPControl::RunCommand(CPCommand command)
{
    if (mRouted && command != 0)
        if (CPWindow* window = GetWindow()) {
            const CPCommandRoute route(window->GetFocusedPane(), window);
            bool enabled = false, checked = false;
            if (route.FindHandler(command, enabled, checked))
                return route.Run(command);
        }
    return mTarget && mTarget->RunCommand(command);
}

void CPControl::SetCommand(CPCommand command)
{
    if (mControlPeer)
        mControlPeer->setCommand(command);
}

CPCommand CPControl::GetCommand()
{
    return mControlPeer ? mControlPeer->command() : 0;
}

void CPControl::SetText(ConstStr255Param text)
{
    if (mControlPeer)
        mControlPeer->setStringValue(text);
}

StringPtr CPControl::GetText(StringPtr text)
{
    if (mControlPeer && text) {
        PString value;
        mControlPeer->stringValue(value);
        CPCopyPString(value, text);
    }
    return text;
}

void CPControl::SetEnabled(bool enabled)
{
    if (mControlPeer)
        mControlPeer->setEnabled(enabled);
}

bool CPControl::IsEnabled()
{
    return mControlPeer && mControlPeer->isEnabled();
}

void CPControl::UpdateStatus()
{
    CPCommand command = GetCommand();
    if (command == 0)
        return;
    bool enabled = false, checked = false;
    if (GetCommandState(command, enabled, checked)) {
        SetEnabled(enabled);
        SetChecked(checked ? 1 : 0);
    }
}

void CPControl::SetValue(SInt32 value)
{
    if (mControlPeer)
        mControlPeer->setIntValue(value);
}

SInt32 CPControl::GetValue()
{
    return mControlPeer ? mControlPeer->intValue() : 0;
}

void CPControl::SetChecked(SInt16) {}

SInt16 CPControl::IsChecked()
{
    return 0;
}

void CPControl::SetFont(UInt8 bold, SInt16 size, bool sizeToFit)
{
    if (!mControlPeer)
        return;
    mControlPeer->setFont((bold & 1) != 0, size);
    if (sizeToFit)
        mControlPeer->sizeToFit();
}

bool CPControl::Validate(PString&)
{
    return true;
}

void CPControl::ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void*)
{
    // A routed control's broadcaster is whose changes its state follows (a browser
    // that loaded a page, a list whose selection changed).
    if ((kind == kCPCommandMessage && code == 1) || mRouted)
        UpdateStatus();
}

bool CPControl::IsCommandEnabled()
{
    bool enabled = false, checked = false;
    return GetCommandState(GetCommand(), enabled, checked) && enabled;
}

bool CPControl::Perform()
{
    return RunCommand(GetCommand());
}

CPControlController::CPControlController(CPNativeView* control) : CPPane(control), mControl(control) {}

CPControlController::~CPControlController() = default;
