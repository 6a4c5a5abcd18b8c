// The account's preference set: the dialog's buttons and title, the remembered section,
// the sections written only when changed, and the window variant's buttons that follow
// the page shown.
#include <gtest/gtest.h>

#include "account/ZEBCompteCommands.h"
#include "preferences/ZEBComptePrefsBanqueFormView.h"
#include "preferences/ZEBComptePrefsCompteFormView.h"
#include "preferences/ZEBComptePrefsIdentityFormView.h"
#include "preferences/ZEBPreferencesInstall.h"
#include "tests/preferences/PrefsTestSupport.h"

namespace {

class ComptePrefsSetTest : public PrefsTest {};

} // namespace

TEST_F(ComptePrefsSetTest, ReturnDoesNothingUntouchedAndEscapeCancels)
{
    ZEBComptePrefsTabFormDialog* dialog = OpenDialog();
    ASSERT_TRUE(DialogOpen());
    auto* set = dialog->GetTypedForm();
    FakeButtonPeer& ok = Button(set->GetOKButton());
    FakeButtonPeer& cancel = Button(set->GetCancelButton());
    EXPECT_EQ(ok.keyEquivalent(), '\r');
    EXPECT_EQ(cancel.keyEquivalent(), 0x1B);
    EXPECT_FALSE(ok.isEnabled());
    EXPECT_TRUE(Button(set->GetDefaultsButton()).isEnabled());
    ok.SendClick();   // Return
    EXPECT_TRUE(DialogOpen());
    cancel.SendClick();   // Escape
    EXPECT_FALSE(DialogOpen());
    EXPECT_TRUE(compteLog.codes.empty());
}

TEST_F(ComptePrefsSetTest, OnlyTheChangedSectionIsWritten)
{
    auto* set = OpenDialog()->GetTypedForm();
    SelectTab(set, 3);
    auto* identity = Section<ZEBComptePrefsIdentityFormView>(set, 3);
    Retype(identity, 412, "Lille");
    EXPECT_TRUE(Button(set->GetOKButton()).isEnabled());
    Click(set->GetOKButton());
    EXPECT_FALSE(DialogOpen());
    EXPECT_EQ(compteLog.codes, std::vector<SInt32>({3}));
    ZEBUserAddress address;
    account->GetUserAddress(address);
    EXPECT_EQ(U(address.town), "Lille");
}

TEST_F(ComptePrefsSetTest, TheDialogOpensOnTheSectionRememberedByOK)
{
    // OK on "Banque" is remembered, "Annuler" elsewhere is not; a code without a tab
    // opens on "Compte".
    auto* set = OpenDialog()->GetTypedForm();
    SelectTab(set, 2);
    Retype(Section<ZEBComptePrefsBanqueFormView>(set, 2), 302, "Banque du Nord");
    Click(set->GetOKButton());
    EXPECT_EQ(account->GetPrefsTab(), 3);

    set = OpenDialog()->GetTypedForm();
    EXPECT_EQ(SelectedTab(set), 2);
    SelectTab(set, 3);
    Click(set->GetCancelButton());
    EXPECT_EQ(account->GetPrefsTab(), 3);

    account->SetPreferencesTab(5);
    set = OpenDialog()->GetTypedForm();
    EXPECT_EQ(SelectedTab(set), 1);
    EXPECT_EQ(set->GetSection(), 2);
    Click(set->GetCancelButton());
}

TEST_F(ComptePrefsSetTest, SectionCodesOfTheTabs)
{
    auto* set = OpenDialog()->GetTypedForm();
    const SInt16 codes[] = {2, 3, 1, 13, 14, 18};
    for (SInt32 tab = 1; tab <= 6; ++tab) {
        SelectTab(set, tab);
        EXPECT_EQ(set->GetSection(), codes[tab - 1]) << tab;
    }
    for (SInt16 code : {1, 2, 3, 13, 14, 18}) {
        set->SelectSection(code);
        EXPECT_EQ(set->GetSection(), code);
    }
    set->SelectSection(4);
    EXPECT_EQ(set->GetSection(), 18);
    Click(set->GetCancelButton());
}

TEST_F(ComptePrefsSetTest, TitlesNameTheDocument)
{
    ZEBComptePrefsTabFormDialog* dialog = OpenDialog();
    EXPECT_EQ(platform.PeerOf(dialog->GetWindow())->mTitle.ToUTF8(), "Préférences de Courant");
    Click(dialog->GetTypedForm()->GetCancelButton());
    EXPECT_EQ(ZEBPreferencesDialogTitle(P("Famille.zebgroupe")).ToUTF8(), "Préférences de Famille.zebgroupe");
    EXPECT_EQ(ZEBPreferencesDialogTitle(P(std::string(255, 'x'))).GetLength(), 255);
}

