#include "dialogs/CPDialogControlItem.h"

#include "core/text/CPNumberText.h"
#include "dialogs/CPDialog.h"

CPDialogControlItem::CPDialogControlItem(CPDialog& dialog, SInt16 index) : CPDialogItem(dialog, index) {}

void CPDialogControlItem::SetStringValue(ConstStr255Param text)
{
    if (mCocoaItem)
        mCocoaItem->setStringValue(text);
}

void CPDialogControlItem::GetStringValue(PString& text)
{
    text = PString();
    if (mCocoaItem)
        mCocoaItem->stringValue(text);
}

void CPDialogControlItem::SetEnabled(bool enabled)
{
    if (mCocoaItem)
        mCocoaItem->setEnabled(enabled);
}

bool CPDialogControlItem::IsEnabled()
{
    return mCocoaItem ? mCocoaItem->isEnabled() : false;
}

CPDialogButton::CPDialogButton(CPDialog& dialog, SInt16 index) : CPDialogControlItem(dialog, index) {}

void CPDialogButton::SetTitle(ConstStr255Param title)
{
    if (mCocoaItem)
        mCocoaItem->setTitle(title);
}

void CPDialogButton::GetTitle(PString& title)
{
    title = PString();
    if (mCocoaItem)
        mCocoaItem->title(title);
}

CPDialogCheckBox::CPDialogCheckBox(CPDialog& dialog, SInt16 index) : CPDialogControlItem(dialog, index)
{
    mValue = mCocoaItem ? mCocoaItem->getValue() : false;
    mClickValue = mValue;
}

CPDialogCheckBox::CPDialogCheckBox(CPDialog& dialog, SInt16 index, bool value) : CPDialogControlItem(dialog, index)
{
    SetValue(value);
}

void CPDialogCheckBox::SetValue(bool value)
{
    if (mCocoaItem)
        mCocoaItem->setValue(value);
    mValue = value;
    mClickValue = value;
    mChanged = false;
}

bool CPDialogCheckBox::HandleMouseDown()
{
    const bool on = mCocoaItem ? mCocoaItem->getValue() : mValue;
    if (mCocoaItem)
        mCocoaItem->setValue(on);
    mValue = on;
    mClickValue = on;
    return false;
}

void CPDialogCheckBox::RecordClick(bool value)
{
    mClickValue = value;
    mClickSeen = true;
}

CPDialogRadioButton::CPDialogRadioButton(CPDialog& dialog, SInt16 index, SInt16 groupFirst, SInt16 groupLast,
                                         bool selected)
    : CPDialogControlItem(dialog, index), mGroupFirst(groupFirst), mGroupLast(groupLast)
{
    if (selected)
        SetValue(true);
}

CPDialogRadioButton::CPDialogRadioButton(CPDialog& dialog, SInt16 index, bool selected)
    : CPDialogRadioButton(dialog, index, index, index, selected)
{
}

void CPDialogRadioButton::SetValue(bool value)
{
    if (value) {
        for (SInt32 i = mGroupFirst; i <= mGroupLast; ++i) {
            if (i == mIndex)
                continue;
            if (i >= 1 && i <= mDialog.GetItemCount()) {
                CPDialogRadioButton other(mDialog, SInt16(i), SInt16(i), SInt16(i), false);
                if (other.mCocoaItem)
                    other.mCocoaItem->setValue(false);
                other.mChanged = false;
            } else if (CPDialogItemPeer* item = mDialog.GetCocoaItem(SInt16(i))) {
                item->setValue(false);
            }
        }
    }
    if (mCocoaItem)
        mCocoaItem->setValue(value);
    mChanged = false;
}

bool CPDialogRadioButton::GetValue()
{
    return mCocoaItem ? mCocoaItem->getValue() : false;
}

bool CPDialogRadioButton::HandleMouseDown()
{
    SetValue(true);
    mChanged = true;
    return false;
}

void CPDialogRadioButton::RecordClick(bool value)
{
    mClickValue = value;
    mClickSeen = true;
}

CPDialogStaticTextItem::CPDialogStaticTextItem(CPDialog& dialog, SInt16 index, ConstStr255Param text, bool active)
    : CPDialogControlItem(dialog, index)
{
    SetText(text);
    mActive = active;
    ApplyColor();
}

CPDialogStaticTextItem::CPDialogStaticTextItem(CPDialog& dialog, SInt16 index, bool active)
    : CPDialogStaticTextItem(dialog, index, PString(), active)
{
}

void CPDialogStaticTextItem::SetText(ConstStr255Param text)
{
    mText = text ? PString(text) : PString();
    if (mCocoaItem)
        mCocoaItem->setText(mText);
}

