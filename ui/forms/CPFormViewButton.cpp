#include "ui/forms/CPFormViewButton.h"

#include "ui/forms/CPFormView.h"
#include "ui/CPPlatform.h"
#include "ui/CPWindow.h"

namespace {
CPFormViewPlace Place(CPFormViewItemsArranger* parent, UInt8 itemKind, SInt16 x, SInt16 y, SInt16 width,
                      SInt16 height)
{
    return CPResolveFormPlace(*parent, CPFormPlacementKind(itemKind), x, y, width, height);
}

// A title for the control's constructor: the temporary lives until the base is built.
const PString* Title(const PString& title)
{
    return &title;
}
} // namespace

// ---- push buttons

CPFormViewButton::CPFormViewButton(CPFormView* form, CPFormViewItemsArranger* parent, SInt16 buttonType,
                                   ConstStr255Param title, UInt32 id, SInt16 x, SInt16 y, SInt16 width,
                                   SInt16 height, UInt32 autoresize)
    : CPFormViewButton(form, parent, form, 0, buttonType, title, id,
                       Place(parent, kCPFormButtonKind, x, y, width, height), autoresize)
{
}

CPFormViewButton::CPFormViewButton(CPFormView* form, CPFormViewItemsArranger* parent, CPCommandHandler* target,
                                   CPCommand command, SInt16 buttonType, ConstStr255Param title, UInt32 id,
                                   SInt16 x, SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize)
    : CPFormViewButton(form, parent, target, command, buttonType, title, id,
                       Place(parent, kCPFormButtonKind, x, y, width, height), autoresize)
{
}

CPFormViewButton::CPFormViewButton(CPFormView* form, CPFormViewItemsArranger* parent, CPCommandHandler* target,
                                   CPCommand command, SInt16 buttonType, ConstStr255Param title, UInt32 id,
                                   const CPFormViewPlace& p, UInt32 autoresize)
    : CPFormViewPushItem_T<CPButton>(form, parent, id, target, form, command, form->GetWindow(),
                                     parent->GetContainer(), SInt32(id), p.left, p.top, p.width, p.height, autoresize,
                                     buttonType, Title(PString(title)))
{
    Placed(this, this);
}

CPFormViewDefaultButton::CPFormViewDefaultButton(CPFormView* form, CPFormViewItemsArranger* parent,
                                                 ConstStr255Param title, UInt32 id, SInt16 x, SInt16 y,
                                                 SInt16 width, SInt16 height, UInt32 autoresize)
    : CPFormViewButton(form, parent, kCPMomentaryButton, title, id, x, y, width, height, autoresize)
{
    SetDefault(true);
}

// ---- image buttons

CPFormViewImageButton::CPFormViewImageButton(CPFormView* form, CPFormViewItemsArranger* parent,
                                             ConstStr255Param imageName, bool bordered, UInt32 id, SInt16 x,
                                             SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize)
    : CPFormViewImageButton(form, parent, imageName, bordered, id,
                            Place(parent, kCPFormButtonKind, x, y, width, height), autoresize)
{
}

CPFormViewImageButton::CPFormViewImageButton(CPFormView* form, CPFormViewItemsArranger* parent,
                                             ConstStr255Param imageName, bool bordered, UInt32 id,
                                             const CPFormViewPlace& p, UInt32 autoresize)
    : CPFormViewPushItem_T<CPImageButton>(form, parent, id, imageName, PString(), form, form, 0, form->GetWindow(),
                                          parent->GetContainer(), SInt32(id), p.left, p.top, p.width, p.height,
                                          autoresize)
{
    SetBordered(bordered);
    Placed(this, this);
}

// ---- check boxes and radio buttons

