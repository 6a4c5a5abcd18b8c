// The group assistants (first accounts, accounts import, new group) and the container's
// services that make a new group in a new folder, on the recording platform with a
// temporary Documents folder and models folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/files/CPFileSync.h"
#include "account/ZEBCompte.h"
#include "assistants/ZEBGroupMaker.h"
#include "assistants/ZEBNewCompteAssistantForm.h"
#include "assistants/ZEBNewGroupAssistantForm.h"
#include "assistants/ZEBUserNewComptesAssistantForm.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserDevisesSet.h"
#include "tests/group/AccountsTestSupport.h"
#include "tests/support/EnvScope.h"
#include "tests/ui/support/FakeControls.h"
#include "tests/ui/support/FakePlatform.h"
#include "ui/CPWindow.h"
#include "ui/forms/CPAssistantFormItems.h"

namespace fs = std::filesystem;

namespace {

std::string Utf8(const PString& s) { return s.ToUTF8(); }

std::vector<std::string> gImports;

// An account whose operations list takes any statement file and notes its name.
class StatementAccount : public AccountsContainer::Account {
public:
    using AccountsContainer::Account::Account;
    bool ImportStatementFile(const CPFileSpec& file, bool) override
    {
        Str255 name = {};
        CPGetFileName(file, name, true);
        gImports.push_back(StringWithPString(name));
        return true;
    }
};

// The application object's services over the two halves of the test container.
class MakerContainer : public AccountsContainer {
protected:
    ZEBCompte* NewAccount(const CPFileSpec& spec, bool noTrailer) override
    {
        return new StatementAccount(this, GetAccountOwner(), spec, noTrailer);
    }

public:
    bool CreateFirstAccounts(const CPFileSpec& folder,
                             const ZEBUserNewCompteEntry (&entries)[kZEBFirstAccountsCount]) override
    {
        ++made;
        return ZEBMakeFirstAccounts(*this, *this, folder, entries);
    }
    bool NewGroupFromQIFFolder(const CPFileSpec& file, const CPFileSpec& folder) override
    {
        ++made;
        return ZEBMakeGroupFromQIFFolder(*this, file, folder);
    }
    bool NewGroupFromXMD(const CPFileSpec& file, const CPFileSpec& folder) override
    {
        ++made;
        return ZEBMakeGroupFromXMD(*this, file, folder);
    }
    bool RunApplicationCommand(SInt32 command) override
    {
        commands.push_back(command);
        return true;
    }
    int made = 0;
    std::vector<SInt32> commands;
};

void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class GroupAssistantsTest : public AccountsGroupTest {
protected:
    FakePlatform platform;
    TempFolder data;
    TempFolder home;
    EnvScope dataHome{"XDG_DATA_HOME", data.Path()};
    EnvScope homeDir{"HOME", home.Path()};
    EnvScope configHome{"XDG_CONFIG_HOME", home.Path() + "/.config"};
    const fs::path documents = fs::path(home.Path()) / "Documents";
    MakerContainer* maker = nullptr;

    GroupAssistantsTest()
    {
        container.reset();
        auto owned = std::make_unique<MakerContainer>();
        maker = owned.get();
        container = std::move(owned);
        OpenGroup();
    }
    void SetUp() override { ZEBContainer::SetCurrent(container.get()); }
    void TearDown() override
    {
        while (CPWindow* left = CPWindow::GetModalHead()) {
            ADD_FAILURE() << "a window is left";
            if (!platform.PeerOf(left) || !platform.PeerOf(left)->SendShouldClose())
                break;
        }
        ZEBContainer::SetCurrent(nullptr);
        AccountsGroupTest::TearDown();
    }

    fs::path Models() { return fs::path(data.Path()) / "zebmoney" / "Mod\u00E8les"; }
    FakeButtonPeer& Button(CPPane* pane) { return *platform.ControlPeerOf<FakeButtonPeer>(pane); }
    void Click(CPPane* pane) { Button(pane).SendClick(); }
    void Next(CPAssistantForm* form) { Click(form->GetNavigationButton(kCPAssistantNextItem)); }
    void Back(CPAssistantForm* form) { Click(form->GetNavigationButton(kCPAssistantBackItem)); }
    void Quit(CPAssistantForm* form) { Click(form->GetNavigationButton(kCPAssistantQuitItem)); }
    bool NextEnabled(CPAssistantForm* form) { return Button(form->GetNavigationButton(kCPAssistantNextItem)).enabled; }
    std::string NextTitle(CPAssistantForm* form)
    {
        return Utf8(platform.ControlPeerOf<FakeControlPeer>(form->GetNavigationButton(kCPAssistantNextItem))->title);
    }
    std::string Title(CPAssistantForm* form)
    {
        return Utf8(platform.ControlPeerOf<FakeControlPeer>(form->GetTitleText())->title);
    }
    template <class Panel>
    Panel* PanelOf(CPAssistantForm* form)
    {
        auto* panel = dynamic_cast<Panel*>(form->GetCurrentPanel());
        EXPECT_NE(panel, nullptr) << "panel " << form->GetCurrentPanelNumber();
        return panel;
    }
    void Type(CPPane* field, const std::string& utf8)
    {
        auto* peer = platform.ControlPeerOf<FakeTextFieldPeer>(field);
        peer->selectAllText();
        if (utf8.empty())
            peer->SendKey(8);
        else
            peer->SendType(utf8);
    }
    // The first-accounts assistant with only these entries ticked, past its first panel.
    ZEBUserNewComptesAssistantForm* FirstAccountsWith(std::vector<int> ticked)
    {
        ZEBUserNewComptesAssistantForm* form = ZEBUserNewComptesAssistantForm::Open(nullptr);
        auto* welcome = PanelOf<ZEBUserNewComptesAssistantWelcomePanel>(form);
        for (int i = 0; i < 4; ++i) {
            const bool want = std::find(ticked.begin(), ticked.end(), i + 1) != ticked.end();
            if ((Button(welcome->GetBox(i)).intVal != 0) != want)
                Click(welcome->GetBox(i));
        }
        Next(form);
        return form;
    }
};

} // namespace

