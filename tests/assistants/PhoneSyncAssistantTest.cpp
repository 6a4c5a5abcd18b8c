// The phone synchronisation assistant on the recording fake platform: its panels, its
// navigation and what it hands to the activation, over a group document that owns its
// synchronizer and a cloud folder of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assistants/ZEBAssistantsInstall.h"
#include "assistants/ZEBSynchroiOSAssistantForm.h"
#include "assistants/ZEBSynchroiOSOptionsPanel.h"
#include "assistants/ZEBSynchroiOSWelcomePanel.h"
#include "core/CPMachineIdentifier.h"
#include "modules/accounts/ZEBUserComptes.h"
#include "sync/ZEBSyncGroupDocument.h"
#include "sync/ZEBSynchroiOSActivation.h"
#include "sync/ZEBSynchroiOSDataFile.h"
#include "sync/ZEBSynchroiOSExchangeFile.h"
#include "tests/sync/PhoneUploadMaker.h"
#include "tests/sync/SyncTestSupport.h"
#include "tests/ui/support/FakeControls.h"
#include "tests/ui/support/FakePlatform.h"
#include "ui/CPWindow.h"

namespace fs = std::filesystem;

namespace {

class SyncContainer : public AccountsContainer {
protected:
    std::unique_ptr<ZEBUserPreferences> NewGroupDocument(const CPFileSpec& file) override
    {
        return std::make_unique<ZEBSyncGroupDocument>(this, file, GetGroupOwner());
    }
};

class PhoneSyncAssistantTest : public ServicesTest {
protected:
    FakePlatform platform;
    TempFolder home;
    EnvScope env{"HOME", home.Path()};
    TempFolder folder;
    TempFolder machine;
    std::unique_ptr<SyncContainer> container = std::make_unique<SyncContainer>();

    PhoneSyncAssistantTest()
    {
        CPMachineIdentifierSources sources;
        sources.networkClassFolder = machine.Path("net");
        std::ofstream(machine.Path("machine-id")) << "0f1e2d3c4b5a69788796a5b4c3d2e1f0\n";
        sources.machineIDFiles.push_back(machine.Path("machine-id"));
        CPSetMachineIdentifierSources(&sources);
        services.SetNow(2026, 12, 28);
        fs::create_directories(home.Path("Dropbox"));
        EXPECT_TRUE(container->OpenGroupFile(folder.Spec("Famille.zebgroupe")));
    }
    void TearDown() override
    {
        EXPECT_EQ(CPWindow::GetModalHead(), nullptr) << "a window is left";
        while (CPWindow* left = CPWindow::GetModalHead())
            if (!platform.PeerOf(left) || !platform.PeerOf(left)->SendShouldClose())
                break;
        container.reset();
        CPSetMachineIdentifierSources(nullptr);
        ServicesTest::TearDown();
    }

    ZEBUserPreferences* G() { return container->Group(); }
    void AddAccounts(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            const std::string file = std::string(name) + ".zebcompte";
            ZEBCompte* account = nullptr;
            ASSERT_TRUE(container->CreateAccountFile(folder.Spec(file), false, false, account));
            container->CloseAccount(account);
            G()->GetAccounts().AddAccount(folder.Spec(file), 0);
        }
    }
    ZEBUserSynchroiOSPrefs Prefs()
    {
        ZEBUserSynchroiOSPrefs prefs;
        G()->GetSynchroiOSPrefs(prefs);
        return prefs;
    }
    std::string Groupes(const std::string& rest = "") const
    {
        return home.Path("Dropbox/ZEB Money/Synchro/Groupes") + (rest.empty() ? "" : "/" + rest);
    }
    std::string GroupFolder() { return Groupes(U8(Prefs().groupe)); }
    // Active through the activation itself, every default account synchronised.
    void Activate()
    {
        std::vector<ZEBSynchroiOSGroupeCompte> accounts;
        ZEBSyncDefaultAccountList(G(), accounts);
        services.ExpectAlert("La synchronisation est active.");
        ASSERT_TRUE(ZEBSyncStart(G(), accounts, 24, false));
        services.VerifyAllConsumed();
    }