CPFormViewCheckBox::CPFormViewCheckBox(CPFormView* form, CPFormViewItemsArranger* parent, ConstStr255Param title,
                                       bool checked, UInt32 id, SInt16 x, SInt16 y, SInt16 width, SInt16 height,
                                       UInt32 autoresize)
    : CPFormViewCheckBox(form, parent, title, checked, id, Place(parent, kCPFormCheckBoxKind, x, y, width, height),
                         autoresize)
{
}

CPFormViewCheckBox::CPFormViewCheckBox(CPFormView* form, CPFormViewItemsArranger* parent, ConstStr255Param title,
                                       bool checked, UInt32 id, const CPFormViewPlace& p, UInt32 autoresize)
    : CPCheckBox(form, form, 0, form->GetWindow(), parent->GetContainer(), SInt32(id), p.left, p.top, p.width,
                 p.height, autoresize, Title(PString(title)), checked),
      CPFormViewControlItem(form, parent, id, kCPFormCheckBoxKind)
{
    SetRememberedValue(checked ? 1 : 0);
    Placed(this, this);
}

void CPFormViewCheckBox::Click()
{
    GetForm()->DataChanged(GetForm(), this, kCPFormValueChanged);
}

CPFormViewRadioButton::CPFormViewRadioButton(CPFormView* form, CPFormViewItemsArranger* parent, SInt16 group,
                                             ConstStr255Param title, bool checked, UInt32 id, SInt16 x, SInt16 y,
                                             SInt16 width, SInt16 height, UInt32 autoresize)
    : CPFormViewRadioButton(form, parent, group, title, checked, id,
                            Place(parent, kCPFormRadioKind, x, y, width, height), autoresize)
{
}

CPFormViewRadioButton::CPFormViewRadioButton(CPFormView* form, CPFormViewItemsArranger* parent, SInt16 group,
                                             ConstStr255Param title, bool checked, UInt32 id,
                                             const CPFormViewPlace& p, UInt32 autoresize)
    : CPRadioButton(form, form, 0, form->GetWindow(), parent->GetContainer(), SInt32(id), p.left, p.top, p.width,
                    p.height, autoresize, group, Title(PString(title)), checked),
      CPFormViewControlItem(form, parent, id, kCPFormRadioKind)
{
    SetGroup(group);
    SetRememberedValue(checked ? 1 : 0);
    Placed(this, this);
}

void CPFormViewRadioButton::Click()
{
    if (GetValue() != 0 && GetGroup() != 0)
        GetForm()->UncheckGroup(GetGroup(), this);
    GetForm()->DataChanged(GetForm(), this, kCPFormValueChanged);
}

void CPFormViewRadioButton::SetValue(SInt32 value)
{
    if (value != 0 && GetGroup() != 0)
        GetForm()->UncheckGroup(GetGroup(), this);
    CPRadioButton::SetValue(value);
}

// ---- menu controls

CPFormViewPopUpButton::CPFormViewPopUpButton(CPFormView* form, CPFormViewItemsArranger* parent, SInt16 menuID,
                                             SInt32 initialValue, UInt32 id, SInt16 x, SInt16 y, SInt16 width,
                                             SInt16 height, UInt32 autoresize)
    : CPFormViewPopUpButton(form, parent, menuID, initialValue, id,
                            Place(parent, kCPFormPopUpKind, x, y, width, height), autoresize)
{
}

CPFormViewPopUpButton::CPFormViewPopUpButton(CPFormView* form, CPFormViewItemsArranger* parent, SInt16 menuID,
                                             SInt32 initialValue, UInt32 id, const CPFormViewPlace& p,
                                             UInt32 autoresize)
    : CPPopUpButton(menuID, form, form, 0, form->GetWindow(), parent->GetContainer(), SInt32(id), p.left, p.top,
                    p.width, p.height, autoresize),
      CPFormViewControlItem(form, parent, id, kCPFormPopUpKind)
{
    SetRememberedValue(initialValue);
    Placed(this, this);
}

// The window's automatic display needs no turning back on here.
bool CPFormViewPopUpButton::ItemChosen()
{
    GetForm()->DataChanged(GetForm(), this, kCPFormValueChanged);
    return true;
}

