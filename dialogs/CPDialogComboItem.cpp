#include "dialogs/CPDialogComboItem.h"

#include <algorithm>
#include <string>

#include "core/CPServices.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogPopUpItem.h"
#include "dialogs/CPResourceSetKeyChooser.h"
#include "storage/CPResourceSet.h"
#include "ui/CPKeyMap.h"
#include "ui/menus/CPMenuDescription.h"

namespace {

void Log(const char* what, SInt32 value)
{
    CPGetServices().Log(std::string("CPDialogComboItem::") + what + "() : " + std::to_string(value));
}

// Scoped: the combo box reports no pick for changes made by code.
class SettingValue {
public:
    explicit SettingValue(CPDialogItemPeer* peer) : mPeer(peer)
    {
        if (mPeer)
            mPeer->setSettingValue(true);
    }
    ~SettingValue()
    {
        if (mPeer)
            mPeer->setSettingValue(false);
    }

private:
    CPDialogItemPeer* mPeer;
};

} // namespace

// ---------------------------------------------------------------------------------------
// CPDialogComboItem

CPDialogComboItem::CPDialogComboItem(CPDialog& dialog, SInt16 index, SInt16, SInt16 menuID, SInt32 initialValue,
                                     SInt32* positionStore)
    : CPDialogItem(dialog, index), mMenuID(menuID), mPositionStore(positionStore)
{
    Log("CPDialogComboItem", 0);
    mTakesFocus = true;   // typed into as a text item: Tab stops on it
    if (mCocoaItem && menuID != 0 && CPGetMenuDescription(menuID)) {
        SettingValue setting(mCocoaItem);
        mCocoaItem->removeAllItems();
        CPAppendMenuEntries(mCocoaItem, menuID, false);
    }
    mFixedCount = CountItems();
    SetValue(initialValue);
    SetDirty(false);
}

void CPDialogComboItem::EnableItem(SInt16 position, bool enabled)
{
    if (position < 1)
        return;
    std::erase(mDisabled, position);
    if (!enabled)
        mDisabled.push_back(position);
    if (mCocoaItem)
        mCocoaItem->setItemEnabled(SInt16(position - 1), enabled);
}

bool CPDialogComboItem::IsItemEnabled(SInt16 position) const
{
    return std::find(mDisabled.begin(), mDisabled.end(), position) == mDisabled.end();
}

void CPDialogComboItem::RecordPick(SInt32 entry)
{
    if (!IsItemEnabled(SInt16(entry)))
        return;
    mPending = entry;
    mPicked = true;
}

void CPDialogComboItem::SelectEntry(SInt32 entry)
{
    if (mCocoaItem) {
        SettingValue setting(mCocoaItem);
        mCocoaItem->selectItemAtIndex(SInt16(entry < 1 ? 0 : entry - 1));
    }
    Log("SetValue", entry);
    mValue = mPending = entry;
    mPicked = false;
}

void CPDialogComboItem::SetValue(SInt32 value) { SelectEntry(value); }

SInt32 CPDialogComboItem::GetValue()
{
    Log("GetValue", mValue);
    return mValue;
}

void CPDialogComboItem::SetZero(bool zero)
{
    if (IsZero() != zero)
        SetValue(zero ? 0 : 1);
}

void CPDialogComboItem::SetDirty(bool dirty)
{
    mPicked = dirty;
    if (!dirty) {
        Log("SetDirty", mPending);
        mValue = mPending;
    }
}

bool CPDialogComboItem::HandleMouseDown()
{
    Log("HandleMouseDown", mPending);
    mValue = mPending;
    return false;
}

SInt16 CPDialogComboItem::CountItems()
{
    return mCocoaItem ? mCocoaItem->numberOfItems() : 0;
}

void CPDialogComboItem::RemoveAddedItems()
{
    if (!mCocoaItem)
        return;
    SettingValue setting(mCocoaItem);
    while (mCocoaItem->numberOfItems() > mFixedCount)
        mCocoaItem->removeItemAtIndex(mFixedCount);
}

