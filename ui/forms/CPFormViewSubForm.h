// The form items that hold or frame other things: a titled box (its box type from how
// deep it stands in other boxes), a tab view (one page per pane id created in it), a
// named image, and the sub-form, a pane hosting a whole nested form tied to the outer
// one: the outer form reads, tracks, validates and notifies it as one of its own.
#pragma once

#include "ui/views/CPBoxView.h"
#include "ui/forms/CPFormView.h"
#include "ui/forms/CPFormViewItem.h"
#include "ui/views/CPImageView.h"
#include "ui/views/CPTabView.h"
#include "ui/views/CPView.h"

// Items created with a box as parent go inside it.
class CPFormViewBox : public CPBoxView, public CPFormViewItem {
public:
    CPFormViewBox(CPFormView* form, CPFormViewItemsArranger* parent, ConstStr255Param title, UInt32 id, SInt16 x,
                  SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize);
    // What the box gives its children: 1 in a form, 2 in a box of a form, then 0, 1, 2...
    SInt16 GetBoxLevel() override;

private:
    CPFormViewBox(CPFormView* form, CPFormViewItemsArranger* parent, ConstStr255Param title, UInt32 id,
                  const CPFormViewPlace& place, UInt32 autoresize);
};

// A pane created with the tab as parent opens a page under its pane id (untitled: the
// owner titles it). A page chosen once the form is initialized: DataChanged code 4.
class CPFormViewTab : public CPTabView, public CPFormViewItem {
public:
    CPFormViewTab(CPFormView* form, CPFormViewItemsArranger* parent, UInt32 id, SInt16 x, SInt16 y, SInt16 width,
                  SInt16 height, UInt32 autoresize);
    void TabSelected() override;

private:
    CPFormViewTab(CPFormView* form, CPFormViewItemsArranger* parent, UInt32 id, const CPFormViewPlace& place,
                  UInt32 autoresize);
};

// The named image scaled into its frame; no value, no events.
class CPFormViewImage : public CPImageView, public CPFormViewItem {
public:
    CPFormViewImage(CPFormView* form, CPFormViewItemsArranger* parent, ConstStr255Param imageName, UInt32 id,
                    SInt16 x, SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize);

private:
    CPFormViewImage(CPFormView* form, CPFormViewItemsArranger* parent, ConstStr255Param imageName, UInt32 id,
                    const CPFormViewPlace& place, UInt32 autoresize);
};

// A pane holding a nested form, a dependent of the outer form from the end of its
// construction to the start of its destruction. A concrete sub-form creates its nested
// form in itself (container: the sub-form, parent form: the outer one, the outer
// form's window), hands it to AdoptNestedForm, answers GetNestedForm with it and
// deletes it with ReleaseNestedForm in its destructor.
class CPFormViewSubForm : public CPView, public CPFormViewItem, public CPFormViewDependent {
public:
    CPFormViewSubForm(CPFormView* form, CPFormViewItemsArranger* parent, UInt32 id, SInt16 x, SInt16 y,
                      SInt16 width, SInt16 height, UInt32 autoresize);
    ~CPFormViewSubForm() override;

    // The nested form's change tracking and checks.
    void ClearModified() override;
    bool IsModified() override;
    virtual bool ValidateData();
    virtual bool ValidateItems(PString& message);
    bool ValidateAll(PString& message) override { return ValidateItems(message); }
    // The pane to the right / bottom edge of its own items (no margins); what follows
    // in the parent goes below it.
    void FitContainerWidth(bool withMargins) override;
    void FitContainerHeight(bool withMargins) override;
    void FitContainerSize(bool withMargins) override;
    // Clicks in it never take the focus.
    bool AcceptsFocus() override { return false; }

protected:
    // The nested form fitted to its items, this pane given its size, and the next item
    // of the parent placed below it.
    void AdoptNestedForm(CPFormView& nested);
    // Out of this pane and deleted; none after.
    void ReleaseNestedForm(CPFormView*& nested);

private:
    CPFormViewSubForm(CPFormView* form, CPFormViewItemsArranger* parent, UInt32 id, const CPFormViewPlace& place,
                      UInt32 autoresize);
};
