// CPFormViewItem: the form side of every entry of a form. It links the entry to its
// form and to the arranger it was created in, records its kind, id and radio group, and
// answers the form's questions (changed, valid, where). Being an arranger itself, an
// item may hold items (boxes, tabs, containers): they go into its pane and it owns them.
//
// An item class joins a framework pane or control with this part (or with
// CPFormViewControlItem when it has a value). Its constructor resolves the frame
// first (CPFormViewPlace), builds the control with the form as target and
// broadcaster, then the item part, and ends with CPFormViewItem::Placed.
#pragma once

#include "core/text/PString.h"
#include "ui/forms/CPFormViewItemsArranger.h"

class CPControl;
class CPFormView;
class CPPane;

// A resolved frame, the control part's arguments.
struct CPFormViewPlace {
    SInt16 left = 0, top = 0, width = 0, height = 0;
};
// The frame of an item of that placement kind at (x, y, width, height), each resolved by
// the parent in turn from the values as given (this may move the parent's current line).
CPFormViewPlace CPResolveFormPlace(CPFormViewItemsArranger& parent, UInt8 placementKind, SInt16 x, SInt16 y,
                                   SInt16 width, SInt16 height);

class CPFormViewItem : public CPFormViewItemsArranger {
public:
    // Registers with the parent (AddItem) when there is one.
    CPFormViewItem(CPFormView* form, CPFormViewItemsArranger* parent, UInt32 id, UInt8 kind);
    // Leaves the parent, then deletes its own items.
    ~CPFormViewItem() override;

    CPPane* GetContainer() override { return GetPane(); }
    CPPane* GetPane() const { return mPane; }
    CPFormView* GetForm() const { return mForm; }

    virtual UInt8 GetKind();
    virtual UInt32 GetId();
    virtual CPControl* GetControl();
    virtual SInt16 GetLeft();
    virtual SInt16 GetRight();
    virtual SInt16 GetTop();
    virtual SInt16 GetBottom();
    virtual SInt16 GetGroup();
    // The children's ClearModified.
    virtual void ClearModified();
    // True at the first child that is modified.
    virtual bool IsModified();
    // The children's ValidateAll, false at the first that fails (with its message).
    virtual bool ValidateAll(PString& message);
    // Every child of that group other than keep gets the value 0, then passes the call on.
    virtual void UncheckGroup(SInt16 group, CPFormViewItem* keep);

protected:
    void SetPane(CPPane* pane) { mPane = pane; }
    void SetControl(CPControl* control) { mControl = control; }
    void SetGroup(SInt16 group) { mGroup = group; }
    // The last construction step: pane (and control) set, the parent's previous item is
    // this one.
    void Placed(CPPane* pane, CPControl* control);

private:
    CPFormView* mForm;
    CPFormViewItemsArranger* mParent;
    UInt32 mId;
    UInt8 mKind;
    CPPane* mPane = nullptr;
    CPControl* mControl = nullptr;
    SInt16 mGroup = 0;
};

// The item of a control with a value: it remembers the value at ClearModified and is
// modified while the control's value differs from it.
class CPFormViewControlItem : public CPFormViewItem {
public:
    CPFormViewControlItem(CPFormView* form, CPFormViewItemsArranger* parent, UInt32 id, UInt8 kind);

    void ClearModified() override;
    bool IsModified() override;

    SInt32 GetRememberedValue() const { return mRemembered; }
    void SetRememberedValue(SInt32 value) { mRemembered = value; }

private:
    SInt32 mRemembered = 0;
};
