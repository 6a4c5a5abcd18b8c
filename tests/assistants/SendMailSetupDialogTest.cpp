// The SMTP settings dialog on the recording platform: the port and its default box,
// the authentication fields, "OK" and what it hands back.
#include <gtest/gtest.h>

#include <string>

#include "assistants/ZEBSendMailSetupDialog.h"
#include "tests/support/ScriptedServices.h"
#include "tests/ui/support/FakeControls.h"
#include "tests/ui/support/FakePlatform.h"
#include "ui/CPWindow.h"

namespace {

PString P(const char* utf8) { return PString::FromUTF8(utf8); }

struct Received {
    int calls = 0;
    std::string server, login, password;
    SInt32 port = 0;
    bool authentication = true;
};

void Store(void* data, ConstStr255Param server, SInt32 port, bool authentication, ConstStr255Param login,
           ConstStr255Param password)
{
    auto& r = *static_cast<Received*>(data);
    ++r.calls;
    r.server = PString(server).ToUTF8();
    r.port = port;
    r.authentication = authentication;
    r.login = PString(login).ToUTF8();
    r.password = PString(password).ToUTF8();
}

class SendMailSetupDialogTest : public ServicesTest {
protected:
    FakePlatform platform;
    void TearDown() override { EXPECT_EQ(CPWindow::GetModalHead(), nullptr) << "a window is left"; }

    FakeTextFieldPeer& Text(CPPane* field) { return *platform.ControlPeerOf<FakeTextFieldPeer>(field); }
    FakeButtonPeer& Button(CPPane* button) { return *platform.ControlPeerOf<FakeButtonPeer>(button); }
};

ZEBSendMailDialogData Record(const char* server, SInt32 port, bool authentication)
{
    ZEBSendMailDialogData r;
    r.server = P(server);
    r.port = port;
    r.authentication = authentication;
    r.login = P("léa");
    r.password = P("sécret");
    return r;
}

} // namespace

TEST_F(SendMailSetupDialogTest, TheRecordIsShownWithItsTitle)
{
    Received got;
    auto* dialog = new ZEBSendMailSetupDialog(nullptr, Record("smtp.exemple.fr", 587, true), &got, Store);
    EXPECT_EQ(platform.PeerOf(dialog->GetWindow())->mTitle, P("Paramètres d'envoi des emails"));
    EXPECT_EQ(Text(dialog->Server()).content, "smtp.exemple.fr");
    EXPECT_EQ(dialog->Port()->GetValue(), 587);
    EXPECT_EQ(dialog->DefaultPort()->GetValue(), 0);
    EXPECT_TRUE(Text(dialog->Port()).enabled);
    EXPECT_EQ(dialog->Authentication()->GetValue(), 1);
    EXPECT_EQ(Text(dialog->Login()).content, P("léa").ToStdString());
    EXPECT_TRUE(Text(dialog->Password()).secure);
    EXPECT_TRUE(Text(dialog->Login()).enabled);
    EXPECT_TRUE(Button(dialog->OK()).enabled);
    // The server text is selected whole.
    EXPECT_EQ(Text(dialog->Server()).selStart, 0u);
    EXPECT_EQ(Text(dialog->Server()).selEnd, std::string("smtp.exemple.fr").size());
    dialog->Close();
    EXPECT_EQ(got.calls, 0);
}

TEST_F(SendMailSetupDialogTest, TheDefaultPortBoxDrivesThePortField)
{
    Received got;
    auto* dialog = new ZEBSendMailSetupDialog(nullptr, Record("smtp.exemple.fr", 25, false), &got, Store);
    auto& port = Text(dialog->Port());
    EXPECT_EQ(dialog->DefaultPort()->GetValue(), 1);
    EXPECT_FALSE(port.enabled);
    Button(dialog->DefaultPort()).SendClick();   // unticked
    EXPECT_TRUE(port.enabled);
    port.SendFocus();
    port.selectAllText();
    port.SendType("465");
    EXPECT_EQ(dialog->Port()->GetValue(), 465);
    Button(dialog->DefaultPort()).SendClick();   // ticked again
    EXPECT_EQ(dialog->Port()->GetValue(), 25);
    EXPECT_FALSE(port.enabled);
    Button(dialog->OK()).SendClick();
    EXPECT_EQ(got.calls, 1);
    EXPECT_EQ(got.port, 25);
}

TEST_F(SendMailSetupDialogTest, OKNeedsAServerAndAPortAboveZero)
{
    Received got;
    auto* dialog = new ZEBSendMailSetupDialog(nullptr, Record("", 25, false), &got, Store);
    CPWindow* window = dialog->GetWindow();
    auto& ok = Button(dialog->OK());
    EXPECT_FALSE(ok.enabled);
    Text(dialog->Server()).SendFocus();
    Text(dialog->Server()).SendType("mail.exemple.fr");
    EXPECT_TRUE(ok.enabled);
    Button(dialog->DefaultPort()).SendClick();
    auto& port = Text(dialog->Port());
    port.SendFocus();
    port.selectAllText();
    port.SendType("0");
    EXPECT_FALSE(ok.enabled);
    port.selectAllText();
    port.SendType("2525");
    EXPECT_TRUE(ok.enabled);
    ok.SendClick();
    EXPECT_EQ(platform.PeerOf(window), nullptr);
    ASSERT_EQ(got.calls, 1);
    EXPECT_EQ(got.server, "mail.exemple.fr");
    EXPECT_EQ(got.port, 2525);
}

TEST_F(SendMailSetupDialogTest, WithoutAuthenticationTheFieldsKeepTheirTextButTheFlagIsFalse)
{
    Received got;
    auto* dialog = new ZEBSendMailSetupDialog(nullptr, Record("smtp.exemple.fr", 587, true), &got, Store);
    Button(dialog->Authentication()).SendClick();
    EXPECT_FALSE(Text(dialog->Login()).enabled);
    EXPECT_FALSE(Text(dialog->Password()).enabled);
    EXPECT_FALSE(platform.ControlPeerOf<FakeStaticTextPeer>(dialog->LoginLabel())->enabled);
    EXPECT_EQ(Text(dialog->Login()).content, P("léa").ToStdString());
    Button(dialog->OK()).SendClick();
    ASSERT_EQ(got.calls, 1);
    EXPECT_FALSE(got.authentication);
    EXPECT_EQ(got.login, "léa");
    EXPECT_EQ(got.password, "sécret");
    EXPECT_EQ(got.port, 587);
}

TEST_F(SendMailSetupDialogTest, CancelHandsNothingBack)
{
    Received got;
    auto* dialog = new ZEBSendMailSetupDialog(nullptr, Record("smtp.exemple.fr", 587, true), &got, Store);
    Text(dialog->Server()).SendFocus();
    Text(dialog->Server()).SendType("x");
    Button(dialog->CancelButton()).SendClick();
    EXPECT_EQ(got.calls, 0);
}
