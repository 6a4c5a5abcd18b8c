#include "ui/forms/CPFormViewItemsArranger.h"

#include "ui/controls/CPControl.h"
#include "ui/forms/CPFormViewItem.h"
#include "ui/views/CPPane.h"
#include "ui/CPWindow.h"

UInt8 CPFormPlacementKind(UInt8 itemKind)
{
    switch (itemKind) {
    case kCPFormListKind:
    case kCPFormImageKind:
        return kCPFormBoxKind;
    case kCPFormContainerKind:
        return kCPFormButtonKind;
    default:
        return itemKind;
    }
}

CPFormViewItemsArranger::CPFormViewItemsArranger(CPFormViewItemsArranger* parent) : mParentArranger(parent), mItems(5)
{
}

CPFormViewItemsArranger::~CPFormViewItemsArranger()
{
    DeleteAllItems(true);
}

SInt16 CPFormViewItemsArranger::GetLeftMargin() { return 15; }
SInt16 CPFormViewItemsArranger::GetTopMargin() { return 15; }
SInt16 CPFormViewItemsArranger::GetFirstLineOffset() { return 5; }
SInt16 CPFormViewItemsArranger::GetLineHeight() { return 32; }
SInt16 CPFormViewItemsArranger::GetColumnGap() { return 30; }

SInt16 CPFormViewItemsArranger::GetHorizontalSpacing(UInt8 previousKind, UInt8 kind)
{
    if (previousKind == kCPFormButtonKind && kind == kCPFormButtonKind)
        return 5;
    if ((previousKind == kCPFormStaticTextKind && kind == kCPFormTextFieldKind) ||
        (previousKind == kCPFormTextFieldKind && kind == kCPFormStaticTextKind))
        return 10;
    return 15;
}

SInt16 CPFormViewItemsArranger::GetVerticalSpacing(UInt8 previousKind, UInt8 kind)
{
    if (kind == kCPFormSubFormKind)
        return 0;
    if (previousKind == kCPFormBoxKind && kind == kCPFormBoxKind)
        return 5;
    return 15;
}

SInt16 CPFormViewItemsArranger::GetItemHeight(UInt8 kind)
{
    switch (kind) {
    case kCPFormButtonKind: return 24;
    case kCPFormRadioKind:
    case kCPFormCheckBoxKind: return 20;
    case kCPFormPopUpKind:
    case kCPFormPullDownKind: return 26;
    case kCPFormStaticTextKind: return 17;
    default: return 22;
    }
}

SInt16 CPFormViewItemsArranger::GetDefaultWidth(UInt8 kind)
{
    return kind == kCPFormButtonKind ? 100 : 80;
}

SInt16 CPFormViewItemsArranger::AlignTop(UInt8 kind, SInt16 y)
{
    switch (kind) {
    case kCPFormButtonKind:
    case kCPFormPopUpKind:
    case kCPFormPullDownKind: return SInt16(y - 4);
    case kCPFormRadioKind:
    case kCPFormCheckBoxKind: return SInt16(y - 1);
    case kCPFormTextFieldKind: return SInt16(y - 3);
    default: return y;
    }
}

void CPFormViewItemsArranger::AddItem(CPFormViewItem* item)
{
    mItems.AddObject(item);
}

void CPFormViewItemsArranger::RemoveItem(CPFormViewItem* item)
{
    mItems.RemoveObject(item);
}

void CPFormViewItemsArranger::DeleteAllItems(bool deleteThem)
{
    while (UInt32 n = mItems.GetCount()) {
        CPFormViewItem* item = mItems.GetObjectAt(n);
        mItems.RemoveObjectAt(n);
        if (!item)
            continue;
        if (CPPane* pane = item->GetPane())
            pane->RemoveFromParent();
        if (deleteThem)
            delete item;
    }
}

SInt16 CPFormViewItemsArranger::ContainerWidth()
{
    CPPane* container = GetContainer();
    return container ? SInt16(CPRectWidth(container->GetBounds())) : 0;
}

SInt16 CPFormViewItemsArranger::ResolveLeft(UInt8 kind, SInt16 x, SInt16 width)
{
    const SInt32 m = GetLeftMargin();
    const SInt32 W = ContainerWidth();
    auto widthFor = [&](SInt32 whenToMargin) -> SInt32 {
        if (width == kCPFormAtMargin || width == kCPFormAfterPrevious)
            return GetDefaultWidth(kind);
        if (width == kCPFormUnderPrevious)
            return whenToMargin;
        return width;
    };
    switch (x) {
    case kCPFormAtMargin: return SInt16(m);
    case kCPFormUnderPrevious: return mLastFrame.left;
    case kCPFormAfterPrevious: return SInt16(mLastFrame.right + GetHorizontalSpacing(mPreviousKind, kind));
    case kCPFormNextColumn: return SInt16(mLastFrame.right + GetColumnGap());
    case kCPFormNextLine: return SInt16(W - m);
    case kCPFormSameLine: return SInt16(mLastFrame.right - widthFor(m));
    case kCPFormBeforePrevious:
        return SInt16(mLastFrame.left - GetHorizontalSpacing(mPreviousKind, kind) - widthFor(m));
    case kCPFormCentred: {
        SInt32 free = W - widthFor(W - 2 * m) - 2 * m;
        return free < -1 ? 0 : SInt16(free / 2);
    }
    default: return x;
    }
}

