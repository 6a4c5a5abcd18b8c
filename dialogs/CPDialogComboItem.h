// Handlers of combo boxes (type 11): CPDialogComboItem (the entries of a built-in menu,
// its value the 1-based entry; the arrows and backspace step through the entries and no
// key reaches the text), CPMonthsComboItem (menu 14; the digits 2 to 9 name a month) and
// CPResourceSetComboItem (the records of a set under optional command entries; any other
// key opens the set's choose dialog with that key as its first type-ahead key).
#pragma once

#include <vector>

#include "core/CPListener.h"
#include "dialogs/CPDialogItem.h"
#include "dialogs/CPResourceSetEntries.h"

class CPResourceSet;

class CPDialogComboItem : public CPDialogItem {
public:
    // userItem (the merged user item) is not used; positionStore is kept for the dialogs
    // the combo opens and must stay valid meanwhile.
    CPDialogComboItem(CPDialog& dialog, SInt16 index, SInt16 userItem, SInt16 menuID, SInt32 initialValue,
                      SInt32* positionStore);

    // Always false: the key never reaches the text field.
    bool FilterKey(UInt16 modifiers, unsigned char& key) override;
    bool HandleMouseDown() override;
    bool IsDirty() const override { return mPicked; }
    // False takes the pending pick over.
    void SetDirty(bool dirty) override;

    virtual SInt32 GetMinValue() { return 1; }
    virtual SInt32 GetMaxValue() { return CountItems(); }
    virtual SInt32 GetDefaultValue() { return GetMinValue(); }
    virtual SInt16 CountItems();
    virtual void RemoveAddedItems();
    virtual void AddItem(ConstStr255Param text);
    virtual void InsertItem(SInt16 position, ConstStr255Param text);
    virtual void RemoveItem(SInt16 position);
    virtual void SetItemText(SInt16 position, ConstStr255Param text);
    virtual void GetItemText(SInt16 position, PString& text);
    // A disabled entry (1-based) cannot be picked nor reached with the arrows.
    virtual void EnableItem(SInt16 position, bool enabled);
    bool IsItemEnabled(SInt16 position) const;
    // True when value (in/out) is to be selected.
    virtual bool HandleOtherKey(SInt32& value, UInt16& modifiers, unsigned char& key);
    // A Tab ends the wait with the next item taking the focus (the previous with shift).
    virtual bool HandleTab(UInt16 modifiers, unsigned char key);
    virtual void SelectText();
    virtual void SetValue(SInt32 value);
    virtual SInt32 GetValue();
    virtual bool IsZero() { return GetValue() == 0; }
    virtual void SetZero(bool zero);

    // The user picked the 1-based entry (the native combo box, while the dialog waits).
    void RecordPick(SInt32 entry);
    SInt16 GetFixedCount() const { return mFixedCount; }

protected:
    // The platform selects the entry, which becomes both values; picked is cleared.
    void SelectEntry(SInt32 entry);

    SInt16 mMenuID;
    SInt32* mPositionStore;
    SInt16 mFixedCount = 0;
    SInt32 mValue = 0;
    SInt32 mPending = 0;
    bool mPicked = false;
    std::vector<SInt16> mDisabled;
};

class CPMonthsComboItem : public CPDialogComboItem {
public:
    using CPDialogComboItem::CPDialogComboItem;
    bool FilterKey(UInt16 modifiers, unsigned char& key) override;
};

class CPResourceSetComboItem : public CPDialogComboItem, public CPListener {
public:
    // The set must outlive the handler. The menu's last entry stands for no record; the
    // value is a record id (0: none).
    CPResourceSetComboItem(CPDialog& dialog, SInt16 index, SInt16 userItem, SInt16 menuID, CPResourceSet& set,
                           ResID initialID, bool newWanted, bool modifyWanted, bool chooseWanted, bool sortWanted,
                           SInt32* positionStore);
    ~CPResourceSetComboItem() override;

    bool HandleMouseDown() override;
    SInt32 GetMinValue() override { return mEntries.NonePosition(); }
    SInt32 GetMaxValue() override { return mEntries.NonePosition() + SInt32(mEntries.RecordCount()); }
    SInt32 GetDefaultValue() override { return mEntries.NonePosition(); }
    void RemoveAddedItems() override;
    void InsertItem(SInt16 position, ConstStr255Param text) override;
    // Opens the set's choose dialog (CPResourceSetKeyChooser) with the key.
    bool HandleOtherKey(SInt32& value, UInt16& modifiers, unsigned char& key) override;
    void SetValue(SInt32 id) override;
    SInt32 GetValue() override;
    bool IsZero() override { return GetValue() == 0; }
    void SetZero(bool zero) override;
    // The entries again; the record chosen before stays chosen (by id).
    virtual void Rebuild();
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    const CPResourceSetEntries& GetEntries() const { return mEntries; }

private:
    SInt32 NoneEntry() const { return mEntries.NonePosition() > 0 ? mEntries.NonePosition() : 1; }

    CPResourceSet& mSet;
    CPResourceSetEntries mEntries;
};