void CPDialogComboItem::AddItem(ConstStr255Param text)
{
    if (mCocoaItem && text) {
        SettingValue setting(mCocoaItem);
        mCocoaItem->insertItemAtIndex(CountItems(), CPDialogEntryText(text));
    }
}

void CPDialogComboItem::InsertItem(SInt16 position, ConstStr255Param text)
{
    static const UInt8 kEmpty[1] = {0};
    if (mCocoaItem && position >= 1) {
        SettingValue setting(mCocoaItem);
        mCocoaItem->insertItemAtIndex(SInt16(position - 1), text ? CPDialogEntryText(text).Data() : kEmpty);
    }
}

void CPDialogComboItem::RemoveItem(SInt16 position)
{
    if (mCocoaItem && position >= 1 && position <= CountItems()) {
        SettingValue setting(mCocoaItem);
        mCocoaItem->removeItemAtIndex(SInt16(position - 1));
    }
}

void CPDialogComboItem::SetItemText(SInt16 position, ConstStr255Param text)
{
    if (!mCocoaItem || position < 1 || position > CountItems())
        return;
    SettingValue setting(mCocoaItem);
    mCocoaItem->removeItemAtIndex(SInt16(position - 1));
    mCocoaItem->insertItemAtIndex(SInt16(position - 1), CPDialogEntryText(text));
}

void CPDialogComboItem::GetItemText(SInt16 position, PString& text)
{
    if (mCocoaItem && position >= 1 && position <= CountItems())
        mCocoaItem->itemTitle(SInt16(position - 1), text);
}

bool CPDialogComboItem::HandleOtherKey(SInt32&, UInt16&, unsigned char&) { return false; }

bool CPDialogComboItem::HandleTab(UInt16 modifiers, unsigned char key)
{
    SInt16 next = mIndex;
    if (key != kCPTabKey || !mDialog.FindNextTextItem(next, (modifiers & kCPShiftKey) != 0))
        return false;
    mDialog.EndWithItem(next);
    return true;
}

void CPDialogComboItem::SelectText()
{
    if (mCocoaItem)
        mCocoaItem->selectText();
}

