// The group's currency-rate update page in the main window, offscreen: 2021 on the
// currencies list and 3024 on the group both lead to it, it starts its assistant once
// in place, the rates reach the group, and "Suite" on the outcome shows the list again.
// Leaving the page while the outcome is open leaves nothing to call back.
#include <QAbstractButton>
#include <QTest>

#include "assistants/ZEBUserDevisesUpdater.h"
#include "cocoa/CocoaWindowController_.h"
#include "group/ZEBUserDevisesSet.h"
#include "records/Devise.h"
#include "shell/ZEBMainWindowGroupeDevisesUpdateDisplay.h"
#include "shell/ZEBMainWindowListEditorDisplay.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/forms/CPAssistantForm.h"
#include "ui/views/CPWebView.h"

namespace {

class CurrencyUpdatePage : public ShellTest {
protected:
    // The page's web engine runs as root in CI.
    static void SetUpTestSuite() { qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1"); }

    ZEBDevisesScriptRunner saved = ZEBUserDevisesUpdater::ScriptRunner();
    CPWebBrowser* browserGiven = nullptr;
    int runs = 0;

    void SetUp() override
    {
        ZEBRegisterListEditorPages();
        ZEBRegisterCurrencyUpdatePage();
        ZEBUserDevisesUpdater::ScriptRunner() = [this](const CPDocLocation&, ConstStr255Param, const CPFileSpec*,
                                                       SInt64, ConstStr255Param, ZEBDeviseRateCallback callback,
                                                       void* data, PString*, CPWebBrowser* browser, CPStream*) {
            ++runs;
            browserGiven = browser;
            callback(data, PString("usd"), PString::FromUTF8("Dollar US"), CPDate(), 0.92);
            return true;
        };
    }
    void TearDown() override
    {
        ZEBUserDevisesUpdater::ScriptRunner() = saved;
        ZEBUnregisterCurrencyUpdatePage();
        ZEBUnregisterListEditorPages();
        ShellTest::TearDown();
    }
    bool Open()
    {
        if (!StartOnNewAccount())
            return false;
        app->GetPreferences()->SetString(PString("ZEBCurrencyScriptURL"),
                                         PString("https://127.0.0.1/scripts/devises.zs"));
        PString usd("USD");
        Devise devise{};
        Devise::Init(devise);
        devise.taux = 1.1;
        devise.base = 1;
        app->Group()->GetDevises()->AddRecord(app->Group()->GetDevises()->UniqueID(), usd, devise, nullptr);
        return ShowMainWindow();
    }
    ZEBMainWindowGroupeDevisesUpdateDisplay* Page()
    {
        return dynamic_cast<ZEBMainWindowGroupeDevisesUpdateDisplay*>(Window()->GetCurrentDisplay());
    }
    // The assistant in front, once the page's idle call started it.
    CPAssistantForm* WaitForAssistant()
    {
        for (int i = 0; i < 40 && !CPWindow::GetModalHead(); ++i)
            QTest::qWait(25);
        CPWindow* head = CPWindow::GetModalHead();
        return head ? dynamic_cast<CPAssistantForm*>(head->GetOwner()) : nullptr;
    }
    static bool Press(CPAssistantForm* form, const QString& label)
    {
        QWidget* native = static_cast<CocoaWindowController_*>(form->GetWindow()->GetController())->window();
        for (QAbstractButton* button : native->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->isEnabled() && button->text() == label) {
                button->click();
                QCoreApplication::processEvents();
                return true;
            }
        return false;
    }
    double UsdRate()
    {
        ZEBUserDevisesSet* devises = app->Group()->GetDevises();
        Devise devise{};
        devises->SafeRead(devises->IdByName(PString("USD")), &devise, sizeof devise);
        return devise.taux;
    }
};

TEST_F(CurrencyUpdatePage, TheListsButtonLeadsToTheUpdateAndBack)
{
    ASSERT_TRUE(Open());
    Window()->ShowGroupPage(kZEBCurrenciesListPage);
    ASSERT_EQ(Window()->GetCurrentPage(), kZEBCurrenciesListPage);
    EXPECT_TRUE(Window()->GetCurrentDisplay()->RunCommand(2021));
    ASSERT_EQ(Window()->GetCurrentPage(), kZEBCurrencyUpdatePage);
    ZEBMainWindowGroupeDevisesUpdateDisplay* page = Page();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetWebView(), nullptr);

    CPAssistantForm* prepare = WaitForAssistant();
    ASSERT_NE(prepare, nullptr);
    EXPECT_TRUE(page->HasStarted());
    NativeOf(Window())->grab().save("/tmp/zeb_currency_update_page.png");
    ASSERT_TRUE(Press(prepare, "Suite"));
    ASSERT_TRUE(Press(prepare, "Suite"));   // the legal panel's: the run
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(browserGiven, static_cast<CPWebBrowser*>(page->GetWebView()));
    EXPECT_DOUBLE_EQ(UsdRate(), 0.92);
    CPAssistantForm* outcome = page->GetUpdater().GetOutcome();
    ASSERT_NE(outcome, nullptr);
    ASSERT_TRUE(Press(outcome, "Suite"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Window()->GetCurrentPage(), kZEBCurrenciesListPage);
    EXPECT_EQ(runs, 1);
}

TEST_F(CurrencyUpdatePage, TheGroupsCommandShowsThePageAndLeavingItIsSafe)
{
    ASSERT_TRUE(Open());
    ZEBUserPreferences* group = app->Group();
    bool enabled = false, marked = false;
    ASSERT_TRUE(group->GetCommandState(3024, enabled, marked));
    EXPECT_TRUE(enabled);
    ASSERT_TRUE(group->RunCommand(3024));
    ASSERT_EQ(Window()->GetCurrentPage(), kZEBCurrencyUpdatePage);
    CPAssistantForm* prepare = WaitForAssistant();
    ASSERT_NE(prepare, nullptr);
    ASSERT_TRUE(Press(prepare, "Suite"));
    ASSERT_TRUE(Press(prepare, "Suite"));
    CPAssistantForm* outcome = Page()->GetUpdater().GetOutcome();
    ASSERT_NE(outcome, nullptr);
    // The page goes while its outcome is open; the outcome then reports to nobody.
    Window()->ShowGroupPage(kZEBCurrenciesListPage);
    ASSERT_EQ(Window()->GetCurrentPage(), kZEBCurrenciesListPage);
    ASSERT_TRUE(Press(outcome, "Quitter"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Window()->GetCurrentPage(), kZEBCurrenciesListPage);
    EXPECT_EQ(runs, 1);
}

} // namespace
