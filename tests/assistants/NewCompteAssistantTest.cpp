// The new-account assistant and the group's side of the set-up assistant, on the
// recording platform over a real group "Famille" in a temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "account/ZEBCompteCommands.h"
#include "assistants/ZEBCompteConvertDeviseAssistantForm.h"
#include "assistants/ZEBCompteSetupAssistantForm.h"
#include "assistants/ZEBComptesSetupAssistantSetPanel.h"
#include "assistants/ZEBNewCompteAssistantForm.h"
#include "group/ZEBUserCategoriesSet.h"
#include "records/Categorie.h"
#include "tests/group/AccountsTestSupport.h"
#include "tests/support/EnvScope.h"
#include "tests/ui/support/FakeControls.h"
#include "tests/ui/support/FakePlatform.h"
#include "ui/CPWindow.h"
#include "ui/forms/CPAssistantFormItems.h"

namespace {

PString P(const char* utf8) { return PString::FromUTF8(utf8); }
std::string Utf8(const PString& s) { return s.ToUTF8(); }

class NewCompteAssistantTest : public AccountsGroupTest {
protected:
    FakePlatform platform;
    TempFolder data;
    EnvScope dataHome{"XDG_DATA_HOME", data.Path()};

    void SetUp() override { ZEBContainer::SetCurrent(container.get()); }
    void TearDown() override
    {
        while (CPWindow* left = CPWindow::GetModalHead()) {   // a failed test's windows
            ADD_FAILURE() << "a window is left";
            if (!platform.PeerOf(left) || !platform.PeerOf(left)->SendShouldClose())
                break;
        }
        ZEBContainer::SetCurrent(nullptr);
        AccountsGroupTest::TearDown();
    }

    FakeButtonPeer& Button(CPPane* pane) { return *platform.ControlPeerOf<FakeButtonPeer>(pane); }
    void Click(CPPane* pane) { Button(pane).SendClick(); }
    void Next(CPAssistantForm* form) { Click(form->GetNavigationButton(kCPAssistantNextItem)); }
    bool NextEnabled(CPAssistantForm* form) { return Button(form->GetNavigationButton(kCPAssistantNextItem)).enabled; }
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
    // The user ticks a radio button or a check box (a click).
    void Tick(CPFormViewRadioButton* radio) { Click(radio); }
    void Type(CPAssistantFormEditText* field, const std::string& utf8)
    {
        auto* peer = platform.ControlPeerOf<FakeTextFieldPeer>(field);
        peer->selectAllText();
        peer->SendType(utf8);
    }
    // The user picks item n (1-based) of a pop-up.
    void Pick(CPAssistantFormPopUp* popUp, SInt16 n)
    {
        popUp->SetValue(n);
        popUp->ItemChosen();
    }
    std::vector<std::string> Items(CPAssistantFormPopUp* popUp)
    {
        std::vector<std::string> items;
        for (SInt16 i = 1; i <= popUp->CountItems(); ++i) {
            PString text;
            popUp->GetItemText(i, text);
            items.push_back(Utf8(text));
        }
        return items;
    }
    // The assistant on its kind panel with that mode ticked.
    ZEBNewCompteAssistantForm* OnKindPanel(SInt16 mode)
    {
        ZEBNewCompteAssistantForm* form = ZEBNewCompteAssistantForm::Open(&G());
        Next(form);
        if (auto* kind = PanelOf<ZEBUserNewCompteAssistantNewStep1Panel>(form))
            Tick(kind->GetRadio(mode));
        return form;
    }
    size_t Files() { return CPListFolderEntries(folder.Spec(), false, false).size(); }
    // The account model "Ménage" in the models folder; the folder's path.
    std::string MakeModel()
    {
        MakeAccountFile("Modèle.zebcompte");
        const std::string models = data.Path("zebmoney/Modèles/Comptes/");
        std::filesystem::create_directories(models);
        std::filesystem::copy_file(folder.Path("Modèle.zebcompte"), models + "Ménage.zebcompte");
        std::filesystem::copy_file(folder.Path("Modèle.zebcompte.rsrc"), models + "Ménage.zebcompte.rsrc");
        return models;
    }
};

} // namespace

