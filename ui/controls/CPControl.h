// CPControl: the base of the framework's controls (buttons, pop-ups, text fields). A
// control is a pane over one platform control whose peer keeps its command number; a
// user action runs the command through the control's target. It listens to the
// broadcaster given at construction and refreshes its enabled and checked state on
// 'CMDN' 1.
//
// A control that follows the command route (every strip's: CPViewToolbarView makes its
// buttons, segments and pop-ups so) asks and runs its command as the window's menus do,
// from the focused pane up to the application (CPCommandRoute); its target answers only
// the commands that nobody on the route knows. Its state is refreshed with the menus'
// (UpdateRoutedControls: after a command, an input, a page switch) and at every
// message of its broadcaster.
//
// CPControlController and CPMenuControlController are adapters over a platform control
// made elsewhere (a toolbar's, a dialog's): panes around an existing view, no peer.
#pragma once

#include <memory>

#include "core/CPBroadcaster.h"
#include "core/CPCommandHandler.h"
#include "core/CPListener.h"
#include "ui/views/CPPane.h"

class CPControlPeer;

constexpr OSType kCPCommandMessage = 'CMDN';   // code 1: command states may have changed

class CPControl : public CPPane, public CPListener {
public:
    CPControl(CPCommandHandler* target, CPBroadcaster* broadcaster);
    ~CPControl() override;

    virtual bool GetCommandState(CPCommand command, bool& enabled, bool& checked);
    virtual bool RunCommand(CPCommand command);
    virtual void SetCommand(CPCommand command);
    virtual CPCommand GetCommand();
    virtual void SetText(ConstStr255Param text);
    virtual StringPtr GetText(StringPtr text);
    virtual void SetEnabled(bool enabled);
    virtual bool IsEnabled();
    virtual void UpdateStatus();
    virtual void SetValue(SInt32 value);
    virtual SInt32 GetValue();
    // Buttons implement the checked state (0 off, 1 on, 2 mixed).
    virtual void SetChecked(SInt16 state);
    virtual SInt16 IsChecked();
    virtual void SetFont(UInt8 bold, SInt16 size, bool sizeToFit);
    virtual bool Validate(PString& message);
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    virtual bool IsCommandEnabled();
    virtual bool Perform();

    // From now on the command goes along the window's route; the control never takes
    // the keyboard focus from a click.
    void FollowCommandRoute();
    bool FollowsCommandRoute() const { return mRouted; }
    // UpdateStatus of every visible control of the window that follows the route.
    static void UpdateRoutedControls(CPWindow* window);

    CPCommandHandler* GetTarget() const { return mTarget; }
    // What answers the commands nobody on the route knows (none: nothing).
    void SetTarget(CPCommandHandler* target) { mTarget = target; }
    CPControlPeer* GetControlPeer() const { return mControlPeer; }

protected:
    // Takes the peer (its view becomes the pane's), sets the command and places the
    // control in container, else window.
    void AttachControlPeer(std::unique_ptr<CPPanePeer> peer, CPControlPeer* controlPeer, CPCommand command,
                           CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                           SInt32 width, SInt32 height, UInt32 autoresize);
    // Detaches and releases the peer (each control class's destructor).
    void ReleaseControlPeer();
    // Controls without a control peer (the edit field) place a plain pane peer.
    void AttachPanePeer(std::unique_ptr<CPPanePeer> peer, CPWindow* window, CPPaneContainer* container, SInt32 id,
                        SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);

private:
    CPCommandHandler* mTarget;
    CPControlPeer* mControlPeer = nullptr;
    bool mRouted = false;
};

// The frame of a control: left, top, width, height.
Rect CPControlFrame(SInt32 left, SInt32 top, SInt32 width, SInt32 height);

class CPControlController : public CPPane {
public:
    explicit CPControlController(CPNativeView* control);
    ~CPControlController() override;

    virtual void SetReserved(SInt32) {}
    virtual SInt32 GetReserved() { return 0; }
    // The base does not write the caller's buffer.
    virtual StringPtr GetText(StringPtr text) { return text; }
    virtual void SetText(ConstStr255Param) {}
    virtual void SelectItem(SInt32) {}
    virtual SInt32 GetSelectedItem() { return 0; }

    CPNativeView* GetControl() const { return mControl; }

private:
    CPNativeView* mControl;
};

class CPButtonController : public CPControlController {
public:
    using CPControlController::CPControlController;
};
class CPCheckBoxController : public CPControlController {
public:
    using CPControlController::CPControlController;
};
class CPRadioButtonController : public CPControlController {
public:
    using CPControlController::CPControlController;
};
