#include "ui/forms/CPFormViewSubForm.h"

namespace {
CPFormViewPlace Place(CPFormViewItemsArranger* parent, UInt8 kind, SInt16 x, SInt16 y, SInt16 width, SInt16 height)
{
    return CPResolveFormPlace(*parent, CPFormPlacementKind(kind), x, y, width, height);
}
} // namespace

// ---- box

CPFormViewBox::CPFormViewBox(CPFormView* form, CPFormViewItemsArranger* parent, ConstStr255Param title, UInt32 id,
                             SInt16 x, SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize)
    : CPFormViewBox(form, parent, title, id, Place(parent, kCPFormBoxKind, x, y, width, height), autoresize)
{
}

CPFormViewBox::CPFormViewBox(CPFormView* form, CPFormViewItemsArranger* parent, ConstStr255Param title, UInt32 id,
                             const CPFormViewPlace& p, UInt32 autoresize)
    : CPBoxView(form->GetWindow(), parent->GetContainer(), SInt32(id), p.left, p.top, p.width, p.height, autoresize,
                parent->GetBoxLevel(), title),
      CPFormViewItem(form, parent, id, kCPFormBoxKind)
{
    Placed(this, nullptr);
}

SInt16 CPFormViewBox::GetBoxLevel()
{
    CPFormViewItemsArranger* parent = GetParentArranger();
    if (!parent)
        return 0;
    switch (parent->GetBoxLevel()) {
    case 0: return 1;
    case 1: return 2;
    default: return 0;
    }
}

// ---- tab

CPFormViewTab::CPFormViewTab(CPFormView* form, CPFormViewItemsArranger* parent, UInt32 id, SInt16 x, SInt16 y,
                             SInt16 width, SInt16 height, UInt32 autoresize)
    : CPFormViewTab(form, parent, id, Place(parent, kCPFormTabKind, x, y, width, height), autoresize)
{
}

CPFormViewTab::CPFormViewTab(CPFormView* form, CPFormViewItemsArranger* parent, UInt32 id, const CPFormViewPlace& p,
                             UInt32 autoresize)
    : CPTabView(form->GetWindow(), parent->GetContainer(), SInt32(id), p.left, p.top, p.width, p.height, autoresize),
      CPFormViewItem(form, parent, id, kCPFormTabKind)
{
    Placed(this, nullptr);
}

void CPFormViewTab::TabSelected()
{
    CPTabView::TabSelected();
    if (GetForm()->IsInitialized())
        GetForm()->DataChanged(GetForm(), this, kCPFormSelectionChanged);
}

// ---- image

CPFormViewImage::CPFormViewImage(CPFormView* form, CPFormViewItemsArranger* parent, ConstStr255Param imageName,
                                 UInt32 id, SInt16 x, SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize)
    : CPFormViewImage(form, parent, imageName, id, Place(parent, kCPFormImageKind, x, y, width, height), autoresize)
{
}

CPFormViewImage::CPFormViewImage(CPFormView* form, CPFormViewItemsArranger* parent, ConstStr255Param imageName,
                                 UInt32 id, const CPFormViewPlace& p, UInt32 autoresize)
    : CPImageView(imageName, form->GetWindow(), parent->GetContainer(), SInt32(id), p.left, p.top, p.width, p.height,
                  autoresize),
      CPFormViewItem(form, parent, id, kCPFormImageKind)
{
    Placed(this, nullptr);
}

// ---- sub-form

CPFormViewSubForm::CPFormViewSubForm(CPFormView* form, CPFormViewItemsArranger* parent, UInt32 id, SInt16 x,
                                     SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize)
    : CPFormViewSubForm(form, parent, id, Place(parent, kCPFormSubFormKind, x, y, width, height), autoresize)
{
}

CPFormViewSubForm::CPFormViewSubForm(CPFormView* form, CPFormViewItemsArranger* parent, UInt32 id,
                                     const CPFormViewPlace& p, UInt32 autoresize)
    : CPView(form->GetWindow(), parent->GetContainer(), SInt32(id), p.left, p.top, p.width, p.height, autoresize),
      CPFormViewItem(form, parent, id, kCPFormSubFormKind)
{
    form->AddDependent(this);
    Placed(this, nullptr);
}

CPFormViewSubForm::~CPFormViewSubForm()
{
    GetForm()->RemoveDependent(this);
}

void CPFormViewSubForm::AdoptNestedForm(CPFormView& nested)
{
    nested.FitToItems(false);
    Rect formFrame;
    nested.GetFrame(formFrame);
    SetSize(CPRectWidth(formFrame), CPRectHeight(formFrame), true);
    if (CPFormViewItemsArranger* parent = GetParentArranger()) {
        Rect frame;
        GetFrame(frame);
        parent->SetPreviousItem(kCPFormSubFormKind, frame);
        parent->SetCurrentTop(frame.bottom);
    }
}

void CPFormViewSubForm::ReleaseNestedForm(CPFormView*& nested)
{
    if (!nested)
        return;
    nested->RemoveFromParent();
    delete nested;
    nested = nullptr;
}

void CPFormViewSubForm::ClearModified()
{
    if (CPFormView* nested = GetNestedForm())
        nested->ClearModified();
}

bool CPFormViewSubForm::IsModified()
{
    CPFormView* nested = GetNestedForm();
    return nested && nested->IsModified();
}

bool CPFormViewSubForm::ValidateData()
{
    CPFormView* nested = GetNestedForm();
    return !nested || nested->ValidateData();
}

bool CPFormViewSubForm::ValidateItems(PString& message)
{
    CPFormView* nested = GetNestedForm();
    return !nested || nested->ValidateItems(message);
}

void CPFormViewSubForm::FitContainerWidth(bool) { FitContainer(false, true, false); }
void CPFormViewSubForm::FitContainerHeight(bool) { FitContainer(false, false, true); }
void CPFormViewSubForm::FitContainerSize(bool) { FitContainer(false, true, true); }