    FakeButtonPeer& Button(CPPane* pane) { return *platform.ControlPeerOf<FakeButtonPeer>(pane); }
    void Click(CPPane* pane) { Button(pane).SendClick(); }
    void Next(CPAssistantForm* form) { Click(form->GetNavigationButton(kCPAssistantNextItem)); }
    void Back(CPAssistantForm* form) { Click(form->GetNavigationButton(kCPAssistantBackItem)); }
    void Quit(CPAssistantForm* form) { Click(form->GetNavigationButton(kCPAssistantQuitItem)); }
    bool Enabled(CPPane* pane) { return Button(pane).enabled; }
    std::string Title(CPAssistantForm* form)
    {
        return platform.ControlPeerOf<FakeControlPeer>(form->GetTitleText())->title.ToUTF8();
    }
    template <class Panel>
    Panel* PanelOf(CPAssistantForm* form)
    {
        auto* panel = dynamic_cast<Panel*>(form->GetCurrentPanel());
        EXPECT_NE(panel, nullptr) << "panel " << form->GetCurrentPanelNumber();
        return panel;
    }
    static std::vector<std::string> Lines(CPAssistantFormList* list)
    {
        std::vector<std::string> lines;
        for (SInt32 i = 0; i < list->CountLines(); ++i) {
            Str255 text = {};
            list->GetLine(i, text);
            lines.push_back(PString(text).ToUTF8());
        }
        return lines;
    }
    static std::vector<std::string> Names(const std::vector<ZEBSynchroiOSGroupeCompte>& accounts)
    {
        std::vector<std::string> out;
        for (const auto& a : accounts)
            out.push_back(a.name.ToUTF8() + "/" + a.shortName.ToUTF8());
        return out;
    }
    // Which of the five choices are enabled and which is ticked ("E." enabled, "x" ticked).
    std::string Choices(ZEBSynchroiOSChooseActionPanel* panel)
    {
        std::string out;
        for (SInt16 n = 1; n <= 5; ++n) {
            CPAssistantFormRadioBtn* choice = panel->GetChoice(n);
            out += choice->IsEnabled() ? (choice->GetValue() ? "X" : "E") : (choice->GetValue() ? "x" : ".");
        }
        return out;
    }
    void Type(CPPane* field, const std::string& utf8)
    {
        auto* peer = platform.ControlPeerOf<FakeTextFieldPeer>(field);
        peer->selectAllText();
        peer->SendType(utf8);
    }
    void DoubleClick(CPAssistantFormList* list, SInt32 line, UInt32 modifiers = 0)
    {
        list->HandleLineClick(line, Point{}, 1, modifiers);
    }
    void MakeUpload(const std::string& id, const std::string& phone)
    {
        ASSERT_TRUE(MakePhoneUpload(Groupes(), id, phone));
    }
    static void WritePlist(const std::string& path, const CPPlistRef& root)
    {
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_TRUE(CPPlistWriteFile(path, *root));
    }
};

} // namespace

TEST_F(PhoneSyncAssistantTest, WithoutTheCloudFolderTheWelcomeThenDropboxThenTheChoice)
{
    AddAccounts({"Courant"});
    fs::remove_all(home.Path("Dropbox"));
    ZEBSynchroiOSAssistantForm* form = ZEBSyncOpenAssistant(G(), false);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetCurrentPanelNumber(), 1);
    EXPECT_EQ(Title(form), "Synchronisation avec votre iPhone/iPad/iPod");
    auto* welcome = PanelOf<ZEBSynchroiOSWelcomePanel>(form);
    EXPECT_FALSE(welcome->HasPhones());
    ASSERT_NE(welcome->GetStore(), nullptr);
    EXPECT_FALSE(Enabled(welcome->GetStore()));   // no page of ours yet
    EXPECT_FALSE(Enabled(form->GetNavigationButton(kCPAssistantBackItem)));

    Next(form);
    ASSERT_EQ(form->GetCurrentPanelNumber(), 2);
    auto* dropbox = PanelOf<ZEBSynchroiOSDropBoxPanel>(form);
    Click(dropbox->GetSite());
    EXPECT_EQ(services.openedURLs, std::vector<std::string>{"https://www.dropbox.com/"});
    services.ExpectAlert("Impossible de continuer, DropBox n'est pas installé !");
    Next(form);
    services.VerifyAllConsumed();
    EXPECT_EQ(form->GetCurrentPanelNumber(), 2);

    fs::create_directories(home.Path("Dropbox"));
    Next(form);
    EXPECT_EQ(form->GetCurrentPanelNumber(), 3);
    EXPECT_TRUE(fs::is_directory(Groupes()));
    // Not active, one account: only "Synchroniser" can be chosen.
    EXPECT_EQ(Choices(PanelOf<ZEBSynchroiOSChooseActionPanel>(form)), "X....");
    Back(form);
    EXPECT_EQ(form->GetCurrentPanelNumber(), 1);
    Quit(form);   // nothing done
    EXPECT_FALSE(Prefs().on);
}

