// The criterion rows of the selection mask editor. Each item holds one criterion's value
// while the dialog is open, names it in the criteria list, describes it in words, and
// while its row is selected owns the editing box: Edit shows its block of items, makes the
// block's handlers, runs RunEditor passes until one returns 0, and hides the block again.
// A pass returns 1 to clear the fields on screen (backspace in the list), 2 to read them
// back and go on, 0 to read them back and leave.
#pragma once

#include <memory>
#include <vector>

#include "core/CPHandle.h"
#include "core/text/PString.h"
#include "records/RecordTypes.h"
#include "ui/CPGeometry.h"

class CPDialogComboItem;
class CPDialogDisabledTextItem;
class CPDialogNumTextItem;
class CPDialogPopUpItem;
class CPDialogTextItem;
class CPDialogCheckBox;
class CPDialogButton;
class CPDialogStaticTextItem;
class CPResourceSet;
class CPVariablesProvider;
class ZEBSelectionMaskDialog;
class ZEBVariablesButtonItem;

// Codes of a pass.
enum : SInt16 { kZEBSelPassLeave = 0, kZEBSelPassClear = 1, kZEBSelPassRead = 2 };
// Title styles.
enum : UInt8 { kZEBSelTitleBold = 1, kZEBSelTitleItalic = 2 };

class ZEBSelectionMaskItem {
public:
    ZEBSelectionMaskItem(ZEBSelectionMaskDialog& dialog, SInt16 listID, SInt16 index, UInt8 style);
    virtual ~ZEBSelectionMaskItem();
    ZEBSelectionMaskItem(const ZEBSelectionMaskItem&) = delete;
    ZEBSelectionMaskItem& operator=(const ZEBSelectionMaskItem&) = delete;

    virtual void GetTitle(PString& out);
    // Empty when the criterion does not restrict; width is the room in pixels.
    virtual void GetSummary(PString& out, SInt16 width);
    virtual UInt8 GetTitleStyle() { return mStyle; }
    // The hit that ended the criterion.
    virtual SInt16 Edit();
    virtual SInt16 RunEditor(SInt16& hit);
    virtual void UpdateItems() {}
    // True ends the criterion.
    virtual bool HandleHit(SInt16 hit);
    virtual void Reset() = 0;
    virtual void Activate() = 0;

    SInt16 GetRow() const { return mRow; }
    ZEBSelectionMaskDialog& GetDialog() const { return mDialog; }

protected:
    // The block: its items shown and its handlers made; then gone again.
    virtual void BeginEdit() = 0;
    virtual void EndEdit() = 0;
    // After a pass: code 1 clears the fields on screen; 2 and 0 read them back.
    virtual void EndPass(SInt16 code) = 0;
    void ShowRange(SInt16 first, SInt16 last, bool visible);
    void RefreshOwnRow();

    ZEBSelectionMaskDialog& mDialog;
    PString mTitle;
    UInt8 mStyle;
    SInt16 mRow;
};

// An operator (1-based entry of its menu, 1 for no restriction) and two bounds.
class ZEBSelMaskLimitItem : public ZEBSelectionMaskItem {
public:
    ZEBSelMaskLimitItem(ZEBSelectionMaskDialog& dialog, SInt16 listID, SInt16 index, SInt16 menuID);
    ~ZEBSelMaskLimitItem() override;

    void GetSummary(PString& out, SInt16 width) override;
    void UpdateItems() override;
    void Activate() override;
    virtual void GetOperatorText(PString& out);
    virtual void OperatorChanged(SInt16 code);
    SInt16 GetOperator() const { return mOperator; }

protected:
    // The bounds as the summary shows them.
    virtual void GetBoundTexts(PString& first, PString& second) = 0;
    // Items of the operator combo, the two fields, their frames and the "et" between.
    virtual SInt16 ComboItem() const { return 14; }
    virtual SInt16 FirstField() const { return 16; }
    virtual SInt16 SecondField() const { return 19; }
    virtual SInt16 AndItem() const { return 18; }
    void MakeOperatorItems();
    void DropOperatorItems();

    SInt16 mOperator = 1;
    SInt16 mMenuID;
    std::vector<PString> mEntries;
    std::unique_ptr<CPDialogComboItem> mCombo;
    std::unique_ptr<CPDialogDisabledTextItem> mFrame1, mFrame2;
    std::unique_ptr<CPDialogStaticTextItem> mAnd;
};

