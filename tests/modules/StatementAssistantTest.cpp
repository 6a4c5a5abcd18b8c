// The statement assistant on the recording platform: the bank's address and the
// identifier, the format of the statement, the file picked, the settings stored only
// when it ends on the last page.
#include "modules/statements/ZEBReleveInternetAssistantForm.h"
#include "tests/modules/StatementModuleSupport.h"
#include "ui/forms/CPAssistantFormItems.h"

namespace {

class StatementAssistantTest : public StatementModuleTest {
protected:
    ZEBReleveInternetAssistantForm* form = nullptr;

    void TearDown() override
    {
        while (CPWindow* left = CPWindow::GetModalHead())   // a failed test's window
            if (!platform.PeerOf(left) || !platform.PeerOf(left)->SendShouldClose())
                break;
        StatementModuleTest::TearDown();
    }
    void Start()
    {
        Open();
        module->interceptKeys = false;
        ASSERT_TRUE(module->TryCommand(3410));
        form = dynamic_cast<ZEBReleveInternetAssistantForm*>(CPWindow::GetModalHead()
                                                                 ? dynamic_cast<CPAssistantForm*>(
                                                                       CPWindow::GetModalHead()->GetOwner())
                                                                 : nullptr);
        ASSERT_NE(form, nullptr);
    }
    FakeButtonPeer& Button(CPPane* pane) { return *platform.ControlPeerOf<FakeButtonPeer>(pane); }
    FakeTextFieldPeer& Field(CPPane* pane) { return *platform.ControlPeerOf<FakeTextFieldPeer>(pane); }
    void Click(CPPane* pane) { Button(pane).SendClick(); }
    void Type(CPPane* field, const std::string& text)
    {
        Field(field).selectAllText();
        Field(field).SendType(text);
    }
    std::string Title() { return platform.ControlPeerOf<FakeControlPeer>(form->GetTitleText())->title.ToUTF8(); }
    template <class Panel>
    Panel* PanelOf()
    {
        auto* panel = dynamic_cast<Panel*>(form->GetCurrentPanel());
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    ZEBComptePointagePrefs Settings()
    {
        ZEBComptePointagePrefs settings;
        account->GetInternetSettings(settings);
        return settings;
    }
};

TEST_F(StatementAssistantTest, DefaultSettingsFirstFormatAndTheFilePicked)
{
    Start();
    EXPECT_EQ(Title(), "Téléchargement du relevé sur le site de votre banque");
    auto* welcome = PanelOf<ZEBReleveInternetAssistantFormWelcomePanel>();
    EXPECT_EQ(Field(welcome->GetAddressField()).text(), PString(420, 22).ToUTF8());
    EXPECT_EQ(Field(welcome->GetIdentifierField()).text(), "");
    Type(welcome->GetAddressField(), "https://banque.example");
    Type(welcome->GetIdentifierField(), "jdupont");
    Click(form->GetNavigationButton(2));
    auto* format = PanelOf<ZEBReleveInternetAssistantFormFormatPanel>();
    EXPECT_EQ(Title(), "Lecture du fichier téléchargé");
    EXPECT_EQ(Button(format->GetAnyFormatRadio()).intVal, 1);
    EXPECT_EQ(Button(format->GetAmericanRadio()).intVal, 0);
    EXPECT_TRUE(Button(form->GetNavigationButton(2)).enabled);

    // Back and forth keeps the texts typed.
    Click(form->GetNavigationButton(4));
    welcome = PanelOf<ZEBReleveInternetAssistantFormWelcomePanel>();
    EXPECT_EQ(Field(welcome->GetAddressField()).text(), "https://banque.example");
    EXPECT_EQ(Field(welcome->GetIdentifierField()).text(), "jdupont");
    Click(form->GetNavigationButton(2));
    format = PanelOf<ZEBReleveInternetAssistantFormFormatPanel>();

    // The file picked ends the assistant: the settings stored, the file read.
    folder.Write("releve.qif", "!Type:Bank\nD05/02/2024\nT-45.50\nPCarrefour\n^\n");
    services.ExpectOpenFile(folder.Path("releve.qif"));
    services.ExpectAskText("Veuillez entrer le solde lu sur Internet", "", false);
    Click(form->GetNavigationButton(2));
    services.VerifyAllConsumed();
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
    EXPECT_EQ(Text(Settings().url), "https://banque.example");
    EXPECT_EQ(Text(Settings().login), "jdupont");
    EXPECT_EQ(Settings().type, 0);
    EXPECT_EQ(Displayed(), std::vector<std::string>{"Carrefour"});
}

TEST_F(StatementAssistantTest, ItemsSourceChoosesNoFormatUntilOneIsOn)
{
    ZEBComptePointagePrefs settings;
    account->GetInternetSettings(settings);
    settings.type = 1;
    account->SetInternetSettings(settings);
    Start();
    Click(form->GetNavigationButton(2));
    auto* format = PanelOf<ZEBReleveInternetAssistantFormFormatPanel>();
    EXPECT_EQ(Button(format->GetAnyFormatRadio()).intVal, 0);
    EXPECT_EQ(Button(format->GetAmericanRadio()).intVal, 0);
    EXPECT_FALSE(Button(form->GetNavigationButton(2)).enabled);
    Click(format->GetAmericanRadio());
    EXPECT_TRUE(Button(form->GetNavigationButton(2)).enabled);

    // Cancelling the file panel ends it with nothing stored.
    services.ExpectOpenFile("", false);
    Click(form->GetNavigationButton(2));
    services.VerifyAllConsumed();
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
    EXPECT_EQ(Settings().type, 1);
}

TEST_F(StatementAssistantTest, QuitChangesNothingAndOnlyWebAddressesOpen)
{
    const ZEBComptePointagePrefs before = Settings();
    Start();
    auto* welcome = PanelOf<ZEBReleveInternetAssistantFormWelcomePanel>();
    Type(welcome->GetAddressField(), "file:///etc/passwd");
    services.ExpectAlert("Cette adresse ne peut pas être ouverte.");
    Click(welcome->GetSiteButton());
    services.VerifyAllConsumed();
    EXPECT_TRUE(services.openedURLs.empty());
    Type(welcome->GetAddressField(), "https://banque.example/releves");
    Click(welcome->GetSiteButton());
    EXPECT_EQ(services.openedURLs, std::vector<std::string>{"https://banque.example/releves"});
    EXPECT_EQ(form->GetCurrentPanel(), static_cast<CPAssistantFormPanel*>(welcome));

    Click(form->GetNavigationButton(2));
    Click(form->GetNavigationButton(3));
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
    EXPECT_EQ(Text(Settings().url), Text(before.url));
    EXPECT_EQ(Text(Settings().login), Text(before.login));
}

} // namespace
