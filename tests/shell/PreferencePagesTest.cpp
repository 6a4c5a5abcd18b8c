// The preference pages of the main window and the preferences dialogs, offscreen over a
// real group and account: the section shown comes back with the page, what is not
// saved does not, "Enregistrer" typed and clicked as the user does, and the pictures
// of the page and the dialog saved to /tmp.
#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "cocoa/controls/CocoaPopUpButtonController.h"
#include "cocoa/views/CocoaNativeView.h"
#include "group/ZEBUserDevisesSet.h"
#include "preferences/ZEBComptePrefsCompteFormView.h"
#include "preferences/ZEBComptePrefsIdentityFormView.h"
#include "records/Devise.h"
#include "preferences/ZEBComptePrefsTabFormDialog.h"
#include "preferences/ZEBPreferencesFormView.h"
#include "preferences/ZEBPreferencesInstall.h"
#include "ui/forms/CPFormViewDialog.h"
#include "shell/ZEBMainWindowPrefsDisplay.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/forms/CPFormViewItem.h"

namespace {

QWidget* WidgetOf(CPPane* pane) { return static_cast<CocoaNativeView*>(pane->GetView())->widget(); }

// Typed as the keyboard sends it, accents included.
void Type(QWidget* widget, const char* utf8)
{
    widget->setFocus();
    for (QChar c : QString::fromUtf8(utf8)) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

class PreferencePages : public ShellTest {
protected:
    ZEBCompte* account = nullptr;

    void SetUp() override { ZEBRegisterPreferencePages(); }
    void TearDown() override
    {
        ZEBUnregisterPreferencePages();
        ShellTest::TearDown();
    }
    ZEBMainWindowComptePrefsDisplay* AccountPage()
    {
        return dynamic_cast<ZEBMainWindowComptePrefsDisplay*>(Window()->GetCurrentDisplay());
    }
    QLineEdit* LineEdit(CPFormView* form, UInt32 id)
    {
        return qobject_cast<QLineEdit*>(WidgetOf(form->FindItem(id)->GetPane()));
    }
};

} // namespace

TEST_F(PreferencePages, TheAccountPageBringsBackItsSectionButNotUnsavedChanges)
{
    account = StartOnNewAccount();
    ASSERT_NE(account, nullptr);
    struct Case {
        SInt32 tab;
        SInt16 code;
    } cases[] = {{5, 14}, {3, 1}, {4, 13}, {6, 18}, {1, 2}, {2, 3}};
    for (const Case& c : cases) {
        Window()->ShowPage(kZEBAccountPrefsPage);
        ASSERT_NE(AccountPage(), nullptr);
        AccountPage()->GetForm()->GetTabItem()->SelectTab(c.tab);
        Window()->ShowPage(kZEBAccountListPage);
        Window()->ShowPage(kZEBAccountPrefsPage);
        EXPECT_EQ(AccountPage()->GetForm()->GetSection(), c.code) << c.tab;
    }
    // A state code without a tab leaves the section as it was.
    AccountPage()->RestoreSection(5);
    EXPECT_EQ(AccountPage()->GetForm()->GetSection(), 3);

    // Typed but not saved: gone with the page.
    AccountPage()->GetForm()->SelectSection(1);
    auto* identity = dynamic_cast<ZEBComptePrefsIdentityFormView*>(AccountPage()->GetForm()->GetPage(3)->GetNestedForm());
    ASSERT_NE(identity, nullptr);
    QTest::keyClicks(LineEdit(identity, 412), "Lille");
    EXPECT_TRUE(AccountPage()->GetForm()->IsModified());
    Window()->ShowPage(kZEBAccountListPage);
    Window()->ShowPage(kZEBAccountPrefsPage);
    identity = dynamic_cast<ZEBComptePrefsIdentityFormView*>(AccountPage()->GetForm()->GetPage(3)->GetNestedForm());
    EXPECT_EQ(LineEdit(identity, 412)->text().toStdString(), "");
    ZEBUserAddress address;
    account->GetUserAddress(address);
    EXPECT_EQ(address.town[0], 0);
}

TEST_F(PreferencePages, EnregistrerStoresWhatWasTyped)
{
    account = StartOnNewAccount();
    ASSERT_NE(account, nullptr);
    Window()->ShowPage(kZEBAccountPrefsPage);
    ZEBComptePrefsTabForWindowFormView* form = AccountPage()->GetForm();
    form->SelectSection(1);
    auto* identity = dynamic_cast<ZEBComptePrefsIdentityFormView*>(form->GetPage(3)->GetNestedForm());
    auto* save = qobject_cast<QAbstractButton*>(WidgetOf(form->GetSaveButton()));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->text().toStdString(), "Enregistrer");
    EXPECT_FALSE(save->isEnabled());
    Type(LineEdit(identity, 402), "Lefèvre");
    QTest::keyClicks(LineEdit(identity, 412), "Lille");
    EXPECT_TRUE(save->isEnabled());
    QApplication::processEvents();
    EXPECT_TRUE(NativeOf(Window())->grab().toImage().save("/tmp/zeb_prefs_page_identite.png"));
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_FALSE(save->isEnabled());
    ZEBUserAddress address;
    account->GetUserAddress(address);
    EXPECT_EQ(StringWithPString(address.lastName), "Lefèvre");
    EXPECT_EQ(StringWithPString(address.town), "Lille");

