// What a user meets first, offscreen: the account's list page shown again or in a
// second main window keeps its list; the menu bar ends with the application's menu,
// whose separator is a line and whose items share no shortcut with the list's; the
// home page's title reads dark and whole; alerts never start a line with "!" or "?".
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <functional>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTableWidget>
#include <QToolButton>

#include "cocoa/CocoaCommands.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/views/CocoaListViewController.h"
#include "core/CPDate.h"
#include "core/text/CPMacRoman.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListView.h"
#include "shell/ZEBCompteDetailWindow.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowPages.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/shell/TourSupport.h"

namespace {

class UserLook : public ShellTest {
protected:
    void SetUp() override { ZEBMainWindowCompteListDisplay::Register(); }
    void TearDown() override
    {
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
        ShellTest::TearDown();
    }
    // The new account with its rent.
    ZEBCompte* OpenAccount()
    {
        ZEBCompte* account = StartOnNewAccount();
        Operation op = MakeOperation("Loyer", -650.0, kOpEngage, CPMakeDate(5, 3, 2026));
        UInt32 id = 0;
        if (account)
            account->AddOperation(op, id);
        return account;
    }
    ZEBCompteList* ListOf(ZEBMainWindow* window)
    {
        auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(window->GetCurrentDisplay());
        return page ? page->GetList() : nullptr;
    }
    QMainWindow* Shown(ZEBMainWindow* window)
    {
        auto* native = qobject_cast<QMainWindow*>(NativeOf(window));
        native->resize(1000, 600);
        window->GetWindow()->Show();
        return QTest::qWaitForWindowExposed(native) ? native : nullptr;
    }
    static QStringList BarTitles(QMainWindow* native)
    {
        QStringList titles;
        for (QAction* action : native->menuBar()->actions())
            if (action->menu() && action->isVisible())
                titles << CocoaFromControlText(action->text());
        return titles;
    }
};

} // namespace

// A page over a list another page made: the list lives while one of them shows it.
TEST_F(UserLook, TheListPageShownAgainOrTwiceKeepsItsList)
{
    ZEBCompte* account = OpenAccount();
    ASSERT_NE(account, nullptr);
    ASSERT_NE(Shown(Window()), nullptr);
    ZEBCompteList* list = ListOf(Window());
    ASSERT_NE(list, nullptr);
    // The same page again (its history entry, a page command): the new page takes the list.
    Window()->ShowPage(kZEBAccountListPage);
    ASSERT_EQ(ListOf(Window()), list);
    EXPECT_EQ(account->GetModule(ZEBCompteModuleKind::List), list);
    const bool soldes = list->GetListPrefs()->showSoldes != 0;
    list->ToggleSoldes();
    list->ToggleTotaux();
    EXPECT_NE(list->GetListPrefs()->showSoldes != 0, soldes);
    EXPECT_EQ(list->CountRows(), 2u);

    // A second main window on the account, then the first one leaves the page.
    ASSERT_TRUE(app->RunCommand(kZEBNewMainWindowCommand));
    ZEBMainWindow* second = Window(2);
    ASSERT_NE(second, nullptr);
    SInt32 doc = 0;
    ASSERT_TRUE(second->FindAccountTreeId(account, doc));
    ASSERT_TRUE(second->SelectDocument(doc));
    ASSERT_EQ(ListOf(second), list);
    Window(1)->SelectDocument(kZEBGroupDocument);
    EXPECT_EQ(account->GetModule(ZEBCompteModuleKind::List), list);
    list->ToggleTotaux();
    EXPECT_EQ(list->CountRows(), 2u);
    // The last page over it goes: so does the list.
    second->SelectDocument(kZEBGroupDocument);
    EXPECT_EQ(account->GetModule(ZEBCompteModuleKind::List), nullptr);
}