TEST_F(GroupAssistantsTest, FirstAccountsFollowTheTickedEntries)
{
    ZEBUserNewComptesAssistantForm* form = ZEBUserNewComptesAssistantForm::Open(nullptr);
    EXPECT_EQ(Utf8(platform.PeerOf(form->GetWindow())->mTitle), "Assistant de création de comptes");
    EXPECT_EQ(Title(form), "Bienvenue dans l'assistant de création de comptes");
    auto* welcome = PanelOf<ZEBUserNewComptesAssistantWelcomePanel>(form);
    ASSERT_NE(welcome, nullptr);
    // The constructor's choice: Monsieur and Titres.
    EXPECT_EQ(Button(welcome->GetBox(0)).intVal, 1);
    EXPECT_EQ(Button(welcome->GetBox(1)).intVal, 0);
    EXPECT_EQ(Button(welcome->GetBox(2)).intVal, 0);
    EXPECT_EQ(Button(welcome->GetBox(3)).intVal, 1);
    Click(welcome->GetBox(0));
    EXPECT_TRUE(NextEnabled(form));
    Click(welcome->GetBox(3));
    EXPECT_FALSE(NextEnabled(form));   // none ticked
    Click(welcome->GetBox(3));
    EXPECT_TRUE(NextEnabled(form));
    // Only "Compte Titres": 1, 5, 6 and back 6, 5, 1.
    Next(form);
    EXPECT_EQ(form->GetCurrentPanelNumber(), 5);
    EXPECT_EQ(Title(form), "Compte Titres");
    Next(form);
    EXPECT_EQ(form->GetCurrentPanelNumber(), 6);
    EXPECT_EQ(Title(form), "Création des comptes");
    EXPECT_EQ(NextTitle(form), "Suite");
    Back(form);
    EXPECT_EQ(form->GetCurrentPanelNumber(), 5);
    Back(form);
    EXPECT_EQ(form->GetCurrentPanelNumber(), 1);
    // Every entry: 2, 3, 4, 5, 6.
    for (int i = 0; i < 3; ++i)
        Click(PanelOf<ZEBUserNewComptesAssistantWelcomePanel>(form)->GetBox(i));
    std::vector<SInt16> seen;
    for (int i = 0; i < 5; ++i) {
        Next(form);
        seen.push_back(form->GetCurrentPanelNumber());
    }
    EXPECT_EQ(seen, (std::vector<SInt16>{2, 3, 4, 5, 6}));
    Quit(form);
    EXPECT_EQ(maker->made, 0);
}

TEST_F(GroupAssistantsTest, AnAccountPanelNeedsANameAndASecondRunKeepsTheBalances)
{
    ZEBUserNewComptesAssistantForm* form = FirstAccountsWith({1, 3});
    auto* panel = PanelOf<ZEBUserNewComptesAssistantCompteSetupPanel>(form);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Title(form), "Compte chèque Monsieur");
    EXPECT_EQ(Utf8(panel->GetName()->GetFieldText()), "Compte chèque Monsieur");
    Type(panel->GetName(), "");
    EXPECT_FALSE(NextEnabled(form));
    Type(panel->GetName(), "Courant");
    EXPECT_TRUE(NextEnabled(form));
    Type(panel->GetBalance(), "1250,00");
    Next(form);
    EXPECT_EQ(form->GetCurrentPanelNumber(), 4);
    panel = PanelOf<ZEBUserNewComptesAssistantCompteSetupPanel>(form);
    Type(panel->GetBalance(), "300");
    Next(form);
    Quit(form);
    const ZEBUserNewComptesData& data = ZEBGetNewComptesData();
    EXPECT_EQ(Utf8(data.entries[0].name), "Courant");
    EXPECT_DOUBLE_EQ(data.entries[0].balance, 1250.0);
    EXPECT_DOUBLE_EQ(data.entries[2].balance, 300.0);

    // The second run: balances kept, the first three shown with their default names,
    // the fourth "Compte Titres".
    form = FirstAccountsWith({1, 2, 3, 4});
    panel = PanelOf<ZEBUserNewComptesAssistantCompteSetupPanel>(form);
    EXPECT_EQ(Utf8(panel->GetName()->GetFieldText()), "Compte chèque Monsieur");
    EXPECT_DOUBLE_EQ(panel->GetBalance()->GetNumber(), 1250.0);
    Next(form);
    EXPECT_EQ(Utf8(PanelOf<ZEBUserNewComptesAssistantCompteSetupPanel>(form)->GetName()->GetFieldText()),
              "Compte chèque Madame");
    Next(form);
    panel = PanelOf<ZEBUserNewComptesAssistantCompteSetupPanel>(form);
    EXPECT_EQ(Utf8(panel->GetName()->GetFieldText()), "Compte Epargne");
    EXPECT_DOUBLE_EQ(panel->GetBalance()->GetNumber(), 300.0);
    Next(form);
    EXPECT_EQ(Utf8(PanelOf<ZEBUserNewComptesAssistantCompteSetupPanel>(form)->GetName()->GetFieldText()),
              "Compte Titres");
    Quit(form);
}

