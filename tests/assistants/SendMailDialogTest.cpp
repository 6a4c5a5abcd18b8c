// The e-mail compose dialog on the recording platform: recipients, attachments for
// everyone or for one, variables, templates saved and loaded, the settings it opens, and
// the record handed to the send callback.
#include <gtest/gtest.h>

#include <string>

#include "assistants/ZEBSendMailDialog.h"
#include "assistants/ZEBSendMailSetupDialog.h"
#include "core/CPPlatformBridges.h"
#include "core/formats/CPXMLItem.h"
#include "tests/core/TempFolder.h"
#include "tests/support/ScriptedServices.h"
#include "tests/ui/support/FakeControls.h"
#include "tests/ui/support/FakePlatform.h"
#include "ui/CPWindow.h"

namespace {

PString U(const char* utf8) { return PString::FromUTF8(utf8); }

struct Sent {
    int calls = 0;
    ZEBSendMailDialogData record;
};

void Keep(void* data, const ZEBSendMailDialogData& record)
{
    auto& s = *static_cast<Sent*>(data);
    ++s.calls;
    s.record = record;
}

class Variables : public ZEBSendMailVariables {
public:
    SInt32 CountVariables() override { return 2; }
    void GetVariable(SInt32 i, PString& name, PString& description) override
    {
        name = i == 1 ? U("NOM") : U("SOLDE");
        description = i == 1 ? U("le nom du destinataire") : PString();
    }
};

// The texts of a pop-up's items, "-" for a separator, "(x)" around a disabled one.
std::vector<std::string> Items(CPFormViewPopUpButton* popUp, FakePlatform& platform)
{
    std::vector<std::string> out;
    for (const FakeMenuItem& item : platform.ControlPeerOf<FakePopUpPeer>(popUp)->Menu()->state->items) {
        if (item.separator)
            out.push_back("-");
        else
            out.push_back(item.enabled ? item.title.ToUTF8() : "(" + item.title.ToUTF8() + ")");
    }
    return out;
}

class SendMailDialogTest : public ServicesTest {
protected:
    FakePlatform platform;
    TempFolder folder;
    Sent sent;

    void TearDown() override
    {
        EXPECT_EQ(CPWindow::GetModalHead(), nullptr) << "a window is left";
        services.VerifyAllConsumed();
    }
    FakeTextFieldPeer& Text(CPPane* field) { return *platform.ControlPeerOf<FakeTextFieldPeer>(field); }
    FakeButtonPeer& Button(CPPane* button) { return *platform.ControlPeerOf<FakeButtonPeer>(button); }
    FakePopUpPeer& PopUp(CPPane* popUp) { return *platform.ControlPeerOf<FakePopUpPeer>(popUp); }
    FakeEditFieldPeer& Edit(CPPane* field) { return *platform.ControlPeerOf<FakeEditFieldPeer>(field); }

    ZEBSendMailDialogArgs Args(std::vector<const char*> addresses)
    {
        ZEBSendMailDialogArgs a;
        a.title = U("Envoyer les relevés");
        a.sender = U("moi@exemple.fr");
        a.subject = U("Vos relevés");
        for (const char* address : addresses)
            a.addresses.push_back(U(address));
        a.message = U("Bonjour,").ToStdString();
        a.templates = true;
        a.templatesFolder = folder.Spec();
        a.userData = &sent;
        a.send = Keep;
        return a;
    }
};

} // namespace

TEST_F(SendMailDialogTest, OneRecipientHasASingleFieldWhoseAddressIsSent)
{
    ZEBSendMailDialog* dialog = ZEBNewSendMailDialog(nullptr, Args({"paul@exemple.fr"}));
    ASSERT_NE(dialog->Recipient(), nullptr);
    EXPECT_EQ(dialog->Recipients(), nullptr);
    EXPECT_EQ(Text(dialog->Recipient()).content, "paul@exemple.fr");
    EXPECT_EQ(Edit(dialog->Message()).content, "Bonjour,");
    EXPECT_EQ(Items(dialog->Attachments(), platform),
              (std::vector<std::string>{"(Aucune pièce jointe)", "-", "Ajouter une pièce jointe…"}));
    EXPECT_EQ(Items(dialog->Templates(), platform), (std::vector<std::string>{"(Aucun modèle)"}));
    EXPECT_FALSE(Button(dialog->AttachmentButton(0)).enabled);
    auto& to = Text(dialog->Recipient());
    to.SendFocus();
    to.selectAllText();
    to.SendType("léa@exemple.fr");
    Button(dialog->Send()).SendClick();
    ASSERT_EQ(sent.calls, 1);
    ASSERT_EQ(sent.record.recipients.size(), 1u);
    EXPECT_EQ(sent.record.recipients[0].address.ToUTF8(), "léa@exemple.fr");
    EXPECT_EQ(sent.record.subject.ToUTF8(), "Vos relevés");
    EXPECT_EQ(sent.record.message, "Bonjour,");
    EXPECT_TRUE(sent.record.receiveCopy);
}

