#include <functional>
#include <string>
#include <string_view>

#include <QAction>
#include <QKeySequence>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "builtin/CPMenuTable.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/controls/CocoaMenuBar.h"
#include "cocoa/controls/CocoaMenuController.h"
#include "cocoa/CocoaWindowController_.h"
#include "tests/support/ScriptedServices.h"
#include "tests/ui/support/ProbeMenu.h"
#include "tests/ui/support/RecordingTarget.h"
#include "ui/CPCommandRoute.h"
#include "ui/menus/CPMenu.h"
#include "ui/menus/CPMenuBar.h"
#include "ui/views/CPView.h"
#include "ui/CPWindow.h"

namespace {

QMenu* MenuTitled(QMenuBar* bar, const QString& title)
{
    for (QAction* a : bar->actions())
        if (a->menu() && CocoaFromControlText(a->menu()->title()) == title && a->isVisible())
            return a->menu();
    return nullptr;
}

QAction* ActionTitled(QMenu* menu, const QString& title)
{
    for (QAction* a : menu->actions())
        if (CocoaFromControlText(a->text()) == title)
            return a;
    return nullptr;
}

struct MenuBarFixture {
    CPMenuBar bar;
    RecordingTarget app;
    CPWindow* window;
    MenuBarFixture()
    {
        bar.FillMenuAt(1, 129);
        bar.FillMenuAt(2, 130);
        app.states[3] = {true, false};
        CPCommandRoute::SetApplicationHandler(&app);
        PString title = PString::FromUTF8("ZEB Money");
        window = new CPWindow(nullptr, 1, &title, 14, nullptr);
        window->Show();
    }
    ~MenuBarFixture()
    {
        CPCommandRoute::SetApplicationHandler(nullptr);
        delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QMainWindow* Native() { return static_cast<CocoaWindowController_*>(window->GetController())->window(); }
};

} // namespace

TEST(CocoaMenuBar, WindowsShowFileAndEditAndCtrlOOpensAnAccount)
{
    MenuBarFixture f;
    QMenuBar* menuBar = f.Native()->menuBar();
    QStringList titles;
    for (QAction* a : menuBar->actions())
        if (a->isVisible())
            titles << CocoaFromControlText(a->text());
    EXPECT_EQ(titles.value(0), "Fichier");
    EXPECT_EQ(titles.value(1), QString::fromUtf8("Édition"));

    QMenu* file = MenuTitled(menuBar, "Fichier");
    ASSERT_NE(file, nullptr);
    QAction* open = ActionTitled(file, QString::fromUtf8("Ouvrir un compte…"));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(open->data().toInt(), 3);
    EXPECT_TRUE(file->actions()[0]->shortcut().isEmpty());
    EXPECT_EQ(file->actions()[0]->data().toInt(), 1024);
    EXPECT_TRUE(file->actions()[2]->isSeparator());

    EXPECT_TRUE(menuBar->isVisible());
    QApplication::processEvents();   // the window lays its menu bar out
    EXPECT_TRUE(f.Native()->grab().save("/tmp/zeb_cocoa_menubar.png"));
    QApplication::setActiveWindow(f.Native());
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.Native()));
    QTest::keyClick(f.Native(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(f.app.runs, std::vector<CPCommand>{3});

    // Validation before the menu shows: what nobody handles is disabled.
    emit file->aboutToShow();
    EXPECT_TRUE(open->isEnabled());
    EXPECT_FALSE(file->actions()[0]->isEnabled());
    // And again when triggered: a command disabled meanwhile beeps and does not run.
    f.app.states[3] = {false, false};
    open->trigger();
    EXPECT_EQ(f.app.runs.size(), 1u);

    file->popup(QPoint(0, 0));
    EXPECT_TRUE(file->grab().save("/tmp/zeb_cocoa_menu_fichier.png"));
    file->hide();
}

TEST(CocoaMenuBar, MenusComeAndGoInEveryWindow)
{
    MenuBarFixture f;
    QMenuBar* menuBar = f.Native()->menuBar();
    SInt32 ref = f.bar.InsertMenu(2000, 2000, 3);
    ASSERT_NE(ref, 0);
    f.bar.SetMenuTitle(ref, PString("Compte"));
    f.bar.AddMenuItem(ref, PString::FromUTF8("Détail"), 9050, 'D', 768);
    QMenu* account = MenuTitled(menuBar, "Compte");
    ASSERT_NE(account, nullptr);
    // The item added, after the description's own.
    QAction* detail = nullptr;
    for (QAction* action : account->actions())
        if (action->data().toInt() == 9050)
            detail = action;
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail, account->actions().last());
    EXPECT_EQ(detail->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    // Retitling a command's item reaches the real item.
    f.app.SetCommandText(9050, PString::FromUTF8("Détail global"));
    EXPECT_EQ(CocoaFromControlText(detail->text()), QString::fromUtf8("Détail global"));
    f.bar.RemoveApplicationMenus();
    EXPECT_EQ(MenuTitled(menuBar, "Compte"), nullptr);
    // Menus 1 and 2 stay, filled from 129 and 130.
    EXPECT_NE(MenuTitled(menuBar, "Fichier"), nullptr);
    EXPECT_NE(MenuTitled(menuBar, QString::fromUtf8("Édition")), nullptr);
}

TEST(CocoaMenuBar, KeySequencesOfTheClassicWord)
{
    struct Case {
        UInt8 shortcut;
        UInt16 modifier;
        QKeySequence want;
    };
    const Case cases[] = {{'o', 256, QKeySequence(Qt::CTRL | Qt::Key_O)},
                          {'N', 768, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)},
                          {'P', 2304, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P)},
                          {0, 256, QKeySequence()}};
    for (const Case& c : cases)
        EXPECT_EQ(CocoaMenuBar::KeySequenceOf(c.shortcut, c.modifier), c.want) << int(c.shortcut);
}

