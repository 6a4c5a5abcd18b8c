// The reference-currency assistant of a group: a copy of the group converted into
// another of its currencies, made beside the group file once the window is gone.
#pragma once

#include "records/RecordTypes.h"
#include "ui/forms/CPAssistantForm.h"

class CPAssistantFormCheckBox;
class CPAssistantFormPopUp;
class ZEBUserPreferences;

class ZEBUserConvertDeviseAssistantForm : public CPAssistantForm {
public:
    static ZEBUserConvertDeviseAssistantForm* Open(ZEBUserPreferences& group, void* data);
    ZEBUserConvertDeviseAssistantForm(ZEBUserPreferences& group, void* data);

    CPAssistantFormPanel* CreatePanel(SInt16 panel) override;
    bool GetNextPanel(SInt16& panel) override;
    bool GetPreviousPanel(SInt16& panel) override;
    // Finished: the group's SaveGroupCopyInCurrency with the chosen currency.
    void End(bool finished) override;

    ZEBUserPreferences& GetGroup() const { return mGroup; }
    DeviseCode GetCurrency() const { return mCurrency; }
    bool GetUseConverted() const { return mUseConverted; }
    void SetChoice(DeviseCode currency, bool useConverted)
    {
        mCurrency = currency;
        mUseConverted = useConverted;
    }

private:
    ZEBUserPreferences& mGroup;
    DeviseCode mCurrency = 0;
    bool mUseConverted = true;
};

class ZEBUserConvertDeviseAssistantWelcomePanel : public CPAssistantFormPanel {
public:
    explicit ZEBUserConvertDeviseAssistantWelcomePanel(ZEBUserConvertDeviseAssistantForm* form);
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;

    CPAssistantFormPopUp* GetCurrencies() const { return mCurrencies; }
    CPAssistantFormCheckBox* GetUseConverted() const { return mUse; }

private:
    ZEBUserConvertDeviseAssistantForm* mForm;
    CPAssistantFormPopUp* mCurrencies;
    CPAssistantFormCheckBox* mUse;
};