TEST_F(GroupAssistantsTest, TheDestinationInDocumentsIsCheckedBeforeAnythingIsMade)
{
    const fs::path comptes = documents / "Comptes";
    ZEBUserNewComptesAssistantForm* form = FirstAccountsWith({4});
    Next(form);
    auto* doIt = PanelOf<ZEBUserNewComptesAssistantDoItPanel>(form);
    ASSERT_NE(doIt, nullptr);
    EXPECT_EQ(Utf8(platform.ControlPeerOf<FakeControlPeer>(doIt->GetDocumentsRadio())->title),
              "Dans le dossier Comptes de Documents");
    EXPECT_EQ(Button(doIt->GetDocumentsRadio()).intVal, 1);
    EXPECT_EQ(Utf8(doIt->GetName()->GetFieldText()), "Mes comptes");

    // Cancelling the save panel of "À un autre endroit…" ticks the first radio again.
    services.ExpectSaveFile("", false);
    Click(doIt->GetElsewhereRadio());
    services.VerifyAllConsumed();
    EXPECT_EQ(Button(doIt->GetDocumentsRadio()).intVal, 1);
    EXPECT_EQ(Button(doIt->GetElsewhereRadio()).intVal, 0);

    // A name that exists in Documents/Comptes, or that is no name: the panel stays.
    struct Case {
        const char* name;
        const char* alert;
    };
    fs::create_directories(comptes / "Famille");
    for (const Case c : {Case{"Famille", "Un dossier portant le nom Famille existe déjà !"},
                         Case{"a/b", "Ce nom ne peut pas être un nom de fichier."},
                         Case{".cache", "Ce nom ne peut pas être un nom de fichier."}}) {
        SCOPED_TRACE(c.name);
        Type(doIt->GetName(), c.name);
        services.ExpectAlert(c.alert);
        Next(form);
        services.VerifyAllConsumed();
        EXPECT_EQ(form->GetCurrentPanel(), doIt);
    }
    Type(doIt->GetName(), "");
    EXPECT_FALSE(NextEnabled(form));
    Quit(form);
    EXPECT_EQ(maker->made, 0);
    // Documents/Comptes is made when missing.
    fs::remove_all(comptes);
    form = FirstAccountsWith({4});
    Next(form);
    doIt = PanelOf<ZEBUserNewComptesAssistantDoItPanel>(form);
    Type(doIt->GetName(), "Famille");
    Next(form);
    EXPECT_TRUE(fs::is_directory(comptes));
    EXPECT_EQ(maker->made, 1);
    EXPECT_TRUE(fs::is_regular_file(comptes / "Famille" / "Famille.zebgroupe"));
}

