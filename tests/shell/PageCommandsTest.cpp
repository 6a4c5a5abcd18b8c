// The account's page commands in the main window, offscreen: the "Compte" menu comes
// with an account's pages and goes with them; its items switch the page when the page
// factory has one, are marked on the page shown and never reach the account.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "account/ZEBCompteCommands.h"
#include "cocoa/CocoaCommands.h"
#include "cocoa/CocoaStrings.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/menus/CPMenuBar.h"

namespace {

// A page a module would register; it says which it is.
class TestPage : public ZEBMainWindowDisplay {
public:
    explicit TestPage(const ZEBPageRequest& request, const char* name)
        : ZEBMainWindowDisplay(request.window, request.documentId, request.pageId, request.holder),
          mDocument(request.document), mName(name)
    {
    }
    void GetTitle(PString& title) override { title = PString::FromUTF8(mName); }
    void* GetDocument() override { return mDocument; }

private:
    void* mDocument;
    const char* mName;
};

class PageCommands : public ShellTest {
protected:
    void SetUp() override
    {
        ZEBMainWindowCompteListDisplay::Register();
        ZEBPageFactory::Register(kZEBAccountKind, kZEBAccountNotesPage, [](const ZEBPageRequest& request) {
            return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<TestPage>(request, "Notes"));
        });
    }
    void TearDown() override
    {
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountNotesPage);
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountRelevesPage);
        ShellTest::TearDown();
    }

    QMainWindow* OpenFixture()
    {
        Start();
        MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
        if (!app->OpenDocument(Spec("Courant.zebcompte")))
            return nullptr;
        auto* native = qobject_cast<QMainWindow*>(NativeOf(Window()));
        native->resize(900, 500);
        Window()->GetWindow()->Show();
        if (!QTest::qWaitForWindowExposed(native))
            return nullptr;
        QApplication::setActiveWindow(native);
        native->activateWindow();
        QCoreApplication::processEvents();
        return native;
    }

    // The menu bar's menu of that title, none when it is not there.
    static QMenu* MenuTitled(QMainWindow* native, const QString& title)
    {
        for (QAction* action : native->menuBar()->actions())
            if (action->menu() && CocoaFromControlText(action->text()) == title && action->isVisible())
                return action->menu();
        return nullptr;
    }
    static QAction* ItemOf(QMenu* menu, CPCommand command)
    {
        for (QAction* action : menu->actions())
            if (CocoaCommands::CommandOf(action) == command)
                return action;
        return nullptr;
    }
    std::string PageTitle()
    {
        PString title;
        Window()->GetCurrentDisplay()->GetTitle(title);
        return title.ToUTF8();
    }
};

} // namespace

TEST_F(PageCommands, TheAccountMenuSwitchesPagesItHas)
{
    QMainWindow* native = OpenFixture();
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(Window()->GetCurrentPage(), kZEBAccountListPage);
    QMenu* menu = MenuTitled(native, QStringLiteral("Compte"));
    ASSERT_NE(menu, nullptr) << "the account's menu is in the bar";
    QStringList bar;
    for (QAction* action : native->menuBar()->actions())
        if (action->isVisible())
            bar << CocoaFromControlText(action->text());
    // After "Fichier", "Édition" and "Groupe"; the application menu last.
    EXPECT_EQ(bar.indexOf(QStringLiteral("Groupe")), 2) << bar.join(",").toStdString();
    EXPECT_EQ(bar.indexOf(QStringLiteral("Compte")), 3) << bar.join(",").toStdString();
    EXPECT_EQ(bar.last(), QStringLiteral("ZEB Money")) << bar.join(",").toStdString();
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << CocoaFromControlText(action->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("Liste des opérations")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Relevés bancaires")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Notes")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Préférences du compte…")));

    // The menu as the user opens it: the list marked, notes enabled, statements not (no
    // page yet).
    CocoaCommands::UpdateActions(menu->actions());
    ASSERT_NE(ItemOf(menu, 1100), nullptr);
    EXPECT_TRUE(ItemOf(menu, 1100)->isEnabled());
    EXPECT_TRUE(ItemOf(menu, 1100)->isChecked());
    EXPECT_TRUE(ItemOf(menu, 1108)->isEnabled());
    EXPECT_FALSE(ItemOf(menu, 1108)->isChecked());
    EXPECT_FALSE(ItemOf(menu, 1103)->isEnabled());
    EXPECT_FALSE(ItemOf(menu, 1101)->isEnabled()) << "no page for the cash curve";

    ItemOf(menu, 1108)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(Window()->GetCurrentPage(), kZEBAccountNotesPage);
    EXPECT_EQ(PageTitle(), "Notes");
    EXPECT_EQ(Window()->GetCurrentDisplay()->GetDocument(), Window()->GetAccountOf(Window()->GetSelectedDocument()));
    bool marked = false;
    EXPECT_TRUE(CocoaCommands::Validate(1108, marked, Window()->GetWindow()));
    EXPECT_TRUE(marked);
    QImage image = native->grab().toImage();
    image.save("/tmp/zeb_page_commands_notes.png");

    // One "Compte" menu whatever the page; a page registered later is reached too.
    menu = MenuTitled(native, QStringLiteral("Compte"));
    ASSERT_NE(menu, nullptr);
    int accountMenus = 0;
    for (QAction* action : native->menuBar()->actions())
        accountMenus += action->isVisible() && CocoaFromControlText(action->text()) == QStringLiteral("Compte");
    EXPECT_EQ(accountMenus, 1);
    ZEBPageFactory::Register(kZEBAccountKind, kZEBAccountRelevesPage, [](const ZEBPageRequest& request) {
        return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<TestPage>(request, "Relevés"));
    });
    CocoaCommands::UpdateActions(menu->actions());
    ASSERT_TRUE(ItemOf(menu, 1103)->isEnabled());
    ItemOf(menu, 1103)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(Window()->GetCurrentPage(), kZEBAccountRelevesPage);
    EXPECT_EQ(PageTitle(), "Relevés");

    // Back to the list from the menu, then through the history.
    menu = MenuTitled(native, QStringLiteral("Compte"));
    ItemOf(menu, 1100)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(Window()->GetCurrentPage(), kZEBAccountListPage);
    EXPECT_NE(dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay()), nullptr);
    Window()->GoBack();
    EXPECT_EQ(Window()->GetCurrentPage(), kZEBAccountRelevesPage);

    // The group's page carries no account menu; the commands are off there.
    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument));
    EXPECT_EQ(MenuTitled(native, QStringLiteral("Compte")), nullptr);
    bool enabled = true;
    EXPECT_TRUE(Window()->GetCommandState(1108, enabled, marked));
    EXPECT_FALSE(enabled);
}

