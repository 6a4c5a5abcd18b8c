// The operations list's menus as the window shows them: "Édition" refilled from 2150 and
// "Liste" (2100, or 2110 for a securities account) before the third menu.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include "cocoa/CocoaStrings.h"
#include "cocoa/CocoaWindowController_.h"
#include "tests/support/ScriptedServices.h"
#include "tests/ui/support/RecordingTarget.h"
#include "ui/CPCommandRoute.h"
#include "ui/menus/CPMenuBar.h"
#include "ui/CPWindow.h"

namespace {

QMenu* MenuTitled(QMenuBar* bar, const QString& title)
{
    for (QAction* a : bar->actions())
        if (a->menu() && CocoaFromControlText(a->menu()->title()) == title && a->isVisible())
            return a->menu();
    return nullptr;
}

QAction* ActionOf(QMenu* menu, int command)
{
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && a->data().toInt() == command)
            return a;
    return nullptr;
}

}  // namespace

TEST(ListMenus, EditAndListMenusWithTheirShortcuts)
{
    CPMenuBar bar;
    RecordingTarget app;
    bar.FillMenuAt(1, 129);
    bar.FillMenuAt(2, 2150);
    ASSERT_NE(bar.InsertMenu(2100, 2100, 3), 0);
    CPCommandRoute::SetApplicationHandler(&app);
    PString title = PString::FromUTF8("ZEB Money");
    auto* window = new CPWindow(nullptr, 1, &title, 14, nullptr);
    window->Show();
    QMainWindow* native = static_cast<CocoaWindowController_*>(window->GetController())->window();
    QMenuBar* menuBar = native->menuBar();
    QMenu* edit = MenuTitled(menuBar, QString::fromUtf8("Édition"));
    QMenu* list = MenuTitled(menuBar, "Liste");
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(list, nullptr);
    struct Case {
        QMenu* menu;
        int command;
        const char* text;
        QKeySequence keys;
    };
    const Case cases[] = {
        {edit, 3000, "Éditer…", QKeySequence(Qt::CTRL | Qt::Key_E)},
        {edit, 3015, "Pointer…", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E)},
        {edit, 3001, "Dupliquer…", QKeySequence(Qt::CTRL | Qt::Key_D)},
        {edit, 3011, "Atteindre…", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {edit, 3012, "Suivant", QKeySequence(Qt::CTRL | Qt::Key_G)},
        {edit, 3018, "Générer un document…", QKeySequence()},
        {list, 3100, "Nouvelles opérations…", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {list, 3101, "Nouvelles sous-opérations…", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N)},
        {list, 3104, "Montrer…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M)},
        {list, 3107, "Mode Pointage", QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {list, 3108, "Traiter les événements…", QKeySequence()},
    };
    for (const Case& c : cases) {
        QAction* action = ActionOf(c.menu, c.command);
        ASSERT_NE(action, nullptr) << c.command;
        EXPECT_EQ(CocoaFromControlText(action->text()), QString::fromUtf8(c.text)) << c.command;
        EXPECT_EQ(action->shortcut(), c.keys) << c.command;
    }
    QApplication::processEvents();
    edit->popup(QPoint(0, 0));
    EXPECT_TRUE(edit->grab().save("/tmp/zeb_list_menu_edition.png"));
    edit->hide();
    list->popup(QPoint(0, 0));
    EXPECT_TRUE(list->grab().save("/tmp/zeb_list_menu_liste.png"));
    list->hide();
    CPCommandRoute::SetApplicationHandler(nullptr);
    delete window;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
