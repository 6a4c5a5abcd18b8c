// The account assistants driven on the recording platform over a real account file: the
// set-up assistant's steps and buttons, its set-import and cheque-link panels, the
// history-date and currency assistants.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "account/ZEBCompteCommands.h"
#include "account/sets/ZEBCompteChequiersSet.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "assistants/ZEBAssistantsInstall.h"
#include "assistants/ZEBCompteConvertDeviseAssistantForm.h"
#include "assistants/ZEBCompteHistoriqueAssistantForm.h"
#include "assistants/ZEBCompteSetupAssistantForm.h"
#include "assistants/ZEBComptesSetupAssistantChequeLinkPanel.h"
#include "assistants/ZEBComptesSetupAssistantSetPanel.h"
#include "core/CPDate.h"
#include "core/CPException.h"
#include "records/Chequier.h"
#include "records/Mode.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/support/EnvScope.h"
#include "tests/ui/support/FakeControls.h"
#include "tests/ui/support/FakePlatform.h"
#include "ui/CPWindow.h"
#include "ui/forms/CPAssistantFormItems.h"

namespace {

PString P(const char* utf8) { return PString::FromUTF8(utf8); }
std::string Utf8(const PString& s) { return s.ToUTF8(); }

class AssistantAccountTest : public AccountTest {
protected:
    FakePlatform platform;
    std::unique_ptr<ZEB3Compte> account = Create();
    std::vector<SInt16> preferenceTabs;
    ZEBCompteWindowOpeners savedOpeners = ZEBGetCompteWindowOpeners();

    AssistantAccountTest()
    {
        ZEBGetCompteWindowOpeners().editPreferences = [this](ZEBCompte& a, SInt16 tab) {
            EXPECT_EQ(&a, account.get());
            EXPECT_EQ(a.GetPrefsTab(), tab);
            preferenceTabs.push_back(tab);
        };
    }
    ~AssistantAccountTest() override
    {
        ZEBGetCompteWindowOpeners() = savedOpeners;
        EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
        while (CPWindow* left = CPWindow::GetModalHead())   // a failed test's window
            if (!platform.PeerOf(left) || !platform.PeerOf(left)->SendShouldClose())
                break;
    }

