// The keyboard as a user meets it, on a real X desktop (Xvfb and openbox) with keys sent
// through XTEST: the program runs in this process on the desktop's display, so what has
// the keyboard is read where the keys arrive.
// - Every dialog the menus open (each command of each menu of the account's list page and
//   of the group's page, run as the user chooses it): it opens with the keyboard in its
//   first text field (its first control where it has none); Tab goes round every enabled
//   control shown (fields, lists, pop-ups, buttons, check boxes, radio buttons); each
//   button and box of the dialog engine shows a letter of its own where its title has a
//   free one, and Alt with it reaches its control from the text field, typing nothing
//   there. The assistants' and preview's windows are walked by Tab as well.
// - The operations list's page: Tab leaves the list and reaches the search field, every
//   control of the strips and the tree; Space on a strip's button runs its command for
//   the list.
// Dialogs are grabbed under /tmp/zeb-keyboard, their focus shown.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <thread>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QRadioButton>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "cocoa/CocoaCommands.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/dialogs/CocoaDialogController.h"
#include "cocoa/dialogs/CocoaDialogItem.h"
#include "cocoa/views/CocoaHierarchicViewController.h"
#include "cocoa/views/CocoaListViewController.h"
#include "cocoa/views/CocoaViewController.h"
#include "dialogs/CPDialog.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListView.h"
#include "records/Categorie.h"
#include "shell/ZEBApplicationMain.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowCompteDetailDisplay.h"
#include "modules/details/ZEBCompteDetail.h"
#include "editors/ZEBPlacementEmprunt.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/shell/TourSupport.h"
#include "tests/shell/WalkGroupSupport.h"
#include "tests/cocoa/support/AccessLetter.h"
#include "tests/support/LoanSupport.h"
#include "tests/xdesktop/XDesktop.h"
#include "tests/xdesktop/focus/XcbTestApp.h"
#include "cocoa/controls/CocoaSegmentedControlController.h"
#include "shell/ZEBMainWindowDocumentsView.h"
#include "ui/controls/CPButton.h"
#include "ui/controls/CPControl.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/controls/CPSegmentedControl.h"
#include "ui/views/CPViewToolbarView.h"

using namespace std::chrono_literals;

namespace {

const QString kDir = "/tmp/zeb-keyboard";

bool InCI()
{
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

// The events that came handled for a while.
void Wait(int ms)
{
    QTest::qWait(ms);
}

// What a user sees of a control, to name it in a message.
QString Named(QWidget* w)
{
    QString text;
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        text = CocoaFromControlText(b->text());
    else if (auto* c = qobject_cast<QComboBox*>(w))
        text = c->currentText();
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        text = e->text();
    if (text.isEmpty())
        text = w->toolTip();
    return QString("%1 \"%2\"").arg(w->metaObject()->className(), text);
}

// The controls of a window a user works with the keyboard: fields, combo boxes and
// pop-ups, lists, tab bars, buttons of every kind, shown and enabled. Parts of another
// control (a combo box's field, a list's scroll bars) are that control.
std::vector<QWidget*> ControlsOf(QWidget* window)
{
    std::vector<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || !w->isEnabled() || w->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTabBar*>(w) ||
                             qobject_cast<QLineEdit*>(w);
        if (!control)
            continue;
        bool part = false;
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractItemView*>(p) || qobject_cast<QTabBar*>(p))
                part = true;
        if (part)
            continue;
        // The tool buttons a tab bar or a scroll area adds to scroll.
        if (qobject_cast<QAbstractButton*>(w) && w->parentWidget() && qobject_cast<QTabBar*>(w->parentWidget()))
            continue;
        out.push_back(w);
    }
    return out;
}

// The control of the list that has the keyboard: the widget itself or the one holding it.
QWidget* Holding(const std::vector<QWidget*>& controls, QWidget* focus)
{
    if (!focus)
        return nullptr;
    for (QWidget* c : controls)
        if (c == focus || c->focusProxy() == focus)
            return c;
    for (QWidget* c : controls)
        if (c->isAncestorOf(focus))
            return c;
    return nullptr;
}

// A radio button of an exclusive group is reached with its group: Tab stops at the
// group's chosen button and the arrows choose another, as everywhere on the desktop.
bool GroupReached(QWidget* control, const std::set<QWidget*>& reached)
{
    auto* radio = qobject_cast<QRadioButton*>(control);
    if (!radio)
        return false;
    QList<QAbstractButton*> members;
    if (QButtonGroup* group = radio->group(); group && group->exclusive())
        members = group->buttons();
    else if (radio->autoExclusive() && radio->parentWidget())
        for (QRadioButton* other : radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (other->autoExclusive())
                members << other;
    return std::any_of(members.begin(), members.end(), [&](QAbstractButton* b) { return b != radio && reached.count(b); });
}

// Records the shortcut events a button gets, and keeps them from clicking it: the letter
// reached its control, whose click would end or change the dialog under the walk.
class ShortcutCatcher : public QObject {
public:
    std::vector<QObject*> reached;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Shortcut) {
            reached.push_back(watched);
            return true;
        }
        return false;
    }
};