TEST(CocoaMenuController, ContextualMenuReportsTheChoice)
{
    ProbeMenu menu;
    menu.disabledItem = 3;
    menu.AppendItem(PString("Copier"), true, false, true);
    CPSubMenu months(SInt16(14));
    menu.AppendSubMenu(PString("Mois"), true, months);
    menu.AppendItem(PString("Inactif"), true, false, true);
    auto* controller = static_cast<CocoaMenuController*>(menu.GetNSMenu());
    SInt16 tag = 0, inSub = 0;

    CocoaMenuController::SetChooser([](QMenu& m) { return m.actions()[0]; });
    EXPECT_EQ(menu.PopUp(nullptr, &tag, &inSub), 1);
    EXPECT_EQ(menu.handled, std::vector<SInt16>{1});

    CocoaMenuController::SetChooser([](QMenu& m) { return m.actions()[1]->menu()->actions()[2]; });
    EXPECT_EQ(menu.PopUp(nullptr, &tag, &inSub), 2);
    EXPECT_EQ(tag, 14);
    EXPECT_EQ(inSub, 3);

    CocoaMenuController::SetChooser([](QMenu& m) { return m.actions()[2]; });   // disabled by validation
    EXPECT_EQ(menu.PopUp(nullptr, &tag, &inSub), 0);
    EXPECT_EQ(tag, 0);
    EXPECT_EQ(inSub, 0);
    CocoaMenuController::SetChooser([](QMenu&) { return nullptr; });
    EXPECT_EQ(menu.PopUp(nullptr, &tag, &inSub), 0);
    CocoaMenuController::SetChooser(nullptr);
    EXPECT_EQ(controller->nbOfItems(), 3);
}