    std::string Title(CPAssistantForm* form)
    {
        return Utf8(platform.ControlPeerOf<FakeControlPeer>(form->GetTitleText())->title);
    }
    FakeButtonPeer& Button(CPPane* pane) { return *platform.ControlPeerOf<FakeButtonPeer>(pane); }
    void Click(CPPane* pane) { Button(pane).SendClick(); }
    // The user selects those lines (none: the selection cleared).
    void Select(CPAssistantFormList* list, std::vector<SInt32> lines)
    {
        list->DeselectAllLines();
        for (SInt32 line : lines)
            list->SelectLine(line, true);
    }
    std::vector<std::string> Lines(CPAssistantFormList* list)
    {
        std::vector<std::string> lines;
        for (SInt32 i = 0; i < list->CountLines(); ++i) {
            Str255 text = {};
            list->GetLine(i, text);
            lines.push_back(Utf8(PString(text)));
        }
        return lines;
    }
    // The set-up assistant shown on panel n.
    ZEBCompteSetupAssistantForm* SetupOn(SInt16 n)
    {
        ZEBCompteSetupAssistantForm* form = ZEBCompteSetupAssistantForm::Open(*account);
        while (form->GetCurrentPanelNumber() < n)
            form->RunCommand(kCPAssistantNextItem);
        return form;
    }
    template <class Panel>
    Panel* PanelOf(CPAssistantForm* form)
    {
        auto* panel = dynamic_cast<Panel*>(form->GetCurrentPanel());
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    ResID AddMode(const char* name)
    {
        Mode mode;
        Mode::Init(mode);
        mode.askForChequier = true;
        const ResID id = account->GetModes()->UniqueID();
        account->GetModes()->AddRecord(id, P(name), mode, nullptr);
        return id;
    }
    ResID AddChequier(const char* name)
    {
        Chequier chequier;
        const ResID id = account->GetChequiers()->UniqueID();
        account->GetChequiers()->AddRecord(id, P(name), chequier, nullptr);
        return id;
    }
};

} // namespace

// ---- the set-up assistant ------------------------------------------------------------------

TEST_F(AssistantAccountTest, TheSetupStepsFromWelcomeToTheEnd)
{
    ZEBCompteSetupAssistantForm* form = ZEBCompteSetupAssistantForm::Open(*account);
    EXPECT_EQ(Utf8(platform.PeerOf(form->GetWindow())->mTitle), "Assistant de paramétrage du compte");
    const char* titles[] = {
        "Bienvenue dans l'assistant de paramétrage du compte",
        "Étape 1 sur 11 : Préférences du compte...",
        "Étape 2 sur 11 : Paramètres du compte...",
        "Étape 3 sur 11 : Montant du report...",
        "Étape 4 sur 11 : Catégories",
        "Étape 5 sur 11 : Affectations",
        "Étape 6 sur 11 : Chéquiers",
        "Étape 7 sur 11 : Modes de paiement",
        "Étape 8 sur 11 : Liaison chéquiers/mode Chèque",
        "Étape 9 sur 11 : Opérations prédéfinies",
        "Étape 10 sur 11 : Opérations automatiques",
        "Étape 11 sur 11 : C'est fini !",
    };
    for (SInt16 n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        ASSERT_EQ(form->GetCurrentPanelNumber(), n);
        EXPECT_EQ(Title(form), titles[n - 1]);
        EXPECT_EQ(Button(form->GetNavigationButton(4)).enabled, n > 1);
        if (n < 12)
            Click(form->GetNavigationButton(2));
    }
    // The last panel: "Fin", pressable; "Retour" builds panel 11 again.
    EXPECT_EQ(Utf8(Button(form->GetNavigationButton(2)).title), "Fin");
    EXPECT_TRUE(Button(form->GetNavigationButton(2)).enabled);
    Click(form->GetNavigationButton(4));
    EXPECT_EQ(form->GetCurrentPanelNumber(), 11);
    Click(form->GetNavigationButton(2));
    ASSERT_EQ(form->GetCurrentPanelNumber(), 12);
    // "Fin" ends the assistant: its window leaves the modal chain.
    Click(form->GetNavigationButton(2));
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
    EXPECT_TRUE(preferenceTabs.empty());   // the navigation changed nothing
}

TEST_F(AssistantAccountTest, ThePreferencesOpenOnTheirTabs)
{
    struct Case {
        SInt16 panel;
        SInt16 tab;
    };
    for (const Case c : {Case{2, 3}, Case{3, 2}, Case{4, 2}}) {
        SCOPED_TRACE(c.panel);
        preferenceTabs.clear();
        ZEBCompteSetupAssistantForm* form = SetupOn(c.panel);
        CPPane* button = nullptr;
        if (auto* p = dynamic_cast<ZEBComptesSetupAssistantPreferencesPanel*>(form->GetCurrentPanel()))
            button = p->GetButton();
        else if (auto* q = dynamic_cast<ZEBComptesSetupAssistantParamsPanel*>(form->GetCurrentPanel()))
            button = q->GetButton();
        else if (auto* r = dynamic_cast<ZEBComptesSetupAssistantReportPanel*>(form->GetCurrentPanel()))
            button = r->GetTypeButton();
        ASSERT_NE(button, nullptr);
        Click(button);
        EXPECT_EQ(preferenceTabs, std::vector<SInt16>{c.tab});
        EXPECT_EQ(account->GetPrefsTab(), c.tab);
        Click(form->GetNavigationButton(3));
    }
}

TEST_F(AssistantAccountTest, TheReportFromTheLastStatementOrZero)
{
    account->SetReport(MontantSet(30, 40, 200));
    UInt32 id = 0;
    Operation op = MakeOperation("Salaire", 150, kOpPointe);
    account->AddOperation(op, id);
    ASSERT_NEAR(account->GetBalances().pointe, 350, 1e-6);

    ZEBCompteSetupAssistantForm* form = SetupOn(4);
    auto* panel = PanelOf<ZEBComptesSetupAssistantReportPanel>(form);
    struct Case {
        const char* answer;
        bool ok;
        double reconciled;     // the report's reconciled part afterwards
        const char* alert;
    };
    const Case cases[] = {
        {"1000", true, 850, nullptr},      // 1000 - 350 + 200
        {"abc", true, 850, "Montant incorrect"},
        {"2 000,50", false, 850, nullptr},  // cancelled
        {"", true, -150, nullptr},          // empty: a bank balance of 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        services.ExpectAskText("Solde du compte au dernier relevé bancaire pointé ?", c.answer, c.ok);
        if (c.alert)
            services.ExpectAlert(c.alert);
        Click(panel->GetDefineButton());
        services.VerifyAllConsumed();
        const MontantSet report = account->GetReport();
        EXPECT_NEAR(report.pointe, c.reconciled, 1e-6);
        EXPECT_NEAR(report.prevu, 30, 1e-6);
        EXPECT_NEAR(report.engage, 40, 1e-6);
    }
    EXPECT_NEAR(account->GetBalances().pointe, 0, 1e-6);
    services.ExpectAlert("Le report du compte sera nul (nouveau compte bancaire).");
    Click(panel->GetZeroButton());
    const MontantSet zero = account->GetReport();
    EXPECT_EQ(zero.prevu, 0);
    EXPECT_EQ(zero.engage, 0);
    EXPECT_EQ(zero.pointe, 0);
    // Quitting undoes nothing.
    Click(form->GetNavigationButton(3));
    EXPECT_EQ(account->GetReport().pointe, 0);
}

TEST_F(AssistantAccountTest, TheCategorySetsOfTheModelsFolder)
{
    TempFolder data;
    EnvScope home("XDG_DATA_HOME", data.Path());
    const std::string sets = "zebmoney/Modèles/Catégories/";
    data.Write(sets + "Zoe.txt", "Nom\tObjectif\r\nAlimentation\t100\r\nLoisirs\t50\r\n");
    data.Write(sets + "Alain.txt", "Nom\tObjectif\nAlimentation\t999\nVoyages\t10\n");
    data.Write(sets + "pro.TXT", "Nom\r\nFournitures\r\n");
    data.Write(sets + ".cachés.txt", "Nom\r\nSecret\r\n");
    data.Write(sets + "notes.rtf", "{\\rtf1}");
    data.Write(sets + "Sous-dossier/Autre.txt", "Nom\r\nAutre\r\n");
    std::filesystem::create_symlink(data.Path(sets + "Zoe.txt"), data.Path(sets + "Lien.txt"));

    ZEBCompteSetupAssistantForm* form = SetupOn(5);
    auto* panel = PanelOf<ZEBComptesSetupAssistantCategoriesPanel>(form);
    EXPECT_EQ(Lines(panel->GetList()), (std::vector<std::string>{"Alain", "pro", "Zoe"}));
    EXPECT_EQ(Utf8(Button(panel->GetAddButton()).title), "Ajouter les catégories");
    EXPECT_FALSE(Button(panel->GetAddButton()).enabled);   // no line selected

    auto objective = [&](const char* name) {
        Categorie cat;
        ResID id = 0;
        try {
            id = account->GetCategories()->IdByName(P(name));
        } catch (...) {   // not there
            return -1.0;
        }
        account->GetCategories()->Read(id, &cat, sizeof cat);
        return double(cat.objectif);
    };
    // Zoe: both added, the columns found by their names.
    Select(panel->GetList(), {2});
    EXPECT_TRUE(Button(panel->GetAddButton()).enabled);
    services.ExpectAlert("Les catégories sélectionnées ont été importées.");
    Click(panel->GetAddButton());
    EXPECT_EQ(objective("Alimentation"), 100);
    EXPECT_EQ(objective("Loisirs"), 50);
    // Alain holds "Alimentation" already: one question; "Non" keeps it, adds the rest.
    Select(panel->GetList(), {0});
    services.ExpectAsk("Des données identiques existent déjà, les remplacer ?", false);
    services.ExpectAlert("Les catégories sélectionnées ont été importées.");
    Click(panel->GetAddButton());
    EXPECT_EQ(objective("Alimentation"), 100);
    EXPECT_EQ(objective("Voyages"), 10);
    EXPECT_EQ(objective("Secret"), -1);
    // "Oui" rewrites it from the file.
    services.ExpectAsk("Des données identiques existent déjà, les remplacer ?", true);
    services.ExpectAlert("importées");
    Click(panel->GetAddButton());
    EXPECT_EQ(objective("Alimentation"), 999);
    Click(form->GetNavigationButton(3));
}

TEST_F(AssistantAccountTest, ASetFileWithoutTheNameColumnImportsNothing)
{
    TempFolder data;
    EnvScope home("XDG_DATA_HOME", data.Path());
    data.Write("zebmoney/Modèles/Affectations/Famille.txt", "Objectif\r\n100\r\n");
    ZEBCompteSetupAssistantForm* form = SetupOn(6);
    auto* panel = PanelOf<ZEBComptesSetupAssistantAffectationsPanel>(form);
    ASSERT_EQ(Lines(panel->GetList()), std::vector<std::string>{"Famille"});
    const SInt16 before = account->GetAffectations()->Count();
    Select(panel->GetList(), {0});
    services.ExpectAlert("Nom");   // the required name column
    services.ExpectAlert("Les affectations sélectionnées ont été importées.");
    Click(panel->GetAddButton());
    EXPECT_EQ(account->GetAffectations()->Count(), before);
    Click(form->GetNavigationButton(3));
}

TEST_F(AssistantAccountTest, ASetFileTooLargeIsRefusedAndTheCursorComesBack)
{
    TempFolder data;
    EnvScope home("XDG_DATA_HOME", data.Path());
    std::string big = "Nom\r";
    big.resize(kZEBSetupSetFileLimit + 1, 'x');
    data.Write("zebmoney/Modèles/Modes/Énorme.txt", big);
    ZEBCompteSetupAssistantForm* form = SetupOn(8);
    auto* panel = PanelOf<ZEBComptesSetupAssistantModesPanel>(form);
    ASSERT_EQ(Lines(panel->GetList()), std::vector<std::string>{"Énorme"});
    const SInt16 before = account->GetModes()->Count();
    Select(panel->GetList(), {0});
    platform.cursors.clear();
    // The error goes to the command's catcher (the bridge shows it); no note.
    try {
        Click(panel->GetAddButton());
        ADD_FAILURE() << "no error";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetMessage().ToUTF8(), "Une erreur est intervenue\u00A0!");
    }
    EXPECT_EQ(platform.cursors, (std::vector<SInt16>{2, 1}));
    EXPECT_EQ(account->GetModes()->Count(), before);
    Click(form->GetNavigationButton(3));
}

