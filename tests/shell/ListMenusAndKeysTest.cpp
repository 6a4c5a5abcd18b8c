// Lists, menus and keys in the main window as the user meets them, offscreen: the
// contextual menu of the group's categories (whose lower pane shows the category's
// operations), the Delete key in an account's operations list, and Ctrl+W in the
// calculator and in the print panel.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPrintDialog>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cocoa/CocoaCommands.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/views/CocoaListViewController.h"
#include "core/CPDate.h"
#include "group/ZEBUserCategoriesSet.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListView.h"
#include "records/Categorie.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowListEditorDisplay.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/CPCommandRoute.h"
#include "ui/lists/CPListView.h"

namespace {

std::string U(const QString& s) { return s.toStdString(); }

class ListMenusAndKeys : public ShellTest {
protected:
    ZEBCompte* account = nullptr;
    void SetUp() override
    {
        ZEBRegisterListEditorPages();
        ZEBMainWindowCompteListDisplay::Register();
    }
    void TearDown() override
    {
        ZEBUnregisterListEditorPages();
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
        ShellTest::TearDown();
    }
    bool Open()
    {
        account = StartOnNewAccount();
        if (!account)
            return false;
        return ShowMainWindow();
    }
    static CocoaNSTableView* TableOf(CPListView* list)
    {
        auto* controller = list ? dynamic_cast<CocoaListViewController*>(list->GetListController()) : nullptr;
        return controller ? controller->table() : nullptr;
    }
    // Runs what opens a modal window, and then, once it is the active window, the answer; a window still there after 5 s is rejected (and the answer failed).
    static void WhileModal(const std::function<void()>& open, const std::function<void(QWidget&)>& answer,
                           bool& answered)
    {
        answered = false;
        auto poll = std::make_shared<std::function<void(int)>>();
        std::weak_ptr<std::function<void(int)>> weak = poll;
        *poll = [&, weak](int tries) {
            // As the user's keys come: once the window has them.
            if (QWidget* modal = QApplication::activeModalWidget(); modal && QApplication::activeWindow() == modal) {
                answered = true;
                answer(*modal);
                return;
            }
            if (auto again = weak.lock(); again && tries < 500)
                QTimer::singleShot(10, [again, tries] { (*again)(tries + 1); });
        };
        QTimer::singleShot(0, [poll] { (*poll)(0); });
        open();
    }
};

struct MenuItem {
    std::string text;
    bool enabled;
    bool operator==(const MenuItem&) const = default;
};
std::ostream& operator<<(std::ostream& out, const MenuItem& item)
{
    return out << "{" << item.text << ", " << item.enabled << "}";
}

} // namespace

