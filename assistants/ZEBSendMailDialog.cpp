#include "assistants/ZEBSendMailDialog.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "assistants/ZEBSendMailSetupDialog.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/CPPlatformBridges.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFilePanels.h"
#include "core/formats/CPXMLItem.h"
#include "core/CPMemory.h"
#include "ui/forms/CPFormViewItemsArranger.h"

namespace {

PString U(const char* text) { return PString::FromUTF8(text); }

constexpr SInt16 kControlsLeft = 150;
constexpr size_t kMaxTemplateBody = 1024 * 1024;
constexpr UInt32 kLabelBase = 100;

CPFormViewButton* PushButton(CPFormView* form, const char* title, UInt32 id, SInt16 x, SInt16 width)
{
    return new CPFormViewButton(form, form, 0, U(title), id, x, kCPFormSameLine, width, kCPFormAtMargin, 12);
}

PString FileName(const CPFileSpec& file)
{
    Str255 name;
    CPGetFileName(file, name, true);
    return PString(name);
}

std::string ReadFile(const CPFileSpec& file, size_t limit, bool& tooLarge)
{
    tooLarge = false;
    std::ifstream in(StringWithFileSpec(file), std::ios::binary);
    if (!in)
        return {};
    std::string bytes;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, size_t(in.gcount()));
        if (bytes.size() > limit) {
            tooLarge = true;
            return {};
        }
    }
    return bytes;
}

CPXMLItemRef XMLChild(const CPXMLItem& element, std::string_view name)
{
    for (const CPXMLItemRef& child : element.children)
        if (child->IsElement() && child->name == name)
            return child;
    return nullptr;
}

bool SameNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsTemplateName(std::string_view name)
{
    return name.size() >= 4 && SameNoCase(name.substr(name.size() - 4), ".xml");
}

// Only the Mac Roman line breaks of a pasted subject go.
PString OneLine(const PString& text)
{
    PString out;
    for (int i = 1; i <= text.GetLength(); ++i)
        if (text[i] != '\r' && text[i] != '\n')
            out += text[i];
    return out;
}

} // namespace

