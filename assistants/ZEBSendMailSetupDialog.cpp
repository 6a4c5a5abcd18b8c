#include "assistants/ZEBSendMailSetupDialog.h"

#include "ui/forms/CPFormViewItemsArranger.h"

namespace {

PString U(const char* text) { return PString::FromUTF8(text); }

constexpr SInt16 kControlsLeft = 150;

} // namespace

CPFormViewStaticText* ZEBSendMailLabel(CPFormView* form, const char* text, UInt32 id, bool first, bool belowPrevious)
{
    const PString label = U(text);
    const SInt16 y = first ? kCPFormAtMargin : belowPrevious ? kCPFormAfterPrevious : kCPFormNextLine;
    const CPFormViewPlace p = CPResolveFormPlace(*form, kCPFormStaticTextKind, kCPFormAtMargin, y, kCPFormAtMargin,
                                                 kCPFormAtMargin);
    return new CPFormViewStaticText(form, form, &label, id, p.left, p.top, p.width, p.height, 12);
}

ZEBSendMailSetupDialog::ZEBSendMailSetupDialog(void* owner, const ZEBSendMailDialogData& record, void* userData,
                                               ZEBSendMailSettingsProc callback)
    : CPSimpleFormViewDialog_T<ZEBSendMailDialogData>(owner, record, U("Paramètres d'envoi des emails"), nullptr),
      mUserData(userData), mCallback(callback)
{
    const PString empty;
    ZEBSendMailLabel(this, "Serveur SMTP", 1, true);
    mServer = new CPFormViewTextField(this, this, &empty, 2, kControlsLeft, kCPFormSameLine, 250, kCPFormAtMargin, 12);
    ZEBSendMailLabel(this, "Port", 3, false);
    mPort = new CPFormViewLongField(this, this, kDefaultPort, 4, kControlsLeft, kCPFormSameLine, 40, kCPFormAtMargin, 12);
    mDefaultPort = new CPFormViewCheckBox(this, this, U("Port par défaut"), true, 5, kCPFormAfterPrevious,
                                          kCPFormSameLine, 200, kCPFormAtMargin, 12);
    ZEBSendMailLabel(this, "Authentification", 6, false);
    mAuthentication = new CPFormViewCheckBox(this, this, U("Active"), false, 7, kControlsLeft, kCPFormSameLine, 200,
                                             kCPFormAtMargin, 12);
    mLoginLabel = ZEBSendMailLabel(this, "Identifiant", 8, false);
    mLogin = new CPFormViewTextField(this, this, &empty, 9, kControlsLeft, kCPFormSameLine, 250, kCPFormAtMargin, 12);
    ZEBSendMailLabel(this, "Mot de passe", 10, false);
    mPassword = new CPFormViewSecureTextField(this, this, &empty, 11, kControlsLeft, kCPFormSameLine, 250,
                                              kCPFormAtMargin, 12);
    mOK = new CPFormViewButton(this, this, static_cast<CPFormView*>(this), kCPFormOKCommand, 0, PString("OK"), 12,
                               kCPFormSameLine, kCPFormNextLine, 120, kCPFormAtMargin, 12);
    mCancel = new CPFormViewButton(this, this, static_cast<CPFormView*>(this), kCPFormCancelCommand, 0,
                                   PString("Annuler"), 13, kCPFormBeforePrevious, kCPFormUnderPrevious, 120,
                                   kCPFormAtMargin, 12);
    mOK->SetDefault(true);
    mCancel->SetCancel(true);
    FitToItems(true);
    FitWindowToForm(*this);
    Run();
}

void ZEBSendMailSetupDialog::ShowRecord(const ZEBSendMailDialogData& record)
{
    mServer->SetText(record.server, 255, false);
    mPort->SetValue(record.port);
    mDefaultPort->SetValue(record.port == kDefaultPort ? 1 : 0);
    mAuthentication->SetValue(record.authentication ? 1 : 0);
    mLogin->SetText(record.login, 255, false);
    mPassword->SetText(record.password, 255, false);
    mServer->SelectAll();
    UpdateControls();
}

void ZEBSendMailSetupDialog::GetRecord(ZEBSendMailDialogData& record)
{
    record = mRecord;
    mServer->GetText(record.server, 255);
    record.port = mPort->GetValue();
    record.authentication = mAuthentication->GetValue() != 0;
    mLogin->GetText(record.login, 255);
    mPassword->GetText(record.password, 255);
}

void ZEBSendMailSetupDialog::Confirm()
{
    ZEBSendMailDialogData record;
    GetRecord(record);
    void* userData = mUserData;
    ZEBSendMailSettingsProc callback = mCallback;
    DeleteSelf();
    if (callback)
        callback(userData, record.server, record.port, record.authentication, record.login, record.password);
}

void ZEBSendMailSetupDialog::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    CPFormView::DataChanged(origin, item, code);
    if (item == mDefaultPort && mDefaultPort->GetValue() != 0)
        mPort->SetValue(kDefaultPort);
    UpdateControls();
}

void ZEBSendMailSetupDialog::UpdateControls()
{
    mPort->SetEnabled(mDefaultPort->GetValue() == 0);
    const bool authentication = mAuthentication->GetValue() != 0;
    mLoginLabel->SetEnabled(authentication);
    mLogin->SetEnabled(authentication);
    mPassword->SetEnabled(authentication);
    PString server;
    mServer->GetText(server, 255);
    mOK->SetEnabled(!server.IsEmpty() && mPort->GetValue() > 0);
}
