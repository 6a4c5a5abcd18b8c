// ZEBSelectionMaskDialog: dialog 1001, the editor of a selection mask. The criteria list
// (item 5, ZEBSelectionListItem) holds one row per criterion item (ZEBSelectionMaskItem);
// the selected row owns the editing box (item 7, items 8 to 39), where each criterion's
// block is moved to the same place and shown only while it is edited. Item 6 pops up the
// saved selections; 3 "Mémoriser" or 4 "Renommer" (rename mode) stand in the same place.
#pragma once

#include <memory>

#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogListItem.h"
#include "dialogs/CPDialogPopUpItem.h"

class CPGraphicEnv;
class CPResourceSet;
class CPVariablesProvider;
class ZEBSelectionMaskDialog;
class ZEBSelectionMaskItem;

constexpr SInt32 kZEBSelectionDialogID = 1001;
constexpr SInt16 kZEBSelectionStrings = 366;
constexpr SInt16 kZEBSelectionTexts = 444;
constexpr SInt16 kZEBSelectionsMenu = 42;

// Items of dialog 1001.
enum : SInt16 {
    kZEBSelItemOK = 1,
    kZEBSelItemCancel = 2,
    kZEBSelItemMemorize = 3,
    kZEBSelItemRename = 4,
    kZEBSelItemList = 5,
    kZEBSelItemPopUp = 6,
    kZEBSelItemBox = 7,
    kZEBSelItemReset = 40,
};

// Entries of the saved-selections pop-up before the records.
enum : SInt32 { kZEBSelPopUpAll = 1, kZEBSelPopUpCustom = 2, kZEBSelPopUpDelete = 3 };

class ZEBSelectionListItem : public CPDialogListItem {
public:
    ZEBSelectionListItem(ZEBSelectionMaskDialog& dialog, SInt16 index);

    // Backspace (8) marks the selected criterion to be cleared and ends the wait with the
    // list; other keys move in the list.
    bool HandleKeyDown(unsigned char key, UInt16 modifiers) override;
    // A double click asks the criterion to activate its first field; never ends.
    bool HandleMouseDown() override;
    // The title in its style at 3, the summary at 100, grey when it does not restrict.
    void DrawCell(CPGraphicEnv& env, SInt32 row, const Rect& rect, bool highlighted) override;
    // The row's title (and summary, after a tab) as the native list shows it.
    void RefreshRow(SInt32 row);

    bool IsDeleteTyped() const { return mDeleteTyped; }
    void ClearDeleteTyped() { mDeleteTyped = false; }

private:
    ZEBSelectionMaskDialog& mOwner;
    bool mDeleteTyped = false;
};

// The saved selections under "Tout", "Personnalisée", "Supprimer…": its entry for those,
// its record id for the records.
class ZEBSelectionsPopUpItem : public CPResourceSetPopUpItem {
public:
    using CPResourceSetPopUpItem::CPResourceSetPopUpItem;
    SInt32 GetEntry() const { return mValue; }
    void SetEntry(SInt32 entry) { CPDialogPopUpItem::SetValue(entry); }
};

class ZEBSelectionMaskDialog : public CPDialog {
public:
    static constexpr SInt16 kMaxItems = 32;

    // set: the saved selections ('SEL '), which must outlive the dialog. position: the
    // window position cell, kept while the dialog lives.
    ZEBSelectionMaskDialog(CPResourceSet& set, bool renameMode, SInt32* position);
    // Deletes every registered criterion item.
    ~ZEBSelectionMaskDialog() override;

    virtual void RestoreCustomMask() = 0;
    virtual void SaveCustomMask() = 0;
    virtual CPVariablesProvider* GetVariablesProvider() = 0;
    virtual CPResourceSet* GetDicoSet() = 0;
    virtual bool MemorizeSelection(StringPtr name) = 0;
    virtual bool LoadSelection(ResID id) = 0;

    // The criterion rows (0-based); a constructed item registers itself here.
    SInt16 RegisterItem(ZEBSelectionMaskItem* item);
    void UnregisterItem(ZEBSelectionMaskItem* item);
    SInt16 CountCriteria() const { return mItemCount; }
    ZEBSelectionMaskItem* GetCriterion(SInt16 row) const;

    ZEBSelectionListItem& GetList() { return *mList; }
    ZEBSelectionsPopUpItem& GetPopUp() { return *mPopUp; }
    SInt32* GetPosition() const { return mPosition; }
    // The combo and chooser position cell the group keeps while the program runs.
    SInt32& GetComboPosition();
    bool IsRenameMode() const { return mRenameMode; }
    bool TakeActivate()
    {
        const bool activate = mActivate;
        mActivate = false;
        return activate;
    }
    void SetActivate() { mActivate = true; }
    // Every criterion back to no restriction, the list redrawn.
    void ResetCriteria();
    void RefreshList();
    void RefreshRow(SInt16 row);
    // The text's width in the list's drawing environment (while a row is drawn), else
    // an estimate of 6 pixels a character.
    SInt16 MeasureText(ConstStr255Param text) const;
    void SetMeasureEnv(CPGraphicEnv* env) { mMeasureEnv = env; }

protected:
    std::unique_ptr<ZEBSelectionsPopUpItem> mPopUp;
    std::unique_ptr<ZEBSelectionListItem> mList;
    bool mActivate = false;
    SInt32* mPosition;
    ZEBSelectionMaskItem* mItems[kMaxItems] = {};
    SInt16 mItemCount = 0;
    bool mRenameMode;
    CPGraphicEnv* mMeasureEnv = nullptr;
};
