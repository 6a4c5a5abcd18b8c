// CPPrefsPane: one pane of a preferences dialog (CPPrefsDialog). A pane has an id, a name
// (at most 31 characters) that the dialog's pane list shows, a title shown above it, two
// parameters of its kind and a changed flag. It adds itself to its dialog when built and
// runs the dialog's wait until an item ends it; a concrete pane opens its own items in the
// dialog's OpenPane and applies its changes in Apply. The dialog does not own its panes:
// they outlive its Run.
#pragma once

#include "core/text/PString.h"

class CPPrefsDialog;

class CPPrefsPane {
public:
    CPPrefsPane(CPPrefsDialog& dialog, SInt16 paneID, ConstStr255Param name, SInt16 firstParameter,
                SInt16 secondParameter, ConstStr255Param title);
    // Name and title from the string lists; the name's index is the pane id.
    CPPrefsPane(CPPrefsDialog& dialog, SInt16 nameListID, SInt16 nameIndex, SInt16 firstParameter,
                SInt16 secondParameter, SInt16 titleListID, SInt16 titleIndex);
    virtual ~CPPrefsPane() = default;
    CPPrefsPane(const CPPrefsPane&) = delete;
    CPPrefsPane& operator=(const CPPrefsPane&) = delete;

    // Whether the dialog's controls 3 and 4 serve this pane (4 only while it is changed).
    virtual bool WantsControl3() { return false; }
    virtual bool WantsControl4() { return false; }
    virtual void SetChanged(bool changed) { mChanged = changed; }
    virtual bool IsChanged() { return mChanged; }
    virtual void Apply() {}
    // Waits on the dialog until HandleItemHit ends it; the item that ended it.
    virtual SInt16 Run(SInt16 firstItem, void* context);

    CPPrefsDialog& GetDialog() const { return mDialog; }
    SInt16 GetPaneID() const { return mPaneID; }
    SInt16 GetFirstParameter() const { return mFirstParameter; }
    SInt16 GetSecondParameter() const { return mSecondParameter; }
    const PString& GetName() const { return mName; }
    const PString& GetTitle() const { return mTitle; }

private:
    void Init(ConstStr255Param name, ConstStr255Param title);

    CPPrefsDialog& mDialog;
    SInt16 mPaneID;
    SInt16 mFirstParameter;
    SInt16 mSecondParameter;
    PString mName;
    PString mTitle;
    bool mChanged = false;
};