TEST_F(AssistantAccountTest, WithoutAModelsFolderTheListsAreEmpty)
{
    TempFolder data;
    EnvScope home("XDG_DATA_HOME", data.Path());
    ZEBCompteSetupAssistantForm* form = SetupOn(10);
    auto* panel = PanelOf<ZEBComptesSetupAssistantOpPredefiniesPanel>(form);
    EXPECT_TRUE(Lines(panel->GetList()).empty());
    EXPECT_FALSE(Button(panel->GetAddButton()).enabled);
    Click(form->GetNavigationButton(2));
    EXPECT_FALSE(Button(PanelOf<ZEBComptesSetupAssistantOpAutomatiquesPanel>(form)->GetAddButton()).enabled);
    Click(form->GetNavigationButton(3));
}

// Step 10 over the lists the program ships: the automatic operations are offered and added.
TEST_F(AssistantAccountTest, StepTenOffersTheShippedAutomaticOperations)
{
    TempFolder data;
    EnvScope home("XDG_DATA_HOME", data.Path());
    std::filesystem::create_directories(data.Path("zebmoney"));
    std::filesystem::copy(ZEB_SHIPPED_MODELS_DIR, data.Path("zebmoney/Modèles"),
                          std::filesystem::copy_options::recursive);
    ZEBCompteSetupAssistantForm* form = SetupOn(11);
    auto* panel = PanelOf<ZEBComptesSetupAssistantOpAutomatiquesPanel>(form);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(Lines(panel->GetList()), std::vector<std::string>{"Op. auto. par défaut"});
    EXPECT_FALSE(Button(panel->GetAddButton()).enabled);
    Select(panel->GetList(), {0});
    EXPECT_TRUE(Button(panel->GetAddButton()).enabled);
    services.ExpectAlert("Les opérations automatiques sélectionnées ont été ajoutées.");
    Click(panel->GetAddButton());
    services.VerifyAllConsumed();
    CPResourceSet* autos = account->GetOpAutos();
    for (const char* name : {"Loyer", "Électricité", "Assurance habitation", "Abonnement téléphone", "Impôts", "Salaire"})
        EXPECT_TRUE(autos->ExistsNamed(PString::FromUTF8(name))) << name;
    Click(form->GetNavigationButton(3));
}