TEST_F(SendMailDialogTest, AnEmptySubjectDisablesSendingAndCancelSendsNothing)
{
    ZEBSendMailDialogArgs args = Args({});
    args.subject = PString();
    ZEBSendMailDialog* dialog = ZEBNewSendMailDialog(nullptr, args);
    EXPECT_FALSE(Button(dialog->Send()).enabled);
    Text(dialog->Subject()).SendFocus();
    Text(dialog->Subject()).SendType("Relance");
    EXPECT_TRUE(Button(dialog->Send()).enabled);
    Button(dialog->CancelButton()).SendClick();
    EXPECT_EQ(sent.calls, 0);
}

TEST_F(SendMailDialogTest, PerRecipientAttachmentsAreListedUnderTheirRecipientOnly)
{
    ZEBSendMailDialogArgs args = Args({"a@exemple.fr", "b@exemple.fr", "c@exemple.fr"});
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf", "tous.pdf", "b2.pdf"})
        folder.Write(std::string("pj/") + name, "x");
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf"})
        args.files.push_back(folder.Spec(std::string("pj/") + name));
    args.perRecipientFiles = true;
    ZEBSendMailDialog* dialog = ZEBNewSendMailDialog(nullptr, args);
    EXPECT_EQ(dialog->Recipient(), nullptr);
    ASSERT_NE(dialog->Recipients(), nullptr);
    EXPECT_EQ(Items(dialog->Recipients(), platform),
              (std::vector<std::string>{"a@exemple.fr", "b@exemple.fr", "c@exemple.fr"}));
    EXPECT_EQ(Items(dialog->Attachments(), platform)[0], "a.pdf");

    PopUp(dialog->Recipients()).SendChoose(1);
    EXPECT_EQ(Items(dialog->Attachments(), platform),
              (std::vector<std::string>{"b.pdf", "-", "Ajouter une pièce jointe…"}));
    // One for everyone ("Oui"), one for the second recipient only ("Non").
    services.ExpectOpenFile(folder.Path("pj/tous.pdf")).ExpectAsk("Ajouter à tous les destinataires ?", true);
    PopUp(dialog->Attachments()).SendChoose(2);
    services.ExpectOpenFile(folder.Path("pj/b2.pdf")).ExpectAsk("Ajouter à tous les destinataires ?", false);
    PopUp(dialog->Attachments()).SendChoose(3);
    EXPECT_EQ(Items(dialog->Attachments(), platform),
              (std::vector<std::string>{"b.pdf", "tous.pdf", "b2.pdf", "-", "Ajouter une pièce jointe…"}));
    EXPECT_EQ(dialog->Attachments()->GetValue(), 3);   // the new file shows
    PopUp(dialog->Recipients()).SendChoose(2);
    EXPECT_EQ(Items(dialog->Attachments(), platform),
              (std::vector<std::string>{"c.pdf", "tous.pdf", "-", "Ajouter une pièce jointe…"}));
    // A cancelled file choice puts the pop-up back.
    PopUp(dialog->Attachments()).SendChoose(1);
    services.ExpectOpenFile("", false);
    PopUp(dialog->Attachments()).SendChoose(3);
    EXPECT_EQ(dialog->Attachments()->GetValue(), 2);
    // "Supprimer" on "tous.pdf", confirmed: gone from every recipient.
    services.ExpectAsk("Supprimer la pièce jointe tous.pdf ?", true);
    Button(dialog->AttachmentButton(2)).SendClick();
    PopUp(dialog->Recipients()).SendChoose(0);
    EXPECT_EQ(Items(dialog->Attachments(), platform),
              (std::vector<std::string>{"a.pdf", "-", "Ajouter une pièce jointe…"}));
    Button(dialog->Send()).SendClick();
    ASSERT_EQ(sent.record.attachments.size(), 4u);
    EXPECT_EQ(sent.record.attachments[3].recipient, 2);
}

TEST_F(SendMailDialogTest, WithoutRecipientsAnAttachmentGoesToEveryoneUnasked)
{
    folder.Write("f.txt", "x");
    ZEBSendMailDialog* dialog = ZEBNewSendMailDialog(nullptr, Args({}));
    ASSERT_NE(dialog->Recipient(), nullptr);
    EXPECT_EQ(Text(dialog->Recipient()).content, "");
    services.ExpectOpenFile(folder.Path("f.txt"));
    PopUp(dialog->Attachments()).SendChoose(2);
    EXPECT_EQ(Items(dialog->Attachments(), platform)[0], "f.txt");
    Text(dialog->Recipient()).SendFocus();
    Text(dialog->Recipient()).SendType("perdu@exemple.fr");
    Button(dialog->Send()).SendClick();
    ASSERT_EQ(sent.record.attachments.size(), 1u);
    EXPECT_EQ(sent.record.attachments[0].recipient, 0);
    EXPECT_TRUE(sent.record.recipients.empty());
}

