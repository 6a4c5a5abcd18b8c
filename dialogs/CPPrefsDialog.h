// CPPrefsDialog: a dialog that shows one pane (CPPrefsPane) at a time. Its list at item 6
// (CPPrefsListItem) names the panes, the static text at item 5 shows the current pane's
// title and item 7 is a separator line; items 1 and 2 confirm and cancel. Run runs the
// pane of an id, then the panes the user picks in the list, until one ends confirmed or
// cancelled; confirmed, every changed pane applies its changes. A concrete dialog opens
// and closes the items of its panes in OpenPane and ClosePane.
#pragma once

#include <memory>

#include "core/collections/CPArray_T.h"
#include "core/CPPrefsItem.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogControlItem.h"
#include "dialogs/CPDialogGroupItem.h"
#include "dialogs/CPDialogListItem.h"

class CPPrefsDialog;
class CPPrefsPane;

// The panes in list order: id, pane (not owned), name. Entries 1..count.
class CPPrefsItemArray : public CPArray_T<CPPrefsItem> {
public:
    CPPrefsItemArray() : CPArray_T<CPPrefsItem>(5) {}

    // 0 outside 1..count.
    SInt16 GetPaneId(UInt32 n) const;
    // The first entry with the id, 0 when none.
    UInt32 IndexOfPaneId(SInt16 paneID) const;
    // None outside 1..count.
    CPPrefsPane* GetPaneAt(UInt32 n) const;
    void SortByName();
};

// The pane list: row n - 1 names pane n. A click that leaves no row selected selects the
// current pane's row again (and beeps); a click on another pane's row ends the pane.
class CPPrefsListItem : public CPDialogTextListItem {
public:
    CPPrefsListItem(CPPrefsDialog& dialog, SInt16 index);

    bool HandleMouseDown() override;
    void GetString(SInt32 row, PString& text) override;
    void DrawCell(CPGraphicEnv& env, SInt32 row, const Rect& rect, bool highlighted) override;

private:
    CPPrefsDialog& mPrefsDialog;
};

class CPPrefsDialog : public CPDialog {
public:
    enum { kPrefsOK = 1, kPrefsCancel = 2, kPrefsControl3 = 3, kPrefsControl4 = 4, kPrefsTitle = 5, kPrefsList = 6,
           kPrefsLine = 7 };

    CPPrefsDialog(SInt32 dialogID, const PString* title, bool sortByName);
    // The same from a description object (fixtures).
    CPPrefsDialog(const CPDialogDescription& description, const PString* title, bool sortByName);
    ~CPPrefsDialog() override;

    virtual void SetPaneTitle(ConstStr255Param text);
    // Runs from the pane of the id; the id of the pane run last goes back in paneID.
    virtual void Run(SInt16& paneID, void* context);
    virtual void AddPane(SInt16 paneID, CPPrefsPane& pane);
    // The pane of entry index, none outside 1..count.
    virtual CPPrefsPane* GetPane(SInt16 index) const;
    // Runs the pane of entry index; true when the user picked another pane, whose entry
    // then is in index. confirmed: the pane ended with item 1.
    virtual bool RunPane(SInt16& index, void* context, bool& confirmed);
    // A concrete dialog shows the pane's items here; false refuses the pane.
    virtual bool OpenPane(CPPrefsPane&) { return false; }
    virtual void ClosePane(CPPrefsPane&) {}
    virtual void PaneAdded(SInt16) {}
    // The current pane's entry, -1 while no pane runs.
    virtual SInt16 GetCurrentPane() const { return mCurrentPane; }

    SInt16 WaitForAction() override;
    bool HandleItemHit(SInt16 item) override;

    const CPPrefsItemArray& GetPanes() const { return mPanes; }
    CPPrefsListItem& GetPaneList() { return *mList; }

private:
    void Init(bool sortByName);

    std::unique_ptr<CPPrefsListItem> mList;
    std::unique_ptr<CPDialogStaticTextItem> mTitle;
    std::unique_ptr<CPDialogLineItem> mLine;
    CPPrefsItemArray mPanes;
    SInt16 mCurrentPane = -1;
    bool mSortByName = false;
    // The item count at construction: the first item handed to each pane's Run.
    SInt16 mFirstPaneItem = 0;
};
