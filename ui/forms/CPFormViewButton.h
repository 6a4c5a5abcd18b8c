// The button-like items of a form: push, default and image buttons, check boxes, radio
// buttons, pop-ups (menu table or resource set), pull-downs, and the container item.
// Each joins a framework control with its item part: the form is its command target
// (unless a target is given) and the broadcaster it listens to, so 'CMDN' 1 refreshes
// it. Own arguments come between the parent and the item id.
#pragma once

#include <utility>

#include "ui/controls/CPButton.h"
#include "ui/forms/CPFormView.h"
#include "ui/forms/CPFormViewItem.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/controls/CPResourceSetPopUpButton.h"
#include "ui/views/CPView.h"

class CPResourceSet;

// What push and image buttons share: without a command a press reports DataChanged
// code 2; with one, the command goes to its target. A button never makes its form
// modified.
template <class ButtonBase>
class CPFormViewPushItem_T : public ButtonBase, public CPFormViewControlItem {
public:
    template <class... Args>
    CPFormViewPushItem_T(CPFormView* form, CPFormViewItemsArranger* parent, UInt32 id, Args&&... buttonArgs)
        : ButtonBase(std::forward<Args>(buttonArgs)...), CPFormViewControlItem(form, parent, id, kCPFormButtonKind)
    {
    }

    void Click() override
    {
        if (this->GetCommand() != 0)
            ButtonBase::Click();
        else
            GetForm()->DataChanged(GetForm(), this, kCPFormButtonPressed);
    }
    virtual void ClearPressed() { mPressed = false; }
    virtual bool WasPressed() { return false; }
    void ClearModified() override { mPressed = false; }
    bool IsModified() override { return false; }

protected:
    bool mPressed = false;
};

class CPFormViewButton : public CPFormViewPushItem_T<CPButton> {
public:
    CPFormViewButton(CPFormView* form, CPFormViewItemsArranger* parent, SInt16 buttonType, ConstStr255Param title,
                     UInt32 id, SInt16 x, SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize);
    CPFormViewButton(CPFormView* form, CPFormViewItemsArranger* parent, CPCommandHandler* target, CPCommand command,
                     SInt16 buttonType, ConstStr255Param title, UInt32 id, SInt16 x, SInt16 y, SInt16 width,
                     SInt16 height, UInt32 autoresize);

private:
    CPFormViewButton(CPFormView* form, CPFormViewItemsArranger* parent, CPCommandHandler* target, CPCommand command,
                     SInt16 buttonType, ConstStr255Param title, UInt32 id, const CPFormViewPlace& place,
                     UInt32 autoresize);
};

// A momentary button without command that answers Return.
class CPFormViewDefaultButton : public CPFormViewButton {
public:
    CPFormViewDefaultButton(CPFormView* form, CPFormViewItemsArranger* parent, ConstStr255Param title, UInt32 id,
                            SInt16 x, SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize);
};

class CPFormViewImageButton : public CPFormViewPushItem_T<CPImageButton> {
public:
    CPFormViewImageButton(CPFormView* form, CPFormViewItemsArranger* parent, ConstStr255Param imageName,
                          bool bordered, UInt32 id, SInt16 x, SInt16 y, SInt16 width, SInt16 height,
                          UInt32 autoresize);

private:
    CPFormViewImageButton(CPFormView* form, CPFormViewItemsArranger* parent, ConstStr255Param imageName,
                          bool bordered, UInt32 id, const CPFormViewPlace& place, UInt32 autoresize);
};

class CPFormViewCheckBox : public CPCheckBox, public CPFormViewControlItem {
public:
    CPFormViewCheckBox(CPFormView* form, CPFormViewItemsArranger* parent, ConstStr255Param title, bool checked,
                       UInt32 id, SInt16 x, SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize);
    // DataChanged code 3.
    void Click() override;

private:
    CPFormViewCheckBox(CPFormView* form, CPFormViewItemsArranger* parent, ConstStr255Param title, bool checked,
                       UInt32 id, const CPFormViewPlace& place, UInt32 autoresize);
};

// Turned on (by a click or SetValue), a radio button of a group other than 0 turns off
// every other item of its group in the form.
class CPFormViewRadioButton : public CPRadioButton, public CPFormViewControlItem {
public:
    CPFormViewRadioButton(CPFormView* form, CPFormViewItemsArranger* parent, SInt16 group, ConstStr255Param title,
                          bool checked, UInt32 id, SInt16 x, SInt16 y, SInt16 width, SInt16 height,
                          UInt32 autoresize);
    void Click() override;
    void SetValue(SInt32 value) override;
    using CPFormViewControlItem::GetGroup;

private:
    CPFormViewRadioButton(CPFormView* form, CPFormViewItemsArranger* parent, SInt16 group, ConstStr255Param title,
                          bool checked, UInt32 id, const CPFormViewPlace& place, UInt32 autoresize);
};

// Filled from the menu table's menu; the form's ReadData sets the selection.
class CPFormViewPopUpButton : public CPPopUpButton, public CPFormViewControlItem {
public:
    CPFormViewPopUpButton(CPFormView* form, CPFormViewItemsArranger* parent, SInt16 menuID, SInt32 initialValue,
                          UInt32 id, SInt16 x, SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize);
    bool ItemChosen() override;

private:
    CPFormViewPopUpButton(CPFormView* form, CPFormViewItemsArranger* parent, SInt16 menuID, SInt32 initialValue,
                          UInt32 id, const CPFormViewPlace& place, UInt32 autoresize);
};

class CPFormViewResSetPopUpButton : public CPResourceSetPopUpButton, public CPFormViewControlItem {
public:
    CPFormViewResSetPopUpButton(CPFormView* form, CPFormViewItemsArranger* parent, CPResourceSet& set,
                                SInt16 menuID, ResID initialValue, SInt16 options, UInt32 id, SInt16 x, SInt16 y,
                                SInt16 width, SInt16 height, UInt32 autoresize);
    bool ItemChosen() override;

private:
    CPFormViewResSetPopUpButton(CPFormView* form, CPFormViewItemsArranger* parent, CPResourceSet& set,
                                SInt16 menuID, ResID initialValue, SInt16 options, UInt32 id,
                                const CPFormViewPlace& place, UInt32 autoresize);
};

class CPFormViewPullDownButton : public CPPullDownButton, public CPFormViewControlItem {
public:
    CPFormViewPullDownButton(CPFormView* form, CPFormViewItemsArranger* parent, SInt16 menuID, SInt32 initialValue,
                             UInt32 id, SInt16 x, SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize);
    bool HandleItem(SInt16 item) override;

private:
    CPFormViewPullDownButton(CPFormView* form, CPFormViewItemsArranger* parent, SInt16 menuID, SInt32 initialValue,
                             UInt32 id, const CPFormViewPlace& place, UInt32 autoresize);
};

// A plain container: items created with it as parent go inside it. Kind 10, placed as
// a button.
class CPFormViewContainerItem : public CPContainerView, public CPFormViewItem {
public:
    CPFormViewContainerItem(CPFormView* form, CPFormViewItemsArranger* parent, UInt32 id, SInt16 x, SInt16 y,
                            SInt16 width, SInt16 height, UInt32 autoresize);

private:
    CPFormViewContainerItem(CPFormView* form, CPFormViewItemsArranger* parent, UInt32 id,
                            const CPFormViewPlace& place, UInt32 autoresize);
};