ZEBSendMailDialog::ZEBSendMailDialog(void* owner, const ZEBSendMailDialogData& record,
                                     const ZEBSendMailDialogArgs& args)
    : CPSimpleFormViewDialog_T<ZEBSendMailDialogData>(owner, record, args.title, nullptr),
      mVariablesSource(args.variables), mUserData(args.userData), mSendProc(args.send)
{
    const PString empty;
    UInt32 label = kLabelBase;
    ZEBSendMailLabel(this, "Expéditeur", label++, true);
    mSender = new CPFormViewTextField(this, this, &empty, 1, kControlsLeft, kCPFormSameLine, 600, kCPFormAtMargin, 12);
    ZEBSendMailLabel(this, "Sujet", label++, false);
    mSubject = new CPFormViewTextField(this, this, &empty, 2, kControlsLeft, kCPFormSameLine, 600, kCPFormAtMargin, 12);
    if (mRecord.recipients.size() < 2) {
        ZEBSendMailLabel(this, "Destinataire", label++, false);
        mRecipient = new CPFormViewTextField(this, this, &empty, 3, kControlsLeft, kCPFormSameLine, 600,
                                             kCPFormAtMargin, 12);
    } else {
        ZEBSendMailLabel(this, "Destinataires", label++, false);
        mRecipients = new CPFormViewPopUpButton(this, this, 0, 1, 4, kControlsLeft, kCPFormSameLine, 470,
                                                kCPFormAtMargin, 12);
        mEditRecipient = PushButton(this, "Modifier", 5, kControlsLeft + 480, 120);
    }
    ZEBSendMailLabel(this, "Message", label++, false);
    mMessage = new CPFormViewEditField(this, this, &empty, 6, kControlsLeft, kCPFormSameLine, 600, 400, 12);
    if (mVariablesSource) {
        ZEBSendMailLabel(this, "Variables", label++, false, true);
        mVariables = new CPFormViewPopUpButton(this, this, 0, 1, 7, kControlsLeft, kCPFormSameLine, 345,
                                               kCPFormAtMargin, 12);
        mVariables->AppendItem(U("Choisissez la variable à insérer..."), false, false, true);
        mVariables->AppendSeparator(true);
        for (SInt32 i = 1, n = mVariablesSource->CountVariables(); i <= n; ++i) {
            PString name, description;
            mVariablesSource->GetVariable(i, name, description);
            PString text("<");
            text += name;
            text += '>';
            if (!description.IsEmpty()) {
                text += PString(" : ");
                text += description;
            }
            mVariables->AppendItem(text, true, false, true);
        }
        mVariables->SetValue(1);
    }
    ZEBSendMailLabel(this, "Pièces jointes", label++, false, !mVariablesSource);
    mAttachments = new CPFormViewPopUpButton(this, this, 0, 1, 8, kControlsLeft, kCPFormSameLine, 280,
                                             kCPFormAtMargin, 12);
    const char* attachmentTitles[3] = {"Modifier", "Ouvrir", "Supprimer"};
    for (int i = 0; i < 3; ++i)
        mAttachmentButtons[i] = PushButton(this, attachmentTitles[i], UInt32(9 + i), SInt16(kControlsLeft + 290 + 105 * i), 100);
    if (mRecord.templatesEnabled) {
        ZEBSendMailLabel(this, "Modèles", label++, false);
        mTemplates = new CPFormViewPopUpButton(this, this, 0, 1, 12, kControlsLeft, kCPFormSameLine, 345,
                                               kCPFormAtMargin, 12);
        mAddTemplate = PushButton(this, "Ajouter", 13, kControlsLeft + 355, 120);
        mRemoveTemplate = PushButton(this, "Supprimer", 14, kControlsLeft + 480, 120);
    }
    if (mRecord.showCopyOption)
        mCopy = new CPFormViewCheckBox(this, this, U("Recevoir une copie des messages envoyés"), true, 15,
                                       kControlsLeft, kCPFormNextLine, 400, kCPFormAtMargin, 12);
    mSend = new CPFormViewButton(this, this, static_cast<CPFormView*>(this), kCPFormOKCommand, 0, U("Envoyer"), 16,
                                 kCPFormSameLine, kCPFormNextLine, 120, kCPFormAtMargin, 12);
    mCancel = new CPFormViewButton(this, this, static_cast<CPFormView*>(this), kCPFormCancelCommand, 0,
                                   U("Annuler"), 17, kCPFormBeforePrevious, kCPFormUnderPrevious, 120,
                                   kCPFormAtMargin, 12);
    mSettings = new CPFormViewButton(this, this, 0, U("Réglages"), 18, kCPFormAtMargin, kCPFormUnderPrevious, 120,
                                     kCPFormAtMargin, 12);
    mSend->SetDefault(true);
    mCancel->SetCancel(true);
    FitToItems(true);
    FitWindowToForm(*this);
}

ZEBSendMailDialog::~ZEBSendMailDialog()
{
    // The settings dialog writes into this record: it goes with it.
    if (ZEBSendMailSetupDialog* setup = mSetup) {
        mSetup = nullptr;
        setup->Close();
    }
}

PString ZEBSendMailDialog::TextOf(CPFormViewTextField* field)
{
    PString text;
    if (field)
        field->GetText(text, 255);
    return text;
}

std::string ZEBSendMailDialog::MessageText()
{
    Handle h = mMessage->GetTextAsHandle();
    std::string text;
    if (h && *h)
        text.assign(*h, GetHandleSize(h));
    DisposeHandle(h);
    return text;
}