// Bounds that are texts of at most mLength characters (dates, cheque numbers, statements).
class ZEBSelMaskTextLimitItem : public ZEBSelMaskLimitItem {
public:
    ZEBSelMaskTextLimitItem(ZEBSelectionMaskDialog& dialog, SInt16 listID, SInt16 index, SInt16 menuID,
                            UInt8 length);
    ~ZEBSelMaskTextLimitItem() override;
    void Reset() override;
    void SetValue(SInt16 op, ConstStr255Param bound1, ConstStr255Param bound2);
    void GetValue(SInt16& op, StringPtr bound1, StringPtr bound2) const;

protected:
    void GetBoundTexts(PString& first, PString& second) override;
    void BeginEdit() override;
    void EndEdit() override;
    void EndPass(SInt16 code) override;
    virtual std::unique_ptr<CPDialogTextItem> MakeField(SInt16 index, ConstStr255Param text);

    UInt8 mLength;
    PString mBound1, mBound2;
    std::unique_ptr<CPDialogTextItem> mField1, mField2;
};

class ZEBSelMaskDateItem : public ZEBSelMaskTextLimitItem {
public:
    ZEBSelMaskDateItem(ZEBSelectionMaskDialog& dialog, SInt16 listID, SInt16 index, SInt16 menuID);

protected:
    std::unique_ptr<CPDialogTextItem> MakeField(SInt16 index, ConstStr255Param text) override;
};

class ZEBSelMaskNoChequeItem : public ZEBSelMaskTextLimitItem {
public:
    ZEBSelMaskNoChequeItem(ZEBSelectionMaskDialog& dialog, SInt16 listID, SInt16 index, SInt16 menuID)
        : ZEBSelMaskTextLimitItem(dialog, listID, index, menuID, 7)
    {
    }
};

class ZEBSelMaskReleveItem : public ZEBSelMaskTextLimitItem {
public:
    ZEBSelMaskReleveItem(ZEBSelectionMaskDialog& dialog, SInt16 listID, SInt16 index, SInt16 menuID)
        : ZEBSelMaskTextLimitItem(dialog, listID, index, menuID, 5)
    {
    }
};

// The amount: a kind (1 "Montant", 2 "Dépense", 3 "Recette"), an operator and two bounds.
// Expenses are typed positive and kept negative.
class ZEBSelMaskDepRecItem : public ZEBSelMaskLimitItem {
public:
    ZEBSelMaskDepRecItem(ZEBSelectionMaskDialog& dialog, SInt16 listID, SInt16 index, SInt16 menuID,
                         SInt16 decimals);
    ~ZEBSelMaskDepRecItem() override;

    void GetTitle(PString& out) override;
    // Back to "Montant" too: a kind left on "Dépense" or "Recette" would still restrict.
    void Reset() override;
    void Activate() override;
    void SetValue(SInt16 kind, SInt16 op, double min, double max);
    void GetValue(SInt16& kind, SInt16& op, double& min, double& max) const;

protected:
    void GetBoundTexts(PString& first, PString& second) override;
    SInt16 ComboItem() const override { return 26; }
    SInt16 FirstField() const override { return 28; }
    SInt16 SecondField() const override { return 31; }
    SInt16 AndItem() const override { return 30; }
    void BeginEdit() override;
    void EndEdit() override;
    void EndPass(SInt16 code) override;

    SInt16 mKind = 1;
    double mBound1 = 0, mBound2 = 0;
    SInt16 mDecimals;
    std::unique_ptr<CPDialogComboItem> mKindCombo;
    std::unique_ptr<CPDialogNumTextItem> mField1, mField2;
};

// Label words joined by "ou" (1) or "et" (0), separated by 0xC2 in the mask and shown as
// "|" or "&".
class ZEBSelMaskLibelleItem : public ZEBSelectionMaskItem {
public:
    ZEBSelMaskLibelleItem(ZEBSelectionMaskDialog& dialog, SInt16 listID, SInt16 index);
    ~ZEBSelMaskLibelleItem() override;

    void GetSummary(PString& out, SInt16 width) override;
    bool HandleHit(SInt16 hit) override;
    void Reset() override;
    void Activate() override;
    void SetValue(UInt8 join, ConstStr255Param text);
    // «names» replaced through the provider (none: as typed), then the separators.
    void GetValue(UInt8& join, StringPtr text, CPVariablesProvider* provider) const;

protected:
    void BeginEdit() override;
    void EndEdit() override;
    void EndPass(SInt16 code) override;
    unsigned char Separator() const { return mJoin ? '|' : '&'; }

