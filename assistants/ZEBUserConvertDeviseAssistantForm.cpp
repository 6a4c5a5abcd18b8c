#include "assistants/ZEBUserConvertDeviseAssistantForm.h"

#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserPreferences.h"
#include "ui/forms/CPAssistantFormItems.h"

namespace {
constexpr SInt16 kStrings = 426;
constexpr ResID kReferenceCurrencyId = 1;
PString Text(SInt16 index) { return CPGetIndString(kStrings, index); }
} // namespace

ZEBUserConvertDeviseAssistantForm* ZEBUserConvertDeviseAssistantForm::Open(ZEBUserPreferences& group, void* data)
{
    auto* form = new ZEBUserConvertDeviseAssistantForm(group, data);
    form->Run(true);
    return form;
}

ZEBUserConvertDeviseAssistantForm::ZEBUserConvertDeviseAssistantForm(ZEBUserPreferences& group, void* data)
    : CPAssistantForm(data, Text(1)), mGroup(group)
{
}

CPAssistantFormPanel* ZEBUserConvertDeviseAssistantForm::CreatePanel(SInt16 panel)
{
    return panel == 1 ? new ZEBUserConvertDeviseAssistantWelcomePanel(this) : nullptr;
}

bool ZEBUserConvertDeviseAssistantForm::GetNextPanel(SInt16& panel)
{
    if (panel != 1)
        return false;
    panel = -1;
    return true;
}

bool ZEBUserConvertDeviseAssistantForm::GetPreviousPanel(SInt16&) { return false; }

void ZEBUserConvertDeviseAssistantForm::End(bool finished)
{
    ZEBUserPreferences& group = mGroup;
    const DeviseCode currency = mCurrency;
    const bool use = mUseConverted;
    CPAssistantForm::End(finished);
    if (finished && currency != 0)
        group.SaveGroupCopyInCurrency(currency, use);
}

ZEBUserConvertDeviseAssistantWelcomePanel::ZEBUserConvertDeviseAssistantWelcomePanel(
    ZEBUserConvertDeviseAssistantForm* form)
    : CPAssistantFormPanel(form, 54), mForm(form)
{
    SetTitle(Text(2));
    SetDescription(Text(3));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 36, Text(4));
    mCurrencies = new CPAssistantFormPopUp(this, 1, 0, 200, 10, 20, 24);
    mUse = new CPAssistantFormCheckBox(this, 2, 0, 0, 10, 20, 20, Text(5), form->GetUseConverted());
    new CPAssistantFormStaticText(this, 2, 0, 0, 6, 0, 36, Text(6));
    if (ZEBUserDevisesSet* devises = form->GetGroup().GetDevises()) {
        for (SInt16 i = 1, n = devises->Count(); i <= n; ++i) {
            const ResID id = devises->IdAt(i);
            if (id == kReferenceCurrencyId)
                continue;
            Str255 name = {};
            devises->GetName(id, name);
            mCurrencies->AppendItem(name, true, false, false);
        }
    }
    if (mCurrencies->CountItems() > 0)
        mCurrencies->SetValue(1);
    SetButtonEnabled(kCPAssistantNextItem, mCurrencies->GetValue() > 0);
}

void ZEBUserConvertDeviseAssistantWelcomePanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    const SInt32 selected = mCurrencies->GetValue();
    if (item && item->GetId() == kCPAssistantNextItem) {
        if (selected <= 0)
            return;   // nothing chosen: the panel stays
        PString name;
        mCurrencies->GetItemText(SInt16(selected), name);
        ZEBUserPreferences& group = mForm->GetGroup();
        const ResID id = group.GetDevises()->IdByName(name);
        mForm->SetChoice(group.GetCurrencyCode(id), mUse->GetValue() != 0);
    }
    SetButtonEnabled(kCPAssistantNextItem, selected > 0);
    CPAssistantFormPanel::DataChanged(origin, item, code);
}