    form->SelectSection(2);
    QApplication::processEvents();
    EXPECT_TRUE(NativeOf(Window())->grab().toImage().save("/tmp/zeb_prefs_page_compte.png"));
    form->SelectSection(3);
    QApplication::processEvents();
    EXPECT_TRUE(NativeOf(Window())->grab().toImage().save("/tmp/zeb_prefs_page_banque.png"));
}

// The carried-over balance typed in the section "Compte" reads back in French form once
// the field is left: the grouping blank the field refuses while typing comes back.
TEST_F(PreferencePages, AReportTypedIsShownInFrenchFormOnceLeft)
{
    account = StartOnNewAccount();
    ASSERT_NE(account, nullptr);
    Window()->ShowPage(kZEBAccountPrefsPage);
    ZEBComptePrefsTabForWindowFormView* form = AccountPage()->GetForm();
    form->SelectSection(2);
    CPFormView* compte = nullptr;
    for (SInt32 tab = 1; tab <= 8 && !compte; ++tab)
        if (CPFormViewSubForm* page = form->GetPage(tab))
            compte = dynamic_cast<ZEBComptePrefsCompteFormView*>(page->GetNestedForm());
    ASSERT_NE(compte, nullptr);
    QLineEdit* reconciled = LineEdit(compte, 108);
    QWidget* native = NativeOf(Window());
    native->show();
    native->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(native));
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"0,125", "0,125"}, {"1234,5", "1\u00A0234,50"}, {"-12", "-12,00"}, {"2 400", "2\u00A0400,00"}};
    for (const auto& c : cases) {
        reconciled->setFocus();
        reconciled->selectAll();
        QTest::keyClicks(reconciled, QString::fromUtf8(c.typed));
        QTest::keyClick(reconciled, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(reconciled->text().replace(QChar(' '), QChar(0x00A0)).toStdString(), c.shown) << c.typed;
    }
    QApplication::processEvents();
    EXPECT_TRUE(NativeOf(Window())->grab().toImage().save("/tmp/zeb_prefs_report_typed.png"));
    // Stored as typed, the last value.
    auto* save = qobject_cast<QAbstractButton*>(WidgetOf(form->GetSaveButton()));
    ASSERT_NE(save, nullptr);
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(double(account->GetReport().pointe), 2400.0);
}

// An account in "Dollar américain": its section "Compte" shows the whole name of the
// currency, the pop-up grown into the free room at its right.
TEST_F(PreferencePages, TheAccountsCurrencyIsShownWhole)
{
    account = StartOnNewAccount();
    ASSERT_NE(account, nullptr);
    Devise dollar;
    Devise::Init(dollar);
    dollar.taux = 0.9;
    dollar.base = 1;
    PString::FromUTF8("Dollar américain").CopyTo(dollar.monnaie);
    PString code = PString::FromUTF8("USD");
    app->Group()->GetDevises()->AddRecord(app->Group()->GetDevises()->UniqueID(), code, dollar, nullptr);
    account->SetCurrency('USD ');
    Window()->ShowPage(kZEBAccountPrefsPage);
    AccountPage()->GetForm()->SelectSection(2);
    QApplication::processEvents();
    CocoaPopUpButton* currency = nullptr;
    for (auto* combo : NativeOf(Window())->findChildren<CocoaPopUpButton*>())
        if (combo->isVisible() && combo->currentText() == QString::fromUtf8("Dollar américain"))
            currency = combo;
    ASSERT_NE(currency, nullptr);
    EXPECT_EQ(currency->shownText(), QString::fromUtf8("Dollar américain")) << "box " << currency->width();
    EXPECT_TRUE(NativeOf(Window())->grab().toImage().save("/tmp/zeb_prefs_currency.png"));
}