// The commands of the menu that are not pages still reach the account.
TEST_F(PageCommands, OtherAccountCommandsGoOnToTheAccount)
{
    ASSERT_NE(OpenFixture(), nullptr);
    bool enabled = false, marked = false;
    EXPECT_TRUE(Window()->GetCommandState(1110, enabled, marked));
    EXPECT_TRUE(enabled) << "the account's identity statement";
    const auto preferences = ZEBGetCompteWindowOpeners().editPreferences;
    ZEBGetCompteWindowOpeners().editPreferences = nullptr;
    EXPECT_TRUE(Window()->GetCommandState(1113, enabled, marked));
    EXPECT_FALSE(enabled) << "the account's preferences, whose form is not there";
    ZEBGetCompteWindowOpeners().editPreferences = preferences;
    EXPECT_TRUE(ZEBMainWindow::IsAccountPageCommand(1106)) << "the detail page";
    enabled = false;
    EXPECT_TRUE(Window()->GetCommandState(1106, enabled, marked));
    EXPECT_TRUE(enabled) << "without the detail page, the account's detail window";
    EXPECT_FALSE(ZEBMainWindow::IsAccountPageCommand(1114));
    EXPECT_FALSE(ZEBMainWindow::IsAccountPageCommand(1115)) << "the history update goes to the account";
    const std::pair<SInt32, SInt32> pages[] = {{1100, 2001}, {1101, 2002}, {1102, 2004}, {1103, 2005}, {1104, 2101},
                                               {1105, 2201}, {1106, 2300}, {1107, 2400}, {1108, 2500}, {1116, 2103},
                                               {1117, 2102}, {1118, 2104}, {1119, 2105}, {1120, 2106}, {1121, 2003}};
    for (const auto& [command, page] : pages)
        EXPECT_EQ(ZEBAccountPageOfCommand(command), page) << command;
    // Running a page command without its page does nothing and leaves the page.
    EXPECT_FALSE(Window()->RunCommand(1104));
    EXPECT_EQ(Window()->GetCurrentPage(), kZEBAccountListPage);
}

// An account closed while one of its pages shows: the window leaves for the group's page
// before the account's modules go.
TEST_F(PageCommands, ClosingTheShownAccountLeavesItsPageFirst)
{
    ASSERT_NE(OpenFixture(), nullptr);
    ZEBCompte* account = Window()->GetAccountOf(Window()->GetSelectedDocument());
    ASSERT_NE(account, nullptr);
    ASSERT_NE(dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay()), nullptr);
    app->CloseAccount(account);
    EXPECT_EQ(Window()->GetSelectedDocument(), kZEBGroupDocument);
    EXPECT_EQ(app->CountOpenAccounts(), 0u);

    // Every account at once, as closing the group does.
    ASSERT_TRUE(Window()->SelectDocument(1001));
    ASSERT_NE(dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay()), nullptr);
    app->CloseAllAccounts();
    EXPECT_EQ(Window()->GetSelectedDocument(), kZEBGroupDocument);
}

// --- Menu items waiting for a form -----------------------------------------------------------

#include "account/ZEBCompteCommands.h"
#include "assistants/ZEBAssistantsInstall.h"
#include "assistants/ZEBCompteHistoriqueAssistantForm.h"
#include "group/ZEBUserPreferences.h"
#include "modules/accounts/ZEBUserComptes.h"
#include "preferences/ZEBPreferencesInstall.h"
#include "builtin/CPMenuTable.h"
#include "ui/forms/CPAssistantForm.h"