    UInt8 mJoin = 1;
    PString mText;
    PString mVariableName;
    std::unique_ptr<CPDialogTextItem> mField;
    std::unique_ptr<CPDialogPopUpItem> mJoinPopUp;
    std::unique_ptr<CPDialogButton> mSeparatorButton;
    std::unique_ptr<ZEBVariablesButtonItem> mVariables;
};

// A criterion shown as a list of chosen entries in field 22 with the button 23.
class ZEBSelMaskListItem : public ZEBSelectionMaskItem {
public:
    ZEBSelMaskListItem(ZEBSelectionMaskDialog& dialog, SInt16 listID, SInt16 index);
    ~ZEBSelMaskListItem() override;

    bool HandleHit(SInt16 hit) override;
    void Activate() override;
    virtual void ChooseMany(SInt16 key, UInt16 modifiers);

protected:
    // The names fitted to width (maxLen lowered until the text fits).
    void FitNames(const std::vector<PString>& names, PString& out, SInt16 width);
    void BeginEdit() override;
    void EndEdit() override;
    void EndPass(SInt16 code) override;
    void ShowSummaryInField();

    std::unique_ptr<CPDialogTextItem> mField;
};

// The chosen records of one set (payment modes, categories, allocations).
class ZEBSelMaskResItem : public ZEBSelMaskListItem {
public:
    ZEBSelMaskResItem(ZEBSelectionMaskDialog& dialog, SInt16 listID, SInt16 index, CPResourceSet* set);

    void GetSummary(PString& out, SInt16 width) override;
    void Reset() override { mIds.clear(); }
    void ChooseMany(SInt16 key, UInt16 modifiers) override;
    // ids: a handle of 16-bit count and ids, or none.
    void SetValue(Handle ids);
    void GetValue(Handle& ids) const;
    const std::vector<ResID>& GetIds() const { return mIds; }

private:
    CPResourceSet* mSet;
    std::vector<ResID> mIds;
};

class ZEBSelMaskMonthItem : public ZEBSelMaskListItem {
public:
    ZEBSelMaskMonthItem(ZEBSelectionMaskDialog& dialog, SInt16 listID, SInt16 index);

    void GetSummary(PString& out, SInt16 width) override;
    void Reset() override;
    void ChooseMany(SInt16 key, UInt16 modifiers) override;
    void SetValue(const Boolean months[12]);
    void GetValue(Boolean months[12]) const;

private:
    bool mMonths[12];
};

// Up to three named on/off states, ticked boxes 37 to 39.
class ZEBSelMaskStateItem : public ZEBSelectionMaskItem {
public:
    ZEBSelMaskStateItem(ZEBSelectionMaskDialog& dialog, SInt16 listID, SInt16 index, SInt16 count);
    ~ZEBSelMaskStateItem() override;

    void GetSummary(PString& out, SInt16 width) override;
    void Reset() override;
    void Activate() override {}
    void SetValue(bool a, bool b, bool c);
    // True when a state within the count is not ticked.
    bool GetValue(bool& a, bool& b, bool& c) const;

protected:
    void BeginEdit() override;
    void EndEdit() override;
    void EndPass(SInt16 code) override;

    SInt16 mCount;
    bool mStates[3] = {true, true, true};
    bool mInitial[3] = {true, true, true};
    PString mLabels[3];
    std::unique_ptr<CPDialogCheckBox> mBoxes[3];
};

class ZEBSelMaskStatusOpItem : public ZEBSelMaskStateItem {
public:
    ZEBSelMaskStatusOpItem(ZEBSelectionMaskDialog& dialog, SInt16 listID, SInt16 index);
};

// How the result is applied (1-4 of menu 40) and the sub-operation search.
class ZEBSelMaskSearchItem : public ZEBSelectionMaskItem {
public:
    ZEBSelMaskSearchItem(ZEBSelectionMaskDialog& dialog, SInt16 listID, SInt16 index, SInt16 menuID);
    ~ZEBSelMaskSearchItem() override;

    void GetSummary(PString& out, SInt16 width) override;
    void Reset() override;
    void Activate() override;
    // Entries 2 to 4 are offered only with listModes; the box is enabled with subOps.
    void SetModes(bool listModes, bool subOpsAllowed);
    void SetValue(SInt16 mode, bool subOps);
    void GetValue(SInt16& mode, bool& subOps) const;

protected:
    void BeginEdit() override;
    void EndEdit() override;
    void EndPass(SInt16 code) override;

    SInt16 mMenuID;
    SInt16 mMode = 1;
    bool mSubOps = true;
    bool mListModes = true;
    bool mSubOpsAllowed = true;
    std::unique_ptr<CPDialogComboItem> mCombo;
    std::unique_ptr<CPDialogCheckBox> mBox;
};
