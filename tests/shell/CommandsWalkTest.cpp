// The commands as the user meets them in the real application, offscreen: the group
// "Famille" with "Compte courant" (the rent "Loyer" with an enclosure and a small note,
// "Courses" without, a filter) and "Livret A", a global filter and a budget item.
// - On every page every visible button, segment and pop-up of its strips is enabled
//   exactly when its command is, as the window's command route answers it for the
//   menus; a click on an enabled one does what the same command does when the menus
//   run it: the same windows and alerts come, the same page is shown after. Pages are
//   grabbed under /tmp/zeb-strips.
// - Commands with nothing to act on are grey; pop-ups offer what they can do.
// - Ctrl+W closes the preference windows.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include "account/ZEBCompteAttachments.h"
#include "records/prefs/ZEBComptePointagePrefs.h"
#include "records/prefs/ZEBModuleDisplayPrefs.h"
#include "records/Affectation.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "shell/ZEBMainWindowCompteBilanDisplay.h"
#include "shell/ZEBMainWindowDetailSubDisplay.h"
#include "modules/details/ZEBCompteDetail.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/tables/CPTableView.h"
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "account/sets/ZEBCompteFiltersSet.h"
#include "cocoa/CocoaCommands.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/controls/CocoaSegmentedControlController.h"
#include "cocoa/views/CocoaViewController.h"
#include "group/ZEBUserFiltersSet.h"
#include "group/ZEBUserFiltersSetsSet.h"
#include "group/ZEBUserDevisesSet.h"
#include "records/Categorie.h"
#include "records/Devise.h"
#include "records/prefs/ZEBUserPrefs.h"
#include "records/ZEBSelectionMask.h"
#include "shell/ZEBApplicationMain.h"
#include "tests/support/Currencies.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListView.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/shell/TourSupport.h"
#include "tests/shell/WalkGroupSupport.h"
#include "tests/support/SelectionMaskSupport.h"
#include "ui/CPCommandRoute.h"
#include "ui/controls/CPButton.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/controls/CPSegmentedControl.h"
#include "ui/views/CPViewToolbarView.h"

namespace {

const QString kDir = "/tmp/zeb-strips";

// One visible control of a strip (a segment counts alone), as the user finds it.
struct StripItem {
    QString name;          // page, tool tip or text, command
    QPointer<QWidget> widget;   // what is clicked
    CPCommand command = 0;
};

// What a command did, as the user sees it.
struct Outcome {
    QStringList windows;   // titles of the modal and other windows it brought
    SInt32 document = 0, page = 0;
    bool operator==(const Outcome& other) const
    {
        return windows == other.windows && document == other.document && page == other.page;
    }
    std::string Text() const
    {
        return "[" + windows.join(" | ").toStdString() + "] on " + std::to_string(document) + "/" +
               std::to_string(page);
    }
};

class Commands : public ShellTest {
protected:
    ZEBCocoaApplication* application = nullptr;
    ZEBCompte* courant = nullptr;
    SInt32 courantDoc = 0;
    UInt32 loyer = 0;
    std::vector<tour::Seen> seen;
    std::unique_ptr<tour::ModalSweeper> sweeper;
    QStringList faults;
    QStringList checked, clicked;
    std::map<QString, Outcome> clicks;   // what each click did

    ZEBMainWindow* MainWindow() { return application->GetMainWindow(1); }
    QMainWindow* Main() { return qobject_cast<QMainWindow*>(NativeOf(MainWindow())); }

