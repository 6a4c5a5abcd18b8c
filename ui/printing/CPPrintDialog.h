// CPPrintDialog: the base of the dialogs that append check boxes to the platform's
// page-setup and print panels. It keeps the caller's data (the record the dialog edits),
// the dialog id, the appended items (counted from 1; an item may depend on another,
// being enabled only while that one is checked) and where they start among the panel's
// own items. CPPageSetupDialog (ui/printing/CPPageSetupDialog.h) and CPPrintJobDialog
// derive from it. CPPrinter is a printer's name.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "core/text/PString.h"

class CPPrintFormat;
class CPWindow;

struct CPPageSetupItem {
    PString title;
    bool value = false;
    bool enabled = true;
    SInt16 dependsOn = 0;   // an added item that must be checked (0: none)
};
using CPPrintDialogItem = CPPageSetupItem;

class CPPrintDialog {
public:
    CPPrintDialog(void* data, SInt16 dialogID);
    virtual ~CPPrintDialog();

    void* GetData() const { return mData; }
    SInt16 GetDialogID() const { return mDialogID; }
    CPPageSetupItem& AddItem(const PString& title, bool value, bool enabled = true, SInt16 dependsOn = 0);
    std::vector<CPPageSetupItem>& GetAddedItems() { return mItems; }
    // Whether item n can be changed now (its own flag and the item it depends on).
    bool IsItemActive(SInt16 n) const;

    // Where the appended items start among the panel's items, and their count (0, 0
    // until the panel places them).
    void SetAppendedItems(SInt16 first, SInt16 count);
    SInt16 GetFirstAppendedItem() const { return mFirst; }
    SInt16 CountAppendedItems() const { return mCount; }
    // Appended item i as the panel's item, and back.
    SInt16 ToDialogItem(SInt16 i) const { return SInt16(i + mFirst - 1); }
    SInt16 FromDialogItem(SInt16 i) const { return SInt16(i - mFirst + 1); }

    virtual bool IsJobDialog() const { return false; }
    // The user changed appended item n (counted from 1): a check box is toggled; derived
    // dialogs extend it to copy their items into their record.
    virtual void HandleAppendedItem(SInt16 item);

private:
    void* mData;
    SInt16 mDialogID;
    SInt16 mFirst = 0, mCount = 0;
    std::vector<CPPageSetupItem> mItems;
};

// The platform's panel of a dialog of type D, installed by the bridge; without one the
// dialog answers cancel.
template <class D>
struct CPPrintDialogRunner {
    using Runner = std::function<bool(D& dialog, CPWindow* window)>;
    static Runner& Get()
    {
        static Runner runner;
        return runner;
    }
    static bool Run(D& dialog, CPWindow* window) { return Get() && Get()(dialog, window); }
};

// The print panel of a format with its appended check boxes on a tab of their own. The
// platform's panel is installed as the runner; without one the dialog answers cancel.
// On OK the platform has set the print settings and the boxes, then AfterRun runs.
class CPPrintJobDialog : public CPPrintDialog {
public:
    CPPrintJobDialog(CPPrintFormat& format, SInt16 dialogID, void* data = nullptr);

    CPPrintFormat& GetFormat() const { return mFormat; }
    bool IsJobDialog() const override { return true; }
    // True on OK (after AfterRun).
    bool Run(CPWindow* window);

    using Runner = CPPrintDialogRunner<CPPrintJobDialog>::Runner;
    static void SetRunner(Runner runner) { CPPrintDialogRunner<CPPrintJobDialog>::Get() = std::move(runner); }

protected:
    virtual void AfterRun() {}

private:
    CPPrintFormat& mFormat;
};

class CPPrinter {
public:
    virtual ~CPPrinter();
    // The name is copied unless keep is set (up to 255 characters).
    virtual void SetName(ConstStr255Param name, bool keep);
    const PString& GetName() const { return mName; }
    // Nothing on this platform.
    virtual SInt32 Open() { return 0; }
    virtual void Close() {}
    virtual SInt32 GetStatus() { return 0; }

private:
    PString mName;
};