TEST_F(NewCompteAssistantTest, TheKindLeadsToItsPanelsAndNothingIsMadeBefore)
{
    ZEBNewCompteAssistantForm* form = ZEBNewCompteAssistantForm::Open(&G());
    EXPECT_EQ(Utf8(platform.PeerOf(form->GetWindow())->mTitle), "Assistant de création de comptes");
    EXPECT_EQ(Title(form), "Bienvenue dans l'assistant de création de compte");
    EXPECT_EQ(form->mMode, kZEBNewCompteWithSetup);
    Next(form);
    auto* kind = PanelOf<ZEBUserNewCompteAssistantNewStep1Panel>(form);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(Button(kind->GetRadio(2)).intVal, 1);
    const size_t before = Files();
    struct Case {
        SInt16 mode;
        SInt16 panel;
        const char* bottom;
    };
    for (const Case c : {Case{1, 3, "Cliquez sur Suite pour créer le nouveau compte."},
                         Case{2, 4, "Cliquez sur Suite pour créer et paramétrer le nouveau compte à l'aide de l'assistant."},
                         Case{3, 5, "Cliquez sur Suite pour créer le nouveau compte à partir du modèle."},
                         Case{4, 6, nullptr}}) {
        SCOPED_TRACE(c.mode);
        auto* step1 = PanelOf<ZEBUserNewCompteAssistantNewStep1Panel>(form);
        ASSERT_NE(step1, nullptr);
        Tick(step1->GetRadio(c.mode));
        if (c.mode == 4) {   // no account in the group: a file must be chosen first
            EXPECT_EQ(Items(step1->GetAccounts()), std::vector<std::string>{"Autre..."});
            EXPECT_FALSE(NextEnabled(form));
            MakeAccountFile("Ailleurs/Source.zebcompte");
            services.ExpectOpenFile(folder.Path("Ailleurs/Source.zebcompte"));
            Pick(step1->GetAccounts(), 1);
            EXPECT_EQ(Items(step1->GetAccounts()), std::vector<std::string>{"Autre : Source"});
            EXPECT_TRUE(NextEnabled(form));
            // A later chooser cancelled keeps that file.
            services.ExpectOpenFile("", false);
            Pick(step1->GetAccounts(), 1);
            EXPECT_EQ(Items(step1->GetAccounts()), std::vector<std::string>{"Autre : Source"});
            EXPECT_TRUE(NextEnabled(form));
        }
        Next(form);
        EXPECT_EQ(form->GetCurrentPanelNumber(), c.panel);
        if (c.mode != 4) {
            auto* naming = PanelOf<ZEBUserNewCompteAssistantNamePanel>(form);
            ASSERT_NE(naming, nullptr);
            EXPECT_EQ(Title(form), "Étape 2 : Création du compte");
            EXPECT_EQ(Utf8(naming->GetNameField()->GetFieldText()), "Compte chèque");
        }
        Click(form->GetNavigationButton(kCPAssistantBackItem));
    }
    // 6 leads to 7, which names the source account.
    auto* step1 = PanelOf<ZEBUserNewCompteAssistantNewStep1Panel>(form);
    EXPECT_EQ(Items(step1->GetAccounts()), std::vector<std::string>{"Autre : Source"});
    Tick(step1->GetRadio(4));
    Next(form);
    Next(form);
    EXPECT_EQ(form->GetCurrentPanelNumber(), 7);
    EXPECT_EQ(Title(form), "Étape 3 : Création du compte...");
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(A().CountAccounts(), 0);
    Click(form->GetNavigationButton(kCPAssistantQuitItem));
    EXPECT_EQ(Files(), before);
}

