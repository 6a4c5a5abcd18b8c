// The operations list's own window over the Qt bridge: titled with the account's name,
// at the frame the account remembers; the user's close warns of a cash account below
// zero, closing the account does not.
#include <QTest>

#include "modules/list/ZEBCompteList.h"
#include "modules/base/ZEBWindow.h"
#include "records/prefs/ZEBWindowPosSet.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/CPPlatform.h"

TEST_F(ShellTest, ListWindowTakesTheAccountsNameAndWarnsOnTheUsersClose)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Caisse.zebcompte"});
    ZEBCompte* account = nullptr;
    ASSERT_TRUE(app->OpenAccountFile(Spec("Caisse.zebcompte"), account));
    account->SetAccountType(kCompteCaisse);
    Operation op = MakeOperation("Retrait", -10, kOpPointe, CPMakeDate(1, 2, 2024));
    UInt32 id = 0;
    account->AddOperation(op, id);
    const Rect screen = CPGetPlatform().mainScreenVisibleFrame();
    const Rect kept{SInt16(screen.top + 20), SInt16(screen.left + 30), SInt16(screen.top + 20 + 540),
                    SInt16(screen.left + 30 + 1020)};
    account->GetWindowPositions()->SaveFrame(kZEBModuleWindowID, kept, PString("Caisse"));

    auto* list = new ZEBCompteList(*account);
    list->Open(nullptr);
    CPWindow* window = list->GetWindow();
    ASSERT_NE(dynamic_cast<ZEBWindow*>(window), nullptr);
    QWidget* native = static_cast<CocoaWindowController_*>(window->GetController())->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
    EXPECT_EQ(native->windowTitle(), "Caisse");
    EXPECT_EQ(window->GetFrame().left, kept.left);
    EXPECT_EQ(window->GetFrame().right - window->GetFrame().left, 1020);
    EXPECT_EQ(list->CountRows(), 2u);   // today's group and its operation
    native->grab().toImage().save("/tmp/zeb_list_window.png");

    services.ExpectAlert("Le compte de caisse Caisse ne devrait pas être négatif !");
    ASSERT_TRUE(native->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    services.VerifyAllConsumed();
    EXPECT_EQ(account->GetListModule(), nullptr);

    // Open again, then the account closes: no warning.
    list = new ZEBCompteList(*account);
    list->Open(nullptr);
    app->CloseAccount(account);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app->CountModuleWindows(), 0u);
}