// A pop-up menu shown without a mouse goes by the keyboard: Down from the top, Up from the
// bottom, disabled items passed over, Return picks, Escape picks nothing.
TEST(CocoaMenuController, APopUpMenuFollowsTheArrows)
{
    ProbeMenu menu;
    menu.disabledItem = 2;
    for (const char* title : {"Édition", "Pointage", "Comptage", "Sélection"})
        menu.AppendItem(PString::FromUTF8(title), true, false, true);
    struct Case {
        std::vector<Qt::Key> keys;
        SInt16 chosen;
    };
    const Case cases[] = {
        {{Qt::Key_Down, Qt::Key_Return}, 1},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, 3},
        {{Qt::Key_Up, Qt::Key_Return}, 4},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}, 1},
        {{Qt::Key_Down, Qt::Key_Escape}, 0},
    };
    for (const Case& c : cases) {
        bool shown = false;
        std::function<void()> poll = [&] {
            QWidget* popup = QApplication::activePopupWidget();
            if (!popup) {
                QTimer::singleShot(10, poll);
                return;
            }
            shown = true;
            // Keys go where the window system sends them: to the open pop-up.
            for (Qt::Key key : c.keys)
                QTest::keyClick(QApplication::activePopupWidget(), key);
        };
        QTimer::singleShot(0, poll);
        SInt16 tag = 0, inSub = 0;
        menu.handled.clear();
        EXPECT_EQ(menu.PopUp(nullptr, &tag, &inSub), c.chosen) << c.keys.size();
        EXPECT_TRUE(shown);
        EXPECT_EQ(menu.handled, c.chosen ? std::vector<SInt16>{c.chosen} : std::vector<SInt16>{});
    }
}

// Each menu of the bar and each item of a menu has its own access letter, the first free
// letter of its title where the others leave one (an accented letter is not typed with Alt);
// Alt+F opens "Fichier"; a literal "&" stays itself.
TEST(CocoaMenuBar, MenusAndItemsHaveTheirOwnAccessLetters)
{
    MenuBarFixture f;
    QMenuBar* menuBar = f.Native()->menuBar();
    SInt32 ref = f.bar.InsertMenu(2000, 2000, 3);
    ASSERT_NE(ref, 0);
    f.bar.SetMenuTitle(ref, PString::FromUTF8("Fenêtre"));
    QStringList letters;
    for (QAction* a : menuBar->actions())
        if (a->isVisible())
            letters << QKeySequence::mnemonic(a->text()).toString();
    EXPECT_EQ(letters, QStringList({"Alt+F", "Alt+D", "Alt+E"}));
    // A menu added before takes its letter; once it goes, the letter comes back.
    PString echeancier = PString::FromUTF8("Echéancier");
    SInt32 before = f.bar.InsertMenuTitled(echeancier, 2001, 2000);
    ASSERT_NE(before, 0);
    QMenu* window = MenuTitled(menuBar, QString::fromUtf8("Fenêtre"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title(), QString::fromUtf8("Fe&nêtre"));
    f.bar.RemoveMenu(before);
    EXPECT_EQ(window->title(), QString::fromUtf8("F&enêtre"));

    QMenu* file = MenuTitled(menuBar, "Fichier");
    ASSERT_NE(file, nullptr);
    // Each item has a letter of its own, "Imprimer…" as well as "Import de comptes…".
    QString taken;
    QStringList shared;
    int items = 0;
    for (QAction* a : file->actions()) {
        if (a->isSeparator())
            continue;
        ++items;
        const QKeySequence letter = QKeySequence::mnemonic(a->text());
        ASSERT_FALSE(letter.isEmpty()) << a->text().toStdString();
        const QChar key = QChar(letter[0].key()).toLower();
        if (taken.contains(key))
            shared << CocoaFromControlText(a->text());
        taken += key;
    }
    EXPECT_GT(items, 10);
    EXPECT_TRUE(shared.isEmpty()) << shared.join(" | ").toStdString();
    QAction* placements = ActionTitled(file, "Placements & emprunts…");
    ASSERT_NE(placements, nullptr);
    EXPECT_TRUE(placements->text().contains("&&")) << placements->text().toStdString();

    QApplication::setActiveWindow(f.Native());
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.Native()));
    QTest::keyClick(f.Native(), Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(file->isVisible());
    EXPECT_TRUE(file->grab().save("/tmp/zeb_cocoa_menu_alt_f.png"));
    QTest::keyClick(file, Qt::Key_Escape);
    file->hide();
}

