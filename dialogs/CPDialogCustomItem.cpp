#include "dialogs/CPDialogCustomItem.h"

#include "dialogs/CPDialog.h"
#include "ui/CPGraphicEnv.h"

CPDialogCustomItem::CPDialogCustomItem(CPDialog& dialog, SInt16 index) : CPDialogItem(dialog, index) {}

void CPDialogCustomItem::GetLocalRect(Rect& rect)
{
    Rect r = GetRect();
    rect = Rect{0, 0, SInt16(r.bottom - r.top), SInt16(r.right - r.left)};
}

CPDialogInvisibleItem::CPDialogInvisibleItem(CPDialog& dialog, SInt16 index) : CPDialogCustomItem(dialog, index) {}

bool CPIsBareImageName(ConstStr255Param name)
{
    if (!name || name[0] == 0)
        return false;
    std::string_view text(reinterpret_cast<const char*>(name + 1), name[0]);
    if (text.find('/') != std::string_view::npos || text.find('\\') != std::string_view::npos)
        return false;
    if (text.find("..") != std::string_view::npos)
        return false;
    return text.find('\0') == std::string_view::npos && text.front() != ':';
}

CPDialogImageItem::CPDialogImageItem(CPDialog& dialog, SInt16 index) : CPDialogCustomItem(dialog, index)
{
    Rect r = GetRect();
    mImageRect = Rect{0, 0, SInt16(r.bottom - r.top), SInt16(r.right - r.left)};
}

CPDialogImageItem::CPDialogImageItem(CPDialog& dialog, SInt16 index, ConstStr255Param pictureName)
    : CPDialogImageItem(dialog, index)
{
    LoadImage(pictureName);
}

bool CPDialogImageItem::LoadImage(ConstStr255Param name)
{
    if (!CPIsBareImageName(name) || !mCocoaItem)
        return false;
    return mCocoaItem->setImage(name);
}

void CPDialogImageItem::SetImageRect(const Rect& rect)
{
    mImageRect = rect;
    Refresh();
}

void CPDialogImageItem::SetRect(const Rect& rect)
{
    Rect old = GetRect();
    CPOffsetRect(mImageRect, rect.left - old.left, rect.top - old.top);
    if (mCocoaItem)
        mCocoaItem->setRect(rect);
}

void CPDialogImageItem::MoveBy(SInt16 dh, SInt16 dv)
{
    CPOffsetRect(mImageRect, dh, dv);
    CPDialogCustomItem::MoveBy(dh, dv);
}

void CPDialogImageItem::Draw(CPGraphicEnv&, const Rect&) {}

CPDialogRectItem::CPDialogRectItem(CPDialog& dialog, SInt16 index, bool light)
    : CPDialogCustomItem(dialog, index), mLight(light)
{
}

void CPDialogRectItem::Draw(CPGraphicEnv& env, const Rect& rect)
{
    const UInt16 grey = mLight ? 0xAAAA : 0x8888;
    env.RGBForeColor(RGBColor{grey, grey, grey});
    Rect r = rect;
    CPInsetRect(r, 1, 1);
    env.FrameRect(r);
}

void CPDialogRectItem::CopyRectFrom(CPDialogItem& other)
{
    SetRect(other.GetRect());
}

CPDialogDisabledTextItem::CPDialogDisabledTextItem(CPDialog& dialog, SInt16 index, SInt16 textItem)
    : CPDialogRectItem(dialog, index, true), mTextItem(textItem)
{
    Rect r;
    dialog.GetItemRect(textItem, r);
    dialog.SetItemRect(index, r);
    dialog.SetItemVisible(textItem, true);
    dialog.SetItemVisible(index, false);
}

CPDialogDisabledTextItem::~CPDialogDisabledTextItem()
{
    mDialog.ShowItem(mTextItem);
    mDialog.ShowItem(mIndex);
}

void CPDialogDisabledTextItem::ShowText(bool show)
{
    mDialog.SetItemVisible(mTextItem, show);
    mDialog.SetItemVisible(mIndex, !show);
}
