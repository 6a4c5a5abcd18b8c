#include "assistants/ZEBRepairAssistantForm.h"

#include "ui/forms/CPAssistantFormItems.h"

ZEBRepairAssistantForm* ZEBRepairAssistantForm::Open(ZEBUserPreferences* group)
{
    auto* form = new ZEBRepairAssistantForm(group);
    form->Run(true);
    return form;
}

ZEBRepairAssistantForm::ZEBRepairAssistantForm(ZEBUserPreferences* group)
    : CPAssistantForm(group, CPGetIndString(kZEBRepairStrings, 1)), mGroup(group)
{
}

CPAssistantFormPanel* ZEBRepairAssistantForm::CreatePanel(SInt16 panel)
{
    return panel == 1 ? new ZEBRepairAssistantWelcomePanel(this) : nullptr;
}

bool ZEBRepairAssistantForm::GetNextPanel(SInt16& panel)
{
    if (panel != 1)
        return false;
    panel = -1;
    return true;
}

bool ZEBRepairAssistantForm::GetPreviousPanel(SInt16&)
{
    return false;
}

ZEBRepairAssistantWelcomePanel::ZEBRepairAssistantWelcomePanel(ZEBRepairAssistantForm* form)
    : CPAssistantFormPanel(form, 36), mForm(form)
{
    SetTitle(CPGetIndString(kZEBRepairStrings, 2));
    SetDescription(CPGetIndString(kZEBRepairStrings, 3));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 18, CPGetIndString(kZEBRepairStrings, 7));
    mOpen = new CPAssistantFormRadioBtn(this, 2, 0, 0, 10, 0, 20, CPGetIndString(kZEBRepairStrings, 4), 1,
                                        form->GetOpenAndRecompute());
}

void ZEBRepairAssistantWelcomePanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    if (item && item->GetId() == kCPAssistantNextItem)
        mForm->SetOpenAndRecompute(mOpen->GetValue() != 0);
    CPAssistantFormPanel::DataChanged(origin, item, code);
}
