#include "assistants/ZEBCompteSetupAssistantForm.h"

#include "account/ZEBCompte.h"
#include "account/ZEBCompteCommands.h"
#include "account/sets/ZEBCompteChequiersSet.h"
#include "assistants/ZEBComptesSetupAssistantChequeLinkPanel.h"
#include "assistants/ZEBComptesSetupAssistantSetPanel.h"
#include "core/CPAlerts.h"
#include "core/text/CPNumberText.h"
#include "ui/forms/CPAssistantFormItems.h"

namespace {

PString Text(SInt16 index) { return CPGetIndString(kZEBSetupStrings, index); }
PString EndText(SInt16 index) { return CPGetIndString(kZEBSetupEndStrings, index); }

constexpr SInt16 kPrefsBankTab = 3;
constexpr SInt16 kPrefsAccountTab = 2;
constexpr SInt16 kAmountErrorList = 258;
constexpr SInt16 kAmountErrorItem = 11;

} // namespace

// ---- the form ------------------------------------------------------------------------------

ZEBCompteSetupAssistantForm* ZEBCompteSetupAssistantForm::Open(ZEBCompte& account)
{
    auto* form = new ZEBCompteSetupAssistantForm(account);
    form->Run(true);
    return form;
}

ZEBCompteSetupAssistantForm::ZEBCompteSetupAssistantForm(ZEBCompte& account)
    : CPAssistantForm(&account, Text(19)), mAccount(account)
{
}

CPAssistantFormPanel* ZEBCompteSetupAssistantForm::CreatePanel(SInt16 panel)
{
    const SInt16 step = SInt16(panel - 1), total = kZEBSetupSteps;
    ZEBCompte& a = mAccount;
    switch (panel) {
    case 1: return new ZEBComptesSetupAssistantWelcomePanel(a, this);
    case 2: return new ZEBComptesSetupAssistantPreferencesPanel(a, this, step, total);
    case 3: return new ZEBComptesSetupAssistantParamsPanel(a, this, step, total);
    case 4: return new ZEBComptesSetupAssistantReportPanel(a, this, step, total);
    case 5: return new ZEBComptesSetupAssistantCategoriesPanel(a, this, step, total);
    case 6: return new ZEBComptesSetupAssistantAffectationsPanel(a, this, step, total);
    case 7: return new ZEBComptesSetupAssistantChequiersPanel(a, this, step, total);
    case 8: return new ZEBComptesSetupAssistantModesPanel(a, this, step, total);
    case 9: return new ZEBComptesSetupAssistantChequeLinkPanel(a, this, step, total);
    case 10: return new ZEBComptesSetupAssistantOpPredefiniesPanel(a, this, step, total);
    case 11: return new ZEBComptesSetupAssistantOpAutomatiquesPanel(a, this, step, total);
    case 12: return new ZEBComptesSetupAssistantFinishedPanel(a, this, step, total);
    default: return nullptr;
    }
}

bool ZEBCompteSetupAssistantForm::GetNextPanel(SInt16& panel)
{
    if (panel < 1 || panel > 11)
        return false;
    ++panel;
    return true;
}

bool ZEBCompteSetupAssistantForm::GetPreviousPanel(SInt16& panel)
{
    if (panel < 2 || panel > 12)
        return false;
    --panel;
    return true;
}

// ---- panels --------------------------------------------------------------------------------

ZEBComptesSetupAssistantStepPanel::ZEBComptesSetupAssistantStepPanel(ZEBCompte& account,
                                                                     ZEBCompteSetupAssistantForm* form, SInt16 step,
                                                                     SInt16 total, SInt16 descriptionHeight,
                                                                     SInt16 list, SInt16 title, SInt16 description)
    : CPAssistantFormPanel(form, descriptionHeight), mAccount(account), mForm(form), mStep(step)
{
    PString text = CPGetIndString(list, title);
    CPReplacePlaceholders(text, CPIntToString(step), CPIntToString(total));
    SetTitle(text);
    SetDescription(CPGetIndString(list, description));
}

void ZEBComptesSetupAssistantStepPanel::EditPreferences(SInt16 tab)
{
    mAccount.SetPreferencesTab(tab);
    ZEBGetCompteCommandHooks().EditPreferences(mAccount, tab);
}

ZEBComptesSetupAssistantWelcomePanel::ZEBComptesSetupAssistantWelcomePanel(ZEBCompte&,
                                                                           ZEBCompteSetupAssistantForm* form)
    : CPAssistantFormPanel(form, 36)
{
    SetTitle(Text(20));
    SetDescription(Text(21));
}

ZEBComptesSetupAssistantPreferencesPanel::ZEBComptesSetupAssistantPreferencesPanel(
    ZEBCompte& account, ZEBCompteSetupAssistantForm* form, SInt16 step, SInt16 total)
    : ZEBComptesSetupAssistantStepPanel(account, form, step, total, 54, kZEBSetupStrings, 22, 23)
{
    mButton = new CPAssistantFormButton(this, 7, 0, 200, 10, 60, 24, Text(24));
    new CPAssistantFormStaticText(this, 2, 0, 0, 11, 0, 54, Text(25));
}

