// The SMTP settings dialog ("Paramètres d'envoi des emails"): server, port with its
// "Port par défaut" box, authentication, login and password. "OK" hands the five values
// to the creator's callback; "Annuler" drops them. It lives by itself: whoever opened it
// closes it with Close when the record it writes into goes.
#pragma once

#include "assistants/ZEBSendMailDialogData.h"
#include "ui/forms/CPFormViewButton.h"
#include "ui/forms/CPFormViewDialog.h"
#include "ui/forms/CPFormViewTextField.h"

// A label of the mail dialogs' left column: on the first line, the next one, or below a
// taller item.
CPFormViewStaticText* ZEBSendMailLabel(CPFormView* form, const char* text, UInt32 id, bool first,
                                       bool belowPrevious = false);

class ZEBSendMailSetupDialog : public CPSimpleFormViewDialog_T<ZEBSendMailDialogData> {
public:
    static constexpr SInt32 kDefaultPort = 25;

    // Built and shown at once.
    ZEBSendMailSetupDialog(void* owner, const ZEBSendMailDialogData& record, void* userData,
                           ZEBSendMailSettingsProc callback);

    void ShowRecord(const ZEBSendMailDialogData& record) override;
    void GetRecord(ZEBSendMailDialogData& record) override;
    void Confirm() override;
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;

    // Without calling back.
    void Close() { Cancel(); }

    CPFormViewTextField* Server() const { return mServer; }
    CPFormViewLongField* Port() const { return mPort; }
    CPFormViewCheckBox* DefaultPort() const { return mDefaultPort; }
    CPFormViewCheckBox* Authentication() const { return mAuthentication; }
    CPFormViewStaticText* LoginLabel() const { return mLoginLabel; }
    CPFormViewTextField* Login() const { return mLogin; }
    CPFormViewSecureTextField* Password() const { return mPassword; }
    CPFormViewButton* OK() const { return mOK; }
    CPFormViewButton* CancelButton() const { return mCancel; }

private:
    void UpdateControls();

    void* mUserData;
    ZEBSendMailSettingsProc mCallback;
    CPFormViewTextField* mServer = nullptr;
    CPFormViewLongField* mPort = nullptr;
    CPFormViewCheckBox* mDefaultPort = nullptr;
    CPFormViewCheckBox* mAuthentication = nullptr;
    CPFormViewStaticText* mLoginLabel = nullptr;
    CPFormViewTextField* mLogin = nullptr;
    CPFormViewSecureTextField* mPassword = nullptr;
    CPFormViewButton* mOK = nullptr;
    CPFormViewButton* mCancel = nullptr;
};