TEST_F(GroupAssistantsTest, FirstAccountsMakeTheGroupTheAccountsAndTheirLists)
{
    WriteFile(Models() / "Cat\u00E9gories" / "Cat\u00E9gories par d\u00E9faut.txt", "Nom\rAlimentation\rLoisirs\r");
    WriteFile(Models() / "Affectations" / "Affectations par d\u00E9faut.txt", "Nom\rMonsieur\rMadame\rVoiture\r");
    ZEBUserNewComptesAssistantForm* form = FirstAccountsWith({1, 4});
    auto* panel = PanelOf<ZEBUserNewComptesAssistantCompteSetupPanel>(form);
    Type(panel->GetBalance(), "1250,00");
    Next(form);
    Next(form);
    Next(form);   // in Documents/Comptes/Mes comptes
    const fs::path made = documents / "Comptes" / "Mes comptes";
    EXPECT_TRUE(fs::is_regular_file(made / "Mes comptes.zebgroupe"));
    EXPECT_TRUE(fs::is_regular_file(made / "Compte chèque Monsieur.zebcompte"));
    EXPECT_TRUE(fs::is_regular_file(made / "Compte Titres.zebcompte"));
    ASSERT_NE(container->Group(), nullptr);
    EXPECT_TRUE(container->Group()->IsFile(CPFileSpecFromString((made / "Mes comptes.zebgroupe").string())));
    EXPECT_EQ(container->Group()->CountAccounts(), 2);
    EXPECT_EQ(container->Group()->GetCategories()->Count(), 2);
    EXPECT_EQ(container->Group()->GetAffectations()->Count(), 3);
    ASSERT_EQ(container->CountOpenAccounts(), 2u);
    ZEBCompte* cheque = container->GetOpenAccount(1);
    ZEBCompte* titres = container->GetOpenAccount(2);
    EXPECT_EQ(cheque->GetAccountType(), 1);
    EXPECT_DOUBLE_EQ(cheque->GetReport().pointe, 1250.0);
    EXPECT_DOUBLE_EQ(cheque->GetReport().prevu, 0.0);
    EXPECT_FALSE(cheque->IsSecuritiesAccount());
    EXPECT_EQ(cheque->GetCurrency(), DeviseCode('EUR '));
    EXPECT_EQ(cheque->GetCategories()->Count(), 2);
    EXPECT_EQ(cheque->GetAffectations()->Count(), 3);
    EXPECT_EQ(titres->GetAccountType(), 3);
    EXPECT_TRUE(titres->IsSecuritiesAccount());
    EXPECT_EQ(titres->GetCurrency(), DeviseCode('EUR '));
    EXPECT_EQ(titres->GetCategories()->Count(), 2);
    EXPECT_EQ(titres->GetAffectations()->Count(), 0);   // the fourth takes the categories only
}

TEST_F(GroupAssistantsTest, ANonEmptyFolderAtTheTargetIsNeverDeleted)
{
    const fs::path elsewhere = fs::path(folder.Path("Ailleurs"));
    WriteFile(elsewhere / "précieux.txt", "garder");
    WriteFile(fs::path(folder.Path("Fichier")), "x");
    fs::create_directories(folder.Path("Vide"));
    ZEBUserNewCompteEntry entries[kZEBFirstAccountsCount];
    for (auto& e : entries)
        e.create = 0;
    struct Case {
        const char* name;
        bool made;
    };
    for (const Case c : {Case{"Ailleurs", false}, Case{"Fichier", true}, Case{"Vide", true}}) {
        SCOPED_TRACE(c.name);
        if (!c.made)
            services.ExpectAlert(std::string("Un dossier portant le nom ") + c.name + " existe déjà !");
        EXPECT_EQ(ZEBMakeFirstAccounts(*container, *container, Spec(c.name), entries), c.made);
        services.VerifyAllConsumed();
        EXPECT_EQ(fs::is_regular_file(fs::path(folder.Path(c.name)) / (std::string(c.name) + ".zebgroupe")), c.made);
    }
    EXPECT_TRUE(fs::is_regular_file(elsewhere / "précieux.txt"));
}

TEST_F(GroupAssistantsTest, TheImportChecksTheFileEndingAndFollowsTheKind)
{
    WriteFile(folder.Path("Source/Export.QIF"), "!Type:Bank\nD01/02/2024\nT-12.50\nPCafé\n^\n");
    WriteFile(folder.Path("Source/comptes.xmd"), "x");
    ZEBUserImportComptesAssistantForm* form = ZEBUserImportComptesAssistantForm::Open(nullptr);
    EXPECT_EQ(Utf8(platform.PeerOf(form->GetWindow())->mTitle), "Assistant d'importation de comptes");
    auto* welcome = PanelOf<ZEBUserImportComptesAssistantWelcomePanel>(form);
    EXPECT_EQ(Button(welcome->GetRadio(1)).intVal, 1);
    Next(form);
    EXPECT_EQ(form->GetCurrentPanelNumber(), 2);
    EXPECT_EQ(Title(form), "Importation de fichiers QIF (Money™, iBank™, etc)");
    services.ExpectOpenFile("", false);   // cancelled: stays, silently
    Next(form);
    EXPECT_EQ(form->GetCurrentPanelNumber(), 2);
    services.ExpectOpenFile(folder.Path("Source/comptes.xmd"));
    services.ExpectAlert("Désolé, le nom du fichier doit se terminer par .qif.");
    Next(form);
    EXPECT_EQ(form->GetCurrentPanelNumber(), 2);
    services.ExpectOpenFile(folder.Path("Source/Export.QIF"));
    Next(form);
    EXPECT_EQ(form->GetCurrentPanelNumber(), 4);
    EXPECT_EQ(Utf8(PanelOf<ZEBUserImportComptesAssistantGroupPanel>(form)->GetName()->GetFieldText()), "Mes comptes");
    Back(form);
    EXPECT_EQ(form->GetCurrentPanelNumber(), 2);
    Back(form);
    // XMD: 1, 3, 4 and back to 3.
    Click(PanelOf<ZEBUserImportComptesAssistantWelcomePanel>(form)->GetRadio(2));
    Next(form);
    EXPECT_EQ(form->GetCurrentPanelNumber(), 3);
    services.ExpectOpenFile(folder.Path("Source/comptes.xmd"));
    Next(form);
    EXPECT_EQ(form->GetCurrentPanelNumber(), 4);
    Back(form);
    EXPECT_EQ(form->GetCurrentPanelNumber(), 3);
    Quit(form);
    // The kind is remembered by the next run.
    form = ZEBUserImportComptesAssistantForm::Open(nullptr);
    EXPECT_EQ(Button(PanelOf<ZEBUserImportComptesAssistantWelcomePanel>(form)->GetRadio(2)).intVal, 1);
    Quit(form);
    ZEBGetImportComptesData().importKind = 1;
    EXPECT_EQ(maker->made, 0);
}