#include <set>

namespace {

// The account's command hooks of the application, noting which commands ask whether
// their form is there.
class FormProbe : public ZEBCompteCommandHooks {
public:
    explicit FormProbe(ZEBCompteCommandHooks& real) : mReal(real) {}
    mutable std::set<CPCommand> asked;
    bool HasForm(CPCommand command) const override
    {
        asked.insert(command);
        return mReal.HasForm(command);
    }
    void CopyInto(ZEBCompte& a, const CPFileSpec& f, CPDialDialog* p, DeviseCode c, CPDate d) override
    {
        mReal.CopyInto(a, f, p, c, d);
    }
    void OpenCurrencyWizard(ZEBCompte& a) override { mReal.OpenCurrencyWizard(a); }
    void OpenHistoryWizard(ZEBCompte& a) override { mReal.OpenHistoryWizard(a); }
    void OpenSetupAssistant(ZEBCompte& a) override { mReal.OpenSetupAssistant(a); }
    void EditPreferences(ZEBCompte& a, SInt16 tab) override { mReal.EditPreferences(a, tab); }
    void NewDetail(ZEBCompte& a) override { mReal.NewDetail(a); }
    void OpenStatementDetail(ZEBCompte& a, ConstStr255Param n) override { mReal.OpenStatementDetail(a, n); }
    void ShowListLine(ZEBCompte& a, SInt32 l) override { mReal.ShowListLine(a, l); }

private:
    ZEBCompteCommandHooks& mReal;
};

} // namespace

// Every item of the menu tables, asked on an account's page: none stays disabled for
// want of a form the program has; "Mise à jour de l'historique…" opens the history
// assistant.
TEST_F(PageCommands, NoMenuItemWaitsForAFormThatIsThere)
{
    ASSERT_NE(OpenFixture(), nullptr);
    // The windows installed as the program installs them, and put back after.
    using Kind = ZEBUserPreferences::AssistantKind;
    struct Openers {
        ZEBCompteWindowOpeners account = ZEBGetCompteWindowOpeners();
        std::function<void(ZEBUserPreferences&, SInt16)> preferences = ZEBUserPreferences::PreferencesOpener();
        std::function<void(ZEBUserPreferences&)> assistants[3] = {
            ZEBUserPreferences::AssistantOpener(Kind::kReferenceCurrency),
            ZEBUserPreferences::AssistantOpener(Kind::kNewGroup),
            ZEBUserPreferences::AssistantOpener(Kind::kCurrenciesUpdate)};
        std::function<void(ZEBUserPreferences&, bool)> phone = ZEBUserPreferences::PhoneSyncAssistantOpener();
        ~Openers()
        {
            ZEBGetCompteWindowOpeners() = account;
            ZEBUserPreferences::PreferencesOpener() = preferences;
            ZEBUserPreferences::AssistantOpener(Kind::kReferenceCurrency) = assistants[0];
            ZEBUserPreferences::AssistantOpener(Kind::kNewGroup) = assistants[1];
            ZEBUserPreferences::AssistantOpener(Kind::kCurrenciesUpdate) = assistants[2];
            ZEBUserPreferences::PhoneSyncAssistantOpener() = phone;
            ZEBUserComptes::SetSendBalancesAssistant(nullptr);
        }
    } saved;
    ZEBInstallPreferences();
    ZEBInstallAssistants();
    ZEBCompteCommandHooks& real = ZEBGetCompteCommandHooks();
    FormProbe probe(real);
    ZEBSetCompteCommandHooks(&probe);
    struct Restore {
        ZEBCompteCommandHooks* hooks;
        ~Restore() { ZEBSetCompteCommandHooks(hooks); }
    } restore{&real};
    std::vector<std::string> waiting;
    for (int id = 0; id <= 32767; ++id) {
        const CPBuiltinMenu* menu = CPBuiltinMenuDescription(int16_t(id));
        if (!menu)
            continue;
        for (std::size_t i = 0; i < menu->count; ++i) {
            const CPBuiltinMenuItem& item = menu->items[i];
            if (item.command == 0)
                continue;
            probe.asked.clear();
            bool enabled = false, marked = false;
            Window()->GetCommandState(CPCommand(item.command), enabled, marked);
            if (!enabled && probe.asked.count(CPCommand(item.command)))
                waiting.push_back(std::string(item.title) + " (" + std::to_string(item.command) + ")");
        }
    }
    EXPECT_EQ(waiting, std::vector<std::string>{});
    bool enabled = false, marked = false;
    ASSERT_TRUE(Window()->GetCommandState(1115, enabled, marked));
    EXPECT_TRUE(enabled);
    ASSERT_TRUE(Window()->RunCommand(1115));
    ASSERT_NE(CPWindow::GetModalHead(), nullptr);
    auto* form = dynamic_cast<ZEBCompteHistoriqueAssistantForm*>(CPWindow::GetModalHead()->GetOwner());
    ASSERT_NE(form, nullptr);
    EXPECT_NE(form->GetCurrentPanel(), nullptr);
    form->RunCommand(kCPAssistantQuitItem);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
}