class KeyboardReach : public ShellTest {
protected:
    xdesktop::Desktop* desktop = nullptr;
    ZEBCocoaApplication* application = nullptr;
    ZEBCompte* courant = nullptr;
    SInt32 courantDoc = 0;
    UInt32 loyer = 0;
    UInt32 coursesId = 0;
    QStringList faults;
    QStringList walked;            // the dialogs' titles, in the order met
    QStringList modals;            // every modal window's title, in the order met
    QStringList menus;             // the items of each menu that popped up
    QPointer<QWidget> walking;     // the window WalkWindow walks
    std::set<QString> inspected;   // each dialog once, by title
    int grabs = 0;

    ZEBMainWindow* MainWindow() { return application->GetMainWindow(1); }
    QMainWindow* Main() { return qobject_cast<QMainWindow*>(NativeOf(MainWindow())); }

    // A key as the user types it, and what it brings handled.
    void Press(const std::string& keys)
    {
        desktop->Key(keys);
        Wait(80);
    }

    void MakeFixture()
    {
        ASSERT_TRUE(application->OpenGroupFile(Spec("Famille.zebgroupe")));
        ASSERT_TRUE(walk::AddAccounts(*application, folder, {"Compte courant.zebcompte", "Livret A.zebcompte"}));
        MainWindow()->RebuildTree();
        courant = walk::OpenShown(*application, *MainWindow(), Spec("Compte courant.zebcompte"), courantDoc);
        ASSERT_NE(courant, nullptr);
        AddTestCategory(*courant, "Alimentation");
        Operation op = MakeOperation("Loyer", -750.0, kOpEngage, CPMakeDate(5, 1, 2027));
        courant->AddOperation(op, loyer);
        Operation courses = MakeOperation("Courses", -42.10, kOpEngage, CPMakeDate(8, 1, 2027));
        courant->AddOperation(courses, coursesId);
        MainWindow()->RebuildTree();
    }

    // The page shown, the rent chosen on the list, the main window active.
    void Show(SInt32 document, SInt32 page)
    {
        ZEBMainWindow* window = MainWindow();
        if (window->GetSelectedDocument() != document || window->GetCurrentPage() != page)
            WhileSweeping([&] {
                if (document == kZEBGroupDocument) {
                    window->SelectDocument(kZEBGroupDocument);
                    if (page != 0)
                        window->ShowGroupPage(page);
                } else {
                    window->SelectDocument(document);
                    window->ShowPage(page);
                }
            });
        ActivateMain();
        if (auto* list = dynamic_cast<ZEBMainWindowCompteListDisplay*>(window->GetCurrentDisplay())) {
            UInt32 row = 0;
            if (list->GetList()->FindRow(loyer, row))
                list->GetListView()->SelectOneLine(SInt32(row - 1));
        }
        Wait(50);
    }

    // The main window made active, asked of the window manager again while it is not.
    void ActivateMain()
    {
        for (int i = 0; i < 300 && QApplication::activeWindow() != Main(); ++i) {
            if (i % 25 == 0) {
                Main()->raise();
                Main()->activateWindow();
                if (i > 0)
                    desktop->Xdo({"windowactivate", std::to_string(Main()->winId())});
            }
            Wait(20);
        }
    }

    // One dialog walked by the keyboard as its user would, a step at each tick of the
    // sweep, so that the dialog's own wait handles what each key did before the next.
    struct Walk {
        QPointer<QWidget> window;
        QString title;
        int phase = 0;   // 0 becoming active, 1 Tab round, 2 letters, 3 done
        int waits = 0;
        std::vector<QPointer<QWidget>> controls;
        std::set<QWidget*> reached;
        size_t tabs = 0;
        QPointer<QLineEdit> field;   // where the letters are typed from
        std::vector<std::pair<QChar, QPointer<QWidget>>> letters;
        size_t letter = 0;
        bool pending = false;
        QString before;
        std::unique_ptr<ShortcutCatcher> catcher;
    };

    std::vector<QWidget*> Alive(const Walk& walk)
    {
        std::vector<QWidget*> out;
        for (const auto& c : walk.controls)
            if (c)
                out.push_back(c.data());
        return out;
    }