    void MakeFixture()
    {
        ASSERT_TRUE(application->OpenGroupFile(Spec("Famille.zebgroupe")));
        ASSERT_TRUE(walk::AddWalkBasics(*application->Group()));
        ASSERT_TRUE(walk::AddAccounts(*application, folder, {"Compte courant.zebcompte", "Livret A.zebcompte"}));
        MainWindow()->RebuildTree();
        courant = walk::OpenShown(*application, *MainWindow(), Spec("Compte courant.zebcompte"), courantDoc);
        ASSERT_NE(courant, nullptr);
        const ResID food = AddTestCategory(*courant, "Alimentation");
        Operation op = MakeOperation("Loyer", -750.0, kOpEngage, CPMakeDate(5, 3, 2026));
        op.mois = 3;
        courant->AddOperation(op, loyer);
        {
            std::ofstream(folder.Path("Bail.pdf")) << "%PDF-1.4\n";
            ASSERT_TRUE(ZEBSetOperationEnclosure(*courant, loyer, Spec("Bail.pdf")));
        }
        op = MakeOperation("Courses", -82.4, kOpEngage, CPMakeDate(7, 3, 2026));
        op.mois = 3;
        op.categorie = food;
        op.datePointe = CPMakeDate(9, 3, 2026);
        UInt32 id = 0;
        courant->AddOperation(op, id);
        ZEBSmallNoteInfos infos;
        infos.position = CPRect{150, 200, 330, 460};
        Handle text = NewHandle(4);
        BlockMove("Bail", *text, 4);
        Handle style = NewHandle(0);
        ZEBSetSmallNote(*courant, loyer, 0, text, style, infos);
        DisposeHandle(text);
        DisposeHandle(style);
        ZEBSelectionMask mask;
        SelectCategory(mask, food);
        static_cast<ZEBCompteFiltersSet*>(courant->GetFilters())->AddMask(1, PString::FromUTF8("Alimentation"), mask,
                                                                          nullptr);
        MainWindow()->RebuildTree();
    }

    // The page shown again as the walk left it: the rent selected on the list.
    void Show(SInt32 document, SInt32 page)
    {
        ZEBMainWindow* window = MainWindow();
        // A page may ask something as it opens (the detail's criteria): answered.
        if (window->GetSelectedDocument() != document || window->GetCurrentPage() != page)
            sweeper->Run("showing", [&] {
                if (document == kZEBGroupDocument) {
                    window->SelectDocument(kZEBGroupDocument);
                    if (page != 0)
                        window->ShowGroupPage(page);
                } else {
                    window->SelectDocument(document);
                    window->ShowPage(page);
                }
            });
        QApplication::setActiveWindow(Main());
        Main()->activateWindow();
        if (auto* list = dynamic_cast<ZEBMainWindowCompteListDisplay*>(window->GetCurrentDisplay())) {
            UInt32 row = 0;
            if (list->GetList()->FindRow(loyer, row))
                list->GetListView()->SelectOneLine(SInt32(row - 1));
        }
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // The route of the window's menus, from the focused pane.
    bool RouteState(CPCommand command, bool& enabled)
    {
        CPWindow* window = MainWindow()->GetWindow();
        QWidget* focus = QApplication::focusWidget();
        CPPane* pane = focus && CocoaCommands::WindowOf(focus) == window ? CocoaViewController::PaneAt(focus) : nullptr;
        bool marked = false;
        enabled = false;
        return CPCommandRoute(pane, window).FindHandler(command, enabled, marked) != nullptr;
    }

    static QString Described(QWidget* widget, CPCommand command)
    {
        QString text = widget->toolTip();
        if (text.isEmpty())
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                text = button->text();
        return text + " (" + QString::number(command) + ")";
    }

    // The strips' controls of the page shown, in the widgets' order.
    std::vector<StripItem> StripItems(const QString& pageName)
    {
        std::vector<StripItem> items;
        for (QWidget* widget : Main()->findChildren<QWidget*>()) {
            CocoaViewController* controller = CocoaViewController::Of(widget);
            auto* control = controller ? dynamic_cast<CPControl*>(controller->cp_pane()) : nullptr;
            if (!control || !dynamic_cast<CPViewToolbarView*>(control->GetParent()) || !widget->isVisible())
                continue;
            if (auto* segments = dynamic_cast<CPSegmentedControl*>(control)) {
                auto* peer = dynamic_cast<CocoaSegmentedControlController*>(controller);
                for (SInt16 s = 1; peer && s <= segments->CountSegments(); ++s)
                    if (QToolButton* segment = peer->segment(s - 1); segment && segment->isVisible()) {
                        const CPCommand command = segments->GetSegmentCommand(s);
                        items.push_back({pageName + ": segment " + QString::number(s) + " " +
                                             Described(segment, command),
                                         segment, command});
                    }
                continue;
            }
            if (dynamic_cast<CPButton*>(control) || dynamic_cast<CPMenuControl*>(control))
                items.push_back({pageName + ": " + Described(widget, control->GetCommand()), widget,
                                 control->GetCommand()});
        }
        return items;
    }

    Outcome Observe(const QString& name, const std::function<void()>& act)
    {
        std::set<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before.insert(w);
        const size_t from = seen.size();
        sweeper->Run(name, act);
        QApplication::processEvents();
        Outcome outcome;
        for (size_t i = from; i < seen.size(); ++i)
            outcome.windows << seen[i].title;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !before.count(w) && !qobject_cast<QMenu*>(w)) {
                outcome.windows << w->windowTitle();
                QPointer<QWidget> guard(w);
                sweeper->Run(name + "-closing", [&] {
                    if (guard)
                        guard->close();
                });
            }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        outcome.document = MainWindow()->GetSelectedDocument();
        outcome.page = MainWindow()->GetCurrentPage();
        return outcome;
    }