TEST_F(PreferencePages, TheGroupPageBringsBackItsTab)
{
    account = StartOnNewAccount();
    ASSERT_NE(account, nullptr);
    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
    Window()->ShowPage(kZEBGroupPrefsPage);
    auto* page = dynamic_cast<ZEBMainWindowGroupePrefsDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    page->GetForm()->GetTabItem()->SelectTab(4);
    Window()->ShowPage(kZEBGroupAccountsPage);
    Window()->ShowPage(kZEBGroupPrefsPage);
    page = dynamic_cast<ZEBMainWindowGroupePrefsDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetForm()->GetSection(), 11);
    EXPECT_EQ(page->SaveSection(), 4);
}

TEST_F(PreferencePages, TheAccountDialogOpensFromItsCommandAndAnnulerClosesIt)
{
    account = StartOnNewAccount();
    ASSERT_NE(account, nullptr);
    ZEBInstallPreferences();
    account->SetPreferencesTab(3);
    ASSERT_TRUE(account->RunCommand(1113));
    CPWindow* modal = CPWindow::GetModalHead();
    ASSERT_NE(modal, nullptr);
    auto* dialog = dynamic_cast<ZEBComptePrefsTabFormDialog*>(modal->GetOwner());
    ASSERT_NE(dialog, nullptr);
    auto* native = static_cast<CocoaWindowController_*>(modal->GetController())->window();
    EXPECT_EQ(native->windowTitle().toStdString(), "Préférences de Courant");
    QApplication::processEvents();
    EXPECT_TRUE(native->grab().toImage().save("/tmp/zeb_prefs_dialog_banque.png"));
    auto* ok = qobject_cast<QAbstractButton*>(WidgetOf(dialog->GetTypedForm()->GetOKButton()));
    EXPECT_FALSE(ok->isEnabled());
    native->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(native));
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : native;
    QTest::keyClick(focus, Qt::Key_Return);
    EXPECT_EQ(CPWindow::GetModalHead(), modal);
    auto* cancelButton = qobject_cast<QAbstractButton*>(WidgetOf(dialog->GetTypedForm()->GetCancelButton()));
    EXPECT_EQ(cancelButton->text().toStdString(), "Annuler");
    EXPECT_EQ(cancelButton->shortcut(), QKeySequence(Qt::Key_Escape));
    QTest::mouseClick(cancelButton, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
}

TEST_F(PreferencePages, TheOtherSectionsAsTheUserSeesThem)
{
    account = StartOnNewAccount();
    ASSERT_NE(account, nullptr);
    Window()->ShowPage(kZEBAccountPrefsPage);
    const char* files[] = {"liste", "internet", "echeancier"};
    const SInt16 codes[] = {13, 14, 18};
    for (int i = 0; i < 3; ++i) {
        AccountPage()->GetForm()->SelectSection(codes[i]);
        QApplication::processEvents();
        EXPECT_TRUE(NativeOf(Window())->grab().toImage().save(
            QString("/tmp/zeb_prefs_page_%1.png").arg(files[i])));
    }
    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
    Window()->ShowPage(kZEBGroupPrefsPage);
    auto* page = dynamic_cast<ZEBMainWindowGroupePrefsDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    for (SInt32 tab = 1; tab <= 4; ++tab) {
        page->GetForm()->GetTabItem()->SelectTab(tab);
        QApplication::processEvents();
        EXPECT_TRUE(NativeOf(Window())->grab().toImage().save(QString("/tmp/zeb_prefs_group_%1.png").arg(tab)));
    }
}

