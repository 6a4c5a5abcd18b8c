#include "dialogs/CPDialogPopUpItem.h"

#include "core/CPServices.h"
#include "dialogs/CPDialog.h"
#include "storage/CPResourceSet.h"
#include "ui/menus/CPMenuDescription.h"
#include "ui/tables/CPTableView.h"

// Appends the entries of a built-in menu: separators as separators, or (a combo box) every
// element by its title.
void CPAppendMenuEntries(CPDialogItemPeer* peer, SInt16 menuID, bool separators)
{
    if (!peer || menuID == 0)
        return;
    const std::optional<CPMenuDescription> menu = CPGetMenuDescription(menuID);
    if (!menu)
        return;
    for (const CPMenuItemDescription& item : menu->items) {
        const bool separator = separators && item.type == CPMenuItemType::kSeparator;
        peer->insertItemAtIndex(peer->numberOfItems(), separator ? nullptr : item.title.Data());
    }
}

// ---------------------------------------------------------------------------------------
// CPDialogPopUpItem

CPDialogPopUpItem::CPDialogPopUpItem(CPDialog& dialog, SInt16 index, SInt16 menuID, SInt32 initialValue)
    : CPDialogItem(dialog, index), mMenuID(menuID)
{
    CPAppendMenuEntries(mCocoaItem, menuID, true);
    mFixedCount = CountItems();
    if (initialValue >= 1)
        SetValue(initialValue);
}

CPDialogPopUpItem::~CPDialogPopUpItem()
{
    try {
        CPDialogPopUpItem::RemoveAddedItems();
    } catch (...) {
    }
}

void CPDialogPopUpItem::SetEnabled(bool enabled)
{
    if (mCocoaItem)
        mCocoaItem->setEnabled(enabled);
}

bool CPDialogPopUpItem::FilterKey(UInt16, unsigned char&) { return true; }

bool CPDialogPopUpItem::HandleMouseDown()
{
    mValue = mPending;
    return false;
}

void CPDialogPopUpItem::SetDirty(bool dirty)
{
    mPicked = dirty;
    mChanged = dirty;
}

void CPDialogPopUpItem::RecordPick(SInt32 entry)
{
    mPending = entry;
    mPicked = true;
}

void CPDialogPopUpItem::RemoveAddedItems()
{
    if (!mCocoaItem)
        return;
    while (mCocoaItem->numberOfItems() > mFixedCount)
        mCocoaItem->removeItemAtIndex(mFixedCount);
}

SInt16 CPDialogPopUpItem::CountItems()
{
    return mCocoaItem ? mCocoaItem->numberOfItems() : 0;
}

void CPDialogPopUpItem::AddItem(ConstStr255Param text)
{
    if (mCocoaItem)
        mCocoaItem->insertItemAtIndex(CountItems(), text ? CPDialogEntryText(text).Data() : nullptr);
}

void CPDialogPopUpItem::InsertItem(SInt16 position, ConstStr255Param text)
{
    if (mCocoaItem && position >= 1)
        mCocoaItem->insertItemAtIndex(SInt16(position - 1), text ? CPDialogEntryText(text).Data() : nullptr);
}

void CPDialogPopUpItem::RemoveItem(SInt16 position)
{
    if (mCocoaItem && position >= 1 && position <= CountItems())
        mCocoaItem->removeItemAtIndex(SInt16(position - 1));
}

void CPDialogPopUpItem::SetItemText(SInt16 position, ConstStr255Param text)
{
    if (mCocoaItem && position >= 1 && position <= CountItems())
        mCocoaItem->setItemTitle(SInt16(position - 1), CPDialogEntryText(text));
}

void CPDialogPopUpItem::GetItemText(SInt16 position, PString& text)
{
    if (mCocoaItem && position >= 1 && position <= CountItems())
        mCocoaItem->itemTitle(SInt16(position - 1), text);
}

void CPDialogPopUpItem::EnableItem(SInt16 position, bool enabled)
{
    if (mCocoaItem && position >= 1 && position <= CountItems())
        mCocoaItem->setItemEnabled(SInt16(position - 1), enabled);
}

void CPDialogPopUpItem::SelectEntry(SInt32 entry)
{
    if (mCocoaItem) {
        mCocoaItem->setSettingValue(true);
        mCocoaItem->selectItemAtIndex(SInt16(entry - 1));
        mCocoaItem->setSettingValue(false);
    }
    mValue = mPending = entry;
}

void CPDialogPopUpItem::SetValue(SInt32 value)
{
    SelectEntry(value);
    mPicked = false;
    mChanged = false;
}

SInt32 CPDialogPopUpItem::GetValue() { return mValue; }

void CPDialogPopUpItem::GetSelectedText(PString& text)
{
    text = PString();
    if (!mCocoaItem)
        return;
    const SInt16 selected = mCocoaItem->indexOfSelectedItem();
    if (selected >= 0)
        mCocoaItem->itemTitle(selected, text);
}

// ---------------------------------------------------------------------------------------
// Fonts and sizes

CPDialogFontsPopUpItem::CPDialogFontsPopUpItem(CPDialog& dialog, SInt16 index, SInt16 menuID, SInt16 fontID)
    : CPDialogPopUpItem(dialog, index, menuID, 0)
{
    if (mFixedCount == 0 && mCocoaItem) {
        for (const PString& family : CPGetPlatform().availableFontFamilies())
            mCocoaItem->insertItemAtIndex(CountItems(), family);
        mFixedCount = CountItems();
    }
    SetValue(1);
    SetFontID(fontID);
}