    // Every control of the page's strips: its state against the route, then a click
    // against the menus' run of its command.
    void WalkPage(SInt32 document, SInt32 page)
    {
        Show(document, page);
        const QString pageName = QString("%1-%2").arg(document).arg(page);
        if (MainWindow()->GetCurrentPage() != page)
            return;
        tour::Save(Main(), kDir, pageName);
        const size_t count = StripItems(pageName).size();
        for (size_t n = 0; n < count; ++n) {
            Show(document, page);
            std::vector<StripItem> items = StripItems(pageName);
            if (n >= items.size() || !items[n].widget)
                break;
            StripItem item = items[n];
            if (qEnvironmentVariableIsSet("ZEB_WALK_TRACE"))
                std::cerr << "walk " << item.name.toStdString() << std::endl;
            bool enabled = false;
            if (!RouteState(item.command, enabled))
                continue;   // a control of its own pane, no menu knows its command
            checked << item.name;
            if (item.widget->isEnabled() != enabled) {
                faults << item.name + (enabled ? " is grey, its command is enabled" : " is enabled, its command is not");
                continue;
            }
            if (!enabled || item.command == 9200)
                continue;
            // A pop-up's command reads the item chosen: its menu is what the user meets.
            if (dynamic_cast<CPMenuControl*>(CocoaViewController::PaneAt(item.widget)))
                continue;
            clicked << item.name;
            const Outcome byClick = Observe(pageName + "-click", [&] {
                if (item.widget)
                    QTest::mouseClick(item.widget, Qt::LeftButton);
            });
            Show(document, page);
            const Outcome byMenu =
                Observe(pageName + "-menu", [&] { CocoaCommands::Run(item.command, MainWindow()->GetWindow()); });
            clicks[item.name] = byClick;
            if (!(byClick == byMenu))
                faults << item.name + ": a click gives " + QString::fromStdString(byClick.Text()) +
                              ", the menus' command " + QString::fromStdString(byMenu.Text());
        }
    }

    // body in the started application over the fixture, which then quits.
    void RunApplication(const std::function<void()>& body)
    {
        ZEBApplicationOptions options;
        options.preferencesPath = PreferencesPath();
        // The fixture's operations are of this year.
        options.clock = ClockFrom(2026, 6, 15);
        RunInShownApplication(options, application, 1280, 800, [&] {
            MakeFixture();
            sweeper = std::make_unique<tour::ModalSweeper>(kDir, seen);
            body();
        });
    }

    // The operations list's lines of the operations so labelled: (row, operation id).
    std::vector<std::pair<UInt32, UInt32>> LinesOf(ZEBMainWindowCompteListDisplay& page, const char* label)
    {
        std::vector<std::pair<UInt32, UInt32>> lines;
        for (UInt32 r = 1; r <= page.GetList()->CountRows(); ++r) {
            const ListDataItem item = page.GetList()->GetRow(r);
            if (item.type != kListDataOperation)
                continue;
            Operation op;
            courant->GetOperation(item.data.op.op, op);
            if (PString(op.libelle).ToUTF8() == label)
                lines.emplace_back(r, item.data.op.op);
        }
        return lines;
    }

    // The menus' answer for the command on the page shown.
    bool Enabled(CPCommand command)
    {
        bool enabled = false;
        return RouteState(command, enabled) && enabled;
    }

    void Walk()
    {
        std::set<std::pair<OSType, SInt32>> pages;
        for (const auto& [key, maker] : ZEBPageFactory::Registered()) {
            SInt32 page = key.second;
            // The filter sheets are one page each: the first stands for them.
            if ((page > 1301 && page <= 1399) || (page > 2201 && page <= 2299))
                continue;
            if (key.first == kZEBGroupKind || key.first == kZEBAccountKind)
                pages.insert(key);
        }
        for (const auto& [kind, page] : pages)
            WalkPage(kind == kZEBGroupKind ? kZEBGroupDocument : courantDoc, page);
    }
};

} // namespace