SInt16 CPFormViewItemsArranger::ResolveTop(UInt8 kind, SInt16 y, SInt16)
{
    switch (y) {
    case kCPFormAtMargin:
    case kCPFormNextColumn:
        mCurrentTop = SInt16(GetTopMargin() + GetFirstLineOffset());
        return AlignTop(kind, mCurrentTop);
    case kCPFormNextLine:
        mCurrentTop = SInt16(mCurrentTop + GetLineHeight());
        return AlignTop(kind, mCurrentTop);
    case kCPFormSameLine: return AlignTop(kind, mCurrentTop);
    case kCPFormAfterPrevious:
        mCurrentTop = SInt16(mLastFrame.bottom + GetVerticalSpacing(mPreviousKind, kind));
        return mCurrentTop;
    case kCPFormUnderPrevious: return mLastFrame.top;
    default: return y;
    }
}

SInt16 CPFormViewItemsArranger::ResolveWidth(UInt8 kind, SInt16 width, SInt16 x)
{
    switch (width) {
    case kCPFormAtMargin: return GetDefaultWidth(kind);
    case kCPFormUnderPrevious: {
        CPPane* container = GetContainer();
        Rect content = container ? container->GetContainerRect() : Rect{0, 0, 0, 0};
        return SInt16(CPRectWidth(content) - GetLeftMargin() - ResolveLeft(kind, x, kCPFormUnderPrevious));
    }
    case kCPFormAfterPrevious: {
        Rect b;
        GetItemsBounds(b);
        return SInt16(b.right - ResolveLeft(kind, x, kCPFormAfterPrevious));
    }
    default: return width;
    }
}

SInt16 CPFormViewItemsArranger::ResolveHeight(UInt8 kind, SInt16 height, SInt16)
{
    if (height == kCPFormAtMargin)
        return GetItemHeight(kind);
    if (height == kCPFormUnderPrevious)
        return SInt16(2 * GetItemHeight(kind));
    return height;
}

void CPFormViewItemsArranger::GetItemsBounds(Rect& bounds)
{
    bounds = Rect{0, 0, 0, 0};
    for (UInt32 i = 1; i <= mItems.GetCount(); ++i) {
        CPFormViewItem* item = mItems.GetObjectAt(i);
        CPPane* pane = item ? item->GetPane() : nullptr;
        if (!pane || !pane->IsVisible())
            continue;
        Rect f;
        pane->GetFrame(f);
        if (i == 1) {
            bounds = f;
        } else {
            if (f.top < bounds.top) bounds.top = f.top;
            if (f.left < bounds.left) bounds.left = f.left;
            if (f.bottom > bounds.bottom) bounds.bottom = f.bottom;
            if (f.right > bounds.right) bounds.right = f.right;
        }
    }
}

void CPFormViewItemsArranger::FitContainer(bool withMargins, bool horizontal, bool vertical)
{
    CPPane* container = GetContainer();
    if (!container)
        return;
    Rect b;
    GetItemsBounds(b);
    Rect bounds = container->GetBounds();
    Rect content = container->GetContainerRect();
    Rect frame;
    container->GetFrame(frame);
    Rect fitted = frame;
    if (horizontal)
        fitted.right = SInt16(frame.left + b.right + (withMargins ? GetLeftMargin() : 0) + CPRectWidth(bounds) -
                              CPRectWidth(content));
    if (vertical)
        fitted.bottom = SInt16(frame.top + b.bottom + (withMargins ? GetTopMargin() : 0) + CPRectHeight(bounds) -
                               CPRectHeight(content));
    container->SetFrame(fitted, true);
    if (mParentArranger) {
        // What follows a fitted box, tab or sub-form goes below it.
        mParentArranger->SetPreviousItem(0, fitted);
        mParentArranger->SetCurrentTop(fitted.bottom);
    }
}

void CPFormViewItemsArranger::FitContainerWidth(bool withMargins) { FitContainer(withMargins, true, false); }
void CPFormViewItemsArranger::FitContainerHeight(bool withMargins) { FitContainer(withMargins, false, true); }
void CPFormViewItemsArranger::FitContainerSize(bool withMargins) { FitContainer(withMargins, true, true); }

void CPFormViewItemsArranger::SizeWindowToContainer(CPWindow* window)
{
    CPPane* container = GetContainer();
    if (!window || !container)
        return;
    Rect c;
    container->GetFrame(c);
    Rect w;
    window->GetFrame(w);
    w.bottom = SInt16(w.top + CPRectHeight(c) + 20);
    w.right = SInt16(w.left + CPRectWidth(c));
    window->SetFrame(w);
}

SInt16 CPFormViewItemsArranger::GetBoxLevel()
{
    return mParentArranger ? mParentArranger->GetBoxLevel() : 0;
}

void CPFormViewItemsArranger::EnableAllItems(bool enabled)
{
    for (UInt32 i = 1; i <= mItems.GetCount(); ++i) {
        CPFormViewItem* item = mItems.GetObjectAt(i);
        if (!item)
            continue;
        if (auto* control = dynamic_cast<CPControl*>(item->GetPane()))
            control->SetEnabled(enabled);
        item->EnableAllItems(enabled);
    }
}

SInt16 CPFormViewItemsArranger::GetZoom() { return 100; }

void CPFormViewItemsArranger::AdvanceLines(double count)
{
    mCurrentTop = SInt16(mCurrentTop + SInt32(count * GetLineHeight()));
}

void CPFormViewItemsArranger::SetPreviousItem(UInt8 kind, const Rect& frame)
{
    mPreviousKind = kind;
    mLastFrame = frame;
}

void CPFormViewItemsArranger::SetPreviousItem(UInt8 kind, CPPane* pane)
{
    mPreviousKind = kind;
    if (pane)
        pane->GetFrame(mLastFrame);
}