void ZEBComptesSetupAssistantPreferencesPanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    if (item == mButton)
        EditPreferences(kPrefsBankTab);
    CPAssistantFormPanel::DataChanged(origin, item, code);
}

ZEBComptesSetupAssistantParamsPanel::ZEBComptesSetupAssistantParamsPanel(ZEBCompte& account,
                                                                         ZEBCompteSetupAssistantForm* form,
                                                                         SInt16 step, SInt16 total)
    : ZEBComptesSetupAssistantStepPanel(account, form, step, total, 36, kZEBSetupStrings, 26, 27)
{
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 0, 54, Text(29));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 15, 18, Text(30));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 0, 18, Text(32));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 0, 18, Text(31));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 0, 18, Text(33));
    mButton = new CPAssistantFormButton(this, 7, 0, 200, 10, 25, 24, Text(28));
    new CPAssistantFormStaticText(this, 2, 0, 0, 11, 0, 36, Text(34));
}

void ZEBComptesSetupAssistantParamsPanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    if (item == mButton)
        EditPreferences(kPrefsAccountTab);
    CPAssistantFormPanel::DataChanged(origin, item, code);
}

ZEBComptesSetupAssistantReportPanel::ZEBComptesSetupAssistantReportPanel(ZEBCompte& account,
                                                                         ZEBCompteSetupAssistantForm* form,
                                                                         SInt16 step, SInt16 total)
    : ZEBComptesSetupAssistantStepPanel(account, form, step, total, 36, kZEBSetupStrings, 35, 36)
{
    new CPAssistantFormStaticText(this, 3, 0, 250, 10, 20, 54, Text(40));
    mZero = new CPAssistantFormButton(this, 4, 10, 120, 19, 5, 24, Text(37));
    new CPAssistantFormStaticText(this, 3, 0, 250, 10, 15, 54, Text(41));
    mType = new CPAssistantFormButton(this, 4, 10, 120, 19, 5, 24, Text(38));
    new CPAssistantFormStaticText(this, 3, 0, 250, 10, 15, 54, Text(42));
    mDefine = new CPAssistantFormButton(this, 4, 10, 120, 19, 5, 24, Text(39));
}

void ZEBComptesSetupAssistantReportPanel::DefineFromStatement()
{
    PString answer;
    if (!CPAskText(Text(43), answer))
        return;
    double entered = 0;
    if (!CPStringToNumber(answer, entered)) {
        CPAlertFromList(kAmountErrorList, kAmountErrorItem);
        return;
    }
    MontantSet report = mAccount.GetReport();
    const MontantSet balances = mAccount.GetBalances();
    report.pointe = entered - balances.pointe + report.pointe;
    mAccount.SetReport(report);
}

void ZEBComptesSetupAssistantReportPanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    if (item == mZero) {
        mAccount.SetReport(MontantSet(0, 0, 0));
        CPNoteFromList(kZEBSetupStrings, 44);
    } else if (item == mType) {
        EditPreferences(kPrefsAccountTab);
    } else if (item == mDefine) {
        DefineFromStatement();
    }
    CPAssistantFormPanel::DataChanged(origin, item, code);
}

ZEBComptesSetupAssistantChequiersPanel::ZEBComptesSetupAssistantChequiersPanel(ZEBCompte& account,
                                                                               ZEBCompteSetupAssistantForm* form,
                                                                               SInt16 step, SInt16 total)
    : ZEBComptesSetupAssistantStepPanel(account, form, step, total, 36, kZEBSetupStrings, 61, 62)
{
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 15, 36, Text(64));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 5, 18, Text(65));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 0, 18, Text(66));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 0, 18, Text(67));
    mButton = new CPAssistantFormButton(this, 1, 0, 200, 10, 30, 24, Text(63));
    new CPAssistantFormStaticText(this, 2, 0, 0, 11, 0, 54, Text(68));
}

void ZEBComptesSetupAssistantChequiersPanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    if (item == mButton) {
        if (ZEBCompteChequiersSet* chequiers = mAccount.GetChequiers()) {
            PString name = Text(69);
            chequiers->NewRecord(nullptr, name, nullptr);
        }
    }
    CPAssistantFormPanel::DataChanged(origin, item, code);
}

ZEBComptesSetupAssistantFinishedPanel::ZEBComptesSetupAssistantFinishedPanel(ZEBCompte& account,
                                                                             ZEBCompteSetupAssistantForm* form,
                                                                             SInt16 step, SInt16 total)
    : ZEBComptesSetupAssistantStepPanel(account, form, step, total, 36, kZEBSetupEndStrings, 1, 2)
{
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 54, EndText(3));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 36, EndText(4));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 36, EndText(5));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 36, EndText(6));
    new CPAssistantFormStaticText(this, 2, 0, 0, 11, 0, 18, EndText(7));
}