TEST_F(AssistantAccountTest, TheModeChequeLinkedToAChequeBook)
{
    AddMode("Carte");
    const ResID cheque = AddMode("Chèque");
    AddChequier("Ancien");
    const ResID book = AddChequier("Chéquier");
    ZEBCompteSetupAssistantForm* form = SetupOn(9);
    auto* panel = PanelOf<ZEBComptesSetupAssistantChequeLinkPanel>(form);
    // Both lines preselected by their names: both buttons enabled.
    SInt32 line = -1;
    ASSERT_TRUE(panel->GetModesList()->GetFirstSelectedLine(line));
    EXPECT_EQ(Lines(panel->GetModesList())[size_t(line)], "Chèque");
    EXPECT_TRUE(Button(panel->GetLinkButton()).enabled);
    EXPECT_TRUE(Button(panel->GetAskButton()).enabled);

    auto read = [&] {
        Mode mode;
        account->GetModes()->Read(cheque, &mode, sizeof mode);
        return mode;
    };
    services.ExpectAlert("Le lien entre le mode Chèque et le chéquier Chéquier est établi.");
    Click(panel->GetLinkButton());
    EXPECT_FALSE(read().askForChequier);
    EXPECT_EQ(read().chequierID, book);
    services.ExpectAlert("Le chéquier à utiliser pour le mode Chèque sera demandé lors de la saisie.");
    Click(panel->GetAskButton());
    EXPECT_TRUE(read().askForChequier);
    EXPECT_EQ(read().chequierID, 0);
    // No mode selected: both buttons do nothing.
    Select(panel->GetModesList(), {});
    EXPECT_FALSE(Button(panel->GetLinkButton()).enabled);
    EXPECT_FALSE(Button(panel->GetAskButton()).enabled);
    Click(form->GetNavigationButton(3));
}

