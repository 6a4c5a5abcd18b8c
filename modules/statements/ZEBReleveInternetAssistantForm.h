// ZEBReleveInternetAssistantForm: "Assistant de chargement de relevé sur Internet", two
// pages: the bank's web address and the user's identifier (with a button that opens the
// site), then the format of the downloaded statement and the file itself. Ending on the
// second page stores the answers in the account's connection settings and reads the
// picked file into the statement module.
#pragma once

#include "core/files/CPFileSpec.h"
#include "records/prefs/ZEBComptePointagePrefs.h"
#include "ui/forms/CPAssistantForm.h"

class CPAssistantFormEditText;
class CPAssistantFormButton;
class CPAssistantFormRadioBtn;
class ZEBCompte;
class ZEBCompteTel;

constexpr SInt16 kZEBReleveAssistantTexts = 434;

class ZEBReleveInternetAssistantForm : public CPAssistantForm {
public:
    // Made and run modally from page 1; the form deletes itself when it ends.
    static ZEBReleveInternetAssistantForm* Open(ZEBCompte& account, ZEBCompteTel& module);

    CPAssistantFormPanel* CreatePanel(SInt16 panel) override;
    // Page 2 is the last one.
    bool GetNextPanel(SInt16& panel) override;
    bool GetPreviousPanel(SInt16& panel) override;
    // Finished: the settings stored, then the picked file read.
    void End(bool finished) override;

    ZEBComptePointagePrefs& GetSettings() { return mSettings; }
    void SetChosenFile(const CPFileSpec& file) { mFile = file; }

private:
    ZEBReleveInternetAssistantForm(ZEBCompte& account, ZEBCompteTel& module);

    ZEBCompte& mAccount;
    ZEBCompteTel& mModule;
    ZEBComptePointagePrefs mSettings;
    CPFileSpec mFile;
};

class ZEBReleveInternetAssistantFormWelcomePanel : public CPAssistantFormPanel {
public:
    explicit ZEBReleveInternetAssistantFormWelcomePanel(ZEBReleveInternetAssistantForm* form);
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;

    CPAssistantFormEditText* GetAddressField() const { return mAddress; }
    CPAssistantFormEditText* GetIdentifierField() const { return mIdentifier; }
    CPAssistantFormButton* GetSiteButton() const { return mSite; }

private:
    ZEBReleveInternetAssistantForm* mForm;
    CPAssistantFormEditText* mAddress = nullptr;
    CPAssistantFormEditText* mIdentifier = nullptr;
    CPAssistantFormButton* mSite = nullptr;
};

class ZEBReleveInternetAssistantFormFormatPanel : public CPAssistantFormPanel {
public:
    explicit ZEBReleveInternetAssistantFormFormatPanel(ZEBReleveInternetAssistantForm* form);
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;

    CPAssistantFormRadioBtn* GetAnyFormatRadio() const { return mAnyFormat; }
    CPAssistantFormRadioBtn* GetAmericanRadio() const { return mAmerican; }

private:
    ZEBReleveInternetAssistantForm* mForm;
    CPAssistantFormRadioBtn* mAnyFormat = nullptr;
    CPAssistantFormRadioBtn* mAmerican = nullptr;
};

// Only http and https addresses are opened; another text is refused with an alert.
bool ZEBOpenBankSite(ConstStr255Param address);