    // The next step of the walk; false once it is over.
    bool Step(Walk& walk)
    {
        QWidget* window = walk.window.data();
        if (!window)
            return false;
        const QString& title = walk.title;
        switch (walk.phase) {
        case 0: {
            if (QApplication::activeWindow() != window) {
                if (++walk.waits > 150) {
                    faults << title + ": the window manager never made it the active window";
                    return false;
                }
                return true;
            }
            const std::vector<QWidget*> controls = ControlsOf(window);
            if (qEnvironmentVariableIsSet("ZEB_X_TRACE")) {
                std::cerr << "  " << controls.size() << " controls in " << window->metaObject()->className();
                for (QWidget* c : controls)
                    std::cerr << " / " << Named(c).toStdString();
                std::cerr << std::endl;
            }
            if (controls.empty())
                return false;
            for (QWidget* c : controls)
                walk.controls.push_back(c);
            // The first text field in the order of the dialog's items, else its first list.
            QWidget* firstField = nullptr;
            QWidget* firstList = nullptr;
            auto* engine = qobject_cast<CocoaDialogWindow*>(window);
            if (CocoaDialogController* controller = engine ? engine->controller() : nullptr;
                controller && controller->getCPDialog()) {
                CPDialog& dialog = *controller->getCPDialog();
                for (SInt16 i = 1; i <= dialog.GetItemCount() && !firstField; ++i) {
                    auto* item = dynamic_cast<CocoaDialogItem*>(dialog.GetCocoaItem(i));
                    QWidget* view = item ? item->view() : nullptr;
                    if (!view || std::find(controls.begin(), controls.end(), view) == controls.end())
                        continue;
                    auto* combo = qobject_cast<QComboBox*>(view);
                    if (qobject_cast<QLineEdit*>(view) || (combo && combo->isEditable()))
                        firstField = view;
                    else if (!firstList && qobject_cast<QAbstractItemView*>(view))
                        firstList = view;
                }
            }
            QWidget* start = Holding(controls, QApplication::focusWidget());
            QWidget* expected = firstField ? firstField : firstList;
            if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != window)
                faults << title + ": opens with the keyboard nowhere";
            else if (expected && start != expected)
                faults << title + ": opens with the keyboard on " + Named(start) + ", not on " + Named(expected);
            if (start)
                walk.reached.insert(start);
            walk.field = qobject_cast<QLineEdit*>(firstField);
            if (!walk.field)
                if (auto* combo = qobject_cast<QComboBox*>(firstField))
                    walk.field = combo->lineEdit();
            walk.phase = 1;
            Press("Tab");
            return true;
        }
        case 1: {
            const std::vector<QWidget*> controls = Alive(walk);
            if (QWidget* at = Holding(controls, QApplication::focusWidget()))
                walk.reached.insert(at);
            if (walk.tabs == 0)
                Grab(window, title);
            if (++walk.tabs < controls.size() + 2) {
                Press("Tab");
                return true;
            }
            for (QWidget* c : controls)
                if (!walk.reached.count(c) && c->isVisible() && c->isEnabled() && !GroupReached(c, walk.reached))
                    faults << title + ": Tab never reaches " + Named(c);
            // Each letter shown is its control's own.
            std::map<QChar, QWidget*> letters;
            for (QWidget* c : controls)
                if (auto* button = qobject_cast<QAbstractButton*>(c); button && button->isVisible())
                    if (const QChar letter = LetterOf(button->text()); !letter.isNull()) {
                        if (letters.count(letter))
                            faults << title + ": " + Named(letters[letter]) + " and " + Named(c) +
                                          " share the letter " + letter;
                        letters[letter] = c;
                    }
            // A dialog's button or box shows a letter wherever its title has one no
            // other control of the dialog shows.
            if (qobject_cast<CocoaDialogWindow*>(window))
                for (QWidget* c : controls)
                    if (auto* button = qobject_cast<QAbstractButton*>(c);
                        button && button->isVisible() && LetterOf(button->text()).isNull())
                        for (QChar ch : CocoaFromControlText(button->text()).toLower())
                            if (ch.unicode() < 128 && ch.isLetterOrNumber() && !letters.count(ch)) {
                                faults << title + ": " + Named(c) + " shows no letter, though " + ch + " is free";
                                break;
                            }
            walk.catcher = std::make_unique<ShortcutCatcher>();
            for (auto& [letter, control] : letters) {
                control->installEventFilter(walk.catcher.get());
                walk.letters.push_back({letter, QPointer<QWidget>(control)});
            }
            walk.phase = 2;
            [[fallthrough]];
        }
        case 2: {
            if (walk.pending) {
                const auto& [letter, control] = walk.letters[walk.letter];
                const auto& got = walk.catcher->reached;
                if (control && std::find(got.begin(), got.end(), control.data()) == got.end())
                    faults << title + ": Alt+" + letter + " does not reach " + Named(control);
                if (walk.field && walk.field->text() != walk.before)
                    faults << title + ": Alt+" + letter + " typed into the field: \"" + walk.field->text() + "\"";
                walk.pending = false;
                ++walk.letter;
            }
            if (walk.letter >= walk.letters.size()) {
                for (auto& [letter, control] : walk.letters)
                    if (control)
                        control->removeEventFilter(walk.catcher.get());
                walk.phase = 3;
                return false;
            }
            if (walk.field)
                walk.field->setFocus(Qt::TabFocusReason);
            walk.before = walk.field ? walk.field->text() : QString();
            walk.catcher->reached.clear();
            walk.pending = true;
            Press(std::string("alt+") + char(walk.letters[walk.letter].first.unicode()));
            return true;
        }
        default:
            return false;
        }
    }

    // The program's own windows (the dialog engine's, its forms and assistants), not the
    // desktop's file, print and message panels.
    static bool IsOurs(QWidget* window)
    {
        return !qobject_cast<QFileDialog*>(window) && !qobject_cast<QMessageBox*>(window) &&
               !window->inherits("QDialog");
    }

    // A walk of the window, none when a window of that title was walked already.
    std::unique_ptr<Walk> NewWalk(QWidget* window)
    {
        const QString title = window->windowTitle();
        if (inspected.count(title))
            return nullptr;
        auto walk = std::make_unique<Walk>();
        walk->window = window;
        walk->title = title;
        inspected.insert(title);
        walked << title;
        if (qEnvironmentVariableIsSet("ZEB_X_TRACE"))
            std::cerr << "  walk " << title.toStdString() << std::endl;
        return walk;
    }

    // A window that is not modal, walked with its events handled between the keys.
    void WalkWindow(QWidget* window)
    {
        window->activateWindow();
        std::unique_ptr<Walk> walk = NewWalk(window);
        walking = window;
        while (walk && walk->window && Step(*walk))
            Wait(60);
        walking = nullptr;
    }

    // Runs action while every modal window that comes is looked at (the dialogs of the
    // dialog engine walked by the keyboard, each title once) and closed, innermost first.
    void WhileSweeping(const std::function<void()>& action)
    {
        QTimer timer;
        timer.setInterval(60);
        std::map<QWidget*, std::unique_ptr<Walk>> walks;
        std::vector<QPointer<QWidget>> closed;
        std::map<QWidget*, int> tries;
        bool busy = false;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            // A menu that pops up (a pull-down of a strip): its items noted, closed.
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                QStringList items;
                for (QAction* a : menu->actions())
                    if (!a->isSeparator())
                        items << CocoaFromControlText(a->text()) + (a->isEnabled() ? "" : " (grey)");
                menus << items.join(" | ");
                menu->close();
                return;
            }
            QWidget* modal = QApplication::activeModalWidget();
            if (busy || !modal || !modal->isVisible() || qobject_cast<QMenu*>(modal) || modal == walking.data())
                return;
            busy = true;
            if (!walks.count(modal) && std::find(closed.begin(), closed.end(), QPointer<QWidget>(modal)) == closed.end())
                modals << modal->windowTitle();
            if (std::find(closed.begin(), closed.end(), QPointer<QWidget>(modal)) != closed.end()) {
                // Still there after its close: hidden, its wait ends on its own answer.
                if (++tries[modal] > 30)
                    modal->hide();
                else
                    modal->close();
                busy = false;
                return;
            }
            bool more = false;
            if (IsOurs(modal)) {
                auto& walk = walks[modal];
                if (!walk)
                    walk = NewWalk(modal);
                more = walk && walk->phase < 3 && Step(*walk);
            } else if (qEnvironmentVariableIsSet("ZEB_X_TRACE")) {
                std::cerr << "  modal " << modal->metaObject()->className() << " "
                          << modal->windowTitle().toStdString() << std::endl;
            }
            if (!more) {
                closed.push_back(QPointer<QWidget>(modal));
                modal->close();
            }
            busy = false;
        });
        timer.start();
        action();
        timer.stop();
        QApplication::processEvents();
    }

    void Grab(QWidget* window, const QString& title)
    {
        QDir().mkpath(kDir);
        QString name = title;
        name.replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
        window->grab().save(QString("%1/%2-%3.png").arg(kDir).arg(++grabs, 2, 10, QChar('0')).arg(name));
    }

    QMenu* MenuTitled(const QString& title)
    {
        for (QAction* action : Main()->menuBar()->actions())
            if (action->menu() && action->isVisible() && CocoaFromControlText(action->text()) == title)
                return action->menu();
        return nullptr;
    }

    QStringList BarMenus()
    {
        QStringList titles;
        for (QAction* action : Main()->menuBar()->actions())
            if (action->menu() && action->isVisible())
                titles << CocoaFromControlText(action->text());
        return titles;
    }

    // Every enabled command of every menu of the page, run as the user chooses it (the
    // page shown again before each).
    void RunMenus(SInt32 document, SInt32 page, const std::set<CPCommand>& skipped)
    {
        Show(document, page);
        for (const QString& title : BarMenus()) {
            QMenu* menu = MenuTitled(title);
            if (!menu)
                continue;
            emit menu->aboutToShow();
            std::vector<CPCommand> commands;
            for (QAction* action : menu->actions())
                if (const CPCommand command = CocoaCommands::CommandOf(action);
                    !action->isSeparator() && !action->menu() && command != 0 && !skipped.count(command))
                    commands.push_back(command);
            for (CPCommand command : commands) {
                Show(document, page);
                QAction* action = nullptr;
                if (QMenu* now = MenuTitled(title)) {
                    emit now->aboutToShow();
                    for (QAction* a : now->actions())
                        if (CocoaCommands::CommandOf(a) == command)
                            action = a;
                }
                if (!action || !action->isEnabled())
                    continue;
                if (qEnvironmentVariableIsSet("ZEB_X_TRACE"))
                    std::cerr << "run " << title.toStdString() << " > "
                              << CocoaFromControlText(action->text()).toStdString() << std::endl;
                std::set<QWidget*> before;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible())
                        before.insert(w);
                WhileSweeping([&] { action->trigger(); });
                // Windows it opened that are not modal: closed again.
                std::vector<QPointer<QWidget>> opened;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible() && !before.count(w) && !qobject_cast<QMenu*>(w) && w != Main())
                        opened.push_back(QPointer<QWidget>(w));
                for (QPointer<QWidget>& guard : opened)
                    if (guard && guard->isVisible()) {
                        WhileSweeping([&] {
                            if (guard && IsOurs(guard))
                                WalkWindow(guard);
                        });
                        WhileSweeping([&] {
                            if (guard)
                                guard->close();
                        });
                    }
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
    }

    // The controls of the page's strips, each segment alone, shown.
    std::vector<QWidget*> StripControls()
    {
        std::vector<QWidget*> out;
        for (QWidget* widget : Main()->findChildren<QWidget*>()) {
            CocoaViewController* controller = CocoaViewController::Of(widget);
            auto* control = controller ? dynamic_cast<CPControl*>(controller->cp_pane()) : nullptr;
            if (!control || !dynamic_cast<CPViewToolbarView*>(control->GetParent()) || !widget->isVisible() ||
                !widget->isEnabled())
                continue;
            if (auto* segments = dynamic_cast<CPSegmentedControl*>(control)) {
                auto* peer = dynamic_cast<CocoaSegmentedControlController*>(controller);
                for (SInt16 i = 1; peer && i <= segments->CountSegments(); ++i)
                    if (QToolButton* segment = peer->segment(i - 1); segment && segment->isVisible() && segment->isEnabled())
                        out.push_back(segment);
                continue;
            }
            if (dynamic_cast<CPButton*>(control) || dynamic_cast<CPMenuControl*>(control))
                out.push_back(widget);
        }
        return out;
    }

    // The menu bar's action of a command, its menu brought up to date as when it opens.
    QAction* ActionOf(CPCommand command)
    {
        for (const QString& title : BarMenus())
            if (QMenu* menu = MenuTitled(title)) {
                emit menu->aboutToShow();
                for (QAction* a : menu->actions())
                    if (CocoaCommands::CommandOf(a) == command)
                        return a;
            }
        return nullptr;
    }

    // Runs action while the user works the modal window of that title, one step at a tick
    // once it is active (a step answers true when it is done); any window left is then
    // closed.
    void Drive(const QString& title, const std::function<void()>& action,
               std::vector<std::function<bool(QWidget*)>> steps)
    {
        QTimer timer;
        timer.setInterval(80);
        size_t next = 0;
        int tries = 0;
        bool busy = false;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (busy || !modal || !modal->isVisible())
                return;
            busy = true;
            if (next < steps.size() && modal->windowTitle() == title) {
                if (QApplication::activeWindow() == modal && steps[next](modal))
                    ++next;
            } else if (next < steps.size()) {
                faults << title + ": an unexpected window \"" + modal->windowTitle() + "\"";
                modal->close();
            } else if (++tries > 30) {
                modal->hide();
            } else {
                modal->close();
            }
            busy = false;
        });
        timer.start();
        action();
        timer.stop();
        QApplication::processEvents();
        if (next < steps.size())
            faults << title + ": ended at step " + QString::number(next + 1) + " of " + QString::number(steps.size());
    }

    // Tab pressed round the window: every control the keyboard stopped on.
    std::set<QWidget*> TabRound(QWidget* window)
    {
        const std::vector<QWidget*> controls = ControlsOf(window);
        std::set<QWidget*> reached;
        for (size_t i = 0; i < controls.size() + 2; ++i) {
            Press("Tab");
            if (QWidget* at = Holding(controls, QApplication::focusWidget()))
                reached.insert(at);
        }
        return reached;
    }

    static QAbstractButton* ButtonIn(QWidget* window, const QString& title)
    {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->isVisible() && CocoaFromControlText(b->text()) == title)
                return b;
        return nullptr;
    }

    static bool ShowsLabel(QWidget* window, const QString& text)
    {
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return true;
        return false;
    }

    // The view of a dialog engine's item.
    static QWidget* ItemView(QWidget* window, SInt16 index)
    {
        auto* engine = qobject_cast<CocoaDialogWindow*>(window);
        CocoaDialogController* controller = engine ? engine->controller() : nullptr;
        CPDialog* dialog = controller ? controller->getCPDialog() : nullptr;
        auto* item = dialog ? dynamic_cast<CocoaDialogItem*>(dialog->GetCocoaItem(index)) : nullptr;
        return item ? item->view() : nullptr;
    }

    void RunApplication(const std::function<void()>& body)
    {
        std::string error;
        desktop = TestDesktop(error);
        if (!desktop) {
            if (InCI())
                FAIL() << "no X desktop: " << error;
            GTEST_SKIP() << "no X desktop: " << error;
        }
        ZEBApplicationOptions options;
        options.preferencesPath = PreferencesPath();
        options.clock = ClockFrom(2027, 1, 15);
        RunInShownApplication(options, application, 1280, 800, [&] {
            MakeFixture();
            Wait(300);
            // What the program opens by itself on the group (the rates' update
            // assistant) is closed first.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != Main() && w->isVisible() && !qobject_cast<QMenu*>(w)) {
                    QPointer<QWidget> other(w);
                    WhileSweeping([&] {
                        if (other)
                            other->close();
                    });
                }
            ActivateMain();
            QWidget* active = QApplication::activeWindow();
            ASSERT_EQ(active, Main()) << "the window manager activates the window, not "
                                      << (active ? active->metaObject()->className() : "none") << " "
                                      << (active ? active->windowTitle().toStdString() : "");
            body();
        });
    }
};

} // namespace