void ZEBSendMailDialog::ShowRecord(const ZEBSendMailDialogData& record)
{
    mSender->SetText(record.sender, 255, false);
    mSubject->SetText(record.subject, 255, false);
    if (mRecipients) {
        mRecipients->RemoveNonFixedItems();
        for (const ZEBSendMailDestinataire& r : record.recipients)
            mRecipients->AppendItem(r.address, true, false, false);
        mRecipients->SetValue(1);
    }
    if (mRecipient)
        mRecipient->SetText(record.recipients.size() == 1 ? record.recipients[0].address : PString(), 255, false);
    Handle h = nullptr;
    PtrToHand(record.message.data(), &h, UInt32(record.message.size()));
    mMessage->SetTextFromHandle(h, -1, false);
    DisposeHandle(h);
    FillAttachments(1);
    FillTemplates();
    if (mCopy)
        mCopy->SetValue(record.receiveCopy ? 1 : 0);
    mSubject->SelectAll();
    UpdateButtons();
}

void ZEBSendMailDialog::GetRecord(ZEBSendMailDialogData& record)
{
    record = mRecord;
    record.sender = OneLine(TextOf(mSender));
    if (record.recipients.size() == 1 && mRecipient)
        record.recipients[0].address = TextOf(mRecipient);
    record.subject = OneLine(TextOf(mSubject));
    record.message = MessageText();
    record.receiveCopy = mCopy && mCopy->GetValue() != 0;
}

void ZEBSendMailDialog::Confirm()
{
    ZEBSendMailDialogData record;
    GetRecord(record);
    ZEBSendMailProc send = mSendProc;
    void* userData = mUserData;
    DeleteSelf();
    if (send)
        send(userData, record);
}

SInt32 ZEBSendMailDialog::CurrentRecipient()
{
    if (mRecord.recipients.empty())
        return 0;
    const SInt32 index = mRecipients ? std::max<SInt32>(mRecipients->GetValue(), 1) : 1;
    return index <= SInt32(mRecord.recipients.size()) ? mRecord.recipients[size_t(index - 1)].number : 0;
}

std::vector<size_t> ZEBSendMailDialog::ListedAttachments()
{
    const SInt32 recipient = CurrentRecipient();
    std::vector<size_t> listed;
    for (size_t i = 0; i < mRecord.attachments.size(); ++i)
        if (mRecord.attachments[i].recipient == 0 || mRecord.attachments[i].recipient == recipient)
            listed.push_back(i);
    return listed;
}

void ZEBSendMailDialog::FillAttachments(SInt32 select)
{
    mAttachments->RemoveNonFixedItems();
    const std::vector<size_t> listed = ListedAttachments();
    for (size_t i : listed)
        mAttachments->AppendItem(FileName(mRecord.attachments[i].file), true, false, false);
    if (listed.empty())
        mAttachments->AppendItem(U("Aucune pièce jointe"), false, false, false);
    mAttachments->AppendSeparator(false);
    mAttachments->AppendItem(U("Ajouter une pièce jointe…"), true, false, false);
    mShownAttachments = SInt32(listed.size());
    if (select < 1 || select > std::max<SInt32>(mShownAttachments, 1))
        select = 1;
    mAttachments->SetValue(select);
    mLastAttachmentChoice = select;
}

void ZEBSendMailDialog::ChooseAttachment(SInt32 previous)
{
    CPFileSpec file{};
    if (!CPChooseOpenFile(U("Pièce jointe"), nullptr, nullptr, 0, 0, file)) {
        mAttachments->SetValue(previous);
        return;
    }
    // Without recipients the attachment goes to everyone, unasked.
    SInt32 recipient = 0;
    if (!mRecord.recipients.empty() && !CPAskYesNo(U("Ajouter à tous les destinataires ?")))
        recipient = CurrentRecipient();
    mRecord.attachments.push_back({recipient, file});
    const std::vector<size_t> listed = ListedAttachments();
    const auto at = std::find(listed.begin(), listed.end(), mRecord.attachments.size() - 1);
    FillAttachments(SInt32(at - listed.begin()) + 1);
}