// A right click on a category of the group's list: its menu offers the list's own
// commands for that category, enabled, its last item "Tous désélectionner", whatever
// the lower pane (the category's operations) would answer.
TEST_F(ListMenusAndKeys, TheGroupCategoriesMenuIsTheLists)
{
    ASSERT_TRUE(Open());
    ZEBUserPreferences* group = app->Group();
    Categorie master;
    Categorie::Init(master);
    const ResID loisirs = group->GetCategories()->UniqueID();
    group->GetCategories()->AddRecord(loisirs, PString::FromUTF8("Loisirs"), master, nullptr);
    Window()->ShowGroupPage(1903);
    QCoreApplication::processEvents();
    auto* page = dynamic_cast<ZEBListEditorPage*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    CocoaNSTableView* table = TableOf(page->GetPageListView());
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->model()->rowCount(), 1);

    std::vector<MenuItem> items;
    // The menu pops up (not a modal widget): read it, picture it, dismiss it.
    std::function<void(int)> read = [&](int tries) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            if (tries < 300)
                QTimer::singleShot(10, [&, tries] { read(tries + 1); });
            return;
        }
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                items.push_back({U(CocoaFromControlText(action->text())), action->isEnabled()});
        menu->grab().save("/tmp/zeb_windows_group_categories_menu.png");
        menu->close();
    };
    QTimer::singleShot(0, [&] { read(0); });
    const QPoint centre = table->visualRect(table->model()->index(0, 0)).center();
    QTest::mouseClick(table->viewport(), Qt::RightButton, Qt::NoModifier, centre);
    QCoreApplication::processEvents();
    const std::vector<MenuItem> expected{{"Copier", true},       {"Modifier…", true}, {"Renommer…", true},
                                         {"Dupliquer…", true},   {"Supprimer", true},
                                         {"Mettre à jour les comptes…", true},     {"Détail", true},
                                         {"Tous désélectionner", true}};
    EXPECT_EQ(items, expected);

    // Chosen there, "Tous désélectionner" is the list's: the category is no longer selected.
    ASSERT_TRUE(table->selectionModel()->isRowSelected(0, QModelIndex()));
    std::function<void(int)> pick = [&](int tries) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            if (tries < 300)
                QTimer::singleShot(10, [&, tries] { pick(tries + 1); });
            return;
        }
        QAction* last = menu->actions().back();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(last).center());
    };
    QTimer::singleShot(0, [&] { pick(0); });
    QTest::mouseClick(table->viewport(), Qt::RightButton, Qt::NoModifier, centre);
    QCoreApplication::processEvents();
    EXPECT_FALSE(table->selectionModel()->isRowSelected(0, QModelIndex()));
    SInt32 line = -1;
    EXPECT_FALSE(page->GetPageListView()->GetFirstSelected(line));
}

// The Delete key in an account's operations list, its focus on the list after a click on
// the operation, deletes it as "Effacer" does.
TEST_F(ListMenusAndKeys, TheDeleteKeyDeletesTheOperation)
{
    ASSERT_TRUE(Open());
    for (const char* label : {"Boulangerie", "Loyer"}) {
        Operation op = MakeOperation(label, -20.0, 0, CPMakeDate(3, 3, 2026));
        UInt32 id = 0;
        account->AddOperation(op, id);
    }
    auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    page->GetList()->SetDisplayGroups(false);
    QCoreApplication::processEvents();
    CocoaNSTableView* table = TableOf(page->GetListView());
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(account->CountOperations(), 2);
    const QPoint centre = table->visualRect(table->model()->index(0, 1)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), table);
    for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        SCOPED_TRACE(key);
        const SInt32 before = account->CountOperations();
        services.ExpectAsk("Confirmez-vous la suppression d'une ou plusieurs opérations ?", true);
        QTest::keyClick(table, key);
        services.VerifyAllConsumed();
        QCoreApplication::processEvents();
        EXPECT_EQ(account->CountOperations(), before - 1);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    }
}


// Ctrl+W closes the calculator ("Placement et emprunt", without its "Annuler") and the
// print panel, as their window's close does, wherever the keyboard is in them.
TEST_F(ListMenusAndKeys, CtrlWClosesTheCalculatorAndThePrintPanel)
{
    ASSERT_TRUE(Open());
    struct Case {
        const char* name;
        CPCommand command;
    };
    for (const Case& c : {Case{"Placement et emprunt", kZEBPlacementsEmpruntsCommand}, Case{"Imprimer", 9}}) {
        SCOPED_TRACE(c.name);
        std::string title;
        bool stayed = false, answered = false;
        WhileModal([&] { CocoaCommands::Run(c.command, Window()->GetWindow()); },
                   [&](QWidget& modal) {
                       title = qobject_cast<QPrintDialog*>(&modal) ? "Imprimer" : U(modal.windowTitle());
                       QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : &modal;
                       QPointer<QWidget> window = &modal;
                       QTest::keyClick(keys, Qt::Key_W, Qt::ControlModifier);
                       QTimer::singleShot(300, [&stayed, window] {
                           if (window && window->isVisible()) {
                               stayed = true;
                               window->close();
                           }
                       });
                   },
                   answered);
        QTest::qWait(400);
        EXPECT_TRUE(answered);
        EXPECT_EQ(title, c.name);
        EXPECT_FALSE(stayed);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}
