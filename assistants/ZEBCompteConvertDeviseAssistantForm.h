// The currency assistant of an account: a copy of the account converted into another
// currency of the group, which may take the account's place in the group. The account
// makes the copy once the window is gone.
#pragma once

#include "records/RecordTypes.h"
#include "ui/forms/CPAssistantForm.h"

class CPAssistantFormCheckBox;
class CPAssistantFormPopUp;
class ZEBCompte;
class ZEBUserPreferences;

class ZEBCompteConvertDeviseAssistantForm : public CPAssistantForm {
public:
    // Creates and runs it (modal); it deletes itself when it ends.
    static ZEBCompteConvertDeviseAssistantForm* Open(ZEBCompte& account, void* data);

    ZEBCompteConvertDeviseAssistantForm(ZEBCompte& account, void* data);

    CPAssistantFormPanel* CreatePanel(SInt16 panel) override;
    bool GetNextPanel(SInt16& panel) override;
    bool GetPreviousPanel(SInt16& panel) override;
    // Finished: the account's SaveCurrencyCopy with the chosen currency.
    void End(bool finished) override;

    ZEBCompte& GetAccount() const { return mAccount; }
    DeviseCode GetCurrency() const { return mCurrency; }
    bool GetUseConverted() const { return mUseConverted; }
    void SetChoice(DeviseCode currency, bool useConverted)
    {
        mCurrency = currency;
        mUseConverted = useConverted;
    }

private:
    ZEBCompte& mAccount;
    DeviseCode mCurrency = 0;
    bool mUseConverted = false;
    bool mOpenConverted = true;
};

class ZEBCompteConvertDeviseAssistantWelcomePanel : public CPAssistantFormPanel {
public:
    explicit ZEBCompteConvertDeviseAssistantWelcomePanel(ZEBCompteConvertDeviseAssistantForm* form);
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;

    CPAssistantFormPopUp* GetCurrencies() const { return mCurrencies; }
    CPAssistantFormCheckBox* GetUseConverted() const { return mUse; }

private:
    ZEBCompteConvertDeviseAssistantForm* mForm;
    ZEBUserPreferences* mGroup;
    CPAssistantFormPopUp* mCurrencies;
    CPAssistantFormCheckBox* mUse;
};
