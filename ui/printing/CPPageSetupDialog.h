// CPPageSetupDialog: the page-setup dialog of a printable's format with check boxes
// added below the page fields (paper, orientation, margins). Added items count from 1;
// an item may depend on another, being enabled only while that one is checked (even
// when that one cannot be changed). The
// platform's dialog is installed as the runner; without one the dialog answers cancel.
// On OK the platform has set the format and the boxes, then AfterRun runs.
#pragma once

#include <functional>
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

class CPPageSetupDialog {
public:
    CPPageSetupDialog(CPPrintFormat& format, SInt16 dialogID);
    virtual ~CPPageSetupDialog();

    CPPrintFormat& GetFormat() const { return mFormat; }
    SInt16 GetDialogID() const { return mDialogID; }
    CPPageSetupItem& AddItem(const PString& title, bool value, bool enabled = true, SInt16 dependsOn = 0);
    std::vector<CPPageSetupItem>& GetAddedItems() { return mItems; }
    // Whether item n can be changed now (its own flag and the item it depends on).
    bool IsItemActive(SInt16 n) const;
    // True on OK (after AfterRun).
    bool Run(CPWindow* window);

    using Runner = std::function<bool(CPPageSetupDialog& dialog, CPWindow* window)>;
    static void SetRunner(Runner runner);

protected:
    virtual void AfterRun() {}

private:
    CPPrintFormat& mFormat;
    SInt16 mDialogID;
    std::vector<CPPageSetupItem> mItems;
};