void CPDialogStaticTextItem::GetText(PString& text)
{
    text = PString();
    if (mCocoaItem)
        mCocoaItem->stringValue(text);
}

void CPDialogStaticTextItem::SetActive(bool active)
{
    if (active == mActive)
        return;
    mActive = active;
    ApplyColor();
}

void CPDialogStaticTextItem::ApplyColor()
{
    if (!mCocoaItem)
        return;
    if (!mActive)
        mCocoaItem->setTextColor(0x8000, 0x8000, 0x8000);
    else if (mColored)
        mCocoaItem->setTextColor(mColor[0], mColor[1], mColor[2]);
    else
        mCocoaItem->setTextColor(0, 0, 0);
}

void CPDialogStaticTextItem::ApplyFont()
{
    if (mCocoaItem)
        mCocoaItem->setTextFont(mFont, mSize, mStyle);
    Refresh();
}

void CPDialogStaticTextItem::SetFont(SInt16 font, SInt16 size, UInt8 style)
{
    mFont = font;
    mSize = size;
    mStyle = style;
    ApplyFont();
}

void CPDialogStaticTextItem::SetTextSize(SInt16 size)
{
    mSize = size;
    ApplyFont();
}

void CPDialogStaticTextItem::SetColor(UInt16 red, UInt16 green, UInt16 blue)
{
    mColor[0] = red;
    mColor[1] = green;
    mColor[2] = blue;
    mColored = true;
    ApplyColor();
    Refresh();
}

void CPDialogStaticTextItem::SetJustification(UInt8 justification)
{
    mJustification = justification;
    if (mCocoaItem)
        mCocoaItem->setJustification(justification);
    Refresh();
}

CPDialogNumStaticItem::CPDialogNumStaticItem(CPDialog& dialog, SInt16 index, SInt16 decimals, bool grouping,
                                             double value)
    : CPDialogStaticTextItem(dialog, index, true)
{
    SetValue(decimals, grouping, value);
}

CPDialogNumStaticItem::CPDialogNumStaticItem(CPDialog& dialog, SInt16 index)
    : CPDialogStaticTextItem(dialog, index, true)
{
}

void CPDialogNumStaticItem::SetValue(SInt16 decimals, bool grouping, double value)
{
    mDecimals = decimals;
    mGrouping = grouping;
    mValue = value;
    SetText(CPNumberToString(decimals, grouping, value));
}

CPDialogTabItem::CPDialogTabItem(CPDialog& dialog, SInt16 index) : CPDialogControlItem(dialog, index) {}

SInt16 CPDialogTabItem::CountTabs()
{
    return mCocoaItem ? mCocoaItem->countTabs() : 0;
}

void CPDialogTabItem::RemoveTab(SInt16 tab)
{
    if (mCocoaItem)
        mCocoaItem->removeTabAtIndex(SInt16(tab - 1));
}

void CPDialogTabItem::SetTabLabel(SInt16 tab, ConstStr255Param text)
{
    if (mCocoaItem)
        mCocoaItem->setTabLabel(SInt16(tab - 1), text);
}

void CPDialogTabItem::GetTabLabel(SInt16 tab, PString& text)
{
    text = PString();
    if (mCocoaItem)
        mCocoaItem->tabLabel(SInt16(tab - 1), text);
}

void CPDialogTabItem::SetTabItems(SInt16 tab, SInt16 firstItem, SInt16 lastItem)
{
    if (tab < 1 || tab >= 30)
        return;
    mTabs[tab] = TabRecord{true, firstItem, lastItem};
}

bool CPDialogTabItem::GetTabItems(SInt16 tab, SInt16& firstItem, SInt16& lastItem) const
{
    if (tab < 1 || tab >= 30 || !mTabs[tab].set)
        return false;
    firstItem = mTabs[tab].first;
    lastItem = mTabs[tab].last;
    return true;
}

void CPDialogTabItem::SelectTab(SInt16 tab)
{
    if (mCocoaItem)
        mCocoaItem->selectTabAtIndex(SInt16(tab - 1));
    mChanged = false;
    TabChanged(tab);
}

SInt16 CPDialogTabItem::GetSelectedTab()
{
    if (!mCocoaItem)
        return 0;
    SInt16 selected = mCocoaItem->selectedTab();
    return selected < 0 ? 0 : SInt16(selected + 1);
}

bool CPDialogTabItem::HandleMouseDown()
{
    SInt16 selected = GetSelectedTab();
    if (selected != mCurrentTab)
        TabChanged(selected);
    return false;
}

void CPDialogTabItem::TabChanged(SInt16 tab)
{
    mCurrentTab = tab;
}