TEST_F(GroupAssistantsTest, AQIFFolderGivesOneAccountPerRegularQIFFile)
{
    const std::string qif = "!Type:Bank\nD01/02/2024\nT-12.50\nPCafé\n^\n";
    WriteFile(folder.Path("Source/Courant.qif"), qif);
    WriteFile(folder.Path("Source/Livret.QIF"), qif);
    WriteFile(folder.Path("Source/notes.txt"), "pas un relevé");
    fs::create_directories(folder.Path("Source/Dossier.qif"));
    WriteFile(folder.Path("Autre/Lien.qif"), qif);
    fs::create_symlink(folder.Path("Autre/Lien.qif"), folder.Path("Source/Lien.qif"));
    gImports.clear();
    EXPECT_TRUE(ZEBMakeGroupFromQIFFolder(*container, Spec("Source/Courant.qif"), Spec("Nouveau")));
    EXPECT_EQ(gImports, (std::vector<std::string>{"Courant.qif", "Livret.QIF"}));
    ASSERT_NE(container->Group(), nullptr);
    EXPECT_TRUE(container->Group()->IsFile(Spec("Nouveau/Nouveau.zebgroupe")));
    EXPECT_EQ(container->Group()->CountAccounts(), 2);
}

TEST_F(GroupAssistantsTest, TheNewGroupAssistantImportsTheListsAndOffersAFirstAccount)
{
    WriteFile(Models() / "Devises" / "USD.txt", "Nom\rUSD\r");
    WriteFile(Models() / "Devises" / "CHF.txt", "Nom\rCHF\r");
    WriteFile(Models() / "Devises" / "Image.png", "png");
    WriteFile(Models() / "Cat\u00E9gories" / "Maison.txt", "Nom\rAlimentation\rLoisirs\r");
    ZEBUserDevisesSet* devises = G().GetDevises();
    {   // the group holds USD already
        Devise usd = MakeDevise(1.1, 1.0, "Dollar", "$");
        Str255 name = {};
        CPCopyPString(PString("USD"), name);
        devises->Add(devises->UniqueID(), name, &usd, SInt32(sizeof usd), nullptr);
    }
    const SInt16 before = devises->Count();
    ZEBNewGroupAssistantForm* form = ZEBNewGroupAssistantForm::Open(&G());
    EXPECT_EQ(Utf8(platform.PeerOf(form->GetWindow())->mTitle), "Assistant du Groupe de comptes");
    Next(form);
    EXPECT_EQ(Title(form), "Étape 1 sur 5 : Préférences du groupe...");
    Next(form);
    EXPECT_EQ(Title(form), "Étape 2 sur 5 : Devises");
    auto* list = PanelOf<ZEBNewGroupAssistantFormListPanel>(form);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetList()->CountLines(), 2);   // CHF, USD; the picture is no list
    EXPECT_FALSE(list->GetList()->IsLineSelected(0));
    EXPECT_TRUE(list->GetList()->IsLineSelected(1));
    // At once: exactly the pre-selected list again (its record asks to be replaced),
    // then the note.
    services.ExpectAsk("Des données identiques existent déjà, les remplacer ?", true);
    services.ExpectAlert("Les devises sélectionnées ont été ajoutées.");
    Click(list->GetButton());
    services.VerifyAllConsumed();
    EXPECT_FALSE(devises->ExistsNamed(PString("CHF")));
    EXPECT_EQ(devises->Count(), before);
    Next(form);
    EXPECT_EQ(Title(form), "Étape 3 sur 5 : Catégories");
    list = PanelOf<ZEBNewGroupAssistantFormListPanel>(form);
    const SInt16 categories = G().GetCategories()->Count();
    EXPECT_TRUE(Button(list->GetButton()).enabled);   // before any change
    services.ExpectAlert("Les catégories sélectionnées ont été ajoutées.");
    Click(list->GetButton());   // nothing selected: nothing added, the note all the same
    services.VerifyAllConsumed();
    EXPECT_EQ(G().GetCategories()->Count(), categories);
    list->GetList()->SelectLine(0, true);
    EXPECT_TRUE(Button(list->GetButton()).enabled);
    services.ExpectAlert("Les catégories sélectionnées ont été ajoutées.");
    Click(list->GetButton());
    EXPECT_EQ(G().GetCategories()->Count(), categories + 2);
    Next(form);
    Next(form);
    EXPECT_EQ(Title(form), "Étape 5 sur 5 : C'est fini !");
    // "Fin" ends it; the group still has no account: the question, "Oui" the assistant.
    EXPECT_EQ(Utf8(Button(form->GetNavigationButton(kCPAssistantNextItem)).title), "Fin");
    EXPECT_TRUE(NextEnabled(form));
    services.ExpectAsk("Souhaitez-vous créer un premier compte maintenant ?", true);
    Next(form);
    services.VerifyAllConsumed();
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
    EXPECT_EQ(maker->commands, std::vector<SInt32>{2});

    // Quitting on panel 1: the question again; "Non" runs nothing.
    form = ZEBNewGroupAssistantForm::Open(&G());
    services.ExpectAsk("Souhaitez-vous créer un premier compte maintenant ?", false);
    Quit(form);
    EXPECT_EQ(maker->commands.size(), 1u);
}