TEST_F(Commands, EveryStripControlIsEnabledAndActsAsItsCommandInTheMenus)
{
    QDir(kDir).removeRecursively();
    RunApplication([&] { Walk(); });
    std::ofstream report((kDir + "/report.txt").toStdString());
    for (const QString& item : checked)
        report << "checked: " << item.toStdString() << "\n";
    for (const QString& item : clicked)
        report << "clicked: " << item.toStdString() << "\n";
    EXPECT_GT(checked.size(), 60) << "strip controls found";
    EXPECT_GT(clicked.size(), 20);
    for (const auto& [name, outcome] : clicks)
        report << "click: " << name.toStdString() << " -> " << outcome.Text() << "\n";
    // The group accounts page's "+" opens the new account assistant, as "Nouveau compte…".
    const QString plus = QString("%1-%2: Assistant de création de compte (2)").arg(kZEBGroupDocument).arg(kZEBGroupAccountsPage);
    ASSERT_TRUE(clicks.count(plus)) << "no click on " << plus.toStdString();
    EXPECT_FALSE(clicks[plus].windows.isEmpty()) << clicks[plus].Text();
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// Showing, opening and deleting an enclosure or a note need one; going to the bank's
// site needs its address; a follow-up sheet of an allocation needs an allocation: each
// is grey without, in the menus and in the pop-ups of the strips.
TEST_F(Commands, CommandsWithNothingToActOnAreGrey)
{
    RunApplication([&] {
        ZEBMainWindow* window = MainWindow();
        Show(courantDoc, kZEBAccountListPage);
        auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(page, nullptr);
        CPPopUpButton* enclosure = page->GetMenuControl(2);
        CPPopUpButton* note = page->GetMenuControl(1);
        ASSERT_NE(enclosure, nullptr);
        ASSERT_NE(note, nullptr);
        // The pull-downs' items below their title, as the menus open them.
        const auto items = [](CPPopUpButton& button, SInt16 count) {
            std::string states;
            for (SInt16 item = 1; item <= count; ++item) {
                bool enabled = false, checked = false;
                const bool handled = button.ValidateItem(SInt16(item + button.GetItemOffset()), enabled, checked);
                states += handled && enabled ? '1' : '0';
            }
            return states;
        };
        struct Case {
            const char* label;
            const char* enclosureItems;   // Associer, Afficher, Ouvrir, Supprimer
            const char* noteItems;        // Afficher, Supprimer
        };
        for (const Case& c : {Case{"Courses", "1000", "10"}, Case{"Loyer", "1111", "11"}}) {
            SCOPED_TRACE(c.label);
            const auto lines = LinesOf(*page, c.label);
            ASSERT_EQ(lines.size(), 1u);
            page->GetListView()->SelectOneLine(SInt32(lines[0].first - 1));
            QApplication::processEvents();
            EXPECT_EQ(items(*enclosure, 4), c.enclosureItems);
            EXPECT_EQ(items(*note, 2), c.noteItems);
            const bool has = std::string(c.noteItems) == "11";
            for (CPCommand command : {3114, 3115, 3116, 3119})
                EXPECT_EQ(Enabled(command), has) << command;
        }

        // The bank's site without an address, then with one.
        Show(courantDoc, 2003);
        ASSERT_EQ(window->GetCurrentPage(), 2003);
        EXPECT_FALSE(Enabled(990));
        for (CPCommand command : {991, 992, 993, 994, 998, 999})
            EXPECT_FALSE(Enabled(command)) << command << " with no page";
        ZEBComptePointagePrefs site;
        courant->GetInternetSettings(site);
        PString::FromUTF8("https://banque.invalid/").CopyTo(site.url);
        courant->SetInternetSettings(site);
        EXPECT_TRUE(Enabled(990));

        // The statement page without a statement: no line to look for.
        Show(courantDoc, 2004);
        ASSERT_EQ(window->GetCurrentPage(), 2004);
        EXPECT_FALSE(Enabled(3404));
        bool found = false;
        for (const StripItem& item : StripItems("statement"))
            if (item.command == 3404 && item.widget) {
                found = true;
                EXPECT_FALSE(item.widget->isEnabled()) << item.name.toStdString();
            }
        EXPECT_TRUE(found);

        // Follow-up sheets of the global filters: categories there are, no allocation.
        Show(kZEBGroupDocument, 1301);
        ASSERT_EQ(window->GetCurrentPage(), 1301);
        EXPECT_TRUE(Enabled(3615));
        EXPECT_FALSE(Enabled(3611));
        Affectation allocation{};
        PString name("Vacances");
        application->Group()->GetAffectations()->Add(application->Group()->GetAffectations()->UniqueID(), name,
                                                     &allocation, sizeof allocation, nullptr);
        EXPECT_TRUE(Enabled(3611));
    });
}

// The accounts list's display currency pop-up offers every currency of the group.
TEST_F(Commands, TheAccountsListCurrencyPopUpOffersTheGroupsCurrencies)
{
    RunApplication([&] {
        Show(kZEBGroupDocument, 0);
        auto* page = dynamic_cast<ZEBMainWindowGroupeComptesDisplay*>(MainWindow()->GetCurrentDisplay());
        ASSERT_NE(page, nullptr);
        ZEBDevisesPopUpButton* currency = page->GetCurrencyPopUp();
        ASSERT_NE(currency, nullptr);
        ASSERT_GE(currency->CountItems(), 2);
        for (SInt16 item = 1; item <= currency->CountItems(); ++item) {
            bool enabled = false, checked = false;
            EXPECT_TRUE(currency->ValidateItem(item, enabled, checked) && enabled) << item;
        }
    });
}

// Ctrl+W closes the account's and the group's preference windows as Escape does.
TEST_F(Commands, CtrlWClosesThePreferenceWindows)
{
    RunApplication([&] {
        struct Case {
            const char* title;
            std::function<void()> open;
        };
        const std::vector<Case> cases = {
            {"Préférences de Compte courant",
             [&] {
                 Show(courantDoc, kZEBAccountListPage);
                 CocoaCommands::Run(1113, MainWindow()->GetWindow());
             }},
            {"Préférences de Famille",
             [&] {
                 Show(kZEBGroupDocument, 0);
                 CocoaCommands::Run(2002, MainWindow()->GetWindow());
             }},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.title);
            c.open();
            QApplication::processEvents();
            QPointer<QWidget> shown;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowTitle().startsWith(QString::fromUtf8(c.title)))
                    shown = w;
            ASSERT_TRUE(shown) << "no window";
            ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
            tour::Save(shown, kDir, "prefs-" + QString::fromUtf8(c.title).section(' ', 2, 2));
            QApplication::setActiveWindow(shown);
            shown->activateWindow();
            QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : shown.data();
            QTest::keyClick(keys, Qt::Key_W, Qt::ControlModifier);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
            const bool open = shown && shown->isVisible();
            EXPECT_FALSE(open);
            if (open)
                shown->close();
        }
    });
}