TEST_F(UserLook, TheApplicationMenuEndsTheBarWithALineAndNoSharedShortcut)
{
    ASSERT_NE(OpenAccount(), nullptr);
    QMainWindow* native = Shown(Window());
    ASSERT_NE(native, nullptr);
    const QStringList titles = BarTitles(native);
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_EQ(titles.last(), "ZEB Money") << titles.join(",").toStdString();
    EXPECT_TRUE(titles.contains("Liste"));

    QMenu* application = nullptr;
    std::map<QString, QString> owners;   // shortcut -> item
    for (QAction* bar : native->menuBar()->actions()) {
        if (!bar->menu() || !bar->isVisible())
            continue;
        if (CocoaFromControlText(bar->text()) == "ZEB Money")
            application = bar->menu();
        for (QAction* item : bar->menu()->actions()) {
            if (item->shortcut().isEmpty())
                continue;
            const QString key = item->shortcut().toString();
            EXPECT_EQ(owners.count(key), 0u) << key.toStdString() << ": " << owners[key].toStdString() << " and "
                                            << CocoaFromControlText(item->text()).toStdString();
            owners[key] = CocoaFromControlText(item->text());
        }
    }
    ASSERT_NE(application, nullptr);
    QStringList items;
    int separators = 0;
    for (QAction* item : application->actions()) {
        if (item->isSeparator())
            ++separators;
        else
            items << CocoaFromControlText(item->text());
    }
    EXPECT_EQ(separators, 1);
    EXPECT_FALSE(items.contains("-"));
    EXPECT_TRUE(items.contains("Quitter ZEB Money"));
}

TEST_F(UserLook, TheHomePageTitleReadsDarkAndWhole)
{
    Start();
    QMainWindow* native = Shown(Window());
    ASSERT_NE(native, nullptr);
    ASSERT_NE(dynamic_cast<ZEBMainWindowHomeDisplay*>(Window()->GetCurrentDisplay()), nullptr);
    QLabel* title = nullptr;
    for (QLabel* label : native->findChildren<QLabel*>())
        if (label->isVisible() && label->text() == "ZEB Money")
            title = label;
    ASSERT_NE(title, nullptr);
    // Dark on the light grey strip, and wide enough for its text.
    EXPECT_LT(title->palette().color(QPalette::WindowText).lightness(), 100);
    EXPECT_GE(title->contentsRect().width(), title->fontMetrics().horizontalAdvance(title->text()));
    EXPECT_GE(title->font().pixelSize() > 0 ? title->font().pixelSize() : title->font().pointSize(), 20);
    EXPECT_TRUE(tour::CutTexts(native).isEmpty()) << tour::CutTexts(native).join(" | ").toStdString();
    native->grab().save("/tmp/ui68/home-after.png");
}

TEST(CocoaMessageText, HighPunctuationStaysWithItsWord)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"Aucun mode de paiement n'est affecté à un chéquier !", "Aucun mode de paiement n'est affecté à un chéquier\u00A0!"},
        {"Voulez-vous continuer ?", "Voulez-vous continuer\u00A0?"},
        {"Total : 12 ; fin", "Total\u00A0: 12\u00A0; fin"},
        {"« Courses »", "«\u00A0Courses\u00A0»"},
        {"Déjà ouvert!", "Déjà ouvert!"},
        {"? au début", "? au début"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CocoaMessageText(PString::FromUTF8(c.text)).toStdString(), std::string(c.shown)) << c.text;
}

// Every Mac Roman character shows as its Unicode one; a text ends at its length or its
// first NUL.
TEST(CocoaToQString, EveryMacRomanCharacterShowsAsItsUnicodeOne)
{
    for (int c = 1; c < 256; ++c) {
        const unsigned char text[] = {3, 'a', UInt8(c), 'b'};
        const QString shown = CocoaToQString(text);
        ASSERT_EQ(shown.size(), 3) << c;
        EXPECT_EQ(char32_t(shown[1].unicode()), CPMacRomanToUnicode(UInt8(c))) << c;
        EXPECT_EQ(shown, QString::fromStdString(CPMacRomanToUTF8(std::string{'a', char(c), 'b'}))) << c;
    }
    const unsigned char cut[] = {4, 'E', 0x8E, 0, 'x'};
    EXPECT_EQ(CocoaToQString(cut), QString::fromUtf8("Eé"));
    const unsigned char empty[] = {0};
    EXPECT_TRUE(CocoaToQString(empty).isEmpty());
    EXPECT_TRUE(CocoaToQString(nullptr).isEmpty());
}