TEST_F(SendMailDialogTest, AVariableInsertsItsBracketedNameIntoTheFieldBeingEdited)
{
    Variables variables;
    ZEBSendMailDialogArgs args = Args({"a@exemple.fr"});
    args.variables = &variables;
    ZEBSendMailDialog* dialog = ZEBNewSendMailDialog(nullptr, args);
    EXPECT_EQ(Items(dialog->Variables(), platform),
              (std::vector<std::string>{"(Choisissez la variable à insérer...)", "-",
                                        "<NOM> : le nom du destinataire", "<SOLDE>"}));
    auto& variablesPeer = PopUp(dialog->Variables());
    EXPECT_FALSE(variablesPeer.enabled);
    auto& message = Edit(dialog->Message());
    message.SendFocus();
    EXPECT_TRUE(variablesPeer.enabled);
    message.selectText(8, 8);
    variablesPeer.SendChoose(2);
    EXPECT_EQ(message.content, "Bonjour,<NOM>");
    EXPECT_EQ(dialog->Variables()->GetValue(), 1);
    Button(dialog->Send()).SendClick();
    EXPECT_EQ(sent.record.message, "Bonjour,<NOM>");
}

TEST_F(SendMailDialogTest, TemplatesAreSavedLoadedAndDeleted)
{
    folder.Write("notes.txt", "pas un modèle");
    ZEBSendMailDialog* dialog = ZEBNewSendMailDialog(nullptr, Args({"a@exemple.fr"}));
    EXPECT_EQ(Items(dialog->Templates(), platform), (std::vector<std::string>{"(Aucun modèle)"}));
    EXPECT_TRUE(Button(dialog->AddTemplate()).enabled);
    EXPECT_FALSE(Button(dialog->RemoveTemplate()).enabled);
    auto& message = Edit(dialog->Message());
    message.SendFocus();
    message.selectText(8, 8);
    message.SendType(" voici vos relevés.");

    services.ExpectAskText("Veuillez indiquer un nom pour ce modèle :", "Relance");
    Button(dialog->AddTemplate()).SendClick();
    const std::string written = folder.Read("Relance.xml");
    CPXMLParseResult parsed = CPXMLParse(written);
    ASSERT_TRUE(parsed.document) << written;
    CPXMLItemRef root = parsed.document->FirstElement();
    EXPECT_EQ(root->name, "mail");
    ASSERT_EQ(root->children.size(), 2u);
    EXPECT_EQ(root->children[0]->name, "subject");
    EXPECT_EQ(root->children[0]->StringValue(), "Vos relevés");
    EXPECT_EQ(root->children[1]->name, "body");
    const auto body = DecodeBase64ToData(root->children[1]->StringValue());
    ASSERT_TRUE(body);
    EXPECT_EQ(std::string(body->begin(), body->end()), U("Bonjour, voici vos relevés.").ToStdString());
    EXPECT_EQ(Items(dialog->Templates(), platform),
              (std::vector<std::string>{"(Choisissez un modèle...)", "-", "Relance.xml"}));
    // The typed name lacks ".xml": no item matches it, the pop-up stays on item 1.
    EXPECT_EQ(dialog->Templates()->GetValue(), 1);

    // Changed texts, then the template loaded back.
    auto& subject = Text(dialog->Subject());
    subject.SendFocus();
    subject.selectAllText();
    subject.SendType("Autre");
    message.SendFocus();
    message.selectAllText();
    message.SendType("Autre texte");
    PopUp(dialog->Templates()).SendChoose(2);
    EXPECT_EQ(subject.content, U("Vos relevés").ToStdString());
    EXPECT_EQ(message.content, U("Bonjour, voici vos relevés.").ToStdString());
    EXPECT_EQ(dialog->Templates()->GetValue(), 3);
    EXPECT_TRUE(Button(dialog->RemoveTemplate()).enabled);
    // Editing the subject puts the pop-up back on its first item.
    subject.SendFocus();
    subject.SendType("!");
    EXPECT_EQ(dialog->Templates()->GetValue(), 1);
    EXPECT_FALSE(Button(dialog->RemoveTemplate()).enabled);

    PopUp(dialog->Templates()).SendChoose(2);
    services.ExpectAsk("Supprimer le modèle Relance.xml ?", true);
    Button(dialog->RemoveTemplate()).SendClick();
    EXPECT_FALSE(std::filesystem::exists(folder.Path("Relance.xml")));
    EXPECT_EQ(Items(dialog->Templates(), platform), (std::vector<std::string>{"(Aucun modèle)"}));
    Button(dialog->CancelButton()).SendClick();
}