TEST_F(NewCompteAssistantTest, TheNameIsCheckedBesideTheGroupFile)
{
    MakeAccountFile("Courant.zebcompte");
    ZEBNewCompteAssistantForm* form = OnKindPanel(kZEBNewCompteEmpty);
    Next(form);
    auto* naming = PanelOf<ZEBUserNewCompteAssistantNamePanel>(form);
    ASSERT_NE(naming, nullptr);
    struct Case {
        const char* name;
        const char* alert;
    };
    const Case refused[] = {
        {"Courant", "Un fichier portant le nom Courant existe déjà !"},
        {"a/b", "Ce nom ne peut pas être un nom de fichier."},
        {".cache", "Ce nom ne peut pas être un nom de fichier."},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        Type(naming->GetNameField(), c.name);
        EXPECT_TRUE(NextEnabled(form));
        services.ExpectAlert(c.alert);
        Next(form);
        services.VerifyAllConsumed();
        EXPECT_EQ(form->GetCurrentPanel(), naming);   // it stays
    }
    // A control character; 255 characters that take more than 255 bytes on the disk.
    PString control("tab");
    control += (unsigned char)0x09;
    PString wide;
    for (int i = 0; i < 255; ++i)
        wide += (unsigned char)0x8E;   // é
    for (const PString& name : {control, wide}) {
        naming->GetNameField()->SetText(name);
        services.ExpectAlert("Ce nom ne peut pas être un nom de fichier.");
        Next(form);
        EXPECT_EQ(form->GetCurrentPanel(), naming);
    }
    // Empty in the group's folder: no "Suite"; elsewhere it asks for a place.
    Type(naming->GetNameField(), "");
    platform.ControlPeerOf<FakeTextFieldPeer>(naming->GetNameField())->SendKey(8);
    EXPECT_FALSE(NextEnabled(form));
    Tick(naming->GetElsewhereRadio());
    EXPECT_TRUE(NextEnabled(form));
    services.ExpectSaveFile("", false);
    Next(form);
    EXPECT_EQ(form->GetCurrentPanel(), naming);
    // A good name: the empty account beside the group, in it.
    Tick(naming->GetSameFolderRadio());
    Type(naming->GetNameField(), "Épargne");
    Next(form);
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
    EXPECT_TRUE(CPFileExists(Spec("Épargne.zebcompte")));
    ASSERT_EQ(A().CountAccounts(), 1);
    EXPECT_EQ(container->CountOpenAccounts(), 1u);
}

TEST_F(NewCompteAssistantTest, TheBoxesOfWhatIsTakenOver)
{
    const SInt16 source = AddAccountFile("Source.zebcompte");
    ASSERT_EQ(source, 1);
    ZEBNewCompteAssistantForm* form = OnKindPanel(kZEBNewCompteFromAccount);
    auto* step1 = PanelOf<ZEBUserNewCompteAssistantNewStep1Panel>(form);
    EXPECT_EQ(Items(step1->GetAccounts()), (std::vector<std::string>{"Source", "Autre..."}));
    EXPECT_TRUE(NextEnabled(form));
    Next(form);
    auto* boxes = PanelOf<ZEBUserNewCompteAssistantNewCopyStep2Panel>(form);
    ASSERT_NE(boxes, nullptr);
    auto ticked = [&] {
        std::string s;
        for (int i = 0; i < 12; ++i)
            s += Button(boxes->GetBox(i)).intVal ? '1' : '0';
        return s;
    };
    EXPECT_EQ(ticked(), "111111111110");
    // 0 categories, 1 allocations, 2 modes, ..., 8 selections, 9 filters.
    Click(boxes->GetBox(2));   // "Modes" off: "Sélections" and "Filtres" with it
    EXPECT_EQ(ticked(), "110111110010");
    Click(boxes->GetBox(0));
    Click(boxes->GetBox(1));
    EXPECT_EQ(ticked(), "000111110010");
    Click(boxes->GetBox(9));   // "Filtres" on: the three it needs too
    EXPECT_EQ(ticked(), "111111110110");
    Click(boxes->GetBox(11));
    Next(form);
    EXPECT_EQ(form->GetCurrentPanelNumber(), 7);
    // Back to panel 2 and forward: the boxes as stored.
    Click(form->GetNavigationButton(kCPAssistantBackItem));
    Click(form->GetNavigationButton(kCPAssistantBackItem));
    Next(form);
    boxes = PanelOf<ZEBUserNewCompteAssistantNewCopyStep2Panel>(form);
    EXPECT_EQ(ticked(), "111111110111");
    Click(form->GetNavigationButton(kCPAssistantQuitItem));
}

