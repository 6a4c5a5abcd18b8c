#include "assistants/ZEBCompteConvertDeviseAssistantForm.h"

#include "account/ZEBCompte.h"
#include "assistants/ZEBCompteHistoriqueAssistantForm.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserPreferences.h"
#include "ui/forms/CPAssistantFormItems.h"

namespace {
PString Text(SInt16 index) { return CPGetIndString(kZEBCompteWizardStrings, index); }
} // namespace

ZEBCompteConvertDeviseAssistantForm* ZEBCompteConvertDeviseAssistantForm::Open(ZEBCompte& account, void* data)
{
    auto* form = new ZEBCompteConvertDeviseAssistantForm(account, data);
    form->Run(true);
    return form;
}

ZEBCompteConvertDeviseAssistantForm::ZEBCompteConvertDeviseAssistantForm(ZEBCompte& account, void* data)
    : CPAssistantForm(data, Text(10)), mAccount(account)
{
}

CPAssistantFormPanel* ZEBCompteConvertDeviseAssistantForm::CreatePanel(SInt16 panel)
{
    return panel == 1 ? new ZEBCompteConvertDeviseAssistantWelcomePanel(this) : nullptr;
}

bool ZEBCompteConvertDeviseAssistantForm::GetNextPanel(SInt16& panel)
{
    if (panel != 1)
        return false;
    panel = -1;
    return true;
}

bool ZEBCompteConvertDeviseAssistantForm::GetPreviousPanel(SInt16&)
{
    return false;
}

void ZEBCompteConvertDeviseAssistantForm::End(bool finished)
{
    ZEBCompte& account = mAccount;
    const DeviseCode currency = mCurrency;
    const bool use = mUseConverted, open = mOpenConverted;
    CPAssistantForm::End(finished);
    if (finished && currency != 0)
        account.SaveCurrencyCopy(currency, use, open);
}

ZEBCompteConvertDeviseAssistantWelcomePanel::ZEBCompteConvertDeviseAssistantWelcomePanel(
    ZEBCompteConvertDeviseAssistantForm* form)
    : CPAssistantFormPanel(form, 36), mForm(form), mGroup(ZEBUserPreferences::GetCurrent())
{
    SetTitle(Text(11));
    SetDescription(Text(12));
    mCurrencies = new CPAssistantFormPopUp(this, 1, 0, 200, 10, 20, 24);
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 20, 36, Text(14));
    mUse = new CPAssistantFormCheckBox(this, 2, 0, 0, 10, 10, 20, Text(13), form->GetUseConverted());
    new CPAssistantFormStaticText(this, 2, 0, 0, 6, 0, 36, Text(15));
    if (ZEBUserDevisesSet* devises = mGroup ? mGroup->GetDevises() : nullptr) {
        const ResID own = mGroup->FindCurrency(form->GetAccount().GetCurrency());
        for (SInt16 i = 1, n = devises->Count(); i <= n; ++i) {
            const ResID id = devises->IdAt(i);
            if (id == own)
                continue;
            Str255 name = {};
            devises->GetName(id, name);
            mCurrencies->AppendItem(name, true, false, false);
        }
    }
    if (mCurrencies->CountItems() > 0)
        mCurrencies->SetValue(1);
}

void ZEBCompteConvertDeviseAssistantWelcomePanel::DataChanged(CPFormView* origin, CPFormViewItem* item,
                                                               SInt16 code)
{
    const SInt32 selected = mCurrencies->GetValue();
    if (item && item->GetId() == kCPAssistantNextItem) {
        if (selected <= 0 || !mGroup)
            return;   // nothing chosen: the panel stays
        PString name;
        mCurrencies->GetItemText(SInt16(selected), name);
        const ResID id = mGroup->GetDevises()->IdByName(name);
        mForm->SetChoice(mGroup->GetCurrencyCode(id), mUse->GetValue() != 0);
    }
    SetButtonEnabled(kCPAssistantNextItem, selected > 0);
    CPAssistantFormPanel::DataChanged(origin, item, code);
}