void ZEBSendMailDialog::AttachmentCommand(int which)
{
    const std::vector<size_t> listed = ListedAttachments();
    const SInt32 position = mAttachments->GetValue();
    if (position < 1 || position > SInt32(listed.size()))
        return;
    ZEBSendMailEnclosure& enclosure = mRecord.attachments[listed[size_t(position - 1)]];
    if (which == 0) {
        CPFileSpec file{};
        if (!CPChooseOpenFile(U("Pièce jointe"), nullptr, nullptr, 0, 0, file))
            return;
        enclosure.file = file;
        mAttachments->SetItemText(SInt16(position), FileName(file));
    } else if (which == 1) {
        CPOpenFile(enclosure.file);
    } else {
        PString question = U("Supprimer la pièce jointe ^1 ?");
        CPReplacePlaceholders(question, FileName(enclosure.file));
        if (!CPConfirm(question))
            return;
        mRecord.attachments.erase(mRecord.attachments.begin() + std::ptrdiff_t(listed[size_t(position - 1)]));
        FillAttachments(1);
    }
}

void ZEBSendMailDialog::FillTemplates()
{
    if (!mTemplates)
        return;
    mTemplateFiles.clear();
    mTemplates->RemoveNonFixedItems();
    for (const CPFileSpec& file : CPListFolderEntries(mRecord.templatesFolder, false, true)) {
        const PString name = FileName(file);
        if (!IsTemplateName(CPFileSpecLastComponent(file)) && CPGetFileTypeOrKind(file) != 'XML ')
            continue;
        if (mTemplateFiles.empty()) {
            mTemplates->AppendItem(U("Choisissez un modèle..."), false, false, false);
            mTemplates->AppendSeparator(false);
        }
        mTemplates->AppendItem(name, true, false, false);
        mTemplateFiles.push_back(file);
    }
    if (mTemplateFiles.empty())
        mTemplates->AppendItem(U("Aucun modèle"), false, false, false);
    mTemplates->SetValue(1);
}

void ZEBSendMailDialog::LoadTemplate(const CPFileSpec& file)
{
    bool tooLarge = false;
    const std::string bytes = ReadFile(file, kMaxTemplateBody * 2, tooLarge);
    CPXMLParseResult parsed;
    if (!tooLarge)
        parsed = CPXMLParse(bytes);
    CPXMLItemRef root = parsed.document ? parsed.document->FirstElement() : nullptr;
    bool loaded = false;
    if (root && SameNoCase(root->name, "mail")) {
        std::optional<CPData> body;
        if (CPXMLItemRef b = XMLChild(*root, "body")) {
            body = DecodeBase64ToData(b->StringValue());
            if (body && body->size() > kMaxTemplateBody)
                tooLarge = true;
        }
        if (!tooLarge) {
            if (CPXMLItemRef s = XMLChild(*root, "subject"))
                mRecord.subject = OneLine(PString::FromUTF8(s->StringValue()));
            if (body)
                mRecord.message.assign(body->begin(), body->end());
            mTemplateName = FileName(file);
            loaded = true;
        }
    }
    if (tooLarge)
        CPAlert(U("Une erreur est intervenue !"));
    const SInt32 chosen = mTemplates ? mTemplates->GetValue() : 1;
    // Nothing taken from the file: what the user typed stays in the fields.
    if (loaded)
        ShowRecord(mRecord);
    if (mTemplates && chosen <= mTemplates->CountItems())
        mTemplates->SetValue(chosen);
    UpdateButtons();
}

