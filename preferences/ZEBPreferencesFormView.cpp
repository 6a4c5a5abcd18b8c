#include "preferences/ZEBPreferencesFormView.h"

#include "preferences/ZEBApplicationSettings.h"
#include "preferences/ZEBPrefsFormItems.h"
#include "ui/CPGraphicEnv.h"
#include "ui/CPWindowOwner.h"

namespace {

ZEBApplicationSettings* SettingsOf(CPCommandHandler* target)
{
    auto* dialog = dynamic_cast<CPWindowOwner*>(target);
    return dialog ? static_cast<ZEBApplicationSettings*>(dialog->GetData()) : nullptr;
}

const unsigned char kBackground[] = "\x1aviewtoolbar_background.png";
constexpr SInt16 kTextSize = 8;

} // namespace

ZEBPreferencesFormView::ZEBPreferencesFormView(CPCommandHandler* target, CPWindow* window,
                                               CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                               SInt32 width, SInt32 height, UInt32 autoresize, CPFormView* parentForm)
    : ZEBPreferencesFormView(SettingsOf(target), target, window, container, id, left, top, width, height, autoresize,
                             parentForm)
{
}

ZEBPreferencesFormView::ZEBPreferencesFormView(ZEBApplicationSettings* settings, CPCommandHandler* target,
                                               CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                                               SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                                               CPFormView* parentForm)
    : CPFormView(window, container, id, left, top, width, height, autoresize, parentForm), mSettings(settings)
{
    Build(target);
    if (mSettings)
        ReadData();
}

void ZEBPreferencesFormView::Build(CPCommandHandler* target)
{
    const SInt16 m = kCPFormAtMargin, a = kCPFormAfterPrevious, l = kCPFormSameLine;
    mCheck = new CPFormViewCheckBox(this, this, ZEBPrefsText("Vérifier la présence de nouvelles versions tous les"),
                                    true, 10, m, kCPFormNextColumn, 315, m, 12);
    mDelay = new CPFormViewMinMaxLongField(this, this, 7, 0, kZEBMaxCheckDelay, 11, a, l, 30, m, 12);
    ZEBPrefsLabel(this, this, "jours", 12, a, l, 100);
    mSound = new CPFormViewCheckBox(this, this, ZEBPrefsText("Accueil musical à l'ouverture du logiciel"), true, 13,
                                    m, kCPFormNextLine, 500, m, 12);
    mSimulate = new CPFormViewCheckBox(this, this,
                                       ZEBPrefsText("Simuler un navigateur pour l'accès aux sites web des banques"),
                                       false, 14, m, kCPFormNextLine, 390, m, 12);
    mBrowser = new CPFormViewPopUpButton(this, this, 0, 1, 15, a, l, m, m, 12);
    for (const char* browser : {"Safari", "Firefox", "Opera", "Chrome"})
        mBrowser->AppendItem(ZEBPrefsText(browser), true, false, false);
    // The texts within their frames.
    for (CPControl* text : {static_cast<CPControl*>(mCheck), static_cast<CPControl*>(mSound),
                            static_cast<CPControl*>(mSimulate)})
        text->SetFont(0, kTextSize, false);
    if (auto* days = dynamic_cast<CPControl*>(FindItem(12)))
        days->SetFont(0, kTextSize, false);
    mOK = ZEBPrefsCommandButton(this, this, target, kCPFormOKCommand, "OK", 1, kCPFormSameLine, kCPFormAfterPrevious,
                                120);
    mOK->SetDefault(true);
    mCancel = ZEBPrefsCommandButton(this, this, target, kCPFormCancelCommand, "Annuler", 2, kCPFormBeforePrevious,
                                    kCPFormUnderPrevious, 120);
    mCancel->SetCancel(true);
    mDefaults = ZEBPrefsCommandButton(this, this, target, kCPFormDefaultsCommand, "Par défaut", 3,
                                      kCPFormBeforePrevious, kCPFormUnderPrevious, 120);
}

void ZEBPreferencesFormView::ReadData()
{
    if (!mSettings)
        return;
    mCheck->SetValue(mSettings->GetCheckNewVersion() ? 1 : 0);
    mDelay->SetValue(mSettings->GetCheckDelay());
    mSound->SetValue(mSettings->GetWelcomeSound() ? 1 : 0);
    mSimulate->SetValue(mSettings->GetHasUserAgent() ? 1 : 0);
    const SInt16 browser = mSettings->GetUserAgentBrowser();
    mBrowser->SetValue(browser >= kZEBBrowserSafari && browser <= kZEBBrowserChrome ? browser : SInt16(kZEBBrowserSafari));
}

void ZEBPreferencesFormView::WriteData()
{
    if (!mSettings)
        return;
    mSettings->SetCheckNewVersion(mCheck->GetValue() != 0);
    mSettings->SetCheckDelay(SInt16(mDelay->GetValue()));
    mSettings->SetWelcomeSound(mSound->GetValue() != 0);
    mSettings->SetHasUserAgent(mSimulate->GetValue() != 0);
    mSettings->SetUserAgentBrowser(SInt16(mBrowser->GetValue()));
}

void ZEBPreferencesFormView::SetDefaultData()
{
    mCheck->SetValue(1);
    mDelay->SetValue(7);
    mSound->SetValue(1);
    mSimulate->SetValue(0);
}

// ---- the buttons strip

ZEBPrefsButtonsView::ZEBPrefsButtonsView(CPFormView* form, CPWindow* window, CPPaneContainer* container, SInt32 id,
                                         SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
    : CPView(window, container, id, left, top, width, height, autoresize), mForm(form)
{
    const SInt32 w = GetWidth();
    auto button = [&](CPCommand command, const char* utf8, SInt32 x) {
        PString title = ZEBPrefsText(utf8);
        return std::make_unique<CPButton>(form, form, command, window, this, 1, x, 5, 100, 24, 2, kCPMomentaryButton,
                                          &title);
    };
    mSave = button(kCPFormOKCommand, "Enregistrer", w - 100);
    mRevert = button(kCPFormRevertCommand, "Revenir", w - 200);
    mDefaults = button(kCPFormDefaultsCommand, "Par défaut", w - 300);
    for (CPButton* b : {mSave.get(), mRevert.get(), mDefaults.get()})
        b->UpdateStatus();
}

ZEBPrefsButtonsView::~ZEBPrefsButtonsView()
{
    for (std::unique_ptr<CPButton>* button : {&mDefaults, &mRevert, &mSave})
        if (*button) {
            (*button)->RemoveFromParent();
            button->reset();
        }
}

void ZEBPrefsButtonsView::Draw(CPGraphicEnv& env, const Rect& area)
{
    env.DrawImageNamed(kBackground, Rect{0, 0, SInt16(CPRectHeight(area)), SInt16(CPRectWidth(area))});
}