bool CPDialogPopUpItem::SelectItemTitled(const PString& title)
{
    for (SInt16 i = 1; i <= CountItems(); ++i) {
        PString text;
        GetItemText(i, text);
        if (text == title) {
            SetValue(i);
            return true;
        }
    }
    return false;
}

void CPDialogFontsPopUpItem::SetFontID(SInt16 fontID)
{
    PString name;
    if (CPFontNameFromID(fontID, name))
        SelectItemTitled(name);
}

SInt16 CPDialogFontsPopUpItem::GetFontID()
{
    PString title;
    GetItemText(SInt16(GetValue()), title);
    return CPFontIDFromName(title);
}

CPDialogSizesPopUpItem::CPDialogSizesPopUpItem(CPDialog& dialog, SInt16 index, SInt16 menuID, SInt16 size)
    : CPDialogPopUpItem(dialog, index, menuID, 0)
{
    SetFontSize(9);
    if (size != 9)
        SetFontSize(size);
}

void CPDialogSizesPopUpItem::SetFontSize(SInt16 size)
{
    SelectItemTitled(CPIntToString(size));
}

SInt16 CPDialogSizesPopUpItem::GetFontSize()
{
    PString title;
    GetItemText(SInt16(GetValue()), title);
    return SInt16(CPStringToInt(title));
}

// ---------------------------------------------------------------------------------------
// CPResourceSetPopUpItem

CPResourceSetPopUpItem::CPResourceSetPopUpItem(CPDialog& dialog, SInt16 index, CPResourceSet& set, SInt16 menuID,
                                               ResID initialID, bool newWanted, bool modifyWanted, bool chooseWanted,
                                               bool sortWanted, bool noneWanted)
    : CPDialogPopUpItem(dialog, index, menuID, 0), mSet(set),
      mEntries(set, newWanted, modifyWanted, chooseWanted, sortWanted), mNoneWanted(noneWanted)
{
    mEntries.Rebuild(mCocoaItem, mFixedCount, mNoneWanted, false);
    mSet.AttachListener(this);
    SetValue(0);
    SetDirty(false);
    if (initialID != 0)
        SetValue(initialID);
}

CPResourceSetPopUpItem::~CPResourceSetPopUpItem()
{
    DetachFromBroadcaster(&mSet);
    try {
        mEntries.RemoveAdded(mCocoaItem, mFixedCount);
    } catch (...) {
    }
}

void CPResourceSetPopUpItem::RemoveAddedItems()
{
    mEntries.RemoveAdded(mCocoaItem, mFixedCount);
}

void CPResourceSetPopUpItem::InsertItem(SInt16 position, ConstStr255Param text)
{
    mEntries.Shift(position);
    CPDialogPopUpItem::InsertItem(position, text);
}

void CPResourceSetPopUpItem::SetValue(SInt32 id)
{
    CPDialogPopUpItem::SetValue(mEntries.EntryOf(ResID(id), 1));
}

SInt32 CPResourceSetPopUpItem::GetValue()
{
    return mEntries.RecordAt(mValue);
}

void CPResourceSetPopUpItem::Rebuild()
{
    const ResID chosen = GetValue();
    mEntries.Rebuild(mCocoaItem, mFixedCount, mNoneWanted, false);
    SelectEntry(mEntries.EntryOf(chosen, 1));
}

bool CPResourceSetPopUpItem::HandleMouseDown()
{
    const ResID previous = GetValue();
    const SInt32 before = mValue;
    if (mEntries.IsPresent(CPResourceSetEntries::kModify)) {
        const SInt16 at = mEntries.PositionOf(CPResourceSetEntries::kModify);
        SetItemText(at, mEntries.ModifyText(previous));
        EnableItem(at, previous != 0);
    }
    mValue = mPending;
    const CPResourceSetEntries::Command command = mEntries.CommandAt(mValue);
    if (command != CPResourceSetEntries::kNoCommand) {
        const std::optional<ResID> next = mEntries.Run(command, previous, mEntries.NonePosition() > 0);
        if (next)
            SetValue(*next);
        else
            CPDialogPopUpItem::SetValue(before);
        return false;
    }
    if (mValue == before)
        return false;
    const SInt32 pick = mValue;
    CPDialogPopUpItem::SetValue(pick);
    SetDirty(true);
    return false;
}

void CPResourceSetPopUpItem::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (broadcaster == &mSet && CPResourceSetEntries::RebuildsOn(kind, code))
        Rebuild();
}

// ---------------------------------------------------------------------------------------
// CPDialogColorSelectorItem

CPDialogColorSelectorItem::CPDialogColorSelectorItem(CPDialog& dialog, SInt16 index, const RGBColor& color)
    : CPDialogItem(dialog, index)
{
    mTakesFocus = true;
    SetColor(color);
}

void CPDialogColorSelectorItem::SetColor(const RGBColor& color)
{
    if (mCocoaItem)
        mCocoaItem->setColor(color);
}

void CPDialogColorSelectorItem::GetColor(RGBColor& color)
{
    color = mCocoaItem ? mCocoaItem->getColor() : RGBColor{0, 0, 0};
}