// "Dupliquer" proposes today's date, and the estimated reconciliation date that goes
// with it (no payment mode: the date itself), not the original's.
TEST_F(Commands, ADuplicateEstimatesItsReconciliationFromItsNewDate)
{
    RunApplication([&] {
        Show(courantDoc, kZEBAccountListPage);
        auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(MainWindow()->GetCurrentDisplay());
        ASSERT_NE(page, nullptr);
        const auto original = LinesOf(*page, "Courses");
        ASSERT_EQ(original.size(), 1u);
        const UInt32 courses = original[0].second;
        page->GetListView()->SelectOneLine(SInt32(original[0].first - 1));
        const UInt32 before = courant->CountOperations();
        bool accepted = false;
        QTimer accept;
        accept.setInterval(50);
        QObject::connect(&accept, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || accepted || !modal->isVisible())
                return;
            accepted = true;
            tour::Save(modal, kDir, "duplicate");
            QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : modal;
            QTest::keyClick(keys, Qt::Key_Return);
        });
        accept.start();
        CocoaCommands::Run(3001, MainWindow()->GetWindow());
        accept.stop();
        QApplication::processEvents();
        ASSERT_TRUE(accepted);
        ASSERT_EQ(courant->CountOperations(), before + 1);
        const CPDate today = CPGetCurrentDate();
        const auto day = [](CPDate d) { return std::tuple(CPGetDay(d), CPGetMonth(d), CPGetYear(d)); };
        bool found = false;
        for (const auto& [row, id] : LinesOf(*page, "Courses")) {
            if (id == courses)
                continue;
            Operation op;
            courant->GetOperation(id, op);
            found = true;
            EXPECT_EQ(day(op.date), day(today));
            EXPECT_EQ(day(op.datePointe), day(today));
        }
        EXPECT_TRUE(found);
    });
}