bool ZEBSendMailDialog::SaveTemplate(const CPFileSpec& file)
{
    GetRecord(mRecord);
    CPXMLItemRef document = CPXMLItem::NewDocument();
    CPXMLItemRef mail = CPXMLItem::NewElement("mail");
    CPXMLItemRef subject = CPXMLItem::NewElement("subject");
    subject->children.push_back(CPXMLItem::NewText(mRecord.subject.ToUTF8()));
    CPXMLItemRef body = CPXMLItem::NewElement("body");
    const CPData bytes(mRecord.message.begin(), mRecord.message.end());
    body->children.push_back(CPXMLItem::NewText(EncodeBase64ToStringWithNewlines(bytes, true)));
    mail->children.push_back(subject);
    mail->children.push_back(body);
    document->children.push_back(mail);
    try {
        CPWriteWholeFile(file, CPXMLSerialize(*document, true));
        CPSetFileType(file, 'XML ');
    } catch (const CPException&) {
        CPAlert(U("Une erreur est intervenue !"));
        return false;
    }
    return true;
}

void ZEBSendMailDialog::AskTemplateName()
{
    PString name = mTemplateName;
    if (!CPAskText(U("Veuillez indiquer un nom pour ce modèle :"), name))
        return;
    const PString typed = name;
    // One name in the folder: no separator, no "." or "..".
    const std::string_view bytes = name.Bytes();
    if (bytes.empty() || bytes == "." || bytes == ".." || bytes.find('/') != std::string_view::npos ||
        bytes.find('\0') != std::string_view::npos) {
        CPAlert(U("Une erreur est intervenue !"));
        return;
    }
    if (!IsTemplateName(bytes))
        name += PString(".xml");
    CPFileSpec file{};
    try {
        CPMakeFileSpec(mRecord.templatesFolder, name, file);   // an existing one is replaced
    } catch (const CPException&) {
        CPAlert(U("Une erreur est intervenue !"));
        return;
    }
    if (!SaveTemplate(file))
        return;
    FillTemplates();
    SInt16 item = 0;
    if (mTemplates->FindItemByText(typed, item) && item > 2)
        mTemplates->SetValue(item);
}

void ZEBSendMailDialog::DeleteTemplate()
{
    const SInt32 item = mTemplates->GetValue();
    if (item < 3 || item - 3 >= SInt32(mTemplateFiles.size()))
        return;
    PString question = U("Supprimer le modèle ^1 ?");
    CPReplacePlaceholders(question, mTemplateName);
    if (!CPConfirm(question))
        return;
    CPDeleteFile(mTemplateFiles[size_t(item - 3)]);
    FillTemplates();
}

void ZEBSendMailDialog::TemplateChosen(SInt32 item)
{
    if (item >= 3 && item - 3 < SInt32(mTemplateFiles.size()))
        LoadTemplate(mTemplateFiles[size_t(item - 3)]);
}

void ZEBSendMailDialog::SettingsChosen(void* self, ConstStr255Param server, SInt32 port, bool authentication,
                                       ConstStr255Param login, ConstStr255Param password)
{
    auto* dialog = static_cast<ZEBSendMailDialog*>(self);
    dialog->mSetup = nullptr;
    ZEBSendMailDialogData& r = dialog->mRecord;
    r.server = PString(server);
    r.port = port;
    r.authentication = authentication;
    r.login = PString(login);
    r.password = PString(password);
    if (sSettingsStore)
        sSettingsStore(nullptr, server, port, authentication, login, password);
}