TEST_F(PhoneSyncAssistantTest, ANewGroupWithoutAccountsEndsOnTheImportChoice)
{
    ZEBSynchroiOSAssistantForm* form = ZEBSyncOpenAssistant(G(), false);
    ASSERT_NE(form, nullptr);
    Next(form);   // the cloud folder is there
    auto* choose = PanelOf<ZEBSynchroiOSChooseActionPanel>(form);
    EXPECT_EQ(Choices(choose), "....X");   // the disabled selection moved down
    MakeUpload("Famille-ABCDE", "iPhone de Paul");
    Next(form);
    ASSERT_EQ(form->GetCurrentPanelNumber(), 5);
    auto* uploads = PanelOf<ZEBSynchroiOSUploadPanel>(form);
    EXPECT_EQ(Lines(uploads->GetList()), std::vector<std::string>{"iPhone de Paul"});
    EXPECT_FALSE(Enabled(form->GetNavigationButton(kCPAssistantNextItem)));
    Back(form);
    EXPECT_EQ(form->GetCurrentPanelNumber(), 3);
    Quit(form);
    EXPECT_TRUE(fs::exists(Groupes("Famille-ABCDE/Upload")));
}

TEST_F(PhoneSyncAssistantTest, AnActiveGroupStartsOnTheChoiceAndStopsAfterTheWindow)
{
    AddAccounts({"Courant"});
    Activate();
    const std::string groupFolder = GroupFolder();
    ZEBSynchroiOSAssistantForm* form = ZEBSyncOpenAssistant(G(), false);
    ASSERT_EQ(form->GetCurrentPanelNumber(), 3);
    EXPECT_EQ(Choices(PanelOf<ZEBSynchroiOSChooseActionPanel>(form)), ".XEE.");
    Quit(form);
    EXPECT_TRUE(Prefs().on);

    // Its folder gone, the default sends everything again; the stop is chosen by hand.
    fs::remove_all(groupFolder);
    form = ZEBSyncOpenAssistant(G(), false);
    auto* choose = PanelOf<ZEBSynchroiOSChooseActionPanel>(form);
    EXPECT_EQ(Choices(choose), ".EXE.");
    Click(choose->GetChoice(4));
    // The confirmation comes once the window is gone.
    services.ExpectAsk("Vous confirmez ne plus vouloir synchroniser votre groupe de comptes ?", true);
    bool windowGoneFirst = false;
    Next(form);
    windowGoneFirst = CPWindow::GetModalHead() == nullptr;
    services.VerifyAllConsumed();
    EXPECT_TRUE(windowGoneFirst);
    EXPECT_FALSE(Prefs().on);
    EXPECT_EQ(U8(Prefs().groupe), "");
}