// Ctrl+W closes a window that has a close button, and only such a window.
TEST(CocoaMenuBar, CtrlWClosesAClosableWindow)
{
    MenuBarFixture f;
    PString title = PString::FromUTF8("Compte chèque");
    auto* fixed = new CPWindow(nullptr, 1, &title, 2, nullptr);   // no close button
    fixed->Show();
    QPointer<QMainWindow> fixedNative = static_cast<CocoaWindowController_*>(fixed->GetController())->window();
    QApplication::setActiveWindow(fixedNative);
    ASSERT_TRUE(QTest::qWaitForWindowActive(fixedNative));
    QTest::keyClick(fixedNative, Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(fixedNative->isVisible());
    delete fixed;

    auto* closable = new CPWindow(nullptr, 1, &title, 14, nullptr);
    closable->Show();
    QPointer<QMainWindow> native = static_cast<CocoaWindowController_*>(closable->GetController())->window();
    QApplication::setActiveWindow(native);
    ASSERT_TRUE(QTest::qWaitForWindowActive(native));
    QTest::keyClick(native, Qt::Key_W, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(native.isNull() || !native->isVisible());
}

// Édition filled again from page to page: it ends as a menu filled afresh from its last
// description (texts, keys, commands, enabled, unmarked), whatever it showed before, and
// keeps the actions it already had as described.
TEST(CocoaMenuBar, AMenuFilledAgainEndsAsFilledAfreshAndKeepsWhatItShares)
{
    MenuBarFixture f;
    SInt32 ref = 0;
    ASSERT_TRUE(f.bar.GetMenuRefAt(2, ref));
    QMenu* edit = MenuTitled(f.Native()->menuBar(), QString::fromUtf8("Édition"));
    ASSERT_NE(edit, nullptr);
    auto shown = [&] {
        QStringList lines{CocoaFromControlText(edit->title())};
        for (QAction* a : edit->actions())
            lines << QString("%1|%2|%3|%4|%5|%6")
                         .arg(CocoaFromControlText(a->text()))
                         .arg(a->data().toInt())
                         .arg(a->shortcut().toString())
                         .arg(a->isEnabled())
                         .arg(a->isChecked())
                         .arg(a->isSeparator());
        return lines;
    };
    // The accounts page's, the budget's and the category report's Édition, and the plain one.
    const std::vector<std::vector<SInt16>> sequences = {
        {130, 130}, {130, 1101, 130}, {130, 5501}, {5501, 130, 5501}, {1101, 5501, 5101}, {5101, 130, 1101},
    };
    for (const auto& sequence : sequences) {
        SCOPED_TRACE(sequence.back());
        f.bar.ClearMenu(ref);
        f.bar.FillMenuAt(2, sequence.back());
        const QStringList fresh = shown();
        ASSERT_GT(fresh.size(), 3);
        f.bar.FillMenuAt(2, sequence.front());
        // What the previous page made of its items: a text, a grey item, a mark.
        f.bar.SetItemText(ref, 1, PString("Annuler la saisie"));
        f.bar.SetItemEnabledAndState(ref, 2, false, 0);
        f.bar.SetItemEnabledAndState(ref, 4, true, 1);
        for (size_t i = 1; i < sequence.size(); ++i)
            f.bar.FillMenuAt(2, sequence[i]);
        EXPECT_EQ(shown(), fresh);
    }
    // Filled again from the same description, the menu keeps its actions; through the
    // plain Édition, those the two share at their head (Annuler, Rétablir, ...).
    f.bar.FillMenuAt(2, 5501);
    const QList<QAction*> before = edit->actions();
    f.bar.FillMenuAt(2, 5501);
    EXPECT_EQ(edit->actions(), before);
    f.bar.FillMenuAt(2, 130);
    f.bar.FillMenuAt(2, 5501);
    EXPECT_EQ(edit->actions().mid(0, 3), before.mid(0, 3));
    EXPECT_EQ(shown().size(), before.size() + 1);
}

// A menu made or filled from a description in one run of changes gets its access letters
// once, at the end of the run: those of its whole list of titles (the sub-menus' titles
// among their menu's items, the bar's titles among the bar's).
TEST(CocoaMenuBar, AMenuMadeInOneRunHasTheLettersOfItsWholeList)
{
    MenuBarFixture f;
    QMenuBar* menuBar = f.Native()->menuBar();
    auto expectLettersOf = [](QMenu* menu, auto& self) -> void {
        QStringList shown, plains;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator())
                continue;
            shown << (a->menu() ? a->menu()->title() : a->text());
            plains << CocoaFromControlText(shown.back());
            if (a->menu())
                self(a->menu(), self);
        }
        EXPECT_EQ(shown, CocoaMenuBar::WithAccessLetters(plains)) << plains.join(" | ").toStdString();
    };
    auto expectBarLetters = [&] {
        QStringList shown, plains;
        for (QAction* a : menuBar->actions())
            if (a->menu() && a->isVisible()) {
                shown << a->menu()->title();
                plains << CocoaFromControlText(shown.back());
            }
        EXPECT_EQ(shown, CocoaMenuBar::WithAccessLetters(plains)) << plains.join(" | ").toStdString();
    };
    SInt32 appRef = 0;
    for (SInt16 id : {SInt16(5100), SInt16(5500), SInt16(2200), SInt16(5400), SInt16(2600)}) {
        SCOPED_TRACE(id);
        const SInt32 ref = f.bar.InsertMenuFromDescriptionAt(id, 3);
        ASSERT_NE(ref, 0);
        QMenu* menu = CocoaMenuBar::Shared().MenuOf(ref);
        ASSERT_NE(menu, nullptr);
        ASSERT_GT(menu->actions().size(), 2);
        expectLettersOf(menu, expectLettersOf);
        expectBarLetters();
        // Emptied and filled again, and Édition refilled, in runs of their own.
        f.bar.ResetMenu(ref, id);
        expectLettersOf(menu, expectLettersOf);
        f.bar.FillMenuAt(2, 5501);
        ASSERT_TRUE(f.bar.GetMenuRefAt(2, appRef));
        expectLettersOf(CocoaMenuBar::Shared().MenuOf(appRef), expectLettersOf);
        f.bar.FillMenuAt(2, 130);
        expectLettersOf(CocoaMenuBar::Shared().MenuOf(appRef), expectLettersOf);
        // A change out of a run takes its letter at once.
        f.bar.SetItemText(ref, 1, PString("Zzz"));
        expectLettersOf(menu, expectLettersOf);
        f.bar.RemoveMenu(ref);
        expectBarLetters();
    }
}

