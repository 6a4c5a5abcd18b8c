// The "Relevé Internet" section of an account's preferences (code 14): the bank's web
// site and the user's login for the Internet statements, the filter date and three
// import options. It reads the bank-access record (preference 904 "Internet") and the
// import record at each load; what it does not show goes back as it was read, the
// bank-access password included, which it never shows.
#pragma once

#include "records/prefs/ZEBCompteInternetPrefs.h"
#include "records/prefs/ZEBComptePointagePrefs.h"
#include "ui/forms/CPFormViewButton.h"
#include "ui/forms/CPFormViewTextField.h"

class ZEBCompte;

class ZEBComptePrefsInternetFormView : public CPFormView {
public:
    ZEBComptePrefsInternetFormView(ZEBCompte* account, CPWindow* window, CPPaneContainer* container, SInt32 id,
                                   SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                                   CPFormView* parentForm);
    ~ZEBComptePrefsInternetFormView() override;

    void ReadData() override;
    // The address and login (255 characters each) into the bank-access record, the
    // options into the import record (which also shows the planned operations, offers
    // the reconciliation first and deletes after dating), then both records stored.
    void WriteData() override;
    void RevertData() override { ReadData(); }
    // The defaults of what the section shows: no date, the balance asked, the file
    // kept, French dates; the address and login keep their texts.
    void SetDefaultData() override;

private:
    ZEBCompte* mAccount;
    ZEBComptePointagePrefs mAccess;
    ZEBCompteInternetPrefs mImport;
    CPFormViewTextField* mURL;
    CPFormViewTextField* mLogin;
    CPFormViewDateField* mDate;
    CPFormViewCheckBox* mAmericanDates;
    CPFormViewCheckBox* mAskBalance;
    CPFormViewCheckBox* mDeleteFile;
};
