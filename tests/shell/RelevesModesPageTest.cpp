// "Modes de paiement…" on the statements page of an account of the group shows the
// account's payment-modes page in the same window, once a page answers for it.
#include <QTest>

#include "modules/statements/ZEBCompteReleves.h"
#include "shell/ZEBMainWindowCompteRelevesDisplay.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/shell/StubAccountPage.h"

namespace {

class RelevesModes : public ShellTest {
protected:
    void SetUp() override
    {
        ZEBMainWindowCompteRelevesDisplay::Register();
        ZEBPageFactory::Register(kZEBAccountKind, 2905, &StubAccountPage::Make);
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        ZEBPageFactory::Unregister(kZEBAccountKind, 2905);
        ZEBMainWindowCompteRelevesDisplay::Unregister();
    }
};

TEST_F(RelevesModes, PaymentModesReplaceTheStatementsPageInTheSameWindow)
{
    ZEBCompte* account = StartOnNewAccount();
    ASSERT_NE(account, nullptr);
    const SInt32 document = Window()->GetSelectedDocument();
    Window()->ShowPage(kZEBAccountRelevesPage);
    auto* display = Window()->GetCurrentDisplay();
    ASSERT_NE(dynamic_cast<ZEBMainWindowCompteRelevesDisplay*>(display), nullptr);
    bool enabled = false, marked = false;
    ASSERT_TRUE(display->GetCommandState(kZEBReleveModesCommand, enabled, marked));
    EXPECT_TRUE(enabled);
    display->RunCommand(kZEBReleveModesCommand);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window()->GetCurrentPage() == 2905; }, 5000));
    EXPECT_EQ(Window()->GetSelectedDocument(), document);
    EXPECT_NE(dynamic_cast<StubAccountPage*>(Window()->GetCurrentDisplay()), nullptr);
    EXPECT_EQ(app->CountMainWindows(), 1u);
}

} // namespace
