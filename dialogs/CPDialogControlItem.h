// Handlers of the items with a native control: buttons, check boxes, radio buttons,
// static texts (plain and numeric) and the tab view.
#pragma once

#include "dialogs/CPDialogItem.h"

class CPDialogControlItem : public CPDialogItem {
public:
    CPDialogControlItem(CPDialog& dialog, SInt16 index);

    void SetStringValue(ConstStr255Param text);
    void GetStringValue(PString& text);
    void SetEnabled(bool enabled) override;
    bool IsEnabled() override;
};

class CPDialogButton : public CPDialogControlItem {
public:
    CPDialogButton(CPDialog& dialog, SInt16 index);
    void SetTitle(ConstStr255Param title);
    void GetTitle(PString& title);
};

class CPDialogCheckBox : public CPDialogControlItem {
public:
    // The native check box's state.
    CPDialogCheckBox(CPDialog& dialog, SInt16 index);
    CPDialogCheckBox(CPDialog& dialog, SInt16 index, bool value);

    void SetValue(bool value);
    bool GetValue() const { return mValue; }
    // Takes the native state over (the click the user made).
    bool HandleMouseDown() override;
    // Every click, as the platform reports it; GetValue changes only on the hit.
    void RecordClick(bool value);
    bool ClickSeen() const { return mClickSeen; }
    bool ClickValue() const { return mClickValue; }

private:
    bool mValue = false;
    bool mClickValue = false;
    bool mClickSeen = false;
};

class CPDialogRadioButton : public CPDialogControlItem {
public:
    // The group is the inclusive range of indexes first..last.
    CPDialogRadioButton(CPDialog& dialog, SInt16 index, SInt16 groupFirst, SInt16 groupLast, bool selected);
    // A group of this button alone.
    CPDialogRadioButton(CPDialog& dialog, SInt16 index, bool selected);

    // True switches the other buttons of the group off.
    void SetValue(bool value);
    bool GetValue();
    bool HandleMouseDown() override;
    void RecordClick(bool value);
    bool ClickSeen() const { return mClickSeen; }

private:
    SInt16 mGroupFirst;
    SInt16 mGroupLast;
    bool mClickValue = false;
    bool mClickSeen = false;
};

class CPDialogStaticTextItem : public CPDialogControlItem {
public:
    CPDialogStaticTextItem(CPDialog& dialog, SInt16 index, ConstStr255Param text, bool active);
    CPDialogStaticTextItem(CPDialog& dialog, SInt16 index, bool active);

    void SetText(ConstStr255Param text);
    // The native text as it shows now.
    void GetText(PString& text);
    // Black when active, grey otherwise.
    void SetActive(bool active);
    bool IsActive() const { return mActive; }
    // Classic font id, size, style bits (1 bold, 2 italic, 4 underline).
    void SetFont(SInt16 font, SInt16 size, UInt8 style);
    void SetTextSize(SInt16 size);
    void SetColor(UInt16 red, UInt16 green, UInt16 blue);
    void SetJustification(UInt8 justification);

private:
    void ApplyFont();
    void ApplyColor();

    PString mText;
    SInt16 mFont = 0;
    SInt16 mSize = 12;
    UInt8 mStyle = 0;
    UInt16 mColor[3] = {0, 0, 0};
    bool mColored = false;
    UInt8 mJustification = 0;
    bool mActive = true;
};

class CPDialogNumStaticItem : public CPDialogStaticTextItem {
public:
    CPDialogNumStaticItem(CPDialog& dialog, SInt16 index, SInt16 decimals, bool grouping, double value);
    CPDialogNumStaticItem(CPDialog& dialog, SInt16 index);

    void SetValue(SInt16 decimals, bool grouping, double value);
    double GetValue() const { return mValue; }

private:
    double mValue = 0;
    SInt16 mDecimals = 0;
    bool mGrouping = false;
};

class CPDialogTabItem : public CPDialogControlItem {
public:
    CPDialogTabItem(CPDialog& dialog, SInt16 index);

    SInt16 CountTabs();
    void RemoveTab(SInt16 tab);
    void SetTabLabel(SInt16 tab, ConstStr255Param text);
    void GetTabLabel(SInt16 tab, PString& text);
    // Tabs 1 to 29 keep the range of items they show; others are ignored.
    void SetTabItems(SInt16 tab, SInt16 firstItem, SInt16 lastItem);
    bool GetTabItems(SInt16 tab, SInt16& firstItem, SInt16& lastItem) const;
    void UpdateTabs() {}
    void SelectTab(SInt16 tab);
    // 1-based, 0 when none.
    SInt16 GetSelectedTab();
    SInt16 GetCurrentTab() const { return mCurrentTab; }
    bool HandleMouseDown() override;
    virtual void TabChanged(SInt16 tab);

private:
    struct TabRecord {
        bool set = false;
        SInt16 first = -1;
        SInt16 last = -1;
    };
    TabRecord mTabs[30];
    SInt16 mCurrentTab = 0;
};