// ---- history date and currency ----------------------------------------------------------------

TEST_F(AssistantAccountTest, TheHistoryDateChosenOrRemoved)
{
    ASSERT_EQ(account->GetHistoryDate(), 0u);
    auto* form = ZEBCompteHistoriqueAssistantForm::Open(*account, nullptr);
    EXPECT_EQ(Title(form), "Introduction");
    Click(form->GetNavigationButton(2));
    auto* panel = PanelOf<ZEBCompteHistoriqueAssistantDatePanel>(form);
    EXPECT_EQ(Title(form), "Saisie de la date d'historique de travail du compte");
    EXPECT_EQ(Button(panel->GetNoDateRadio()).intVal, 1);
    EXPECT_EQ(Button(panel->GetDateRadio()).intVal, 0);
    EXPECT_TRUE(Button(form->GetNavigationButton(2)).enabled);
    // The date radio with an empty field: no "Suite".
    Click(panel->GetDateRadio());
    EXPECT_EQ(Button(panel->GetNoDateRadio()).intVal, 0);
    EXPECT_FALSE(Button(form->GetNavigationButton(2)).enabled);
    platform.ControlPeerOf<FakeTextFieldPeer>(panel->GetDateField())->SendType("01/01/23");
    EXPECT_TRUE(Button(form->GetNavigationButton(2)).enabled);
    // The account rewrites itself with the date (the container closes, so deletes, it
    // on the way) and tells it.
    account.release();
    services.ExpectAlert("La date d'historique a été modifiée au 01/01/23.");
    Click(form->GetNavigationButton(2));
}

TEST_F(AssistantAccountTest, WithoutAnotherCurrencyThereIsNothingToConvertTo)
{
    auto* form = ZEBCompteConvertDeviseAssistantForm::Open(*account, nullptr);
    auto* panel = PanelOf<ZEBCompteConvertDeviseAssistantWelcomePanel>(form);
    EXPECT_EQ(Title(form), "Assistant de conversion du compte en devise");
    EXPECT_EQ(panel->GetCurrencies()->CountItems(), 0);
    EXPECT_FALSE(Button(form->GetNavigationButton(2)).enabled);
    // Pressed anyway (a command), it stays.
    form->RunCommand(kCPAssistantNextItem);
    EXPECT_EQ(form->GetCurrentPanel(), panel);
    EXPECT_TRUE(Button(form->GetNavigationButton(3)).enabled);
    Click(form->GetNavigationButton(3));
}

TEST_F(AssistantAccountTest, TheInstalledOpenersAreTheAccountsCommands)
{
    // Before: the items are disabled (nothing would open).
    ZEBGetCompteWindowOpeners() = ZEBCompteWindowOpeners{};
    for (CPCommand command : {1034, 1027, 1112}) {
        bool enabled = true, marked = false;
        ASSERT_TRUE(account->GetCommandState(command, enabled, marked));
        EXPECT_FALSE(enabled) << command;
    }
    ZEBInstallAssistants();
    struct Case {
        CPCommand command;
        const char* window;
    };
    for (const Case c : {Case{1034, "Assistant de changement de la date d'historique de travail"},
                         Case{1027, "Assistant de conversion en devise..."},
                         Case{1112, "Assistant de paramétrage du compte"}}) {
        SCOPED_TRACE(c.window);
        bool enabled = false, marked = false;
        ASSERT_TRUE(account->GetCommandState(c.command, enabled, marked));
        EXPECT_TRUE(enabled);
        ASSERT_TRUE(account->RunCommand(c.command));
        CPWindow* window = CPWindow::GetModalHead();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(Utf8(platform.PeerOf(window)->mTitle), c.window);
        platform.PeerOf(window)->SendShouldClose();
        EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
    }
}