TEST_F(PhoneSyncAssistantTest, DecliningTheStopLeavesTheSynchronisation)
{
    AddAccounts({"Courant"});
    Activate();
    ZEBSynchroiOSAssistantForm* form = ZEBSyncOpenAssistant(G(), false);
    Click(PanelOf<ZEBSynchroiOSChooseActionPanel>(form)->GetChoice(4));
    services.ExpectAsk("Vous confirmez ne plus vouloir synchroniser", false);
    Next(form);
    EXPECT_TRUE(Prefs().on);
    EXPECT_TRUE(fs::is_directory(GroupFolder()));
    // Changing the settings asks first; declined, the panel stays.
    form = ZEBSyncOpenAssistant(G(), false);
    services.ExpectAsk("Si vous modifiez les options, la synchronisation sera réinitialisée", false);
    Next(form);
    EXPECT_EQ(form->GetCurrentPanelNumber(), 3);
    Quit(form);
}

TEST_F(PhoneSyncAssistantTest, TheOptionsPanelChoosesTheAccountsTheirOrderAndTheMonths)
{
    AddAccounts({"Courant", "Épargne", "Livret", "Titres"});
    ZEBSynchroiOSAssistantForm* form = ZEBSyncOpenAssistant(G(), false);
    Next(form);   // panel 3
    Next(form);   // "Synchroniser": panel 4
    ASSERT_EQ(form->GetCurrentPanelNumber(), 4);
    auto* options = PanelOf<ZEBSynchroiOSOptionsPanel>(form);
    EXPECT_EQ(Lines(options->GetSyncList()), (std::vector<std::string>{"Courant", "Épargne", "Livret", "Titres"}));
    EXPECT_TRUE(Lines(options->GetNoSyncList()).empty());
    EXPECT_EQ(Button(options->GetShortNames()).intVal, 0);
    EXPECT_EQ(options->GetMonths()->GetValue(), 24);

    DoubleClick(options->GetSyncList(), 3);   // Titres to the left
    DoubleClick(options->GetSyncList(), 7);   // below the last line: nothing
    EXPECT_EQ(Lines(options->GetNoSyncList()), std::vector<std::string>{"Titres"});
    services.ExpectAskText("Veuillez indiquer le nom court pour Courant :", "CC");
    DoubleClick(options->GetSyncList(), 0, kCPOptionKey);
    services.VerifyAllConsumed();
    EXPECT_EQ(Button(options->GetShortNames()).intVal, 1);
    EXPECT_TRUE(form->GetUseShortNames());
    EXPECT_EQ(Lines(options->GetSyncList()), (std::vector<std::string>{"CC", "Épargne", "Livret"}));
    services.ExpectAskText("Veuillez indiquer le nom court pour le compte Titres :", "", false);
    DoubleClick(options->GetNoSyncList(), 0, kCPOptionKey);   // cancelled: nothing
    EXPECT_EQ(Lines(options->GetNoSyncList()), std::vector<std::string>{"Titres"});

    // Livret dragged to the top.
    options->GetSyncList()->MoveLine(2, 0);
    EXPECT_EQ(Lines(options->GetSyncList()), (std::vector<std::string>{"Livret", "CC", "Épargne"}));
    EXPECT_EQ(Names(form->SyncAccounts()),
              (std::vector<std::string>{"Livret/Livret", "Courant/CC", "Épargne/Épargne"}));

    Type(options->GetMonths(), "500");   // beyond the range: 120
    services.ExpectAlert("La synchronisation est active.");
    Next(form);
    services.VerifyAllConsumed();
    EXPECT_TRUE(Prefs().on);
    SInt16 months = 0;
    bool shortNames = false;
    std::vector<ZEBSynchroiOSGroupeCompte> stored;
    ASSERT_TRUE(ZEBSyncReadAccountList(G(), months, stored, shortNames));
    EXPECT_EQ(months, 120);
    EXPECT_TRUE(shortNames);
    EXPECT_EQ(Names(stored), (std::vector<std::string>{"Livret/Livret", "Courant/CC", "Épargne/Épargne"}));
}

