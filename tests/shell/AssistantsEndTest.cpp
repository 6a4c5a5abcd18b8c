// The assistants as the user meets them in the program: a new group's assistant and an
// account's set-up assistant walked to their last step with the window's own buttons,
// where "Fin" ends them; and the first-accounts assistant over an open group.
#include <QAbstractButton>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "assistants/ZEBAssistantsInstall.h"
#include "assistants/ZEBCompteSetupAssistantForm.h"
#include "assistants/ZEBNewGroupAssistantForm.h"
#include "assistants/ZEBUserNewComptesAssistantForm.h"
#include "cocoa/CocoaWindowController_.h"
#include "shell/ZEBCocoaApplication.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/CPCommandRoute.h"
#include "ui/CPWindow.h"
#include "ui/forms/CPAssistantForm.h"

namespace {

class AssistantsEndTest : public ShellTest {
protected:
    template <class Form> Form* Current()
    {
        CPWindow* head = CPWindow::GetModalHead();
        return head ? dynamic_cast<Form*>(head->GetOwner()) : nullptr;
    }
    static QWidget* NativeOf(CPAssistantForm* form)
    {
        return static_cast<CocoaWindowController_*>(form->GetWindow()->GetController())->window();
    }
    // The window's visible button of that text.
    static QAbstractButton* ButtonOf(QWidget* window, const char* text)
    {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text() == QString::fromUtf8(text))
                return b;
        return nullptr;
    }
    // Clicks "Suite" until the last panel, then checks "Fin" there, pictures it, and
    // clicks it: the window goes.
    void WalkToFin(CPAssistantForm* form, SInt16 lastPanel, const std::string& picture)
    {
        QPointer<QWidget> native = NativeOf(form);
        ASSERT_TRUE(native);
        native->show();
        while (form->GetCurrentPanelNumber() < lastPanel) {
            SCOPED_TRACE(form->GetCurrentPanelNumber());
            Settle();
            QAbstractButton* next = ButtonOf(native, "Suite");
            ASSERT_NE(next, nullptr);
            ASSERT_TRUE(next->isEnabled());
            const SInt16 before = form->GetCurrentPanelNumber();
            QTest::mouseClick(next, Qt::LeftButton);
            ASSERT_GT(form->GetCurrentPanelNumber(), before);
        }
        Settle();
        QAbstractButton* fin = ButtonOf(native, "Fin");
        ASSERT_NE(fin, nullptr);
        EXPECT_EQ(ButtonOf(native, "Suite"), nullptr);
        EXPECT_TRUE(fin->isEnabled());
        EXPECT_TRUE(ButtonOf(native, "Retour")->isEnabled());
        native->grab().save(QString::fromStdString("/tmp/zeb_" + picture + ".png"));
        QTest::mouseClick(fin, Qt::LeftButton);
        Settle();
        EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
        EXPECT_TRUE(!native || !native->isVisible());
    }
};

} // namespace

// "Nouveau groupe de comptes…" opens the group's assistant; its step 5 of 5 ends with
// "Fin", and the group still has no account: the first-account question follows.
TEST_F(AssistantsEndTest, TheGroupsAssistantEndsWithFin)
{
    Start();
    services.ExpectSaveFile(folder.Path("Maison"));
    ASSERT_TRUE(CPCommandRoute(nullptr, Window()->GetWindow()).Run(kZEBNewGroupCommand));
    auto* form = Current<ZEBNewGroupAssistantForm>();
    ASSERT_NE(form, nullptr);
    services.ExpectAsk("Souhaitez-vous créer un premier compte maintenant ?", false);
    WalkToFin(form, 6, "windows_group_assistant_fin");
    services.VerifyAllConsumed();
    EXPECT_TRUE(app->Group()->IsFile(Spec("Maison/Maison.zebgroupe")));
}

// "Assistant…" of an account: step 11 of 11 ends with "Fin".
TEST_F(AssistantsEndTest, TheAccountsSetUpAssistantEndsWithFin)
{
    ZEBInstallAssistants();
    ZEBCompte* account = StartOnNewAccount();
    ASSERT_NE(account, nullptr);
    ASSERT_TRUE(CPCommandRoute(nullptr, Window()->GetWindow()).Run(1112));
    auto* form = Current<ZEBCompteSetupAssistantForm>();
    ASSERT_NE(form, nullptr);
    WalkToFin(form, 12, "windows_setup_assistant_fin");
    EXPECT_TRUE(account->IsOpened());
}

// "Création rapide des comptes…" with a group open: the assistant runs over it and
// nothing changes before its last "Suite"; then the new group "Mes comptes" opens in
// place of the open one, which closes as any group does when another opens, its files
// and its accounts' operations whole.
TEST_F(AssistantsEndTest, TheFirstAccountsAssistantOverAnOpenGroup)
{
    ZEBCompte* account = StartOnNewAccount();
    ASSERT_NE(account, nullptr);
    AddMarchOperation("Courant.zebcompte", 4, -12.5, "Boulangerie");
    ASSERT_TRUE(CPCommandRoute(nullptr, Window()->GetWindow()).Run(kZEBFirstAccountsCommand));
    auto* form = Current<ZEBUserNewComptesAssistantForm>();
    ASSERT_NE(form, nullptr);
    QPointer<QWidget> native = NativeOf(form);
    native->show();
    for (int step = 0; step < 3; ++step) {   // welcome, Monsieur, Titres
        Settle();
        ASSERT_NE(ButtonOf(native, "Suite"), nullptr);
        QTest::mouseClick(ButtonOf(native, "Suite"), Qt::LeftButton);
    }
    ASSERT_EQ(form->GetCurrentPanelNumber(), 6);
    EXPECT_TRUE(app->Group()->IsFile(Spec("Famille.zebgroupe")));
    EXPECT_EQ(app->CountOpenAccounts(), 1u);
    Settle();
    native->grab().save("/tmp/zeb_windows_first_accounts_over_a_group.png");
    QTest::mouseClick(ButtonOf(native, "Suite"), Qt::LeftButton);
    Settle();
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
    const std::string made = "home/Documents/Comptes/Mes comptes/";
    ASSERT_NE(app->Group(), nullptr);
    EXPECT_TRUE(app->Group()->IsFile(Spec(made + "Mes comptes.zebgroupe")));
    EXPECT_TRUE(CPFileExists(Spec(made + "Compte chèque Monsieur.zebcompte")));
    EXPECT_TRUE(CPFileExists(Spec(made + "Compte Titres.zebcompte")));
    // The former group, reopened, has its account and the operation.
    ASSERT_TRUE(app->OpenGroupFile(Spec("Famille.zebgroupe"), true));
    EXPECT_EQ(app->Group()->GetAccounts().CountAccounts(), 1);
    ZEBCompte* again = nullptr;
    ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), again));
    EXPECT_EQ(again->CountOperations(), 1);
}