// In the operation dialog Tab goes through the text items in their order, from
// "Libellé" to "Date", each button and check box on the way after the field before it
// ("Dico" beside "Libellé", "Op. nulle" after the amount); Shift+Tab goes back.
TEST_F(Commands, TabInTheOperationDialogGoesFromTheLabelToTheDate)
{
    RunApplication([&] {
        Show(courantDoc, kZEBAccountListPage);
        QStringList visited;
        bool seen = false;
        const auto text = [] {
            QWidget* focus = QApplication::focusWidget();
            if (auto* edit = qobject_cast<QLineEdit*>(focus))
                return edit->text();
            if (auto* combo = qobject_cast<QComboBox*>(focus))
                return combo->currentText();
            if (auto* button = qobject_cast<QAbstractButton*>(focus))
                return "button " + CocoaFromControlText(button->text());
            return focus ? QString(focus->metaObject()->className()) : QString("nothing");
        };
        QTimer watch;
        watch.setInterval(50);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            if (seen) {
                modal->close();   // a question
                return;
            }
            seen = true;
            visited << text();
            for (int tab = 0; tab < 10; ++tab) {
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, Qt::Key_Tab);
                visited << text();
                if (tab == 0)
                    tour::Save(modal, kDir, "operation-tab");
            }
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, Qt::Key_Backtab);
            visited << text();
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, Qt::Key_Escape);
        });
        watch.start();
        CocoaCommands::Run(3000, MainWindow()->GetWindow());
        watch.stop();
        ASSERT_TRUE(seen);
        // Libellé, "Dico", Date, the kind, the amount, "Op. nulle", Mode, Numéro,
        // "Virement", Statut, Catégorie; back to Statut.
        EXPECT_EQ(visited.join(" > ").toStdString(),
                  "Loyer > button Dico > 05/03/26 > Dépense > 750,00 > button Op. nulle > Non défini >  > "
                  "button Virement > Engagé > Non définie > Engagé");
    });
}

// A double click on an operation of a report's detail opens it, as in the list.
TEST_F(Commands, ADoubleClickInAReportsDetailOpensTheOperation)
{
    RunApplication([&] {
        Show(courantDoc, kZEBCompteBilanDepensesPage);
        auto* page = dynamic_cast<ZEBMainWindowCompteBilanDisplay*>(MainWindow()->GetCurrentDisplay());
        ASSERT_NE(page, nullptr);
        CPTableSelection& selection = *page->GetFrame().GetTableView()->GetSelection();
        ZEBCompteDetail* detail = nullptr;
        for (SInt16 row = 1; row <= 6 && !detail; ++row)
            for (SInt16 column = 1; column <= 14 && !detail; ++column) {
                selection.Clear();
                selection.SelectCell(row, column, 0);
                QApplication::processEvents();
                auto* sub = dynamic_cast<ZEBMainWindowDetailSubDisplay*>(page->GetSubDisplay());
                if (sub && sub->GetDetail() && !sub->GetDetail()->GetItems().empty())
                    detail = sub->GetDetail();
            }
        ASSERT_NE(detail, nullptr) << "no figure with its operations below";
        QApplication::processEvents();
        QTableView* table = nullptr;
        for (auto* view : Main()->findChildren<QTableView*>())
            if (view->isVisible() && CocoaViewController::PaneAt(view) == detail->GetListView())
                table = view;
        ASSERT_NE(table, nullptr);
        QStringList titles;
        QTest::qWait(200);
        QRect line;
        for (int column = 0; column < table->model()->columnCount() && !line.isValid(); ++column)
            line = table->visualRect(table->model()->index(0, column));
        ASSERT_TRUE(line.isValid()) << table->model()->rowCount() << " lines";
        tour::Save(Main(), kDir, "report-detail");
        sweeper->Run("report-detail", [&] {
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, line.center());
            QApplication::processEvents();
        });
        for (const tour::Seen& window : seen)
            if (window.name.startsWith("report-detail"))
                titles << window.title;
        EXPECT_TRUE(titles.contains(QString::fromUtf8("Modification d'opération"))) << titles.join(" | ").toStdString();
    });
}