bool CPDialogComboItem::FilterKey(UInt16 modifiers, unsigned char& key)
{
    SInt32 v = mCocoaItem ? mCocoaItem->indexOfSelectedItem() + 1 : 0;
    if (modifiers & kCPCmdKey) {
        if (key >= 'a' && key <= 'z')
            key = UInt8(key - 'a' + 'A');
        return false;
    }
    switch (key) {
    case kCPDownArrowKey: {
        SInt32 next = v + 1;
        while (next <= GetMaxValue() && !IsItemEnabled(SInt16(next)))
            ++next;
        if (next <= GetMaxValue())
            SelectEntry(next);
        break;
    }
    case kCPUpArrowKey: {
        SInt32 next = v - 1;
        while (next >= GetMinValue() && !IsItemEnabled(SInt16(next)))
            --next;
        if (next >= GetMinValue())
            SelectEntry(next);
        break;
    }
    case kCPBackspaceKey:
        if (v != GetDefaultValue())
            SelectEntry(GetDefaultValue());
        break;
    default: {
        UInt16 mods = modifiers;
        unsigned char c = key;
        if (HandleOtherKey(v, mods, c)) {
            SelectEntry(v);
            if (!HandleTab(mods, c))
                SelectText();
        }
        break;
    }
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// CPMonthsComboItem

bool CPMonthsComboItem::FilterKey(UInt16 modifiers, unsigned char& key)
{
    if (modifiers == 0 && key >= '2' && key <= '9') {
        SetValue(key - '0');
        return false;
    }
    return CPDialogComboItem::FilterKey(modifiers, key);
}

// ---------------------------------------------------------------------------------------
// CPResourceSetComboItem

CPResourceSetComboItem::CPResourceSetComboItem(CPDialog& dialog, SInt16 index, SInt16 userItem, SInt16 menuID,
                                               CPResourceSet& set, ResID initialID, bool newWanted, bool modifyWanted,
                                               bool chooseWanted, bool sortWanted, SInt32* positionStore)
    : CPDialogComboItem(dialog, index, userItem, menuID, 1, positionStore), mSet(set),
      mEntries(set, newWanted, modifyWanted, chooseWanted, sortWanted)
{
    mEntries.SetNonePosition(1);
    mEntries.SetFirstRecordPosition(1);
    {
        SettingValue setting(mCocoaItem);
        mEntries.Rebuild(mCocoaItem, mFixedCount, true, true);
    }
    mSet.AttachListener(this);
    SetValue(initialID);
}

CPResourceSetComboItem::~CPResourceSetComboItem()
{
    DetachFromBroadcaster(&mSet);
}

void CPResourceSetComboItem::RemoveAddedItems()
{
    SettingValue setting(mCocoaItem);
    mEntries.RemoveAdded(mCocoaItem, mFixedCount);
    mEntries.SetNonePosition(0);
    mEntries.SetFirstRecordPosition(0);
}

void CPResourceSetComboItem::InsertItem(SInt16 position, ConstStr255Param text)
{
    mEntries.Shift(position);
    CPDialogComboItem::InsertItem(position, text);
}

void CPResourceSetComboItem::SetValue(SInt32 id)
{
    SelectEntry(mEntries.EntryOf(ResID(id), NoneEntry()));
}

SInt32 CPResourceSetComboItem::GetValue()
{
    Log("GetValue", mValue);
    return mEntries.RecordAt(mValue);
}

void CPResourceSetComboItem::SetZero(bool zero)
{
    if (IsZero() != zero)
        SelectEntry(zero ? NoneEntry() : 1);
}

void CPResourceSetComboItem::Rebuild()
{
    const ResID chosen = mEntries.RecordAt(mValue);
    {
        SettingValue setting(mCocoaItem);
        mEntries.Rebuild(mCocoaItem, mFixedCount, true, true);
    }
    const bool picked = mPicked;
    SelectEntry(mEntries.EntryOf(chosen, NoneEntry()));
    mPicked = picked;
}

bool CPResourceSetComboItem::HandleOtherKey(SInt32& value, UInt16& modifiers, unsigned char& key)
{
    ResID id = mEntries.RecordAt(value);
    CPResourceSetKeyChooser* chooser = CPGetResourceSetKeyChooser();
    if (!chooser || !chooser->ChooseRecordByKey(mSet, id, key, modifiers, mPositionStore))
        return false;
    if (id != 0)
        value = mSet.Exists(id) ? mEntries.EntryOf(id, mEntries.FirstRecordPosition()) : mEntries.FirstRecordPosition();
    else
        value = mEntries.NonePosition() > 0 ? mEntries.NonePosition() : mEntries.FirstRecordPosition();
    return true;
}

bool CPResourceSetComboItem::HandleMouseDown()
{
    const ResID previous = GetValue();
    const SInt32 before = mValue;
    if (mEntries.IsPresent(CPResourceSetEntries::kModify))
        SetItemText(mEntries.PositionOf(CPResourceSetEntries::kModify), mEntries.ModifyText(previous));
    Log("HandleMouseDown", mPending);
    mValue = mPending;
    Log("GetValue", mValue);
    const CPResourceSetEntries::Command command = mEntries.CommandAt(mValue);
    if (command != CPResourceSetEntries::kNoCommand) {
        const std::optional<ResID> next = mEntries.Run(command, previous, mEntries.NonePosition() > 0);
        if (next)
            SetValue(*next);
        else
            SelectEntry(before);
        return false;
    }
    if (mValue != before) {
        mPicked = true;
        SelectText();
    }
    return false;
}

void CPResourceSetComboItem::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (broadcaster == &mSet && CPResourceSetEntries::RebuildsOn(kind, code))
        Rebuild();
}