namespace {
// What a menu shows, sub-menus within: titles with their letters, and each action's text,
// command, keys, enabled, mark and kind.
QStringList Shown(QMenu* menu)
{
    QStringList lines{menu->title() + QString("|%1|%2").arg(menu->menuAction()->isVisible()).arg(menu->menuAction()->isEnabled())};
    for (QAction* a : menu->actions()) {
        if (QMenu* sub = a->menu()) {
            lines << "[" << Shown(sub) << "]";
            continue;
        }
        lines << QString("%1|%2|%3|%4|%5|%6|%7")
                     .arg(a->text())
                     .arg(a->data().toInt())
                     .arg(a->shortcut().toString())
                     .arg(a->isEnabled())
                     .arg(a->isCheckable())
                     .arg(a->isChecked())
                     .arg(a->isSeparator());
    }
    return lines;
}

QStringList BarTitles(QMenuBar* bar)
{
    QStringList titles;
    for (QAction* a : bar->actions())
        if (a->isVisible())
            titles << a->text();
    return titles;
}

// What a validation may leave: every other action of a menu and of its sub-menus grey,
// the others marked.
void MarkEveryOther(QMenu* menu)
{
    bool odd = false;
    for (QAction* a : menu->actions()) {
        if (QMenu* sub = a->menu()) {
            MarkEveryOther(sub);
        } else if (!a->isSeparator()) {
            a->setEnabled(odd);
            a->setCheckable(true);
            a->setChecked(!odd);
            odd = !odd;
        }
    }
}
}  // namespace

