// The "Echéancier" section of an account's preferences (code 18): the amounts above
// which the schedule reminds the user of planned or committed operations (zero or
// positive), and the balance alerts (of any sign), over a copy of the account's
// schedule settings taken when the set is built.
#pragma once

#include "records/prefs/ZEBCompteEcheancierPrefs.h"
#include "ui/forms/CPFormViewButton.h"
#include "ui/forms/CPFormViewSubForm.h"
#include "ui/forms/CPFormViewTextField.h"
#include "ui/forms/CPFormViewWithData_T.h"

class ZEBCompte;

class ZEBComptePrefsEcheancierFormView : public CPFormViewWithDataOwner_T<ZEBCompte, ZEBCompteEcheancierPrefs> {
public:
    ZEBComptePrefsEcheancierFormView(ZEBCompte* account, CPWindow* window, CPPaneContainer* container, SInt32 id,
                                     SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                                     CPFormView* parentForm);

    void ShowRecord(const ZEBCompteEcheancierPrefs& prefs) override;
    // The controls into the record, then the account's schedule settings ('CPTE' 25).
    void GetRecord(ZEBCompteEcheancierPrefs& prefs) override;

private:
    CPFormViewCheckBox* mHasExpenses;
    CPFormViewNumField* mExpenses;
    CPFormViewCheckBox* mHasReceipts;
    CPFormViewNumField* mReceipts;
    CPFormViewCheckBox* mHasLow;
    CPFormViewNumField* mLow;
    CPFormViewCheckBox* mHasHigh;
    CPFormViewNumField* mHigh;
};
