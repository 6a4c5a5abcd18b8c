#include "modules/statements/ZEBReleveInternetAssistantForm.h"

#include <cstring>
#include <string>

#include "account/ZEBCompte.h"
#include "core/CPAlerts.h"
#include "core/files/CPFilePanels.h"
#include "modules/statements/ZEBCompteTel.h"
#include "ui/forms/CPAssistantFormItems.h"
#include "web/CPOpenURL.h"

namespace {

constexpr SInt16 kWelcomePanelKind = 54;
constexpr SInt16 kFormatPanelKind = 36;
constexpr OSType kTextTypes[] = {'TEXT'};
constexpr SInt16 kLabelWidth = 162;
constexpr SInt16 kFieldLeft = 167;

PString Text(SInt16 index) { return CPGetIndString(kZEBReleveAssistantTexts, index); }

void CopyField(CPAssistantFormEditText* field, StringPtr out)
{
    Str255 text = {};
    field->GetText(text);
    std::memcpy(out, text, size_t(text[0]) + 1);
}

} // namespace

bool ZEBOpenBankSite(ConstStr255Param address)
{
    std::string text(reinterpret_cast<const char*>(address + 1), address[0]);
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (text.rfind("http://", 0) != 0 && text.rfind("https://", 0) != 0) {
        CPAlert(PString::FromUTF8("Cette adresse ne peut pas être ouverte."));
        return false;
    }
    return CPOpenURL(address);
}

ZEBReleveInternetAssistantForm* ZEBReleveInternetAssistantForm::Open(ZEBCompte& account, ZEBCompteTel& module)
{
    auto* form = new ZEBReleveInternetAssistantForm(account, module);
    form->Run(true);
    return form;
}

ZEBReleveInternetAssistantForm::ZEBReleveInternetAssistantForm(ZEBCompte& account, ZEBCompteTel& module)
    : CPAssistantForm(&account, Text(1)), mAccount(account), mModule(module)
{
    ZEBComptePointagePrefs::Init(mSettings);
    mAccount.GetInternetSettings(mSettings);
}

CPAssistantFormPanel* ZEBReleveInternetAssistantForm::CreatePanel(SInt16 panel)
{
    switch (panel) {
    case 1: return new ZEBReleveInternetAssistantFormWelcomePanel(this);
    case 2: return new ZEBReleveInternetAssistantFormFormatPanel(this);
    default: return nullptr;
    }
}

bool ZEBReleveInternetAssistantForm::GetNextPanel(SInt16& panel)
{
    // Page 2 is the last: its "Suite" (as its text asks) ends the assistant as finished.
    switch (panel) {
    case 1: panel = 2; return true;
    case 2: panel = -1; return true;
    default: return false;
    }
}

bool ZEBReleveInternetAssistantForm::GetPreviousPanel(SInt16& panel)
{
    if (panel != 2 && panel != 3)
        return false;
    panel = SInt16(panel - 1);
    return true;
}

void ZEBReleveInternetAssistantForm::End(bool finished)
{
    ZEBCompte& account = mAccount;
    ZEBCompteTel& module = mModule;
    const ZEBComptePointagePrefs settings = mSettings;
    const CPFileSpec file = mFile;
    CPAssistantForm::End(finished);
    if (!finished)
        return;
    account.SetInternetSettings(settings);
    module.ReadStatement(file);
}

// --- Page 1 ------------------------------------------------------------------------------------

ZEBReleveInternetAssistantFormWelcomePanel::ZEBReleveInternetAssistantFormWelcomePanel(
    ZEBReleveInternetAssistantForm* form)
    : CPAssistantFormPanel(form, kWelcomePanelKind), mForm(form)
{
    SetTitle(Text(2));
    SetDescription(Text(3));
    ZEBComptePointagePrefs& settings = form->GetSettings();
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 54, Text(4));
    // The labels' column is wider than on the Mac: the system font takes more room.
    new CPAssistantFormStaticText(this, 3, 0, kLabelWidth, 10, 15, 17, Text(5));
    mAddress = new CPAssistantFormEditText(this, 3, kFieldLeft, 230, 12, 1, 22, settings.url, false);
    new CPAssistantFormStaticText(this, 3, 0, kLabelWidth, 10, 20, 17, Text(6));
    mIdentifier = new CPAssistantFormEditText(this, 3, kFieldLeft, 230, 12, 1, 22, settings.login, true);
    mSite = new CPAssistantFormButton(this, 1, 0, 200, 10, 35, 24, Text(7));
    new CPAssistantFormStaticText(this, 2, 0, 0, 6, 0, 17, Text(8));
}

void ZEBReleveInternetAssistantFormWelcomePanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    if (item && item == static_cast<CPFormViewItem*>(mSite)) {
        Str255 address = {};
        mAddress->GetText(address);
        ZEBOpenBankSite(address);
        return;
    }
    if (item && item->GetId() == kCPAssistantNextItem) {
        ZEBComptePointagePrefs& settings = mForm->GetSettings();
        CopyField(mIdentifier, settings.login);
        CopyField(mAddress, settings.url);
    }
    CPAssistantFormPanel::DataChanged(origin, item, code);
}

// --- Page 2 ------------------------------------------------------------------------------------

ZEBReleveInternetAssistantFormFormatPanel::ZEBReleveInternetAssistantFormFormatPanel(
    ZEBReleveInternetAssistantForm* form)
    : CPAssistantFormPanel(form, kFormatPanelKind), mForm(form)
{
    SetTitle(Text(9));
    SetDescription(Text(10));
    const PointageTelematiqueType type = form->GetSettings().type;
    mAnyFormat = new CPAssistantFormRadioBtn(this, 2, 0, 0, 10, 20, 24, Text(11), 1, type == 0);
    mAmerican = new CPAssistantFormRadioBtn(this, 2, 0, 0, 10, 10, 24, Text(12), 1, type == 2);
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 25, 36, Text(13));
    new CPAssistantFormStaticText(this, 2, 0, 0, 6, 0, 18, Text(14));
    SetButtonEnabled(kCPAssistantNextItem, type == 0 || type == 2);
}

void ZEBReleveInternetAssistantFormFormatPanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    const bool any = mAnyFormat->GetValue() != 0;
    const bool american = mAmerican->GetValue() != 0;
    if (item && item->GetId() == kCPAssistantNextItem && (any || american)) {
        ZEBComptePointagePrefs& settings = mForm->GetSettings();
        settings.type = PointageTelematiqueType(any ? 0 : 2);
        CPFileSpec file;
        if (!CPChooseOpenFile(PString("Ouvrir"), nullptr, kTextTypes, 1, 0, file)) {
            mForm->End(false);   // the form and this panel are gone
            return;
        }
        mForm->SetChosenFile(file);
    }
    SetButtonEnabled(kCPAssistantNextItem, any || american);
    CPAssistantFormPanel::DataChanged(origin, item, code);
}
