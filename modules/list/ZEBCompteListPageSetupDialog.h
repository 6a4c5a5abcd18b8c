// ZEBCompteListPageSetupDialog: the page setup of the operations list (dialog 1306)
// with its three print options below the page fields: the totals page and a new page
// at each change of the first or the second sort key (offered only for the keys that
// break pages; the second only while the first is on). It runs on a copy of the list
// settings; RunFor gives the list the options on OK ('LIST' 5).
#pragma once

#include "records/prefs/ZEBCompteListPrefs.h"
#include "ui/printing/CPPageSetupDialog.h"

class ZEBCompteList;

class ZEBCompteListPageSetupDialog : public CPPageSetupDialog {
public:
    static constexpr SInt16 kDialogID = 1306;
    enum : SInt16 { kTotauxItem = 1, kRupture1Item = 2, kRupture2Item = 3 };

    ZEBCompteListPageSetupDialog(CPPrintFormat& format, ZEBCompteListPrefs& prefs);

    // Copies the list's settings, runs the dialog over the list's format and, on OK,
    // stores the print options. True on OK.
    static bool RunFor(ZEBCompteList& list, CPWindow* window);

protected:
    void AfterRun() override;

private:
    ZEBCompteListPrefs& mPrefs;
};