TEST_F(NewCompteAssistantTest, WithTheSetupTheAccountIsMadeAddedAndSetUp)
{
    ZEBNewCompteAssistantForm* form = OnKindPanel(kZEBNewCompteWithSetup);
    Next(form);
    auto* naming = PanelOf<ZEBUserNewCompteAssistantNamePanel>(form);
    ASSERT_NE(naming, nullptr);
    Type(naming->GetNameField(), "Courant");
    Next(form);
    ASSERT_TRUE(CPFileExists(Spec("Courant.zebcompte")));
    EXPECT_EQ(A().CountAccounts(), 1);
    CPWindow* setup = CPWindow::GetModalHead();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(Utf8(platform.PeerOf(setup)->mTitle), "Assistant de paramétrage du compte");
    platform.PeerOf(setup)->SendShouldClose();
}

TEST_F(NewCompteAssistantTest, AModelAccountIsCopiedNeverOverAFile)
{
    const std::string models = MakeModel();
    data.Write("zebmoney/Modèles/Comptes/notes.txt", "pas un compte");
    ZEBNewCompteAssistantForm* form = OnKindPanel(kZEBNewCompteFromModel);
    auto* step1 = PanelOf<ZEBUserNewCompteAssistantNewStep1Panel>(form);
    EXPECT_EQ(Items(step1->GetModels()), std::vector<std::string>{"Ménage.zebcompte"});
    Next(form);
    Type(PanelOf<ZEBUserNewCompteAssistantNamePanel>(form)->GetNameField(), "Maison");
    Next(form);
    EXPECT_TRUE(CPFileExists(Spec("Maison.zebcompte")));
    EXPECT_EQ(folder.Read("Maison.zebcompte"), folder.Read("Modèle.zebcompte"));
    EXPECT_EQ(A().CountAccounts(), 1);
    // Not a model: nothing made, nothing added.
    ZEBCompte* out = nullptr;
    ZEBCopySettingsOptions copy;
    EXPECT_FALSE(ZEBNewCompteAssistantForm::CreateCompteFile(kZEBNewCompteFromModel, Spec("Autre.zebcompte"),
                                                             CPFileSpecFromString(models + "notes.txt"), copy,
                                                             true, out));
    EXPECT_FALSE(CPFileExists(Spec("Autre.zebcompte")));
    // Over an existing file: refused, the file kept.
    const std::string kept = folder.Read("Maison.zebcompte");
    EXPECT_FALSE(ZEBNewCompteAssistantForm::CreateCompteFile(
        kZEBNewCompteFromModel, Spec("Maison.zebcompte"), CPFileSpecFromString(models + "Ménage.zebcompte"), copy,
        true, out));
    EXPECT_EQ(folder.Read("Maison.zebcompte"), kept);
    EXPECT_EQ(A().CountAccounts(), 1);
}

// The account made from a model is opened and shown, as the other kinds are.
TEST_F(NewCompteAssistantTest, TheAccountMadeFromAModelOpensAndIsShown)
{
    MakeModel();
    KindLog cont('CONT');
    container->AttachListener(&cont, true);
    ZEBNewCompteAssistantForm* form = OnKindPanel(kZEBNewCompteFromModel);
    Next(form);
    Type(PanelOf<ZEBUserNewCompteAssistantNamePanel>(form)->GetNameField(), "Maison");
    Next(form);
    ZEBCompte* made = nullptr;
    ASSERT_TRUE(container->FindOpenAccountByFile(Spec("Maison.zebcompte"), made));
    SInt16 position = 0;
    EXPECT_TRUE(A().FindAccountByFileSpec(Spec("Maison.zebcompte"), position));
    ASSERT_FALSE(cont.codes.empty());
    EXPECT_EQ(cont.codes.back(), 8);
}

