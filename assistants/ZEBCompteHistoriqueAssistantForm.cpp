#include "assistants/ZEBCompteHistoriqueAssistantForm.h"

#include "account/ZEBCompte.h"
#include "ui/forms/CPAssistantFormItems.h"

namespace {
PString Text(SInt16 index) { return CPGetIndString(kZEBCompteWizardStrings, index); }
} // namespace

ZEBCompteHistoriqueAssistantForm* ZEBCompteHistoriqueAssistantForm::Open(ZEBCompte& account, void* data)
{
    auto* form = new ZEBCompteHistoriqueAssistantForm(account, data);
    form->Run(true);
    return form;
}

ZEBCompteHistoriqueAssistantForm::ZEBCompteHistoriqueAssistantForm(ZEBCompte& account, void* data)
    : CPAssistantForm(data, Text(1)), mAccount(account), mDate(account.GetHistoryDate())
{
}

CPAssistantFormPanel* ZEBCompteHistoriqueAssistantForm::CreatePanel(SInt16 panel)
{
    switch (panel) {
    case 1: return new ZEBCompteHistoriqueAssistantWelcomePanel(this);
    case 2: return new ZEBCompteHistoriqueAssistantDatePanel(this);
    default: return nullptr;
    }
}

bool ZEBCompteHistoriqueAssistantForm::GetNextPanel(SInt16& panel)
{
    switch (panel) {
    case 1: panel = 2; return true;
    case 2: panel = -1; return true;
    default: return false;
    }
}

bool ZEBCompteHistoriqueAssistantForm::GetPreviousPanel(SInt16& panel)
{
    if (panel != 2)
        return false;
    panel = 1;
    return true;
}

void ZEBCompteHistoriqueAssistantForm::End(bool finished)
{
    ZEBCompte& account = mAccount;
    const CPDate date = mDate;
    CPAssistantForm::End(finished);
    if (finished)
        account.SetHistoryDate(date);
}

ZEBCompteHistoriqueAssistantWelcomePanel::ZEBCompteHistoriqueAssistantWelcomePanel(
    ZEBCompteHistoriqueAssistantForm* form)
    : CPAssistantFormPanel(form, 36)
{
    SetTitle(Text(2));
    SetDescription(Text(3));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 54, Text(4));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 54, Text(5));
}

ZEBCompteHistoriqueAssistantDatePanel::ZEBCompteHistoriqueAssistantDatePanel(ZEBCompteHistoriqueAssistantForm* form)
    : CPAssistantFormPanel(form, 36), mForm(form)
{
    SetTitle(Text(6));
    SetDescription(Text(7));
    const CPDate date = form->GetDate();
    mWithDate = new CPAssistantFormRadioBtn(this, 3, 0, 160, 10, 20, 20, Text(9), 1, date != 0);
    mField = new CPAssistantFormDateEditText(this, 14, 10, 80, 12, 1, 22, date, false, false);
    mNoDate = new CPAssistantFormRadioBtn(this, 2, 0, 200, 10, 10, 20, Text(8), 1, date == 0);
}

void ZEBCompteHistoriqueAssistantDatePanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    const bool none = mNoDate->GetValue() != 0;
    if (item && item->GetId() == kCPAssistantNextItem)
        mForm->SetDate(none ? 0 : mField->GetDate());
    SetButtonEnabled(kCPAssistantNextItem, none || mField->GetDate() != 0);
    CPAssistantFormPanel::DataChanged(origin, item, code);
}
