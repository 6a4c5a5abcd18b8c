// Handlers of pop-ups (type 10) and colour selectors (type 22). CPDialogPopUpItem: the
// entries of a built-in menu (the fixed entries) plus those code adds, its value the
// 1-based selected entry. A pick by the user is pending until the dialog's hit handling
// (HandleMouseDown) takes it over. The fonts and sizes pop-ups read their value as a font
// id or a size; CPResourceSetPopUpItem lists the records of a set under optional command
// entries and follows the set's changes; CPDialogColorSelectorItem holds an RGB colour.
#pragma once

#include "core/CPListener.h"
#include "dialogs/CPDialogItem.h"
#include "dialogs/CPResourceSetEntries.h"

class CPResourceSet;

// Appends the entries of a built-in menu to a native pop-up or combo box: separators as
// separators, or (separators false) every element by its title. Nothing for an unknown id.
void CPAppendMenuEntries(CPDialogItemPeer* peer, SInt16 menuID, bool separators);

class CPDialogPopUpItem : public CPDialogItem {
public:
    // Entries of the menu (separators included); initialValue 1 or more is selected.
    CPDialogPopUpItem(CPDialog& dialog, SInt16 index, SInt16 menuID, SInt32 initialValue);
    ~CPDialogPopUpItem() override;

    void SetEnabled(bool enabled) override;
    bool FilterKey(UInt16 modifiers, unsigned char& key) override;
    bool HandleMouseDown() override;
    bool IsDirty() const override { return mPicked; }
    void SetDirty(bool dirty) override;

    virtual void RemoveAddedItems();
    virtual SInt16 CountItems();
    // A text of none appends (inserts) a separator.
    virtual void AddItem(ConstStr255Param text);
    virtual void InsertItem(SInt16 position, ConstStr255Param text);
    virtual void RemoveItem(SInt16 position);
    virtual void SetItemText(SInt16 position, ConstStr255Param text);
    virtual void GetItemText(SInt16 position, PString& text);
    virtual void EnableItem(SInt16 position, bool enabled);
    virtual void SetValue(SInt32 value);
    virtual SInt32 GetValue();
    virtual void GetSelectedText(PString& text);
    virtual SInt32 GetMinValue() { return 1; }
    virtual SInt32 GetMaxValue() { return CountItems(); }
    virtual SInt32 GetDefaultValue() { return GetMinValue(); }

    // The user picked the 1-based entry (the native pop-up, while the dialog waits).
    void RecordPick(SInt32 entry);
    // Selects the first entry of that title; false when there is none.
    bool SelectItemTitled(const PString& title);
    SInt16 GetMenuID() const { return mMenuID; }
    SInt16 GetFixedCount() const { return mFixedCount; }

protected:
    // Selects an entry and makes it both values, picked and changed kept as they are.
    void SelectEntry(SInt32 entry);

    SInt16 mMenuID;
    SInt16 mFixedCount = 0;
    SInt32 mValue = 0;
    SInt32 mPending = 0;
    bool mPicked = false;
};

class CPDialogFontsPopUpItem : public CPDialogPopUpItem {
public:
    // Without entries in the menu, the platform's font families.
    CPDialogFontsPopUpItem(CPDialog& dialog, SInt16 index, SInt16 menuID, SInt16 fontID);
    // Selects the entry of the font's name; nothing when there is none.
    virtual void SetFontID(SInt16 fontID);
    virtual SInt16 GetFontID();
};

class CPDialogSizesPopUpItem : public CPDialogPopUpItem {
public:
    CPDialogSizesPopUpItem(CPDialog& dialog, SInt16 index, SInt16 menuID, SInt16 size);
    // Selects the entry of the size's text; nothing when there is none.
    virtual void SetFontSize(SInt16 size);
    virtual SInt16 GetFontSize();
};

class CPResourceSetPopUpItem : public CPDialogPopUpItem, public CPListener {
public:
    // The set must outlive the handler. With none, the menu's last entry stands for no
    // record. The value is a record id (0: none).
    CPResourceSetPopUpItem(CPDialog& dialog, SInt16 index, CPResourceSet& set, SInt16 menuID, ResID initialID,
                           bool newWanted, bool modifyWanted, bool chooseWanted, bool sortWanted, bool noneWanted);
    // Takes its commands, separator and records away: the fixed entries stay.
    ~CPResourceSetPopUpItem() override;

    bool HandleMouseDown() override;
    void RemoveAddedItems() override;
    void InsertItem(SInt16 position, ConstStr255Param text) override;
    void SetValue(SInt32 id) override;
    SInt32 GetValue() override;
    SInt32 GetMinValue() override { return mEntries.GetMinValue(); }
    SInt32 GetMaxValue() override { return mEntries.GetMaxValue(); }
    SInt32 GetDefaultValue() override { return GetMinValue(); }
    // The entries again; the record chosen before stays chosen (by id).
    virtual void Rebuild();
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    const CPResourceSetEntries& GetEntries() const { return mEntries; }

private:
    CPResourceSet& mSet;
    CPResourceSetEntries mEntries;
    bool mNoneWanted;
};

class CPDialogColorSelectorItem : public CPDialogItem {
public:
    CPDialogColorSelectorItem(CPDialog& dialog, SInt16 index, const RGBColor& color);
    void SetColor(const RGBColor& color);
    void GetColor(RGBColor& color);
};
