// The "Liste" section of an account's preferences (code 13): the values a new operation
// starts with (type, category, status, month, payment mode, allocation), three entry
// options and three print options of the operations list. It keeps the account's
// default values and the list preferences (the open operations list's when there is
// one), taken when the set is built; the fields it does not show go back as they were.
#pragma once

#include "records/ZEBCompteDefaultValues.h"
#include "records/prefs/ZEBCompteListPrefs.h"
#include "ui/forms/CPFormViewButton.h"
#include "ui/forms/CPFormViewSubForm.h"

class ZEBCompte;

// The month pop-up of the default values: "Mois précédent", "Mois courant", "Mois
// suivant", then "Janvier" to "Décembre". Its value is the month code: -3, -2 (and 0),
// -1, or the month 1 to 12; any other code shows "Mois courant".
class ZEBComptePrefsListeMonthPopUpButton : public CPFormViewPopUpButton {
public:
    ZEBComptePrefsListeMonthPopUpButton(CPFormView* form, CPFormViewItemsArranger* parent, SInt16 menuID,
                                        SInt32 initialValue, UInt32 id, SInt16 x, SInt16 y, SInt16 width,
                                        SInt16 height, UInt32 autoresize);

    void SetValue(SInt32 monthCode) override;
    SInt32 GetValue() override;
    // The item of a code and back.
    static SInt16 ItemOfCode(SInt32 code);
    static SInt16 CodeOfItem(SInt16 item);
};

class ZEBComptePrefsListeFormView : public CPFormView {
public:
    ZEBComptePrefsListeFormView(ZEBCompte* account, CPWindow* window, CPPaneContainer* container, SInt32 id,
                                SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                                CPFormView* parentForm);

    void ReadData() override;
    // The default values ('CPTE' 4), then the list preferences through the open list
    // (which stores them in the account) or the account ('CPTE' 5).
    void WriteData() override;
    void RevertData() override { ReadData(); }
    // Fresh values everywhere but in the print options.
    void SetDefaultData() override;

    CPFormViewBox* GetBox(int n) const { return n >= 1 && n <= 3 ? mBoxes[n - 1] : nullptr; }

private:
    void Show(const ZEBCompteDefaultValues& values, bool printOptions, const ZEBCompteListPrefs& prefs);

    ZEBCompte* mAccount;
    ZEBCompteDefaultValues mValues;
    ZEBCompteListPrefs mPrefs;
    CPFormViewBox* mBoxes[3] = {};
    CPFormViewPopUpButton* mType;
    CPFormViewResSetPopUpButton* mCategory = nullptr;
    CPFormViewPopUpButton* mStatus;
    ZEBComptePrefsListeMonthPopUpButton* mMonth;
    CPFormViewResSetPopUpButton* mMode = nullptr;
    CPFormViewResSetPopUpButton* mAllocation = nullptr;
    CPFormViewCheckBox* mQuickEntry;
    CPFormViewCheckBox* mPastDates;
    CPFormViewCheckBox* mCheckDates;
    CPFormViewCheckBox* mPrintTotals;
    CPFormViewCheckBox* mBreak1;
    CPFormViewCheckBox* mBreak2;
};