TEST_F(PhoneSyncAssistantTest, TheOptionsOfAnActiveGroupAreTheStoredOnesAndAskBeforeTheReset)
{
    AddAccounts({"Courant", "Épargne"});
    std::vector<ZEBSynchroiOSGroupeCompte> accounts;
    ZEBSyncDefaultAccountList(G(), accounts);
    accounts.erase(accounts.begin());   // only Épargne
    accounts[0].shortName = PString::FromUTF8("Ép");
    services.ExpectAlert("La synchronisation est active.");
    ASSERT_TRUE(ZEBSyncStart(G(), accounts, 6, true));

    // A reset asks on the options' "Suite" (a change of the settings asked before them).
    ZEBSynchroiOSAssistantForm* form = ZEBSyncOpenAssistant(G(), false);
    Click(PanelOf<ZEBSynchroiOSChooseActionPanel>(form)->GetChoice(3));
    Next(form);
    services.VerifyAllConsumed();
    ASSERT_EQ(form->GetCurrentPanelNumber(), 4);
    auto* options = PanelOf<ZEBSynchroiOSOptionsPanel>(form);
    EXPECT_EQ(Lines(options->GetSyncList()), std::vector<std::string>{"Ép"});
    EXPECT_EQ(Lines(options->GetNoSyncList()), std::vector<std::string>{"Courant"});
    EXPECT_EQ(Button(options->GetShortNames()).intVal, 1);
    Click(options->GetShortNames());   // names again
    EXPECT_EQ(Lines(options->GetSyncList()), std::vector<std::string>{"Épargne"});

    Type(options->GetMonths(), "0");
    services.ExpectAsk("La synchronisation va être réinitialisée et les modifications perdues. Continuer ?", false);
    Next(form);
    services.VerifyAllConsumed();
    EXPECT_EQ(form->GetCurrentPanelNumber(), 4);
    EXPECT_EQ(form->GetMonths(), 6);   // not taken
    services.ExpectAsk("La synchronisation va être réinitialisée", true);
    services.ExpectAlert("Les données ont été envoyées.");
    Next(form);
    services.VerifyAllConsumed();
    SInt16 months = 0;
    bool shortNames = true;
    std::vector<ZEBSynchroiOSGroupeCompte> stored;
    ASSERT_TRUE(ZEBSyncReadAccountList(G(), months, stored, shortNames));
    EXPECT_EQ(months, 1);
    EXPECT_FALSE(shortNames);
}

TEST_F(PhoneSyncAssistantTest, TheMonthsAreKeptFromOneToHundredTwenty)
{
    const struct {
        SInt32 typed;
        SInt16 kept;
    } cases[] = {{-5, 1}, {0, 1}, {1, 1}, {24, 24}, {120, 120}, {121, 120}, {70000, 120}};
    for (const auto& c : cases)
        EXPECT_EQ(ZEBSyncClampMonths(c.typed), c.kept) << c.typed;
}

TEST_F(PhoneSyncAssistantTest, TheWelcomeListsThePhonesAndRemovesOne)
{
    AddAccounts({"Courant"});
    Activate();
    const std::string synchros = GroupFolder() + "/Synchros";
    WritePlist(synchros + "/synchros.plist",
               Dict({{"Desktop", Dict({{"id", Int(1)}, {"name", Str("Desktop")}})},
                     {"A", Dict({{"id", Int(2)}, {"name", Str("iPhone de Paul")}})},
                     {"B", Dict({{"id", Int(3)}, {"name", Str("iPad de\tMarie")}})}}));
    fs::create_directories(synchros + "/A");
    fs::create_directories(synchros + "/B");

    ZEBSynchroiOSAssistantForm* form = ZEBSyncOpenAssistant(G(), false);
    Back(form);
    ASSERT_EQ(form->GetCurrentPanelNumber(), 1);
    auto* welcome = PanelOf<ZEBSynchroiOSWelcomePanel>(form);
    ASSERT_TRUE(welcome->HasPhones());
    EXPECT_EQ(Lines(welcome->GetList()), (std::vector<std::string>{"iPhone de Paul", "iPad deMarie"}));
    EXPECT_FALSE(Enabled(welcome->GetRemove()));
    welcome->GetList()->SelectLine(0, true);
    EXPECT_TRUE(Enabled(welcome->GetRemove()));
    services.ExpectAsk("Supprimer la synchronisation avec iPhone de Paul ?", false);
    Click(welcome->GetRemove());
    EXPECT_EQ(welcome->GetList()->CountLines(), 2);
    services.ExpectAsk("Supprimer la synchronisation avec iPhone de Paul ?", true);
    Click(welcome->GetRemove());
    services.VerifyAllConsumed();
    EXPECT_EQ(Lines(welcome->GetList()), std::vector<std::string>{"iPad deMarie"});
    EXPECT_FALSE(fs::exists(synchros + "/A"));
    EXPECT_TRUE(fs::exists(synchros + "/B"));
    Quit(form);
}

