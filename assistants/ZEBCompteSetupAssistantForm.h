// The set-up assistant of an account: eleven steps through what a new account needs
// (preferences, nature, report, categories, allocations, cheque books, payment modes,
// the link of the mode "Chèque" to a cheque book, predefined and automatic operations).
// Every change is made by a button inside a panel, at once, through the account's own
// operations; the navigation changes nothing and quitting undoes nothing.
#pragma once

#include "ui/forms/CPAssistantForm.h"

class CPAssistantFormButton;
class ZEBCompte;

// String lists of the assistant.
constexpr SInt16 kZEBSetupStrings = 435;
constexpr SInt16 kZEBSetupEndStrings = 436;
constexpr SInt16 kZEBSetupSteps = 11;

class ZEBCompteSetupAssistantForm : public CPAssistantForm {
public:
    // Creates and runs it (modal) on the account; it deletes itself when it ends.
    static ZEBCompteSetupAssistantForm* Open(ZEBCompte& account);

    explicit ZEBCompteSetupAssistantForm(ZEBCompte& account);

    CPAssistantFormPanel* CreatePanel(SInt16 panel) override;
    bool GetNextPanel(SInt16& panel) override;
    bool GetPreviousPanel(SInt16& panel) override;

    ZEBCompte& GetAccount() const { return mAccount; }

private:
    ZEBCompte& mAccount;
};

// A numbered step: the title of that list and index with "^1" the step and "^2" the
// total.
class ZEBComptesSetupAssistantStepPanel : public CPAssistantFormPanel {
public:
    ZEBComptesSetupAssistantStepPanel(ZEBCompte& account, ZEBCompteSetupAssistantForm* form, SInt16 step,
                                      SInt16 total, SInt16 descriptionHeight, SInt16 list, SInt16 title,
                                      SInt16 description);

    ZEBCompte& GetAccount() const { return mAccount; }
    SInt16 GetStep() const { return mStep; }

protected:
    // The account's preferences dialog on that tab.
    void EditPreferences(SInt16 tab);

    ZEBCompte& mAccount;
    ZEBCompteSetupAssistantForm* mForm;
    SInt16 mStep;
};

class ZEBComptesSetupAssistantWelcomePanel : public CPAssistantFormPanel {
public:
    ZEBComptesSetupAssistantWelcomePanel(ZEBCompte& account, ZEBCompteSetupAssistantForm* form);
};

class ZEBComptesSetupAssistantPreferencesPanel : public ZEBComptesSetupAssistantStepPanel {
public:
    ZEBComptesSetupAssistantPreferencesPanel(ZEBCompte& account, ZEBCompteSetupAssistantForm* form, SInt16 step,
                                             SInt16 total);
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;
    CPAssistantFormButton* GetButton() const { return mButton; }

private:
    CPAssistantFormButton* mButton;
};

class ZEBComptesSetupAssistantParamsPanel : public ZEBComptesSetupAssistantStepPanel {
public:
    ZEBComptesSetupAssistantParamsPanel(ZEBCompte& account, ZEBCompteSetupAssistantForm* form, SInt16 step,
                                        SInt16 total);
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;
    CPAssistantFormButton* GetButton() const { return mButton; }

private:
    CPAssistantFormButton* mButton;
};

class ZEBComptesSetupAssistantReportPanel : public ZEBComptesSetupAssistantStepPanel {
public:
    ZEBComptesSetupAssistantReportPanel(ZEBCompte& account, ZEBCompteSetupAssistantForm* form, SInt16 step,
                                        SInt16 total);
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;
    CPAssistantFormButton* GetZeroButton() const { return mZero; }
    CPAssistantFormButton* GetTypeButton() const { return mType; }
    CPAssistantFormButton* GetDefineButton() const { return mDefine; }

    // "Définir...": the report's reconciled part set so that the bank balance becomes
    // the statement balance asked.
    void DefineFromStatement();

private:
    CPAssistantFormButton* mZero;
    CPAssistantFormButton* mType;
    CPAssistantFormButton* mDefine;
};

class ZEBComptesSetupAssistantChequiersPanel : public ZEBComptesSetupAssistantStepPanel {
public:
    ZEBComptesSetupAssistantChequiersPanel(ZEBCompte& account, ZEBCompteSetupAssistantForm* form, SInt16 step,
                                           SInt16 total);
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;
    CPAssistantFormButton* GetButton() const { return mButton; }

private:
    CPAssistantFormButton* mButton;
};

class ZEBComptesSetupAssistantFinishedPanel : public ZEBComptesSetupAssistantStepPanel {
public:
    ZEBComptesSetupAssistantFinishedPanel(ZEBCompte& account, ZEBCompteSetupAssistantForm* form, SInt16 step,
                                          SInt16 total);
};