// ---- the group's records in the set-up assistant -----------------------------------------

TEST_F(NewCompteAssistantTest, TheGroupsCategoriesMissingFromTheAccountAreAdded)
{
    ZEBCompte* account = Open(AddAccountFile("Courant.zebcompte"));
    ASSERT_NE(account, nullptr);
    auto names = [](CPResourceSet& set) {
        std::vector<std::string> out;
        for (SInt16 i = 1; i <= set.Count(); ++i) {
            Str255 name = {};
            set.GetName(set.IdAt(i), name);
            out.push_back(Utf8(PString(name)));
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    ZEBUserCategoriesSet& groupSet = *G().GetCategories();
    for (const char* name : {"Alimentation", "Jardin", "Voyages"}) {
        Categorie cat;
        PString text = P(name);
        groupSet.AddRecord(groupSet.UniqueID(), text, cat, nullptr);
    }
    {
        Categorie cat;
        PString text = P("Alimentation");
        account->GetCategories()->AddRecord(account->GetCategories()->UniqueID(), text, cat, nullptr);
    }
    const std::vector<std::string> before = names(*account->GetCategories());
    ZEBCompteSetupAssistantForm* form = ZEBCompteSetupAssistantForm::Open(*account);
    for (int i = 1; i < 5; ++i)
        form->RunCommand(kCPAssistantNextItem);
    auto* panel = PanelOf<ZEBComptesSetupAssistantCategoriesPanel>(form);
    ASSERT_NE(panel, nullptr);
    Tick(panel->GetGroupRadio());
    EXPECT_TRUE(Button(panel->GetAddButton()).enabled);
    services.ExpectAlert("Les catégories du groupe ont été ajoutées.");
    Click(panel->GetAddButton());
    std::vector<std::string> expected = before;
    for (const std::string& n : names(groupSet))
        if (std::find(before.begin(), before.end(), n) == before.end())
            expected.push_back(n);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names(*account->GetCategories()), expected);
    EXPECT_EQ(std::count(expected.begin(), expected.end(), "Alimentation"), 1);
    EXPECT_NE(std::find(expected.begin(), expected.end(), "Jardin"), expected.end());
    // Again: nothing is missing, the note all the same.
    services.ExpectAlert("Les catégories du groupe ont été ajoutées.");
    Click(panel->GetAddButton());
    EXPECT_EQ(names(*account->GetCategories()), expected);
    Click(form->GetNavigationButton(kCPAssistantQuitItem));
}

TEST_F(NewCompteAssistantTest, TheCurrenciesOfTheGroupOtherThanTheAccounts)
{
    ZEBCompte* account = Open(AddAccountFile("Courant.zebcompte"));
    ASSERT_NE(account, nullptr);
    auto* form = ZEBCompteConvertDeviseAssistantForm::Open(*account, nullptr);
    auto* panel = PanelOf<ZEBCompteConvertDeviseAssistantWelcomePanel>(form);
    ASSERT_NE(panel, nullptr);
    const SInt16 own = G().FindCurrency(account->GetCurrency());
    const SInt16 expected = SInt16(G().GetDevises()->Count() - (own != 0 ? 1 : 0));
    EXPECT_EQ(panel->GetCurrencies()->CountItems(), expected);
    Str255 ownName = {};
    if (own)
        G().GetDevises()->GetName(own, ownName);
    for (const std::string& item : Items(panel->GetCurrencies()))
        EXPECT_NE(item, Utf8(PString(ownName)));
    EXPECT_EQ(NextEnabled(form), expected > 0);
    Click(form->GetNavigationButton(kCPAssistantQuitItem));
}