CPFormViewResSetPopUpButton::CPFormViewResSetPopUpButton(CPFormView* form, CPFormViewItemsArranger* parent,
                                                         CPResourceSet& set, SInt16 menuID, ResID initialValue,
                                                         SInt16 options, UInt32 id, SInt16 x, SInt16 y,
                                                         SInt16 width, SInt16 height, UInt32 autoresize)
    : CPFormViewResSetPopUpButton(form, parent, set, menuID, initialValue, options, id,
                                  Place(parent, kCPFormPopUpKind, x, y, width, height), autoresize)
{
}

CPFormViewResSetPopUpButton::CPFormViewResSetPopUpButton(CPFormView* form, CPFormViewItemsArranger* parent,
                                                         CPResourceSet& set, SInt16 menuID, ResID initialValue,
                                                         SInt16 options, UInt32 id, const CPFormViewPlace& p,
                                                         UInt32 autoresize)
    : CPResourceSetPopUpButton(set, menuID, options, form, form, 0, form->GetWindow(), parent->GetContainer(),
                               SInt32(id), p.left, p.top, p.width, p.height, autoresize, initialValue),
      CPFormViewControlItem(form, parent, id, kCPFormPopUpKind)
{
    SetRememberedValue(initialValue);
    Placed(this, this);
}

bool CPFormViewResSetPopUpButton::ItemChosen()
{
    GetForm()->DataChanged(GetForm(), this, kCPFormValueChanged);
    return true;
}

CPFormViewPullDownButton::CPFormViewPullDownButton(CPFormView* form, CPFormViewItemsArranger* parent, SInt16 menuID,
                                                   SInt32 initialValue, UInt32 id, SInt16 x, SInt16 y,
                                                   SInt16 width, SInt16 height, UInt32 autoresize)
    : CPFormViewPullDownButton(form, parent, menuID, initialValue, id,
                               Place(parent, kCPFormPullDownKind, x, y, width, height), autoresize)
{
}

CPFormViewPullDownButton::CPFormViewPullDownButton(CPFormView* form, CPFormViewItemsArranger* parent, SInt16 menuID,
                                                   SInt32 initialValue, UInt32 id, const CPFormViewPlace& p,
                                                   UInt32 autoresize)
    : CPPullDownButton(menuID, form, form, 0, form->GetWindow(), parent->GetContainer(), SInt32(id), p.left, p.top,
                       p.width, p.height, autoresize),
      CPFormViewControlItem(form, parent, id, kCPFormPullDownKind)
{
    SetRememberedValue(initialValue);
    Placed(this, this);
}

bool CPFormViewPullDownButton::HandleItem(SInt16 position)
{
    if (CPPopUpPeer* p = GetNSPopUpButton(); p && position >= 1)
        p->selectItemAtIndex(position - 1);
    GetForm()->DataChanged(GetForm(), this, kCPFormValueChanged);
    return true;
}

// ---- container

CPFormViewContainerItem::CPFormViewContainerItem(CPFormView* form, CPFormViewItemsArranger* parent, UInt32 id,
                                                 SInt16 x, SInt16 y, SInt16 width, SInt16 height,
                                                 UInt32 autoresize)
    : CPFormViewContainerItem(form, parent, id, Place(parent, kCPFormContainerKind, x, y, width, height), autoresize)
{
}

CPFormViewContainerItem::CPFormViewContainerItem(CPFormView* form, CPFormViewItemsArranger* parent, UInt32 id,
                                                 const CPFormViewPlace& p, UInt32 autoresize)
    : CPContainerView(form->GetWindow(), parent->GetContainer(), SInt32(id), p.left, p.top, p.width, p.height,
                      autoresize),
      CPFormViewItem(form, parent, id, kCPFormContainerKind)
{
    Placed(this, nullptr);
}