// "Envoyer les soldes vers le mobile, par mail…" chosen with Alt held (Alt+Entrée on the
// item, as its assistant says) sends the balances the way last chosen, here to the
// calendar's to-do, without the assistant.
TEST_F(Commands, AltReturnOnSendBalancesSendsWithoutTheAssistant)
{
    RunApplication([&] {
        Show(kZEBGroupDocument, 0);
        ZEBUserSendSoldesPrefs prefs;
        application->Group()->GetSendBalancesPrefs(prefs);
        prefs.sendMethod = 3;
        application->Group()->SetSendBalancesPrefs(prefs);
        QAction* item = nullptr;
        QMenu* menu = nullptr;
        for (QAction* bar : Main()->menuBar()->actions())
            if (bar->menu() && bar->isVisible())
                for (QAction* a : bar->menu()->actions())
                    if (CocoaCommands::CommandOf(a) == 2025) {
                        item = a;
                        menu = bar->menu();
                    }
        ASSERT_NE(item, nullptr);
        const size_t before = seen.size();
        sweeper->Run("send-balances", [&] {
            menu->popup(Main()->mapToGlobal(QPoint(100, 20)));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
            menu->setActiveAction(item);
            QTest::keyPress(menu, Qt::Key_Alt, Qt::AltModifier);
            ASSERT_TRUE(menu->isVisible()) << "Alt closed the menu";
            QTest::keyClick(menu, Qt::Key_Return, Qt::AltModifier);
            QTest::keyRelease(QApplication::focusWidget() ? QApplication::focusWidget() : Main(), Qt::Key_Alt);
            QApplication::processEvents();
        });
        QStringList shown;
        for (size_t i = before; i < seen.size(); ++i)
            shown << seen[i].title;
        EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();
        std::string calendar;
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path("home/.local/share"), error))
            if (entry.path().extension() == ".ics") {
                std::ifstream in(entry.path());
                calendar.assign(std::istreambuf_iterator<char>(in), {});
            }
        EXPECT_NE(calendar.find("Soldes"), std::string::npos) << calendar;
    });
}

// The operation dialog closed by its window's close box after an edit ends as its
// "Annuler" does: nothing asked, the edit dropped, the operation as it was.
TEST_F(Commands, TheOperationDialogsCloseBoxEndsItAsItsCancel)
{
    RunApplication([&] {
        for (const bool closeBox : {false, true}) {
            SCOPED_TRACE(closeBox ? "close box" : "Annuler");
            Show(courantDoc, kZEBAccountListPage);
            int step = 0;
            QPointer<QWidget> dialog;
            QStringList others;
            QTimer watch;
            watch.setInterval(50);
            // One turn types in the label, the next closes the dialog, as a user does.
            QObject::connect(&watch, &QTimer::timeout, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal || !modal->isVisible())
                    return;
                if (dialog && modal != dialog) {
                    others << modal->windowTitle();
                    QTest::keyClick(modal, Qt::Key_Escape);
                    return;
                }
                if (step++ == 0) {
                    dialog = modal;
                    if (QWidget* label = QApplication::focusWidget()) {
                        QTest::keyClick(label, Qt::Key_End);
                        QTest::keyClicks(label, " mars");
                    }
                    return;
                }
                if (step == 2) {
                    tour::Save(modal, kDir, closeBox ? "operation-edited-closebox" : "operation-edited-cancel");
                    if (closeBox)
                        modal->close();
                    else
                        for (auto* button : modal->findChildren<QPushButton*>())
                            if (CocoaFromControlText(button->text()) == "Annuler")
                                QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
                others << "still open";
                QTest::keyClick(modal, Qt::Key_Escape);
            });
            watch.start();
            CocoaCommands::Run(3000, MainWindow()->GetWindow());
            watch.stop();
            EXPECT_GE(step, 2);
            EXPECT_TRUE(others.isEmpty()) << others.join(" | ").toStdString();
            Operation op;
            courant->GetOperation(loyer, op);
            EXPECT_EQ(PString(op.libelle).ToUTF8(), "Loyer");
        }
    });
}
