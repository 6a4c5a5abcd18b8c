// The history-date assistant of an account: changes or removes the date from which the
// account's operations are loaded. The account does the work once the window is gone.
#pragma once

#include "core/CPDate.h"
#include "ui/forms/CPAssistantForm.h"

class CPAssistantFormDateEditText;
class CPAssistantFormRadioBtn;
class ZEBCompte;

// String list of the history-date and currency assistants.
constexpr SInt16 kZEBCompteWizardStrings = 433;

class ZEBCompteHistoriqueAssistantForm : public CPAssistantForm {
public:
    // Creates and runs it (modal); it deletes itself when it ends.
    static ZEBCompteHistoriqueAssistantForm* Open(ZEBCompte& account, void* data);

    ZEBCompteHistoriqueAssistantForm(ZEBCompte& account, void* data);

    CPAssistantFormPanel* CreatePanel(SInt16 panel) override;
    bool GetNextPanel(SInt16& panel) override;
    bool GetPreviousPanel(SInt16& panel) override;
    // Finished: the account's SetHistoryDate with the chosen date.
    void End(bool finished) override;

    ZEBCompte& GetAccount() const { return mAccount; }
    CPDate GetDate() const { return mDate; }
    void SetDate(CPDate date) { mDate = date; }

private:
    ZEBCompte& mAccount;
    CPDate mDate;
};

class ZEBCompteHistoriqueAssistantWelcomePanel : public CPAssistantFormPanel {
public:
    explicit ZEBCompteHistoriqueAssistantWelcomePanel(ZEBCompteHistoriqueAssistantForm* form);
};

class ZEBCompteHistoriqueAssistantDatePanel : public CPAssistantFormPanel {
public:
    explicit ZEBCompteHistoriqueAssistantDatePanel(ZEBCompteHistoriqueAssistantForm* form);
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;

    CPAssistantFormRadioBtn* GetDateRadio() const { return mWithDate; }
    CPAssistantFormRadioBtn* GetNoDateRadio() const { return mNoDate; }
    CPAssistantFormDateEditText* GetDateField() const { return mField; }

private:
    ZEBCompteHistoriqueAssistantForm* mForm;
    CPAssistantFormRadioBtn* mWithDate;
    CPAssistantFormDateEditText* mField;
    CPAssistantFormRadioBtn* mNoDate;
};
