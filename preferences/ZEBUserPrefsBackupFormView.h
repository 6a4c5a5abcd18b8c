// The group's "Sauvegardes" section (code 11): the automatic backup on or off, its next
// date (a stored date passed shows as today, when the next opening backs up) and its
// interval (1 to 90 days), over a copy of the group's backup settings taken when the
// set is built, and the folder the backups go to. Saving stores them without any
// message.
#pragma once

#include "records/prefs/ZEBUserPrefs.h"
#include "ui/forms/CPFormViewButton.h"
#include "ui/forms/CPFormViewTextField.h"
#include "ui/forms/CPFormViewWithData_T.h"

class ZEBUserPreferences;

class ZEBUserPrefsBackupFormView : public CPFormViewWithDataOwner_T<ZEBUserPreferences, ZEBUserBackupPrefs> {
public:
    ZEBUserPrefsBackupFormView(ZEBUserPreferences* group, CPWindow* window, CPPaneContainer* container, SInt32 id,
                               SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                               CPFormView* parentForm);

    void ShowRecord(const ZEBUserBackupPrefs& prefs) override;
    void GetRecord(ZEBUserBackupPrefs& prefs) override;

private:
    CPFormViewCheckBox* mEnabled;
    CPFormViewDateField* mNext;
    CPFormViewMinMaxLongField* mDelay;
};