// The group bar's title is drawn in the group rows' dark blue-grey, not in white.
TEST_F(UserLook, TheGroupBarsTitleReadsOnItsBar)
{
    ZEBCompte* account = OpenAccount();
    ASSERT_NE(account, nullptr);
    ASSERT_NE(Shown(Window()), nullptr);
    auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    page->GetList()->SetDisplayGroups(true);
    QApplication::processEvents();
    auto* controller = dynamic_cast<CocoaListViewController*>(page->GetListView()->GetListController());
    ASSERT_NE(controller, nullptr);
    CocoaNSTableView* table = controller->table();
    ASSERT_GE(table->model()->rowCount(), 2);
    const QImage image = table->viewport()->grab().toImage();
    const QRect first = table->visualRect(table->model()->index(0, 0));
    // The bar's row, right of its disclosure triangle: its darkest pixels are the title's.
    int darkest = 255;
    for (int y = first.top(); y <= first.bottom(); ++y)
        for (int x = first.left() + 40; x < image.width() - 40; ++x)
            darkest = std::min(darkest, QColor(image.pixel(x, y)).lightness());
    EXPECT_LT(darkest, 140);
    image.save("/tmp/ui68/group-bar-after.png");
}

// The window's toolbar follows the page as its menus do: away from home, "Accueil" and
// "Précédent" are enabled without a click in the toolbar first.
TEST_F(UserLook, TheToolbarFollowsThePageShown)
{
    Start();
    QMainWindow* native = Shown(Window());
    ASSERT_NE(native, nullptr);
    auto button = [&](const QString& text) -> QToolButton* {
        for (QToolButton* b : native->findChildren<QToolButton*>())
            if (CocoaFromControlText(b->text()) == text && b->isVisible())
                return b;
        return nullptr;
    };
    QApplication::processEvents();
    ASSERT_NE(button("Accueil"), nullptr);
    EXPECT_FALSE(button("Accueil")->isEnabled());
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    ASSERT_TRUE(app->OpenDocument(Spec("Courant.zebcompte")));
    QApplication::processEvents();
    EXPECT_TRUE(button("Accueil")->isEnabled());
    EXPECT_TRUE(button("Précédent")->isEnabled());
    EXPECT_FALSE(button("Suivant")->isEnabled());
    // Back through the menu's command: "Suivant" comes.
    CocoaCommands::Run(kZEBBackCommand, Window()->GetWindow());
    QApplication::processEvents();
    EXPECT_TRUE(button("Suivant")->isEnabled());
}

// The application's menu opens with "À propos de ZEB Money": the name, the version and
// what the program is for.
TEST_F(UserLook, TheAboutBoxNamesTheProgramAndItsVersion)
{
    Start();
    QMainWindow* native = Shown(Window());
    ASSERT_NE(native, nullptr);
    QMenu* application = nullptr;
    for (QAction* bar : native->menuBar()->actions())
        if (bar->menu() && CocoaFromControlText(bar->text()) == "ZEB Money")
            application = bar->menu();
    ASSERT_NE(application, nullptr);
    ASSERT_FALSE(application->actions().isEmpty());
    QAction* about = application->actions().first();
    EXPECT_EQ(CocoaFromControlText(about->text()), "À propos de ZEB Money");
    CocoaCommands::UpdateActions({about}, Window()->GetWindow());
    EXPECT_TRUE(about->isEnabled());
    services.ExpectAlert(std::string("ZEB Money ") + kCPApplicationVersion);
    about->trigger();
    services.VerifyAllConsumed();
}

// "Détail…" of the account's menu opens the detail of the account's operations.
TEST_F(UserLook, TheAccountsDetailItemOpensTheDetailWindow)
{
    ZEBCompteDetailWindow::Install();
    ZEBCompte* account = OpenAccount();
    ASSERT_NE(account, nullptr);
    ASSERT_NE(Shown(Window()), nullptr);
    bool marked = false;
    EXPECT_TRUE(CocoaCommands::Validate(1106, marked, Window()->GetWindow()));
    EXPECT_TRUE(CocoaCommands::Run(1106, Window()->GetWindow()));
    auto* detail = FindTopLevel<ZEBCompteDetailWindow>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->windowTitle(), "Courant - Détail");
    EXPECT_EQ(detail->GetTable()->rowCount(), 1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(detail));
    detail->grab().save("/tmp/ui68/account-detail-after.png");
    detail->close();
    ZEBCompteDetailWindow::Uninstall();
}

