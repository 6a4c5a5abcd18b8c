// The controls that show a menu: the pop-up button (its chosen item is its value) and
// the pull-down button (actions under a fixed title, whose platform item 1 is that
// title). Each is a control and its own menu; every item opened is validated through
// the command's state; choosing an item runs the control's command.
#pragma once

#include "ui/controls/CPControl.h"
#include "ui/menus/CPMenu.h"

class CPPopUpPeer;

class CPMenuControl : public CPControl {
public:
    using CPControl::CPControl;
    virtual CPMenu* GetMenu() = 0;
    virtual CPPopUpPeer* GetNSPopUpButton() = 0;
};

class CPPopUpButton : public CPMenuControl, public CPMenu {
public:
    CPPopUpButton(CPCommandHandler* target, CPBroadcaster* broadcaster, CPCommand command, CPWindow* window,
                  CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                  UInt32 autoresize);
    // Items from the built-in pop-up item table of menuID, fixed.
    CPPopUpButton(SInt16 menuID, CPCommandHandler* target, CPBroadcaster* broadcaster, CPCommand command,
                  CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                  SInt32 height, UInt32 autoresize);
    ~CPPopUpButton() override;

    CPMenu* GetMenu() override { return this; }
    CPPopUpPeer* GetNSPopUpButton() override { return mPopUp; }
    virtual void GetSelectedText(PString& text);
    virtual bool ItemChosen();
    bool ValidateItem(SInt16 item, bool& enabled, bool& checked) override;
    bool HandleItem(SInt16 item) override;
    // Item n (1..items) / the selected item, 0 for none.
    void SetValue(SInt32 value) override;
    SInt32 GetValue() override;
    // No item chosen (GetValue answers 0).
    void ClearChoice();

protected:
    CPPopUpButton(bool pullDown, SInt16 menuID, CPCommandHandler* target, CPBroadcaster* broadcaster,
                  CPCommand command, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                  SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);

private:
    CPPopUpPeer* mPopUp = nullptr;
};

class CPPullDownButton : public CPPopUpButton {
public:
    CPPullDownButton(CPCommandHandler* target, CPBroadcaster* broadcaster, CPCommand command, CPWindow* window,
                     CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                     UInt32 autoresize);
    // An empty text of the item table gives a fixed separator.
    CPPullDownButton(SInt16 menuID, CPCommandHandler* target, CPBroadcaster* broadcaster, CPCommand command,
                     CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                     SInt32 height, UInt32 autoresize);

    bool HandleItem(SInt16 item) override;
    // The title shown on the button.
    void SetText(ConstStr255Param text) override;
    // Item n >= 1 (below the title) / the chosen item, 0 for none.
    void SetValue(SInt32 value) override;
    SInt32 GetValue() override;
};

// A pull-down showing a named image with a tool tip instead of a title.
class CPImagePullDownButton : public CPPullDownButton {
public:
    CPImagePullDownButton(ConstStr255Param imageName, ConstStr255Param toolTip, CPCommandHandler* target,
                          CPBroadcaster* broadcaster, CPCommand command, CPWindow* window, CPPaneContainer* container,
                          SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    CPImagePullDownButton(ConstStr255Param imageName, ConstStr255Param toolTip, SInt16 menuID,
                          CPCommandHandler* target, CPBroadcaster* broadcaster, CPCommand command, CPWindow* window,
                          CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                          UInt32 autoresize);
};