TEST_F(PreferencePages, TheApplicationsPreferencesCommandOpensItsDialog)
{
    Start();
    app->GetPreferences()->SetHasUserAgent(true);
    app->GetPreferences()->SetUserAgentBrowser(3);
    ASSERT_TRUE(app->RunCommand(kZEBPreferencesCommand));
    CPWindow* modal = CPWindow::GetModalHead();
    ASSERT_NE(modal, nullptr);
    auto* native = static_cast<CocoaWindowController_*>(modal->GetController())->window();
    EXPECT_EQ(native->windowTitle().toStdString(), "Préférences ZEB Money");
    QApplication::processEvents();
    EXPECT_TRUE(native->grab().toImage().save("/tmp/zeb_prefs_application.png"));
    auto* dialog = dynamic_cast<CPFormViewDialog_T<ZEBPreferencesFormView>*>(modal->GetOwner());
    ASSERT_NE(dialog, nullptr);
    auto* form = dialog->GetTypedForm();
    auto* defaults = qobject_cast<QAbstractButton*>(WidgetOf(form->GetDefaultsButton()));
    auto* ok = qobject_cast<QAbstractButton*>(WidgetOf(form->GetOKButton()));
    EXPECT_FALSE(ok->isEnabled());
    QTest::mouseClick(defaults, Qt::LeftButton);
    ASSERT_TRUE(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
    EXPECT_FALSE(app->GetPreferences()->GetHasUserAgent());
    EXPECT_EQ(app->GetPreferences()->GetUserAgentBrowser(), 3);
    // The five keys are in the user's defaults now.
    for (const char* key : {"ZEBCheckNewVersion:DoIt", "ZEBCheckNewVersion:Delay", "ZEBWelcomeSound",
                            "ZEBWebViewHasUserAgent", "ZEBWebViewUserAgentBrowser"})
        EXPECT_TRUE(app->GetPreferences()->HasKey(PString(key))) << key;
}

TEST_F(PreferencePages, TheAccountsTreeLeadsToItsPreferences)
{
    account = StartOnNewAccount();
    ASSERT_NE(account, nullptr);
    Window()->RebuildTree();
    const SInt32 documentId = Window()->GetSelectedDocument();
    const SInt32 line = ZEBMainWindowDocumentsView::PageLineId(documentId, kZEBAccountPrefsPage);
    const SInt32 folder = ZEBMainWindowDocumentsView::PageLineId(documentId, ZEBMainWindowDocumentsView::kSettingsFolder);
    ZEBMainWindowDocumentsView* tree = Window()->GetDocumentsView();
    CPHierarchicItem item;
    SInt32 ref = 0;
    ASSERT_TRUE(tree->FindByID(folder, ref, nullptr));
    ASSERT_TRUE(tree->GetItem(ref, item));
    EXPECT_EQ(PString(item.name).ToUTF8(), "Paramètres du compte");
    ASSERT_TRUE(tree->FindByID(line, ref, nullptr));
    ASSERT_TRUE(tree->GetItem(ref, item));
    EXPECT_EQ(PString(item.name).ToUTF8(), "Préférences");
    Window()->TreeSelectionChanged(line);
    EXPECT_NE(AccountPage(), nullptr);
}

// The bank's address typed past what the record keeps: the field stops where the record
// does, so what is shown is what is stored.
TEST_F(PreferencePages, TheBanksAddressShowsWhatIsStored)
{
    account = StartOnNewAccount();
    ASSERT_NE(account, nullptr);
    Window()->ShowPage(kZEBAccountPrefsPage);
    ZEBComptePrefsTabForWindowFormView* form = AccountPage()->GetForm();
    form->SelectSection(14);
    auto* internet = dynamic_cast<CPFormView*>(form->GetPage(5)->GetNestedForm());
    ASSERT_NE(internet, nullptr);
    QLineEdit* url = LineEdit(internet, 602);
    ASSERT_NE(url, nullptr);
    const std::string typed = "https://banque.example/" + std::string(277, 'a');
    url->setFocus();
    QTest::keyClicks(url, QString::fromStdString(typed));
    QApplication::processEvents();
    EXPECT_EQ(url->text().toStdString(), typed.substr(0, 255));
    QTest::mouseClick(qobject_cast<QAbstractButton*>(WidgetOf(form->GetSaveButton())), Qt::LeftButton);
    ZEBComptePointagePrefs access;
    account->GetInternetSettings(access);
    EXPECT_EQ(StringWithPString(access.url), url->text().toStdString());
    EXPECT_TRUE(NativeOf(Window())->grab().toImage().save("/tmp/zeb_prefs_page_internet_url.png"));
}