// A page's menu taken out of the bar and put in again (the next page's) shows as one made
// anew, item by item, from the same description: titles and letters, texts, commands,
// keys, enabled and unmarked, sub-menus within, at its place in the bar, whatever the
// last validation and changes had made of it; and it is the same QMenu, kept meanwhile.
TEST(CocoaMenuBar, AMenuPutBackShowsAsOneMadeAnew)
{
    MenuBarFixture f;
    QMenuBar* menuBar = f.Native()->menuBar();
    CocoaMenuBar& shared = CocoaMenuBar::Shared();
    for (SInt16 id : {SInt16(5100), SInt16(5500), SInt16(2200), SInt16(5400), SInt16(2600)}) {
        SCOPED_TRACE(id);
        // Made the way menus were made before any was kept: the menu first, then its items.
        PString title;
        f.bar.GetDescriptionTitle(id, title);
        SInt32 third = 0;
        ASSERT_TRUE(f.bar.GetMenuRefAt(3, third));
        const SInt32 plain = f.bar.InsertMenuTitled(title, id, f.bar.GetMenuIdOf(third));
        ASSERT_NE(plain, 0);
        f.bar.AddItemsFromDescription(id, plain);
        QMenu* plainMenu = shared.MenuOf(plain);
        ASSERT_NE(plainMenu, nullptr);
        const QStringList fresh = Shown(plainMenu);
        const QStringList freshBar = BarTitles(menuBar);
        ASSERT_GT(fresh.size(), 3);

        // Validated, changed, taken out: kept aside.
        MarkEveryOther(plainMenu);
        f.bar.SetItemText(plain, 1, PString("Zzz"));
        f.bar.RemoveMenu(plain);
        EXPECT_FALSE(BarTitles(menuBar).contains(fresh.front().section('|', 0, 0)));

        // Made again from the description: the kept menu, set again as described.
        const SInt32 again = f.bar.InsertMenuFromDescriptionAt(id, 3);
        ASSERT_NE(again, 0);
        EXPECT_NE(again, plain);
        EXPECT_EQ(shared.MenuOf(again), plainMenu);
        EXPECT_EQ(Shown(shared.MenuOf(again)), fresh);
        EXPECT_EQ(BarTitles(menuBar), freshBar);

        // Out and in again.
        f.bar.RemoveMenu(again);
        const SInt32 last = f.bar.InsertMenuFromDescriptionAt(id, 3);
        ASSERT_NE(shared.MenuOf(last), nullptr);
        EXPECT_EQ(Shown(shared.MenuOf(last)), fresh);
        EXPECT_EQ(BarTitles(menuBar), freshBar);
        f.bar.RemoveMenu(last);
        EXPECT_LE(shared.CountKeptMenus(), CocoaMenuBar::kMaxKeptMenus);
    }
}