void ZEBSendMailDialog::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    if ((item == mSubject || item == static_cast<CPFormViewItem*>(mMessage)) && code == kCPFormFieldFocused)
        mFocused = item == mSubject ? static_cast<CPTextControl*>(mSubject) : static_cast<CPTextControl*>(mMessage);
    if ((item == mSubject || item == static_cast<CPFormViewItem*>(mMessage)) && code == kCPFormTextChanged &&
        mTemplates)
        mTemplates->SetValue(1);

    if (item == mRecipients && code == kCPFormValueChanged) {
        FillAttachments(1);
    } else if (item == mEditRecipient && code == kCPFormButtonPressed) {
        const SInt32 index = mRecipients->GetValue();
        if (index >= 1 && index <= SInt32(mRecord.recipients.size())) {
            PString address = mRecord.recipients[size_t(index - 1)].address;
            if (CPAskText(U("Adresse email :"), address)) {
                mRecord.recipients[size_t(index - 1)].address = address;
                mRecipients->SetItemText(SInt16(index), address);
            }
        }
    } else if (item == mVariables && code == kCPFormValueChanged) {
        const SInt32 chosen = mVariables->GetValue();
        PString text;
        mVariables->GetItemText(SInt16(chosen), text);
        std::string bytes = text.ToStdString();
        if (const size_t end = bytes.find('>'); end != std::string::npos)
            bytes.resize(end + 1);
        const size_t first = bytes.find_first_not_of(' ');
        bytes = first == std::string::npos ? std::string() : bytes.substr(first, bytes.find_last_not_of(' ') - first + 1);
        if (chosen >= 3 && mFocused) {
            PString insert;
            CPSetPString(insert, bytes);
            mFocused->InsertText(insert);
        }
        mVariables->SetValue(1);
    } else if (item == mAttachments && code == kCPFormValueChanged) {
        const SInt32 chosen = mAttachments->GetValue();
        if (chosen == mAttachments->CountItems())
            ChooseAttachment(mLastAttachmentChoice);
        else
            mLastAttachmentChoice = chosen;
    } else if (code == kCPFormButtonPressed &&
               (item == mAttachmentButtons[0] || item == mAttachmentButtons[1] || item == mAttachmentButtons[2])) {
        AttachmentCommand(item == mAttachmentButtons[0] ? 0 : item == mAttachmentButtons[1] ? 1 : 2);
    } else if (mTemplates && item == mTemplates && code == kCPFormValueChanged) {
        TemplateChosen(mTemplates->GetValue());
    } else if (mAddTemplate && item == mAddTemplate && code == kCPFormButtonPressed) {
        AskTemplateName();
    } else if (mRemoveTemplate && item == mRemoveTemplate && code == kCPFormButtonPressed) {
        DeleteTemplate();
    } else if (item == mSettings && code == kCPFormButtonPressed) {
        if (mSetup)
            mSetup->Close();
        mSetup = new ZEBSendMailSetupDialog(nullptr, mRecord, this, SettingsChosen);
    }
    CPFormView::DataChanged(origin, item, code);
    UpdateButtons();
}

void ZEBSendMailDialog::UpdateButtons()
{
    const bool subject = !TextOf(mSubject).IsEmpty();
    if (mAddTemplate)
        mAddTemplate->SetEnabled(subject && !MessageText().empty());
    if (mRemoveTemplate)
        mRemoveTemplate->SetEnabled(mTemplates->GetValue() > 1);
    if (mVariables)
        mVariables->SetEnabled(mFocused != nullptr);
    for (CPFormViewButton* button : mAttachmentButtons)
        button->SetEnabled(mShownAttachments > 0);
    mSend->SetEnabled(subject);
}

ZEBSendMailDialog* ZEBNewSendMailDialog(void* owner, const ZEBSendMailDialogArgs& args)
{
    ZEBSendMailDialogData record;
    record.subject = OneLine(args.subject);
    record.sender = args.sender;
    for (size_t i = 0; i < args.addresses.size(); ++i)
        record.recipients.push_back({SInt32(i + 1), args.addresses[i]});
    record.message = args.message;
    if (!args.perRecipientFiles) {
        for (const CPFileSpec& file : args.files)
            record.attachments.push_back({0, file});
    } else if (args.files.size() == args.addresses.size()) {
        for (size_t i = 0; i < args.files.size(); ++i)
            record.attachments.push_back({SInt32(i + 1), args.files[i]});
    }
    record.showCopyOption = args.showCopy;
    record.receiveCopy = args.copy;
    record.templatesEnabled = args.templates;
    record.templatesFolder = args.templatesFolder;
    record.server = args.server;
    record.authentication = args.authentication;
    record.login = args.login;
    record.password = args.password;
    record.port = args.port;
    auto* dialog = new ZEBSendMailDialog(owner, record, args);
    dialog->Run();
    return dialog;
}