TEST_F(KeyboardReach, EveryDialogTheMenusOpenIsWorkedByTheKeyboard)
{
    QDir(kDir).removeRecursively();
    RunApplication([&] {
        // Quitting, closing the window, a new window; 12 and 15 end the session's documents.
        const std::set<CPCommand> skipped{kZEBQuitCommand, kZEBNewMainWindowCommand, 4, 12, 15};
        RunMenus(courantDoc, kZEBAccountListPage, skipped);
        RunMenus(courantDoc, kZEBAccountRelevesPage, skipped);
        RunMenus(courantDoc, kZEBAccountNotesPage, skipped);
        RunMenus(kZEBGroupDocument, 0, skipped);
    });
    std::cerr << "dialogs walked: " << walked.join(" | ").toStdString() << std::endl;
    EXPECT_GE(walked.size(), 15) << walked.join(" | ").toStdString();
    for (const char* title : {"Placement et emprunt", "Détail", "Nouvelle opération", "Virement"})
        EXPECT_TRUE(walked.contains(QString::fromUtf8(title))) << title;
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// On the operations list's page, from a line the user clicked: Tab leaves the list and
// goes round the search field, every control of the strips ("Sélection", "Couleurs",
// "Dates", the currency pop-up...) and the tree, back to the list; Space on "Sélection"
// opens the list's selection as its click does.
TEST_F(KeyboardReach, TabGoesFromTheOperationsListRoundTheSearchFieldTheStripsAndTheTree)
{
    RunApplication([&] {
        Show(courantDoc, kZEBAccountListPage);
        auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(MainWindow()->GetCurrentDisplay());
        ASSERT_NE(page, nullptr);
        auto* lists = dynamic_cast<CocoaListViewController*>(page->GetListView()->GetListController());
        ASSERT_NE(lists, nullptr);
        QTableView* table = lists->table();
        UInt32 row = 0;
        ASSERT_TRUE(page->GetList()->FindRow(loyer, row));
        const QPoint line = table->viewport()->mapToGlobal(
            table->visualRect(table->model()->index(int(row - 1), 1)).center());
        desktop->Xdo({"mousemove", "--sync", std::to_string(line.x()), std::to_string(line.y()), "click", "1"});
        Wait(300);
        ASSERT_TRUE(QApplication::focusWidget() == table || table->isAncestorOf(QApplication::focusWidget()))
            << "the click gives the list the keyboard";
        std::vector<QWidget*> wanted = StripControls();
        ASSERT_GE(wanted.size(), 4u);
        for (QToolBar* bar : Main()->findChildren<QToolBar*>())
            for (QLineEdit* search : bar->findChildren<QLineEdit*>())
                if (search->isVisible())
                    wanted.push_back(search);
        auto* tree = dynamic_cast<CocoaHierarchicViewController*>(MainWindow()->GetDocumentsView()->GetHierarchicPeer());
        ASSERT_NE(tree, nullptr);
        wanted.push_back(tree->outlineView());
        std::vector<QWidget*> all = wanted;
        all.push_back(table);
        std::vector<QWidget*> order;
        QPointer<QWidget> selection;
        bool back = false;
        for (int i = 0; i < 80 && !back; ++i) {
            Press("Tab");
            QWidget* focus = QApplication::focusWidget();
            if (qEnvironmentVariableIsSet("ZEB_X_TRACE"))
                std::cerr << "tab " << i << ": " << (focus ? Named(focus).toStdString() : "none") << std::endl;
            if (i == 0) {
                EXPECT_NE(focus, table) << "Tab leaves the list";
            }
            if (i > 0 && focus == table)
                back = true;
            if (QWidget* at = Holding(wanted, focus); at && std::find(order.begin(), order.end(), at) == order.end())
                order.push_back(at);
        }
        for (QWidget* w : wanted)
            EXPECT_NE(std::find(order.begin(), order.end(), w), order.end()) << "Tab never reaches " << Named(w).toStdString();
        EXPECT_TRUE(back) << "Tab comes back to the list";
        // Space on "Sélection", reached by Tab.
        for (QWidget* w : wanted)
            if (auto* b = qobject_cast<QAbstractButton*>(w);
                b && (CocoaFromControlText(b->text()).startsWith(QString::fromUtf8("Sélection")) ||
                      b->toolTip().startsWith(QString::fromUtf8("Sélection"))))
                selection = b;
        ASSERT_TRUE(selection) << "the strip's \"Sélection\"";
        for (int i = 0; i < 80 && selection && Holding(all, QApplication::focusWidget()) != selection.data(); ++i)
            Press("Tab");
        ASSERT_EQ(Holding(all, QApplication::focusWidget()), selection.data());
        Grab(Main(), "list-page-on-selection");
        if (qEnvironmentVariableIsSet("ZEB_X_TRACE"))
            std::cerr << "space on " << Named(selection).toStdString() << std::endl;
        menus.clear();
        WhileSweeping([&] {
            Press("space");
            Wait(1500);
        });
        ASSERT_EQ(menus.size(), 1) << "Space on the strip's \"Sélection\" opens its menu";
        // Its items are the list's, enabled as the list answers them ("Tout montrer" grey
        // while everything is shown).
        EXPECT_EQ(menus.front().toStdString(), "Sélection (grey) | Tout montrer (grey) | Montrer... | Détail...");
    });
}

// The dialogs the users could not work from the keyboard, as they type on the desktop:
// - "Détail…" opens with the keyboard in "Libellé": what is typed goes there and Return
//   searches with it;
// - in "Nouvelle opération", Alt+V ticks "Virement" and types nothing into "Libellé";
// - in "Placement et emprunt", Tab reaches the kind's pop-up and "Calculer", Return
//   computes and the window stays, Tab then reaches "Amortissement" and the rate's
//   "mensuel", which Space chooses.
TEST_F(KeyboardReach, DetailTransferAndCalculatorAreWorkedFromTheKeyboard)
{
    RunApplication([&] {
        // "Détail…": "Loyer" typed, Return.
        Show(courantDoc, kZEBAccountListPage);
        QAction* detail = ActionOf(1106);
        ASSERT_TRUE(detail && detail->isEnabled()) << "the account's \"Détail…\"";
        QString typedInto;
        Drive(QString::fromUtf8("Détail"), [&] { detail->trigger(); },
              {[&](QWidget*) {
                   desktop->Type("Loyer");
                   Wait(200);
                   auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                   typedInto = field ? field->text() : QString("(no field)");
                   return true;
               },
               [&](QWidget*) {
                   Press("Return");
                   return true;
               }});
        EXPECT_EQ(typedInto.toStdString(), "Loyer");
        auto* page = dynamic_cast<ZEBMainWindowCompteDetailDisplay*>(MainWindow()->GetCurrentDisplay());
        ASSERT_NE(page, nullptr) << "\"Détail…\" shows the account's detail page";
        ASSERT_NE(page->GetDetail(), nullptr);
        EXPECT_EQ(page->GetDetail()->GetItemIds(), std::vector<UInt32>{loyer}) << "the search is the one typed";

        // "Nouvelle opération": a label typed, Alt+V.
        Show(courantDoc, kZEBAccountListPage);
        QAction* add = ActionOf(3100);
        ASSERT_TRUE(add && add->isEnabled()) << "\"Nouvelles opérations…\"";
        bool ticked = false;
        QString label;
        Drive(QString::fromUtf8("Nouvelle opération"), [&] { add->trigger(); },
              {[&](QWidget*) {
                   desktop->Type("Epargne");
                   Wait(200);
                   return true;
               },
               [&](QWidget* window) {
                   auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                   Press("alt+v");
                   Wait(300);
                   label = field ? field->text() : QString("(no field)");
                   QAbstractButton* box = ButtonIn(window, "Virement");
                   ticked = box && box->isChecked();
                   Grab(window, "new-operation-after-alt-v");
                   return true;
               }});
        EXPECT_TRUE(ticked) << "Alt+V ticks \"Virement\"";
        EXPECT_EQ(label.toStdString(), "Epargne") << "Alt+V types nothing into \"Libellé\"";

        // "Placement et emprunt" on a loan.
        PlacementEmprunt& record = ZEBApplicationPlacementEmprunt();
        record = PlacementEmprunt{};
        SetLoan100k(record);
        Show(courantDoc, kZEBAccountListPage);
        QAction* calculator = ActionOf(1026);
        ASSERT_TRUE(calculator && calculator->isEnabled()) << "\"Placements & emprunts…\"";
        bool kindReached = false, computeReached = false, computed = false, stayed = false, tableReached = false,
             monthly = false;
        Drive(QString::fromUtf8("Placement et emprunt"), [&] { calculator->trigger(); },
              {[&](QWidget* window) {
                   const std::set<QWidget*> reached = TabRound(window);
                   kindReached = reached.count(ItemView(window, 3)) > 0;
                   computeReached = reached.count(ButtonIn(window, "Calculer")) > 0;
                   return true;
               },
               [&](QWidget*) {
                   Press("Return");
                   return true;
               },
               // Each check a tick after its key: the dialog has taken its turn between.
               [&](QWidget* window) {
                   computed = ShowsLabel(window, QString::fromUtf8("Mensualité : 1 434,71"));
                   stayed = window->isVisible();
                   const std::set<QWidget*> reached = TabRound(window);
                   tableReached = reached.count(ButtonIn(window, "Amortissement")) > 0;
                   QWidget* monthlyView = ItemView(window, 27);
                   for (int i = 0; i < 40 && monthlyView && QApplication::focusWidget() != monthlyView; ++i)
                       Press("Tab");
                   if (!monthlyView || QApplication::focusWidget() != monthlyView)
                       faults << "Tab never reaches the loan rate's \"mensuel\"";
                   return true;
               },
               // A key of its own tick: one that left a field may have ended the wait.
               [&](QWidget*) {
                   Press("space");
                   return true;
               },
               [&](QWidget* window) {
                   auto* mensuel = qobject_cast<QAbstractButton*>(ItemView(window, 27));
                   auto* annuel = qobject_cast<QAbstractButton*>(ItemView(window, 26));
                   monthly = mensuel && QApplication::focusWidget() == mensuel && mensuel->isChecked() && annuel &&
                             !annuel->isChecked();
                   if (!monthly)
                       faults << QString("after Space the keyboard is on %1, \"mensuel\" %2, \"annuel\" %3")
                                     .arg(QApplication::focusWidget() ? Named(QApplication::focusWidget()) : "nothing")
                                     .arg(mensuel && mensuel->isChecked() ? "chosen" : "not chosen")
                                     .arg(annuel && annuel->isChecked() ? "still chosen" : "given up");
                   Grab(window, "calculator-on-mensuel");
                   return true;
               }});
        EXPECT_TRUE(kindReached) << "Tab reaches the kind's pop-up";
        EXPECT_TRUE(computeReached) << "Tab reaches \"Calculer\"";
        EXPECT_TRUE(computed) << "Return computes";
        EXPECT_TRUE(stayed) << "Return leaves the calculator open";
        EXPECT_TRUE(tableReached) << "Tab reaches \"Amortissement\" once computed";
        EXPECT_TRUE(monthly) << "Tab and Space choose \"mensuel\"";
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}