// "Ajouter au groupe de comptes" is offered for an account the group does not hold, and
// adds it: the group's tree shows it at once.
TEST_F(UserLook, AddingAnOpenAccountToTheGroup)
{
    ZEBCompte* courant = OpenAccount();
    ASSERT_NE(courant, nullptr);
    bool enabled = true, marked = false;
    ASSERT_TRUE(courant->GetCommandState(1111, enabled, marked));
    EXPECT_FALSE(enabled) << "already in the group";
    ZEBCompte* other = nullptr;
    ASSERT_TRUE(app->CreateAccountFile(Spec("Autre.zebcompte"), false, false, other));
    ASSERT_TRUE(other->GetCommandState(1111, enabled, marked));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(other->RunCommand(1111));
    SInt16 position = 0;
    EXPECT_TRUE(app->Group()->GetAccounts().FindAccountByFileSpec(Spec("Autre.zebcompte"), position));
    ASSERT_TRUE(other->GetCommandState(1111, enabled, marked));
    EXPECT_FALSE(enabled);
    SInt32 doc = 0;
    EXPECT_TRUE(Window()->FindAccountTreeId(other, doc));
    EXPECT_GE(doc, 1000);
    EXPECT_LT(doc, 2000);
}

// Every menu of the bar, and every item of a menu, has its own access letter; a "&" of a
// title or a button stands for itself ("Placements & emprunts…"): Qt makes no mark of it
// and shows it as it is written.
TEST_F(UserLook, MenusHaveAccessLettersAndAnAmpersandShowsAsItself)
{
    ASSERT_NE(OpenAccount(), nullptr);
    QMainWindow* native = Shown(Window());
    ASSERT_NE(native, nullptr);
    QStringList unmarked, twice, shown;
    auto check = [&](const QList<QAction*>& actions) {
        // No letter twice; a title goes without one only when each letter of its text is
        // another title's.
        QString taken;
        QStringList bare;
        for (QAction* action : actions) {
            if (action->isSeparator())
                continue;
            const QString text = action->menu() ? action->menu()->title() : action->text();
            if (text.isEmpty())
                continue;
            const QKeySequence letter = QKeySequence::mnemonic(text);
            if (letter.isEmpty()) {
                bare << CocoaFromControlText(text);
                continue;
            }
            const QChar key = QChar(letter[0].key()).toLower();
            if (taken.contains(key))
                twice << text;
            taken += key;
            shown << text;
        }
        for (const QString& text : bare)
            for (QChar c : text)
                if (c.unicode() < 128 && c.isLetterOrNumber() && !taken.contains(c.toLower())) {
                    unmarked << text;
                    break;
                }
    };
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        check(menu->actions());
        for (QAction* action : menu->actions())
            if (action->menu())
                walk(action->menu());
    };
    check(native->menuBar()->actions());
    for (QAction* bar : native->menuBar()->actions())
        if (bar->menu() && bar->isVisible())
            walk(bar->menu());
    EXPECT_TRUE(twice.isEmpty()) << twice.join(" | ").toStdString();
    EXPECT_TRUE(unmarked.isEmpty()) << unmarked.join(" | ").toStdString();
    QStringList marked;
    for (QAbstractButton* button : native->findChildren<QAbstractButton*>())
        if (!QKeySequence::mnemonic(button->text()).isEmpty())
            marked << button->text();
    EXPECT_TRUE(marked.isEmpty()) << marked.join(" | ").toStdString();
    // Qt shows "&&" as one "&".
    QString placements;
    for (const QString& text : shown)
        if (CocoaFromControlText(text) == QString::fromUtf8("Placements & emprunts…"))
            placements = text;
    EXPECT_TRUE(placements.contains("&&")) << shown.join(" | ").toStdString();
}

// Alt+F opens "Fichier" in the account's window, as the desktop's menus do.
TEST_F(UserLook, AltFOpensTheFileMenu)
{
    ASSERT_NE(OpenAccount(), nullptr);
    QMainWindow* native = Shown(Window());
    ASSERT_NE(native, nullptr);
    QMenu* file = nullptr;
    for (QAction* bar : native->menuBar()->actions())
        if (bar->menu() && bar->isVisible() && CocoaFromControlText(bar->text()) == "Fichier")
            file = bar->menu();
    ASSERT_NE(file, nullptr);
    QApplication::setActiveWindow(native);
    ASSERT_TRUE(QTest::qWaitForWindowActive(native));
    QTest::keyClick(native, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(file->isVisible());
    QApplication::processEvents();
    EXPECT_TRUE(native->grab().save("/tmp/zeb_userlook_alt_f_window.png"));
    EXPECT_TRUE(file->grab().save("/tmp/zeb_userlook_alt_f_menu.png"));
    file->hide();
}