TEST_F(ComptePrefsSetTest, CommandsOpenTheDialogsOnceInstalled)
{
    ZEBCompteWindowOpeners saved = ZEBGetCompteWindowOpeners();
    auto savedGroup = ZEBUserPreferences::PreferencesOpener();
    ZEBInstallPreferences();
    account->SetPreferencesTab(18);
    EXPECT_TRUE(account->RunCommand(1113));
    ASSERT_TRUE(DialogOpen());
    auto* dialog = dynamic_cast<ZEBComptePrefsTabFormDialog*>(CPWindow::GetModalHead()->GetOwner());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetTypedForm()->GetSection(), 18);
    Click(dialog->GetTypedForm()->GetCancelButton());

    G().SetPreferencesTab(11);
    EXPECT_TRUE(G().RunCommand(2002));
    ASSERT_TRUE(DialogOpen());
    auto* groupDialog = dynamic_cast<ZEBUserPrefsTabFormDialog*>(CPWindow::GetModalHead()->GetOwner());
    ASSERT_NE(groupDialog, nullptr);
    EXPECT_EQ(groupDialog->GetTypedForm()->GetSection(), 11);
    EXPECT_EQ(platform.PeerOf(groupDialog->GetWindow())->mTitle.ToUTF8(), "Préférences de Famille");
    Click(groupDialog->GetTypedForm()->GetOKButton());   // unchanged: stays open
    EXPECT_TRUE(DialogOpen());
    Click(groupDialog->GetTypedForm()->GetCancelButton());
    EXPECT_FALSE(DialogOpen());
    ZEBGetCompteWindowOpeners() = saved;
    ZEBUserPreferences::PreferencesOpener() = savedGroup;
}

TEST_F(ComptePrefsSetTest, TheWindowVariantsButtonsFollowThePageShown)
{
    CPWindow window(nullptr, kCPDocumentWindow, nullptr, 0, nullptr);
    auto* set = new ZEBComptePrefsTabForWindowFormView(account, &window, nullptr, 1, 0, 0, -1, -1, 14, nullptr);
    set->FitToItems(true);
    set->Initialize();
    auto height = [&](SInt32 tab) { return CPRectHeight(Frame(set->GetPage(tab))); };
    const SInt16 saveTop = Frame(set->GetSaveButton()).top;
    // At the height of "Compte" from the start: the buttons 15 below the tab item.
    EXPECT_EQ(saveTop, Frame(set->GetTabItem()).bottom + 15);
    EXPECT_EQ(Frame(set->GetDefaultsButton()).right + 5, Frame(set->GetSaveButton()).left);
    EXPECT_EQ(Frame(set->GetSaveButton()).right, Frame(set->GetTabItem()).right);
    EXPECT_EQ(Button(set->GetSaveButton()).keyEquivalent(), '\r');
    SelectTab(set, 3);
    const SInt16 identityTop = Frame(set->GetSaveButton()).top;
    EXPECT_EQ(identityTop - saveTop, height(3) - height(1));
    SelectTab(set, 2);
    EXPECT_GT(height(2), height(3));
    EXPECT_EQ(Frame(set->GetSaveButton()).top - identityTop, height(2) - height(3));
    EXPECT_EQ(Frame(set->GetDefaultsButton()).top, Frame(set->GetSaveButton()).top);
    set->RemoveFromParent();
    delete set;

    // The dialog keeps its buttons where they are.
    auto* dialog = OpenDialog()->GetTypedForm();
    const Rect ok = Frame(dialog->GetOKButton());
    SelectTab(dialog, 3);
    SelectTab(dialog, 2);
    EXPECT_EQ(Frame(dialog->GetOKButton()).top, ok.top);
    EXPECT_EQ(Frame(dialog->GetCancelButton()).right + 5, ok.left);
    Click(dialog->GetCancelButton());
}

TEST_F(ComptePrefsSetTest, DefaultsWriteNothingUntilSaved)
{
    auto* set = OpenDialog()->GetTypedForm();
    Click(set->GetDefaultsButton());
    EXPECT_TRUE(compteLog.codes.empty());
    Click(set->GetCancelButton());
    EXPECT_TRUE(compteLog.codes.empty());
}

TEST_F(ComptePrefsSetTest, TheFlatSetStacksItsBoxes)
{
    CPWindow window(nullptr, kCPDocumentWindow, nullptr, 0, nullptr);
    auto* flat = new ZEBComptePrefsFlatFormView(account, &window, nullptr, 1, 0, 0, -1, -1, 12, nullptr);
    const char* titles[] = {"Compte", "Banque", "Identité", "Liste", "Relevé Internet", "Echéancier"};
    for (int n = 1; n <= 6; ++n) {
        CPFormViewBox* box = flat->GetBox(n);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(platform.BoxPeerOf(box)->title, P(titles[n - 1]).ToStdString());
        if (n > 1) {
            EXPECT_EQ(Frame(box).left, Frame(flat->GetBox(n - 1)).left);
            EXPECT_GE(Frame(box).top, Frame(flat->GetBox(n - 1)).bottom);
        }
    }
    flat->Initialize();
    EXPECT_FALSE(flat->IsModified());
    flat->RemoveFromParent();
    delete flat;
}