TEST_F(PhoneSyncAssistantTest, UploadsFirstWithOneUploadImportsWithoutAWindow)
{
    MakeUpload("Famille-ABCDE", "iPhone de Paul");
    services.ExpectAlert("Les comptes ont été importés.");
    EXPECT_EQ(ZEBSyncOpenAssistant(G(), true), nullptr);
    services.VerifyAllConsumed();
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
    EXPECT_TRUE(Prefs().on);
    EXPECT_EQ(U8(Prefs().groupe), "Famille-ABCDE");
    EXPECT_FALSE(fs::exists(Groupes("Famille-ABCDE/Upload")));
}

TEST_F(PhoneSyncAssistantTest, UploadsFirstWithTwoUploadsPicksOneOnTheUploadPanel)
{
    MakeUpload("Famille-ABCDE", "iPhone de Paul");
    MakeUpload("Vacances-FGHIJ", "iPad de Marie");
    ZEBSynchroiOSAssistantForm* form = ZEBSyncOpenAssistant(G(), true);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->GetCurrentPanelNumber(), 5);
    EXPECT_EQ(form->GetAction(), ZEBSynchroiOSAssistantForm::kImport);
    auto* uploads = PanelOf<ZEBSynchroiOSUploadPanel>(form);
    EXPECT_EQ(Lines(uploads->GetList()), (std::vector<std::string>{"iPhone de Paul", "iPad de Marie"}));
    Next(form);   // nothing selected: stays
    EXPECT_EQ(form->GetCurrentPanelNumber(), 5);
    uploads->GetList()->SelectLine(1, true);
    EXPECT_TRUE(Enabled(form->GetNavigationButton(kCPAssistantNextItem)));
    services.ExpectAlert("Les comptes ont été importés.");
    Next(form);
    services.VerifyAllConsumed();
    EXPECT_EQ(U8(Prefs().groupe), "Vacances-FGHIJ");
    EXPECT_TRUE(fs::exists(Groupes("Famille-ABCDE/Upload")));
}

TEST_F(PhoneSyncAssistantTest, TheCommandsOpenTheInstalledAssistant)
{
    AddAccounts({"Courant"});
    auto saved = ZEBUserPreferences::PhoneSyncAssistantOpener();
    ZEBInstallAssistants();
    EXPECT_TRUE(G()->RunCommand(2029));
    CPWindow* window = CPWindow::GetModalHead();
    ASSERT_NE(window, nullptr);
    auto* form = dynamic_cast<ZEBSynchroiOSAssistantForm*>(window->GetOwner());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetCurrentPanelNumber(), 1);
    Quit(form);

    // The accounts list's command: the assistant; with Option, nothing.
    ZEBUserComptes module(G());
    bool enabled = false, marked = false;
    EXPECT_TRUE(module.GetCommandState(kZEBPhoneSyncCommand, enabled, marked));
    EXPECT_TRUE(enabled);
    services.modifiers = kCPOptionKey;
    EXPECT_TRUE(module.RunCommand(kZEBPhoneSyncCommand));
    services.modifiers = 0;
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
    EXPECT_TRUE(module.RunCommand(kZEBPhoneSyncCommand));
    ASSERT_NE(CPWindow::GetModalHead(), nullptr);
    form = dynamic_cast<ZEBSynchroiOSAssistantForm*>(CPWindow::GetModalHead()->GetOwner());
    ASSERT_NE(form, nullptr);
    Quit(form);
    ZEBUserPreferences::PhoneSyncAssistantOpener() = saved;
}
