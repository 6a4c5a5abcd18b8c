// The e-mail compose dialog: sender, subject, one or several recipients, the message,
// variables to insert, attachments for everyone or for one recipient, saved templates
// (one XML file each in the templates folder), the copy option and the SMTP settings.
// It sends nothing itself: "Envoyer" closes it and hands the record to the creator's
// callback. It closes the settings dialog it opened when it goes.
#pragma once

#include <vector>

#include "assistants/ZEBSendMailDialogData.h"
#include "ui/forms/CPFormViewButton.h"
#include "ui/forms/CPFormViewDialog.h"
#include "ui/forms/CPFormViewTextField.h"

class ZEBSendMailSetupDialog;

// What the variables pop-up offers: for 1-based i, a name and a description.
class ZEBSendMailVariables {
public:
    virtual ~ZEBSendMailVariables() = default;
    virtual SInt32 CountVariables() = 0;
    virtual void GetVariable(SInt32 index, PString& name, PString& description) = 0;
};

// Called once on "Envoyer"; the record goes when the callback returns.
using ZEBSendMailProc = void (*)(void* userData, const ZEBSendMailDialogData& record);

// The compose dialog's creator arguments.
struct ZEBSendMailDialogArgs {
    PString title;
    PString sender;
    PString subject;
    std::vector<PString> addresses;
    std::string message;   // Mac Roman
    ZEBSendMailVariables* variables = nullptr;
    std::vector<CPFileSpec> files;
    bool perRecipientFiles = false;
    bool showCopy = true;
    bool copy = true;
    bool templates = false;
    CPFileSpec templatesFolder{};
    PString server;
    bool authentication = false;
    PString login;
    PString password;
    SInt32 port = 25;
    void* userData = nullptr;
    ZEBSendMailProc send = nullptr;
};

class ZEBSendMailDialog : public CPSimpleFormViewDialog_T<ZEBSendMailDialogData> {
public:
    // The settings the user confirms also go to the application's preferences through
    // this hook (installed at start-up).
    static void SetSettingsStore(ZEBSendMailSettingsProc store) { sSettingsStore = store; }

    ZEBSendMailDialog(void* owner, const ZEBSendMailDialogData& record, const ZEBSendMailDialogArgs& args);
    ~ZEBSendMailDialog() override;

    void ShowRecord(const ZEBSendMailDialogData& record) override;
    void GetRecord(ZEBSendMailDialogData& record) override;
    void Confirm() override;
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;

    // Templates: the pop-up rebuilt from the folder; one file loaded or saved.
    void FillTemplates();
    void LoadTemplate(const CPFileSpec& file);
    bool SaveTemplate(const CPFileSpec& file);

    // The items, for tests.
    CPFormViewTextField* Sender() const { return mSender; }
    CPFormViewTextField* Subject() const { return mSubject; }
    CPFormViewTextField* Recipient() const { return mRecipient; }
    CPFormViewPopUpButton* Recipients() const { return mRecipients; }
    CPFormViewButton* EditRecipient() const { return mEditRecipient; }
    CPFormViewEditField* Message() const { return mMessage; }
    CPFormViewPopUpButton* Variables() const { return mVariables; }
    CPFormViewPopUpButton* Attachments() const { return mAttachments; }
    CPFormViewButton* AttachmentButton(int i) const { return mAttachmentButtons[i]; }   // Modifier, Ouvrir, Supprimer
    CPFormViewPopUpButton* Templates() const { return mTemplates; }
    CPFormViewButton* AddTemplate() const { return mAddTemplate; }
    CPFormViewButton* RemoveTemplate() const { return mRemoveTemplate; }
    CPFormViewCheckBox* Copy() const { return mCopy; }
    CPFormViewButton* Send() const { return mSend; }
    CPFormViewButton* CancelButton() const { return mCancel; }
    CPFormViewButton* Settings() const { return mSettings; }
    ZEBSendMailSetupDialog* OpenSettings() const { return mSetup; }

private:
    static void SettingsChosen(void* self, ConstStr255Param server, SInt32 port, bool authentication,
                               ConstStr255Param login, ConstStr255Param password);

    SInt32 CurrentRecipient();
    // The attachments listed for the current recipient, in list order (indexes into the record).
    std::vector<size_t> ListedAttachments();
    void FillAttachments(SInt32 select);
    void ChooseAttachment(SInt32 previous);
    void AttachmentCommand(int which);
    void TemplateChosen(SInt32 item);
    void AskTemplateName();
    void DeleteTemplate();
    void UpdateButtons();
    PString TextOf(CPFormViewTextField* field);
    std::string MessageText();

    static inline ZEBSendMailSettingsProc sSettingsStore = nullptr;

    ZEBSendMailVariables* mVariablesSource;
    std::vector<CPFileSpec> mTemplateFiles;
    PString mTemplateName;
    SInt32 mShownAttachments = 0;
    SInt32 mLastAttachmentChoice = 1;
    CPTextControl* mFocused = nullptr;
    void* mUserData;
    ZEBSendMailProc mSendProc;
    ZEBSendMailSetupDialog* mSetup = nullptr;

    CPFormViewTextField* mSender = nullptr;
    CPFormViewTextField* mSubject = nullptr;
    CPFormViewTextField* mRecipient = nullptr;
    CPFormViewPopUpButton* mRecipients = nullptr;
    CPFormViewButton* mEditRecipient = nullptr;
    CPFormViewEditField* mMessage = nullptr;
    CPFormViewPopUpButton* mVariables = nullptr;
    CPFormViewPopUpButton* mAttachments = nullptr;
    CPFormViewButton* mAttachmentButtons[3] = {};
    CPFormViewPopUpButton* mTemplates = nullptr;
    CPFormViewButton* mAddTemplate = nullptr;
    CPFormViewButton* mRemoveTemplate = nullptr;
    CPFormViewCheckBox* mCopy = nullptr;
    CPFormViewButton* mSend = nullptr;
    CPFormViewButton* mCancel = nullptr;
    CPFormViewButton* mSettings = nullptr;
};

// The factory: the record from the arguments, the dialog laid out, filled and shown.
ZEBSendMailDialog* ZEBNewSendMailDialog(void* owner, const ZEBSendMailDialogArgs& args);