// --- The lists shipped with the program ---------------------------------------------------

#include "account/sets/ZEBCompteModesSet.h"
#include "assistants/ZEBComptesSetupAssistantSetPanel.h"
#include "records/descriptors/ZEBAffectationDataStructure.h"
#include "records/descriptors/ZEBCategorieDataStructure.h"
#include "records/descriptors/ZEBDeviseDataStructure.h"
#include "records/descriptors/ZEBModeDataStructure.h"
#include "records/descriptors/ZEBOpAutoDataStructure.h"
#include "records/Mode.h"
#include "account/ZEBOpenEvent.h"
#include "records/OpPredefinie.h"
#include "records/OperationAuto.h"
#include "reports/group/ZEBUserSubBilan.h"

namespace {

const fs::path kShipped = fs::path(ZEB_SHIPPED_MODELS_DIR);

std::vector<std::string> Lines(CPAssistantFormList& list)
{
    std::vector<std::string> lines;
    for (SInt32 i = 0; i < list.CountLines(); ++i) {
        Str255 text = {};
        list.GetLine(i, text);
        lines.push_back(Utf8(PString(text)));
    }
    return lines;
}

std::string MacRoman(const std::string& bytes)
{
    Str255 text = {};
    text[0] = UInt8(std::min<size_t>(bytes.size(), 255));
    std::copy_n(bytes.begin(), text[0], text + 1);
    return Utf8(PString(text));
}

// The column names of a shipped list's first line (Mac Roman, tab-separated).
std::vector<std::string> Header(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string first;
    std::getline(in, first, '\r');
    std::vector<std::string> names;
    size_t from = 0;
    for (size_t tab; (tab = first.find('\t', from)) != std::string::npos; from = tab + 1)
        names.push_back(MacRoman(first.substr(from, tab - from)));
    names.push_back(MacRoman(first.substr(from)));
    return names;
}

std::vector<std::string> FieldNames(const CPDataStructure& structure)
{
    std::vector<std::string> names;
    for (SInt16 n = 1; n <= structure.FieldCount(); ++n) {
        Str255 name = {};
        structure.FieldName(n, name);
        names.push_back(Utf8(PString(name)));
    }
    return names;
}

} // namespace