// A kept menu's keys act no more and leave the same keys of the menus shown unambiguous;
// put back, they act again.
TEST(CocoaMenuBar, AKeptMenuKeysActOnlyOnceItIsBack)
{
    MenuBarFixture f;
    f.app.states[9050] = {true, false};
    f.app.states[9051] = {true, false};
    auto addAccountMenu = [&](SInt32 command, int items) {
        const SInt32 ref = f.bar.InsertMenuFromDescriptionAt(2000, 3);
        f.bar.SetMenuTitle(ref, PString("Compte"));
        for (int i = 1; i < items; ++i)
            f.bar.AddMenuItem(ref, PString("Autre"), 9999, 0, 0);
        f.bar.AddMenuItem(ref, PString::FromUTF8("Détail"), command, 'D', 768);
        return ref;
    };
    QApplication::setActiveWindow(f.Native());
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.Native()));
    auto press = [&] {
        QTest::keyClick(f.Native(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::processEvents();
    };

    const SInt32 first = addAccountMenu(9050, 1);
    press();
    EXPECT_EQ(f.app.runs, std::vector<CPCommand>{9050});
    f.bar.RemoveMenu(first);
    press();
    EXPECT_EQ(f.app.runs.size(), 1u);
    // Another menu of another shape, the same keys: they act on its item alone.
    const SInt32 second = addAccountMenu(9051, 2);
    press();
    EXPECT_EQ(f.app.runs, (std::vector<CPCommand>{9050, 9051}));
    f.bar.RemoveMenu(second);
    // The first again: its keys act.
    const SInt32 back = addAccountMenu(9050, 1);
    press();
    EXPECT_EQ(f.app.runs, (std::vector<CPCommand>{9050, 9051, 9050}));
    f.bar.RemoveMenu(back);
}

// Every menu of the built-in table gives each item a letter of its own: no letter twice in
// a menu (Alt+F, I, Return would run the second "I" item), and an item goes without one only
// when every letter of its text is another's.
TEST(CocoaMenuBar, NoMenuGivesOneLetterTwice)
{
    int menus = 0;
    for (int id = 0; id < 32768; ++id) {
        const CPBuiltinMenu* description = CPBuiltinMenuDescription(int16_t(id));
        if (!description)
            continue;
        ++menus;
        QStringList plains;
        for (size_t i = 0; i < description->count; ++i)
            if (std::string_view(description->items[i].type) != "sep")
                plains << QString::fromUtf8(description->items[i].title);
        const QStringList shown = CocoaMenuBar::WithAccessLetters(plains);
        ASSERT_EQ(shown.size(), plains.size());
        QString letters;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            SCOPED_TRACE(std::to_string(id) + " " + plains[i].toStdString());
            EXPECT_EQ(CocoaFromControlText(shown[i]), plains[i]);
            const QKeySequence letter = QKeySequence::mnemonic(shown[i]);
            if (letter.isEmpty())
                continue;
            const QChar key = QChar(letter[0].key()).toLower();
            EXPECT_FALSE(letters.contains(key));
            letters += key;
        }
        for (qsizetype i = 0; i < shown.size(); ++i) {
            if (!QKeySequence::mnemonic(shown[i]).isEmpty())
                continue;
            for (QChar c : plains[i])
                if (c.unicode() < 128 && c.isLetterOrNumber()) {
                    EXPECT_TRUE(letters.contains(c.toLower())) << id << " " << plains[i].toStdString();
                }
        }
    }
    EXPECT_GT(menus, 50);
    // "Fichier": "Import de comptes…" and "Imprimer…" each have a letter, not the same one.
    const CPBuiltinMenu* fichier = CPBuiltinMenuDescription(129);
    ASSERT_NE(fichier, nullptr);
    QStringList plains;
    for (size_t i = 0; i < fichier->count; ++i)
        if (std::string_view(fichier->items[i].type) != "sep")
            plains << QString::fromUtf8(fichier->items[i].title);
    const QStringList shown = CocoaMenuBar::WithAccessLetters(plains);
    QString import, print;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (plains[i].startsWith(QString::fromUtf8("Import de comptes")))
            import = QKeySequence::mnemonic(shown[i]).toString();
        if (plains[i] == QString::fromUtf8("Imprimer…"))
            print = QKeySequence::mnemonic(shown[i]).toString();
    }
    EXPECT_FALSE(import.isEmpty());
    EXPECT_FALSE(print.isEmpty());
    EXPECT_NE(import, print);
}
