// Push buttons and their image, toggle and header kinds. A click runs the command
// through the target; the checked state (0 off, 1 on, 2 mixed) lives in the platform
// button.
#pragma once

#include "ui/controls/CPControl.h"

class CPButtonPeer;

// Button types of SetButtonType.
constexpr SInt16 kCPMomentaryButton = 0;
constexpr SInt16 kCPPushOnPushOffButton = 1;

class CPButton : public CPControl {
public:
    CPButton(CPCommandHandler* target, CPBroadcaster* broadcaster, CPCommand command, CPWindow* window,
             CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
             UInt32 autoresize, SInt16 toggleKind, const PString* title);
    ~CPButton() override;

    virtual void SetButtonType(SInt16 kind);
    virtual void SetToolTip(ConstStr255Param text);
    // The button's action.
    virtual void Click();
    void SetText(ConstStr255Param text) override;
    void SetChecked(SInt16 state) override;
    SInt16 IsChecked() override;

    CPButtonPeer* GetNSButton() const { return mButton; }
    // Answers Return / Escape, or loses its key.
    void SetDefault(bool isDefault);
    void SetCancel(bool isCancel);
    void SetColor(UInt16 red, UInt16 green, UInt16 blue);

protected:
    struct Deferred {};
    // Subclasses that make the peer themselves (MakePeer).
    explicit CPButton(CPCommandHandler* target, CPBroadcaster* broadcaster, Deferred);
    void MakePeer(CPCommand command, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                  SInt32 width, SInt32 height, UInt32 autoresize, const PString* title);

private:
    CPButtonPeer* mButton = nullptr;
};

class CPImageButton : public CPButton {
public:
    CPImageButton(ConstStr255Param imageName, ConstStr255Param toolTip, CPCommandHandler* target,
                  CPBroadcaster* broadcaster, CPCommand command, CPWindow* window, CPPaneContainer* container,
                  SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    virtual void SetBordered(bool bordered);
};

// Push-on/push-off: shows its command's checked state from the start.
class CPPushOnPushOffImageButton : public CPImageButton {
public:
    CPPushOnPushOffImageButton(ConstStr255Param imageName, ConstStr255Param toolTip, CPCommandHandler* target,
                               CPBroadcaster* broadcaster, CPCommand command, CPWindow* window,
                               CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                               SInt32 height, UInt32 autoresize);
};

// An image without border that toggles.
class CPPictureButton : public CPButton {
public:
    CPPictureButton(ConstStr255Param imageName, ConstStr255Param toolTip, CPCommandHandler* target,
                    CPBroadcaster* broadcaster, CPCommand command, CPWindow* window, CPPaneContainer* container,
                    SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
};

// The small rounded buttons of a view's header (10-point text).
class CPViewHeaderButton : public CPButton {
public:
    CPViewHeaderButton(CPCommandHandler* target, CPBroadcaster* broadcaster, CPCommand command, CPWindow* window,
                       CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                       UInt32 autoresize, SInt16 toggleKind, const PString* title);
};

class CPViewHeaderImageButton : public CPImageButton {
public:
    CPViewHeaderImageButton(ConstStr255Param imageName, ConstStr255Param toolTip, CPCommandHandler* target,
                            CPBroadcaster* broadcaster, CPCommand command, CPWindow* window,
                            CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                            SInt32 height, UInt32 autoresize);
};

// A check box: its value (0 or 1) is its state; a 'CMDN' refresh changes only whether
// it is enabled.
class CPCheckBox : public CPControl {
public:
    CPCheckBox(CPCommandHandler* target, CPBroadcaster* broadcaster, CPCommand command, CPWindow* window,
               CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
               UInt32 autoresize, const PString* title, bool value);
    ~CPCheckBox() override;
    virtual void Click();
    void SetText(ConstStr255Param text) override;
};

// A radio button of a group: groups 1 to 29 exclude each other within their view; a
// button of any other group acts alone.
class CPRadioButton : public CPControl {
public:
    CPRadioButton(CPCommandHandler* target, CPBroadcaster* broadcaster, CPCommand command, CPWindow* window,
                  CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                  UInt32 autoresize, SInt16 group, const PString* title, bool value);
    ~CPRadioButton() override;
    virtual void Click();
    // Sets the title and sizes the button to fit.
    void SetText(ConstStr255Param text) override;
    SInt16 GetGroup() const { return mGroup; }

private:
    SInt16 mGroup;
};