TEST_F(GroupAssistantsTest, EveryShippedListNamesEveryColumnOfItsRecords)
{
    ZEBCompte* account = Open(AddAccountFile("Courant.zebcompte"));
    ASSERT_NE(account, nullptr);
    ZEBCategorieDataStructure categories(account->GetCategories());
    ZEBAffectationDataStructure affectations(account->GetAffectations());
    ZEBModeDataStructure modes(account->GetModes(), account->GetChequiers(), account->GetTargets());
    ZEBOpPredDataStructure preds(account->GetOpPreds(), account->GetPredSsOps(), account->GetSsOpPreds(),
                                 account->GetCategories(), account->GetAffectations(), account->GetModes(),
                                 account->GetTargets());
    ZEBOpAutoDataStructure autos(account->GetOpAutos(), account->GetAutosSsOps(), account->GetSsOpPreds(),
                                 account->GetCategories(), account->GetAffectations(), account->GetModes(),
                                 account->GetTargets());
    ZEBDeviseDataStructure devises(G().GetDevises());
    struct Case {
        const char* file;
        const CPDataStructure& structure;
        CPResourceSet* set;
    };
    const Case cases[] = {{"Catégories/Catégories par défaut.txt", categories, account->GetCategories()},
                          {"Affectations/Affectations par défaut.txt", affectations, account->GetAffectations()},
                          {"Modes/Modes par défaut.txt", modes, account->GetModes()},
                          {"Opérations prédéfinies/Op. prédéf. par défaut.txt", preds, account->GetOpPreds()},
                          {"Opérations automatiques/Op. auto. par défaut.txt", autos, account->GetOpAutos()}};
    for (const Case& c : cases)
        EXPECT_EQ(Header(kShipped / c.file), FieldNames(c.structure)) << c.file;
    int currencies = 0;
    for (const auto& entry : fs::directory_iterator(kShipped / "Devises")) {
        EXPECT_EQ(Header(entry.path()), FieldNames(devises)) << entry.path();
        ++currencies;
    }
    EXPECT_GE(currencies, 6);

    // Into the account as its set-up assistant imports them: no cell refused (no alert
    // may come), the kinds and references read back.
    services.SetNow(2026, 2, 10);
    for (const Case& c : cases) {
        const CPFileSpec file = CPFileSpecFromString((kShipped / c.file).string());
        ZEBImportSetFile(*c.set, c.structure, file);
    }
    services.VerifyAllConsumed();
    auto read = [](CPResourceSet* set, const char* name, auto& record) {
        ASSERT_TRUE(set->ExistsNamed(P(name))) << name;
        set->Read(set->IdByName(P(name)), &record, SInt32(sizeof record));
    };
    Mode cheque;
    read(account->GetModes(), "Chèque", cheque);
    EXPECT_EQ(cheque.type, kModeCheque);
    EXPECT_TRUE(cheque.debitModeType.Enabled);
    EXPECT_FALSE(cheque.creditModeType.Enabled);
    OpPredefinie salary;
    read(account->GetOpPreds(), "Salaire", salary);
    EXPECT_EQ(salary.debCred, 1);   // income
    EXPECT_EQ(salary.status, kOpEngage);
    EXPECT_EQ(ResID(salary.categorie), account->GetCategories()->IdByName(P("Salaire")));
    EXPECT_EQ(ResID(salary.mode), account->GetModes()->IdByName(P("Virement")));
    // Monthly, every month, first due at the end of the current month, nothing generated yet.
    EXPECT_EQ(account->GetOpAutos()->Count(), 6);
    for (const char* name : {"Loyer", "Électricité", "Assurance habitation", "Abonnement téléphone", "Impôts"}) {
        OperationAuto rent;
        read(account->GetOpAutos(), name, rent);
        EXPECT_EQ(Utf8(PString(rent.libelle)), name);
        EXPECT_EQ(rent.debCred, 0) << name;   // expense
        EXPECT_TRUE(ZEBIsScheduleActive(rent)) << name;
        EXPECT_EQ(rent.periode, 1);
        EXPECT_EQ(rent.periodeUnit, kTimeMonths);
        EXPECT_EQ(rent.monthFilter & 0xFFF, 0xFFFu);
        EXPECT_EQ(rent.next, CPMakeDate(28, 2, 2026)) << name;
        EXPECT_FALSE(rent.hasDateLimit || rent.hasNbrLimit || rent.createBefore || rent.fictive);
        EXPECT_EQ(rent.number, 0);
        EXPECT_EQ(rent.mois, kDefaultMonthCurrent);
        EXPECT_EQ(ResID(rent.mode), account->GetModes()->IdByName(P("Prélèvement"))) << name;
        EXPECT_NE(rent.categorie, 0) << name;
    }
    OperationAuto pay;
    read(account->GetOpAutos(), "Salaire", pay);
    EXPECT_EQ(pay.debCred, 1);   // income
    EXPECT_EQ(ResID(pay.categorie), account->GetCategories()->IdByName(P("Salaire")));
    EXPECT_EQ(ResID(pay.mode), account->GetModes()->IdByName(P("Virement")));
    Categorie income;
    read(account->GetCategories(), "Salaire", income);
    EXPECT_EQ(income.type, kCategorieRecette);
    Close(account);
}

