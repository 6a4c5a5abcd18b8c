#include "ui/forms/CPFormViewItem.h"

#include "ui/controls/CPControl.h"
#include "ui/forms/CPFormView.h"
#include "ui/views/CPPane.h"

CPFormViewPlace CPResolveFormPlace(CPFormViewItemsArranger& parent, UInt8 placementKind, SInt16 x, SInt16 y,
                                   SInt16 width, SInt16 height)
{
    CPFormViewPlace place;
    place.left = parent.ResolveLeft(placementKind, x, width);
    place.top = parent.ResolveTop(placementKind, y, height);
    place.width = parent.ResolveWidth(placementKind, width, x);
    place.height = parent.ResolveHeight(placementKind, height, y);
    return place;
}

CPFormViewItem::CPFormViewItem(CPFormView* form, CPFormViewItemsArranger* parent, UInt32 id, UInt8 kind)
    : CPFormViewItemsArranger(parent), mForm(form), mParent(parent), mId(id), mKind(kind)
{
    if (mParent)
        mParent->AddItem(this);
}

CPFormViewItem::~CPFormViewItem()
{
    if (mParent)
        mParent->RemoveItem(this);
    DeleteAllItems(true);
}

void CPFormViewItem::Placed(CPPane* pane, CPControl* control)
{
    mPane = pane;
    mControl = control;
    if (mParent)
        mParent->SetPreviousItem(mKind, pane);
}

UInt8 CPFormViewItem::GetKind() { return mKind; }
UInt32 CPFormViewItem::GetId() { return mId; }
CPControl* CPFormViewItem::GetControl() { return mControl; }

namespace {
Rect FrameOf(CPPane* pane)
{
    Rect r{0, 0, 0, 0};
    if (pane)
        pane->GetFrame(r);
    return r;
}
} // namespace

SInt16 CPFormViewItem::GetLeft() { return FrameOf(mPane).left; }
SInt16 CPFormViewItem::GetRight() { return FrameOf(mPane).right; }
SInt16 CPFormViewItem::GetTop() { return FrameOf(mPane).top; }
SInt16 CPFormViewItem::GetBottom() { return FrameOf(mPane).bottom; }
SInt16 CPFormViewItem::GetGroup() { return mGroup; }

void CPFormViewItem::ClearModified()
{
    for (UInt32 i = 1; i <= CountFormItems(); ++i)
        if (CPFormViewItem* child = GetFormItemAt(i))
            child->ClearModified();
}

bool CPFormViewItem::IsModified()
{
    for (UInt32 i = 1; i <= CountFormItems(); ++i)
        if (CPFormViewItem* child = GetFormItemAt(i); child && child->IsModified())
            return true;
    return false;
}

bool CPFormViewItem::ValidateAll(PString& message)
{
    for (UInt32 i = 1; i <= CountFormItems(); ++i)
        if (CPFormViewItem* child = GetFormItemAt(i); child && !child->ValidateAll(message))
            return false;
    return true;
}

void CPFormViewItem::UncheckGroup(SInt16 group, CPFormViewItem* keep)
{
    for (UInt32 i = 1; i <= CountFormItems(); ++i) {
        CPFormViewItem* child = GetFormItemAt(i);
        if (!child)
            continue;
        if (child->GetGroup() == group && child != keep)
            if (CPControl* control = child->GetControl())
                control->SetValue(0);
        child->UncheckGroup(group, keep);
    }
}

CPFormViewControlItem::CPFormViewControlItem(CPFormView* form, CPFormViewItemsArranger* parent, UInt32 id,
                                             UInt8 kind)
    : CPFormViewItem(form, parent, id, kind)
{
}

void CPFormViewControlItem::ClearModified()
{
    if (CPControl* control = GetControl())
        mRemembered = control->GetValue();
}

bool CPFormViewControlItem::IsModified()
{
    CPControl* control = GetControl();
    return control && control->GetValue() != mRemembered;
}
