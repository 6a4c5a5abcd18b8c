#include "dialogs/CPDialogItem.h"

#include "dialogs/CPDialog.h"

CPDialogItem::CPDialogItem(CPDialog& dialog, SInt16 index) : mDialog(dialog), mIndex(index)
{
    mPrevious = dialog.SetItemObject(this, index);
    mCocoaItem = dialog.GetCocoaItem(index);
}

CPDialogItem::~CPDialogItem()
{
    try {
        mDialog.SetItemObject(mPrevious, mIndex);
    } catch (...) {
    }
}

Rect CPDialogItem::GetRect()
{
    return mCocoaItem ? mCocoaItem->getRect() : Rect{0, 0, 0, 0};
}

void CPDialogItem::SetRect(const Rect& rect)
{
    if (mCocoaItem)
        mCocoaItem->setRect(rect);
}

void CPDialogItem::MoveBy(SInt16 dh, SInt16 dv)
{
    if (mCocoaItem) {
        Rect r = mCocoaItem->getRect();
        r.left = SInt16(r.left + dh);
        r.right = SInt16(r.right + dh);
        r.top = SInt16(r.top + dv);
        r.bottom = SInt16(r.bottom + dv);
        mCocoaItem->setRect(r);
    }
    Moved(dh, dv);
}

void CPDialogItem::Moved(SInt16, SInt16) {}

void CPDialogItem::SetSize(SInt16 width, SInt16 height)
{
    Rect r = GetRect();
    r.right = SInt16(r.left + width);
    r.bottom = SInt16(r.top + height);
    SetRect(r);
}

void CPDialogItem::ResizeBy(SInt16 dw, SInt16 dh)
{
    Rect r = GetRect();
    r.right = SInt16(r.right + dw);
    r.bottom = SInt16(r.bottom + dh);
    SetRect(r);
}

void CPDialogItem::Hide()
{
    if (mCocoaItem)
        mCocoaItem->hide();
    Hidden();
}

void CPDialogItem::Hidden() {}

void CPDialogItem::Show()
{
    if (mCocoaItem)
        mCocoaItem->show();
    Shown();
}

void CPDialogItem::Shown() {}

void CPDialogItem::SetVisible(bool visible)
{
    if (visible)
        Show();
    else
        Hide();
}

void CPDialogItem::SetEnabled(bool) {}
bool CPDialogItem::IsEnabled() { return false; }
void CPDialogItem::Draw(CPGraphicEnv&, const Rect&) {}

void CPDialogItem::Refresh()
{
    if (mCocoaItem)
        mCocoaItem->refresh();
}

bool CPDialogItem::FilterKey(UInt16, unsigned char&) { return true; }
bool CPDialogItem::HandleKeyDown(unsigned char, UInt16) { return false; }
bool CPDialogItem::HandleMouseDown() { return false; }
bool CPDialogItem::Validate(PString&) { return true; }