// The new-group assistant over the shipped lists: currencies with their codes and
// symbols, categories with their kinds, so the group's income report has its income.
TEST_F(GroupAssistantsTest, TheShippedListsGiveTheGroupItsCurrenciesAndItsIncome)
{
    fs::create_directories(Models());
    fs::copy(kShipped, Models(), fs::copy_options::recursive);
    ZEBUserDevisesSet* devises = G().GetDevises();
    ASSERT_FALSE(devises->ExistsNamed(PString("USD")));
    ZEBNewGroupAssistantForm* form = ZEBNewGroupAssistantForm::Open(&G());
    Next(form);
    Next(form);
    EXPECT_EQ(Title(form), "Étape 2 sur 5 : Devises");
    auto* list = PanelOf<ZEBNewGroupAssistantFormListPanel>(form);
    ASSERT_NE(list, nullptr);
    const std::vector<std::string> offered = Lines(*list->GetList());
    for (const char* code : {"EUR", "USD", "GBP", "CHF", "JPY", "CAD"})
        EXPECT_NE(std::find(offered.begin(), offered.end(), code), offered.end()) << code;
    const SInt32 usd = SInt32(std::find(offered.begin(), offered.end(), "USD") - offered.begin());
    list->GetList()->SelectAllLines(false);
    list->GetList()->SelectLine(usd, true);
    services.ExpectAlert("Les devises sélectionnées ont été ajoutées.");
    Click(list->GetButton());
    services.VerifyAllConsumed();
    ASSERT_TRUE(devises->ExistsNamed(PString("USD")));
    Devise dollar;
    devises->Read(devises->IdByName(PString("USD")), &dollar, SInt32(sizeof dollar));
    EXPECT_EQ(Utf8(PString(dollar.symbol)), "$");
    EXPECT_EQ(Utf8(PString(dollar.monnaie)), "Dollar américain");
    EXPECT_GT(dollar.taux, 0);
    EXPECT_FALSE(devises->ExistsNamed(PString("GBP")));

    Next(form);
    EXPECT_EQ(Title(form), "Étape 3 sur 5 : Catégories");
    list = PanelOf<ZEBNewGroupAssistantFormListPanel>(form);
    ASSERT_EQ(Lines(*list->GetList()), std::vector<std::string>{"Catégories par défaut"});
    list->GetList()->SelectLine(0, true);
    services.ExpectAlert("Les catégories sélectionnées ont été ajoutées.");
    Click(list->GetButton());
    services.VerifyAllConsumed();
    CPResourceSet* all = G().GetCategories();
    ZEBUserRecettesCategoriesSet income(all);
    ZEBUserDepensesCategoriesSet expenses(all);
    ZEBUserEpargneCategoriesSet savings(all);
    EXPECT_TRUE(income.ExistsNamed(P("Salaire")));
    EXPECT_FALSE(expenses.ExistsNamed(P("Salaire")));
    EXPECT_TRUE(expenses.ExistsNamed(P("Alimentation")));
    EXPECT_TRUE(savings.ExistsNamed(P("Épargne")));
    EXPECT_EQ(income.Count() + expenses.Count() + savings.Count(), all->Count());
    // "Bilan des revenus" lists the salary, "Bilan des dépenses" does not.
    auto rowTitles = [&](UInt8 kind) {
        ZEBUserSubBilan report(&G(), kind, false);
        std::vector<std::string> titles;
        for (SInt16 row = 1; row <= SInt16(report.GetRows().Count()); ++row) {
            Str255 text = {};
            UInt8 style = 0;
            CPRGBColor colour{0, 0, 0};
            report.GetRows().GetTitle(row, text, style, colour);
            titles.push_back(Utf8(PString(text)));
        }
        return titles;
    };
    const std::vector<std::string> revenus = rowTitles(2), depenses = rowTitles(1);
    EXPECT_NE(std::find(revenus.begin(), revenus.end(), "Salaire"), revenus.end());
    EXPECT_EQ(std::find(revenus.begin(), revenus.end(), "Alimentation"), revenus.end());
    EXPECT_EQ(std::find(depenses.begin(), depenses.end(), "Salaire"), depenses.end());
    EXPECT_NE(std::find(depenses.begin(), depenses.end(), "Alimentation"), depenses.end());

    Next(form);
    list = PanelOf<ZEBNewGroupAssistantFormListPanel>(form);
    list->GetList()->SelectLine(0, true);
    services.ExpectAlert("Les affectations sélectionnées ont été ajoutées.");
    Click(list->GetButton());
    EXPECT_TRUE(G().GetAffectations()->ExistsNamed(P("Voiture")));
    Next(form);
    services.ExpectAsk("Souhaitez-vous créer un premier compte maintenant ?", false);
    Quit(form);
}

// The first accounts with long default lists: each document's lists reach its file in
// one write, whatever their length (the group's data and resource files at its
// creation and its resource file once more; each account's data file at its creation
// and its resource file once; then, the group being made aside, each account's resource
// file at its close there, the folder's rename into place and the group's references
// rewritten once at its place).
TEST_F(GroupAssistantsTest, FirstAccountsWriteEachDocumentOnceWhateverTheListsLength)
{
    std::string categories = "Nom\r", allocations = "Nom\r";
    for (int i = 1; i <= 40; ++i) {
        categories += "Cat\u00E9gorie " + std::to_string(i) + "\r";
        allocations += "Affectation " + std::to_string(i) + "\r";
    }
    WriteFile(Models() / "Cat\u00E9gories" / "Cat\u00E9gories par d\u00E9faut.txt", categories);
    WriteFile(Models() / "Affectations" / "Affectations par d\u00E9faut.txt", allocations);
    ZEBUserNewCompteEntry entries[kZEBFirstAccountsCount];
    for (int i = 0; i < kZEBFirstAccountsCount; ++i) {
        entries[i].create = i < 2;
        entries[i].name = PString::FromUTF8(i == 0 ? "Courant" : "Joint");
    }
    const CPFileSyncCounts before = CPGetFileSyncCounts();
    ASSERT_TRUE(ZEBMakeFirstAccounts(*container, *container, Spec("Famille"), entries));
    const CPFileSyncCounts after = CPGetFileSyncCounts();
    EXPECT_LE(after.renames - before.renames, 2u + 1u + 2u * 2u + 2u + 1u + 1u);
    ASSERT_NE(container->Group(), nullptr);
    EXPECT_EQ(container->Group()->GetCategories()->Count(), 40);
    ASSERT_EQ(container->CountOpenAccounts(), 2u);
    EXPECT_EQ(container->GetOpenAccount(1)->GetAffectations()->Count(), 40);
}