TEST_F(SendMailDialogTest, BadTemplatesAndNamesChangeNothing)
{
    folder.Write("casse.xml", "<mail><subject>x</subj");
    folder.Write("gros.xml", "<mail><subject>Gros</subject><body>" + std::string(1500000, 'A') + "</body></mail>");
    ZEBSendMailDialog* dialog = ZEBNewSendMailDialog(nullptr, Args({"a@exemple.fr"}));
    EXPECT_EQ(Items(dialog->Templates(), platform),
              (std::vector<std::string>{"(Choisissez un modèle...)", "-", "casse.xml", "gros.xml"}));
    PopUp(dialog->Templates()).SendChoose(2);
    EXPECT_EQ(Text(dialog->Subject()).content, U("Vos relevés").ToStdString());
    services.ExpectAlert("Une erreur est intervenue !");
    PopUp(dialog->Templates()).SendChoose(3);
    EXPECT_EQ(Text(dialog->Subject()).content, U("Vos relevés").ToStdString());
    // A name that is not one file name is refused; nothing is written outside.
    services.ExpectAskText("Veuillez indiquer un nom pour ce modèle :", "../dehors")
        .ExpectAlert("Une erreur est intervenue !");
    Button(dialog->AddTemplate()).SendClick();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder.Path()).parent_path() / "dehors.xml"));
    Button(dialog->CancelButton()).SendClick();
}

// A template that gives nothing (no "mail" element, unreadable, too large) leaves what
// the user typed since the last save in the fields.
TEST_F(SendMailDialogTest, ATemplateThatGivesNothingKeepsWhatWasTyped)
{
    folder.Write("autre.xml", "<lettre><subject>Pas un courriel</subject></lettre>");
    folder.Write("casse.xml", "<mail><subject>x</subj");
    folder.Write("gros.xml", "<mail><subject>Gros</subject><body>" + std::string(1500000, 'A') + "</body></mail>");
    ZEBSendMailDialog* dialog = ZEBNewSendMailDialog(nullptr, Args({"a@exemple.fr"}));
    auto& subject = Text(dialog->Subject());
    auto& message = Edit(dialog->Message());
    subject.SendFocus();
    subject.selectAllText();
    subject.SendType("Relevés de mars");
    message.SendFocus();
    message.selectAllText();
    message.SendType("Voici le relevé.");
    for (SInt32 item : {2, 3, 4}) {
        if (item == 4)
            services.ExpectAlert("Une erreur est intervenue !");
        PopUp(dialog->Templates()).SendChoose(item);
        services.VerifyAllConsumed();
        EXPECT_EQ(subject.content, U("Relevés de mars").ToStdString()) << item;
        EXPECT_EQ(message.content, U("Voici le relevé.").ToStdString()) << item;
    }
    Button(dialog->CancelButton()).SendClick();
}

TEST_F(SendMailDialogTest, TheSettingsGoToTheRecordAndCloseWithTheDialog)
{
    static int stored = 0;
    stored = 0;
    ZEBSendMailDialog::SetSettingsStore([](void*, ConstStr255Param, SInt32 port, bool, ConstStr255Param,
                                           ConstStr255Param) { stored = port; });
    ZEBSendMailDialogArgs args = Args({"a@exemple.fr"});
    args.server = U("smtp.exemple.fr");
    ZEBSendMailDialog* dialog = ZEBNewSendMailDialog(nullptr, args);
    Button(dialog->Settings()).SendClick();
    ZEBSendMailSetupDialog* setup = dialog->OpenSettings();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(Text(setup->Server()).content, "smtp.exemple.fr");
    Button(setup->DefaultPort()).SendClick();
    Text(setup->Port()).SendFocus();
    Text(setup->Port()).selectAllText();
    Text(setup->Port()).SendType("587");
    Button(setup->OK()).SendClick();
    EXPECT_EQ(stored, 587);
    EXPECT_EQ(dialog->OpenSettings(), nullptr);
    Button(dialog->Send()).SendClick();
    EXPECT_EQ(sent.record.port, 587);
    EXPECT_EQ(sent.record.server.ToUTF8(), "smtp.exemple.fr");

    // Closed first, the compose dialog takes its settings dialog with it.
    dialog = ZEBNewSendMailDialog(nullptr, args);
    Button(dialog->Settings()).SendClick();
    CPWindow* setupWindow = dialog->OpenSettings()->GetWindow();
    dialog->RunCommand(kCPFormCancelCommand);
    EXPECT_EQ(platform.PeerOf(setupWindow), nullptr);
    ZEBSendMailDialog::SetSettingsStore(nullptr);
}
