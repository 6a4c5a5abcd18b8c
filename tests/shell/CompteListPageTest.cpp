// The page of an account's operations list in the main window, offscreen: the account
// chosen in the tree shows its rows, columns, strips; a screenshot is kept under /tmp.
#include <chrono>
#include <functional>
#include <thread>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <QImage>
#include <QTest>

#include "cocoa/controls/CocoaMenuController.h"
#include "cocoa/CocoaCommands.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/views/CocoaListViewController.h"
#include "account/ZEB3ComptePrefetch.h"
#include "core/CPDate.h"
#include "records/OperationOrdering.h"
#include <QAbstractItemView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include "ui/menus/CPMenuBar.h"
#include "ui/CPPlatform.h"
#include "cocoa/printing/CocoaPrintPreview.h"
#include "graphics/CPQtPrintInfo.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListPrinter.h"
#include "tests/cocoa/support/PdfProbe.h"
#include <QDialog>
#include <QFile>
#include "modules/list/ZEBCompteListBottomView.h"
#include "modules/list/ZEBCompteListHeader.h"
#include "modules/list/ZEBCompteListSoldesView.h"
#include "modules/list/ZEBCompteListView.h"
#include "modules/list/ZEBCompteListDetailFilter.h"
#include "shell/ZEBCompteDetailWindow.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include <QApplication>
#include <QTableView>
#include <QTableWidget>
#include "tests/account/AccountTestSupport.h"
#include "tests/shell/PrintPreviewTestSupport.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

std::string U(const PString& s) { return s.ToUTF8(); }

class CompteListPage : public ShellTest {
protected:
    void SetUp() override { ZEBMainWindowCompteListDisplay::Register(); }
    void TearDown() override
    {
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
        ShellTest::TearDown();
    }

    // The account "Courant" of a new group, its page shown; null when it cannot open.
    ZEBCompte* OpenAccount()
    {
        Start();
        MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
        if (!app->OpenDocument(Spec("Courant.zebcompte")))
            return nullptr;
        return Window()->GetAccountOf(Window()->GetSelectedDocument());
    }
    ZEBMainWindowCompteListDisplay* OpenFixture()
    {
        ZEBCompte* account = OpenAccount();
        if (!account)
            return nullptr;
        struct Line {
            const char* label;
            double amount;
            OpStatus status;
            SInt16 day;
        };
        const Line lines[] = {{"Salaire", 150.0, 2, 2}, {"Boulangerie", -20.0, 1, 3}, {"Loyer", -30.0, 0, 5}};
        for (const Line& l : lines) {
            Operation op = MakeOperation(l.label, l.amount, l.status, CPMakeDate(l.day, 3, 2026));
            UInt32 id = 0;
            account->AddOperation(op, id);
        }
        return dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
    }

    // The main window shown at the size, exposed; its native widget.
    QWidget* ShowWindow(int width, int height)
    {
        QWidget* native = NativeOf(Window());
        native->resize(width, height);
        Window()->GetWindow()->Show();
        return QTest::qWaitForWindowExposed(native) ? native : nullptr;
    }
};

TEST_F(CompteListPage, ChoosingTheAccountShowsItsRowsColumnsAndStrips)
{
    ZEBMainWindowCompteListDisplay* page = OpenFixture();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ShowMainWindow(1100, 600));
    QWidget* native = NativeOf(Window());
    QCoreApplication::processEvents();

    ZEBCompteList* list = page->GetList();
    ASSERT_NE(list, nullptr);
    list->SetDisplayGroups(false);
    // The list's menus are in the bar while its page is shown.
    SInt32 ref = 0;
    ASSERT_NE(CPMenuBar::Get(), nullptr);
    EXPECT_TRUE(CPMenuBar::Get()->GetMenu(2100, ref));
    EXPECT_EQ(list->CountRows(), 3u);

    // A new account's columns, left to right (no allocation at 800 wide).
    ZEBCompteListHeader& header = list->GetHeader();
    std::vector<std::string> titles;
    for (UInt32 n = 1; n <= header.CountColumns(); ++n)
        if (header.IsColumnVisible(n)) {
            PString title;
            header.GetColumnTitle(n, title);
            titles.push_back(U(title));
        }
    std::vector<std::string> expected{"", "Date de pointage [Date √]", "Date d'opération [Date]",
                                      "Note [header_note.tiff]", "Libellé", "Catégorie",
                                      "Mode de paiement [Mode]", "Mois", "Montant", ""};
    Rect screen{0, 0, 0, 0};
    CPGetMainScreenRect(screen);
    if (CPRectWidth(screen) > 1024)
        expected.insert(expected.begin() + 6, "Affectation");
    EXPECT_EQ(titles, expected);

    // Status cells and the strips' figures.
    ZEBCompteListView* view = page->GetListView();
    std::vector<std::string> statuses;
    for (SInt32 line = 1; line <= 3; ++line) {
        PString text;
        view->PrepareLine(line);
        view->GetCellText(line, kListColStatus, text);
        statuses.push_back(U(text));
    }
    std::sort(statuses.begin(), statuses.end());
    {
        PString amount;
        view->PrepareLine(1);
        view->GetCellText(1, kListColMontant, amount);
        EXPECT_EQ(U(amount), "150,00");
    }
    EXPECT_EQ(statuses, (std::vector<std::string>{"?", "•", "√"}));
    ZEBStripFigure bank, real, final_;
    list->SetSoldesMode(5);
    ASSERT_TRUE(page->GetSoldesView()->GetPanelValue(5, 1, bank));
    page->GetSoldesView()->GetPanelValue(5, 2, real);
    page->GetSoldesView()->GetPanelValue(5, 3, final_);
    EXPECT_EQ(U(bank.label), "Solde en banque");
    EXPECT_DOUBLE_EQ(bank.amount, 150.0);
    EXPECT_DOUBLE_EQ(real.amount, 130.0);
    EXPECT_DOUBLE_EQ(final_.amount, 100.0);
    EXPECT_EQ(U(page->GetBottomView()->GetFigureText()).substr(0, 13), "Total saisi :");

    list->SetTotauxDisplay(true, 0);

    QCoreApplication::processEvents();
    QImage image = native->grab().toImage();
    image.save("/tmp/zeb_compte_list_page.png");
    EXPECT_FALSE(image.isNull());
}

// The accounts named on the command line open in turn, the last one is shown; the
// list pages of the others are made only when they are first shown.
TEST_F(CompteListPage, OfTheAccountsNamedAtStartOnlyTheLastOneShownMakesItsPage)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte", "Livret.zebcompte", "Epargne.zebcompte"});
    app->OpenFiles({folder.Path("Courant.zebcompte"), folder.Path("Livret.zebcompte"),
                    folder.Path("Epargne.zebcompte")});
    ZEBMainWindow* window = Window();
    EXPECT_EQ(app->CountOpenAccounts(), 3u);
    EXPECT_EQ(window->GetSelectedDocument(), 1003);
    auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(window->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetDocument(), window->GetAccountOf(1003));
    // A page made sets its account's first-display flag.
    auto shown = [&](SInt32 id) {
        ZEBCompte* account = window->GetAccountOf(id);
        return account && account->TestAndSetFlag(false);
    };
    EXPECT_FALSE(shown(1001));
    EXPECT_FALSE(shown(1002));
    EXPECT_TRUE(shown(1003));
    // The tree, built once at the end of the opening, holds every line (expanded or not,
    // the shown one selected) as a rebuild now would.
    CPHierarchicView* tree = window->GetDocumentsView();
    auto lines = [&] {
        std::vector<std::string> out;
        for (SInt32 line = 1; line <= tree->CountItems(); ++line) {
            CPHierarchicItem item;
            SInt32 level = 0, ref = 0;
            bool expanded = false;
            tree->GetNthItem(line, item, level, expanded, ref);
            out.push_back(std::to_string(item.id) + "/" + std::to_string(level) + (expanded ? "+" : ""));
        }
        SInt64 selected = 0;
        tree->GetSelectedID(selected, nullptr);
        out.push_back("selected " + std::to_string(selected));
        return out;
    };
    const std::vector<std::string> opened = lines();
    for (SInt32 id : {1001, 1002, 1003}) {
        SInt32 ref = 0;
        EXPECT_TRUE(tree->FindByID(id, ref, nullptr)) << id;
    }
    window->RebuildTree();
    EXPECT_EQ(lines(), opened);
    QWidget* native = ShowWindow(1100, 600);
    ASSERT_NE(native, nullptr);
    EXPECT_TRUE(native->grab().save("/tmp/zeb_start_with_accounts.png"));
    // Chosen in the tree, the first one makes its page then.
    ASSERT_TRUE(window->GetDocumentsView()->SelectByID(1001));
    EXPECT_EQ(window->GetSelectedDocument(), 1001);
    EXPECT_TRUE(shown(1001));
    EXPECT_FALSE(shown(1002));
    page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(window->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetDocument(), window->GetAccountOf(1001));
}

// Accounts named together are read ahead while they open one after another: each opens
// from the bytes read ahead, and none waits for its own read.
TEST_F(CompteListPage, TheAccountsNamedTogetherOpenFromTheirReadAhead)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte", "Livret.zebcompte"});
    // Files changed within the clock's last tick are read at their opening instead.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const UInt32 taken = ZEB3ComptePrefetch::TakenCount();
    app->OpenFiles({folder.Path("Famille.zebgroupe"), folder.Path("Courant.zebcompte"),
                    folder.Path("Livret.zebcompte")});
    EXPECT_EQ(app->CountOpenAccounts(), 2u);
    EXPECT_EQ(ZEB3ComptePrefetch::TakenCount(), taken + 2);
    EXPECT_EQ(Window()->GetSelectedDocument(), 1002);
}

// A group named with its accounts shows the last account's page: the group's own page
// is not made first only to be replaced; named alone, the group shows its page.
TEST_F(CompteListPage, AGroupNamedWithItsAccountsMakesOnlyTheAccountsPage)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte", "Livret.zebcompte"});
    app->CloseGroup();
    ASSERT_EQ(app->Group(), nullptr);
    const ZEBPageFactory::Registrations registered = ZEBPageFactory::Registered();
    struct PutBack {
        const ZEBPageFactory::Registrations& makers;
        ~PutBack() { ZEBPageFactory::Restore(makers); }
    } putBack{registered};
    ZEBRegisterGroupPages();
    int groupPages = 0;
    for (const auto& [key, maker] : ZEBPageFactory::Registered())
        if (key.first == kZEBGroupKind)
            ZEBPageFactory::Register(key.first, key.second, [make = maker, &groupPages](const ZEBPageRequest& r) {
                ++groupPages;
                return make(r);
            });
    app->OpenFiles({folder.Path("Famille.zebgroupe"), folder.Path("Courant.zebcompte"),
                    folder.Path("Livret.zebcompte")});
    EXPECT_EQ(app->CountOpenAccounts(), 2u);
    EXPECT_EQ(Window()->GetSelectedDocument(), 1002);
    EXPECT_NE(dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay()), nullptr);
    EXPECT_EQ(groupPages, 0);
    app->OpenFiles({folder.Path("Famille.zebgroupe")});
    EXPECT_EQ(Window()->GetSelectedDocument(), kZEBGroupDocument);
    EXPECT_EQ(groupPages, 1);
}

TEST_F(CompteListPage, TheBalancesCommandHidesAndShowsTheStripOnThePage)
{
    ZEBMainWindowCompteListDisplay* page = OpenFixture();
    ASSERT_NE(page, nullptr);
    QWidget* native = ShowWindow(1100, 600);
    ASSERT_NE(native, nullptr);
    ZEBCompteList* list = page->GetList();
    ASSERT_NE(list, nullptr);
    const bool shown = list->GetListPrefs()->showSoldes != 0;
    EXPECT_EQ(page->GetSoldesView()->IsVisible(), shown);
    EXPECT_TRUE(native->grab().save("/tmp/zeb_dups67_page_before.png"));
    // "Afficher les soldes" from the menu: the page lays its panes out at once.
    ASSERT_TRUE(list->RunCommand(3105));
    QCoreApplication::processEvents();
    EXPECT_EQ(page->GetSoldesView()->IsVisible(), !shown);
    EXPECT_TRUE(native->grab().save("/tmp/zeb_dups67_page_soldes_toggled.png"));
    ASSERT_TRUE(list->RunCommand(3105));
    QCoreApplication::processEvents();
    EXPECT_EQ(page->GetSoldesView()->IsVisible(), shown);
}

TEST_F(CompteListPage, GroupBarsSubOperationsAndTheModeMenuByClick)
{
    ZEBMainWindowCompteListDisplay* page = OpenFixture();
    ASSERT_NE(page, nullptr);
    ZEBCompte* account = Window()->GetAccountOf(Window()->GetSelectedDocument());
    ZEBCompteList* list = page->GetList();
    // A split operation, its sub-operation shown, the rows grouped by date.
    Operation op = MakeOperation("Hypermarché", -100, 1, CPMakeDate(4, 3, 2026));
    UInt32 id = 0;
    account->AddOperation(op, id);
    SousOperation sop = MakeSousOperation(-60);
    PString::FromUTF8("Viande").CopyTo(sop.libelle);
    UInt32 sid = 0;
    account->AddSousOperation(id, sop, sid);
    list->SetSortKeys(kSortDate, true, kSortLibelle, true);
    list->SetDisplayGroups(true);
    UInt32 row = 0;
    ASSERT_TRUE(list->FindRow(id, row));
    list->SetOperationDeployed(row, true);
    list->SetOperationDeployed(row, false);
    list->SetTotauxDisplay(true, 1);

    ASSERT_TRUE(ShowMainWindow(1100, 500));
    QWidget* native = NativeOf(Window());
    QCoreApplication::processEvents();
    bool group = false;
    for (UInt32 r = 1; r <= list->CountRows(); ++r)
        group = group || list->GetRowType(r) == kListDataGroup;
    EXPECT_TRUE(group);
    // The right arrow on the selected split operation shows its sub-operation lines.
    ASSERT_TRUE(list->FindRow(id, row));
    page->GetListView()->SelectOneLine(SInt32(row - 1));
    QWidget* table = nullptr;
    for (QAbstractItemView* v : native->findChildren<QAbstractItemView*>())
        if (v->isVisible() && v->model() && v->model()->rowCount() == int(list->CountRows()))
            table = v;
    ASSERT_NE(table, nullptr);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Right);
    ASSERT_TRUE(list->FindRow(id, row));
    ASSERT_LT(row, list->CountRows());
    EXPECT_EQ(list->GetRowType(row + 1), kListDataSousOperation);

    // A click on the mode part of the status strip opens menu 48; "Comptage" is chosen.
    QStringList titles;
    CocoaMenuController::SetChooser([&](QMenu& menu) -> QAction* {
        for (QAction* a : menu.actions())
            titles << CocoaFromControlText(a->text());
        return menu.actions().size() > 3 ? menu.actions().at(3) : nullptr;
    });
    QWidget* strip = nullptr;
    for (QWidget* w : native->findChildren<QWidget*>())
        if (w->geometry().height() == ZEBMainWindowCompteListDisplay::kBottomHeight && w->isVisible() &&
            w->mapTo(native, QPoint(0, 0)).y() > native->height() - 30)
            strip = w;
    ASSERT_NE(strip, nullptr);
    page->GetListView()->SelectAllLines(false);
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, QPoint(20, 8));
    CocoaMenuController::SetChooser(nullptr);
    EXPECT_EQ(titles.value(0), "Édition");
    EXPECT_EQ(list->GetClickMode(), 3);
    EXPECT_EQ(U(page->GetBottomView()->GetFigureText()), "Opérations : 0 sélectionnées et 4 montrées sur 4");

    QCoreApplication::processEvents();
    QImage image = native->grab().toImage();
    image.save("/tmp/zeb_compte_list_groups.png");
    EXPECT_FALSE(image.isNull());
}

TEST_F(CompteListPage, TheSearchFieldShowsTheMatchingOperations)
{
    ZEBMainWindowCompteListDisplay* page = OpenFixture();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ShowMainWindow(1100, 500));
    QWidget* native = NativeOf(Window());
    page->GetList()->SetDisplayGroups(false);
    QLineEdit* field = nullptr;
    for (QLineEdit* e : native->findChildren<QLineEdit*>())
        if (e->isVisible())
            field = e;
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClicks(field, "boul");
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(page->GetList()->CountRows(), 1u);
    Operation op;
    Window()->GetAccountOf(Window()->GetSelectedDocument())->GetOperation(page->GetList()->GetRow(1).data.op.op, op);
    EXPECT_EQ(U(PString(op.libelle)), "Boulangerie");
    field->clear();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(page->GetList()->CountRows(), 3u);
}

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A new entry repaints the balances and totals strips at once, not at the next resize.
TEST_F(CompteListPage, ANewEntryRepaintsBothStrips)
{
    ZEBMainWindowCompteListDisplay* page = OpenFixture();
    ASSERT_NE(page, nullptr);
    page->GetList()->SetSoldesMode(5);
    page->GetList()->SetTotauxDisplay(true, 0);
    QWidget* native = ShowWindow(1100, 500);
    ASSERT_NE(native, nullptr);
    QCoreApplication::processEvents();
    QWidget* soldes = nullptr;
    QWidget* totaux = nullptr;
    for (QWidget* w : native->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (w->height() == ZEBMainWindowCompteListDisplay::kSoldesHeight)
            soldes = w;
        if (w->height() == ZEBMainWindowCompteListDisplay::kTotauxHeight)
            totaux = w;
    }
    ASSERT_NE(soldes, nullptr);
    ASSERT_NE(totaux, nullptr);
    PaintCounter top, bottom;
    soldes->installEventFilter(&top);
    totaux->installEventFilter(&bottom);
    Operation op = MakeOperation("Courses", -100.0, 1, CPMakeDate(6, 3, 2026));
    UInt32 id = 0;
    Window()->GetAccountOf(Window()->GetSelectedDocument())->AddOperation(op, id);
    QTest::qWait(50);
    EXPECT_GT(top.paints, 0);
    EXPECT_GT(bottom.paints, 0);
    ZEBStripFigure real;
    ASSERT_TRUE(page->GetSoldesView()->GetPanelValue(5, 2, real));
    EXPECT_DOUBLE_EQ(real.amount, 30.0);
    native->grab().save("/tmp/zeb_strips_after_entry.png");
    soldes->removeEventFilter(&top);
    totaux->removeEventFilter(&bottom);
}

// "Mode Pointage" (Ctrl+Y, 3107): the cursor over the list shows the mode at once, one
// click ticks the operation under the mouse, another one unticks it, both undoable; the
// mode goes back with the same command.
TEST_F(CompteListPage, OneClickInTheTickingModeTicksTheOperationUnderTheMouse)
{
    ZEBMainWindowCompteListDisplay* page = OpenFixture();
    ASSERT_NE(page, nullptr);
    ZEBCompteList* list = page->GetList();
    list->SetDisplayGroups(false);
    ASSERT_NE(ShowWindow(1100, 500), nullptr);
    QCoreApplication::processEvents();
    auto* controller = dynamic_cast<CocoaListViewController*>(page->GetListView()->GetListController());
    ASSERT_NE(controller, nullptr);
    CocoaNSTableView* table = controller->table();
    ZEBCompte* account = Window()->GetAccountOf(Window()->GetSelectedDocument());
    struct CommandLog : CPListener {
        std::vector<SInt32> codes;
        void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void*) override
        {
            if (kind == 'CMDN')
                codes.push_back(code);
        }
    } revalidated;
    list->AttachListener(&revalidated);

    ASSERT_TRUE(CocoaCommands::Run(3107, Window()->GetWindow()));
    EXPECT_EQ(list->GetClickMode(), 1);
    EXPECT_EQ(revalidated.codes, std::vector<SInt32>{1});
    EXPECT_EQ(table->viewport()->cursor().shape(), Qt::PointingHandCursor);

    // The row of "Boulangerie", committed.
    int row = -1;
    for (UInt32 line = 1; line <= list->CountRows(); ++line) {
        Operation op;
        account->GetOperation(list->GetRow(line).data.op.op, op);
        if (U(PString(op.libelle)) == "Boulangerie")
            row = int(line) - 1;
    }
    ASSERT_GE(row, 0);
    auto status = [&] {
        Operation op;
        account->GetOperation(list->GetRow(UInt32(row) + 1).data.op.op, op);
        return int(op.status);
    };
    int labelColumn = -1;
    for (int c = 0; c < table->model()->columnCount(); ++c)
        if (table->model()->headerData(c, Qt::Horizontal).toString() == "Libellé")
            labelColumn = c;
    ASSERT_GE(labelColumn, 0);
    const QPoint centre = table->visualRect(table->model()->index(row, labelColumn)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::qWait(20);
    EXPECT_EQ(status(), 2);
    table->window()->grab().save("/tmp/zeb_ticking_mode.png");
    // A double click is one tick, not two.
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::qWait(20);
    EXPECT_EQ(status(), 1);
    ASSERT_TRUE(CocoaCommands::Run(kCPUndoCommand, Window()->GetWindow()));
    EXPECT_EQ(status(), 2);

    ASSERT_TRUE(CocoaCommands::Run(3107, Window()->GetWindow()));
    EXPECT_EQ(list->GetClickMode(), 0);
    EXPECT_EQ(table->viewport()->cursor().shape(), Qt::ArrowCursor);
    // In the editing mode a click only selects.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_EQ(status(), 2);
}

// The rows' contextual menu marks what the rows share and shows no empty check box on
// the other items.
TEST_F(CompteListPage, TheRowsMenuMarksOnlyWhatTheRowsShare)
{
    ZEBMainWindowCompteListDisplay* page = OpenFixture();
    ASSERT_NE(page, nullptr);
    page->GetList()->SetDisplayGroups(false);
    ASSERT_NE(ShowWindow(1100, 500), nullptr);
    QCoreApplication::processEvents();
    auto* controller = dynamic_cast<CocoaListViewController*>(page->GetListView()->GetListController());
    ASSERT_NE(controller, nullptr);
    CocoaNSTableView* table = controller->table();
    QStringList boxes, marks;
    int items = 0;
    std::function<void(QMenu&, const QString&)> walk = [&](QMenu& menu, const QString& path) {
        for (QAction* a : menu.actions()) {
            if (a->isSeparator())
                continue;
            ++items;
            const QString name = path + CocoaFromControlText(a->text());
            if (a->isCheckable() && !a->isChecked())
                boxes << name;
            if (a->isChecked())
                marks << name;
            if (a->menu())
                walk(*a->menu(), name + " > ");
        }
    };
    CocoaMenuController::SetChooser([&](QMenu& menu) -> QAction* {
        walk(menu, "");
        return nullptr;
    });
    QTest::mouseClick(table->viewport(), Qt::RightButton, Qt::NoModifier,
                      table->visualRect(table->model()->index(0, 4)).center());
    CocoaMenuController::SetChooser(nullptr);
    EXPECT_GT(items, 10);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    // The row's category, none, is the one marked.
    EXPECT_TRUE(marks.contains("Catégories > Non définie")) << marks.join(" | ").toStdString();
}

TEST_F(CompteListPage, DoubleClickingTheRealBalanceListsTheReconciledAndCommittedOperations)
{
    ZEBCompteDetailWindow::Install();
    ZEBMainWindowCompteListDisplay* page = OpenFixture();
    ASSERT_NE(page, nullptr);
    page->GetList()->SetSoldesMode(5);
    ASSERT_TRUE(ShowMainWindow(1100, 500));
    QWidget* native = NativeOf(Window());
    QCoreApplication::processEvents();
    QWidget* strip = nullptr;
    for (QWidget* w : native->findChildren<QWidget*>())
        if (w->height() == ZEBMainWindowCompteListDisplay::kSoldesHeight && w->isVisible())
            strip = w;
    ASSERT_NE(strip, nullptr);
    // The middle of the three panels.
    QTest::mouseDClick(strip, Qt::LeftButton, Qt::NoModifier, QPoint(strip->width() / 2, 25));
    QCoreApplication::processEvents();
    ZEBCompteDetailWindow* detail = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<ZEBCompteDetailWindow*>(w))
            detail = d;
    ZEBSetCompteDetailMaker(nullptr);
    ASSERT_NE(detail, nullptr);
    QTableWidget* table = detail->GetTable();
    ASSERT_EQ(table->rowCount(), 2);
    QStringList labels{table->item(0, 1)->text(), table->item(1, 1)->text()};
    labels.sort();
    EXPECT_EQ(labels, (QStringList{"Boulangerie", "Salaire"}));
    EXPECT_EQ(table->horizontalHeaderItem(3)->text(), "État");
    detail->resize(500, 200);
    detail->grab().save("/tmp/zeb_compte_detail.png");
    detail->close();
}

// --- Printing from the page: the preview shows the rows of each page through the page's
// own views, saves them as a PDF, and prints them through the print job (its panel
// answered, the printer writing a PDF).

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Three categories of operations: 24 of food, 6 of leisure, 18 of health.
void AddPrintedOperations(ZEBCompte* account)
{
    const struct {
        const char* category;
        const char* label;
        int count;
    } kinds[] = {{"Alimentation", "Épicerie", 24}, {"Loisirs", "Cinéma", 6}, {"Santé", "Pharmacie", 18}};
    int day = 0;
    for (const auto& kind : kinds) {
        const ResID category = AddTestCategory(*account, kind.category);
        for (int i = 1; i <= kind.count; ++i, ++day) {
            const std::string label = std::string(kind.label) + " " + std::to_string(i);
            Operation op = MakeOperation(label.c_str(), -(10.0 + i), OpStatus(i % 3),
                                         CPMakeDate(1 + day % 28, 1 + day / 28, 2026));
            op.categorie = category;
            UInt32 id = 0;
            account->AddOperation(op, id);
        }
    }
}

TEST_F(CompteListPage, ThePreviewOfTheAccountPageShowsItsRowsSavesAndPrintsThem)
{
    ZEBCompte* account = OpenAccount();
    ASSERT_NE(account, nullptr);
    AddPrintedOperations(account);
    auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    QWidget* main = NativeOf(Window());
    main->resize(1100, 600);
    Window()->GetWindow()->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    ZEBCompteList* list = page->GetList();
    ASSERT_NE(list, nullptr);
    EXPECT_NE(dynamic_cast<ZEBCompteListPrinter*>(list->GetPrintViews()), nullptr);
    list->SetDisplayGroups(false);
    list->SetSortKeys(4, true, 0, true);
    list->GetListPrefs()->rupture1 = 1;
    list->GetListPrefs()->printTotaux = 0;
    list->SetTotauxDisplay(true, 0);
    list->ShowAllAndRebuild();
    ASSERT_EQ(list->CountRows(), 48u);
    auto* info = dynamic_cast<CPQtPrintInfo*>(&list->GetPrintFormat().GetPrintInfo());
    ASSERT_NE(info, nullptr);
    QPageLayout portrait = info->GetPageLayout();
    portrait.setOrientation(QPageLayout::Portrait);
    portrait.setPageSize(QPageSize(QPageSize::A4));
    info->SetPageLayout(portrait);

    // Command 930 from the page: the preview in a window of its own.
    const UInt32 windowsBefore = app->CountModuleWindows();
    ASSERT_TRUE(page->RunCommand(kCPPrintPreviewCommand));
    ASSERT_EQ(app->CountModuleWindows(), windowsBefore + 1);
    QWidget* native = nullptr;
    ZEBPrintPreview* preview = NewestPreview(*app, native);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(native->windowTitle(), "Famille - Courant (Liste des opérations) {Aperçu}");
    // A page a category: food, leisure, health.
    ASSERT_EQ(preview->CountPages(), 3);
    const auto& infos = list->GetPageInfos();
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_EQ(infos[1].firstLine, 25);
    EXPECT_EQ(infos[1].lastLine, 30);

    auto* bar = native->findChild<QToolBar*>("PrintPreview");
    ASSERT_NE(bar, nullptr);
    Click(bar, kCPPreviewNextPage);
    EXPECT_EQ(preview->GetCurrentPage(), 2);
    // Zooming in from 100 % goes to 200 % and stops there.
    Click(bar, kCPPreviewZoomIn);
    EXPECT_EQ(preview->GetZoom(), 2);
    EXPECT_FALSE(ActionFor(bar, kCPPreviewZoomIn)->isEnabled());
    ASSERT_TRUE(preview->RunCommand(kCPPreviewZoom100));
    native->resize(1100, 900);
    QTest::qWait(50);
    native->grab().toImage().save("/tmp/zeb_list_preview_page2.png");

    // Saved as PDF: the same three pages, each with its rows, titles and totals.
    const std::string pdf = folder.Path("Courant.pdf");
    services.ExpectSaveFile(pdf);
    ASSERT_TRUE(preview->RunCommand(kCPSaveAsCommand));
    ASSERT_EQ(PdfPageCount(pdf), 3);
    const std::string page1 = PdfPageText(pdf, 1), page2 = PdfPageText(pdf, 2), page3 = PdfPageText(pdf, 3);
    EXPECT_TRUE(Contains(page1, "Épicerie 24"));
    EXPECT_FALSE(Contains(page1, "Cinéma"));
    for (int i = 1; i <= 6; ++i)
        EXPECT_TRUE(Contains(page2, "Cinéma " + std::to_string(i))) << i;
    EXPECT_FALSE(Contains(page2, "Épicerie"));
    EXPECT_FALSE(Contains(page2, "Pharmacie"));
    EXPECT_TRUE(Contains(page2, "Libellé"));
    EXPECT_TRUE(Contains(page2, "Loisirs"));
    EXPECT_TRUE(Contains(page2, "Total"));
    EXPECT_TRUE(Contains(page2, "-11,00"));
    EXPECT_TRUE(Contains(page3, "Pharmacie 18"));
    EXPECT_TRUE(Contains(page3, "Page 3/3"));
    PdfToPng(pdf, "/tmp/zeb_list_preview_pdf");

    // Print (9): the print panel, answered, then the job on the printer, here a PDF file.
    const std::string printed = folder.Path("Imprimé.pdf");
    info->SetOutputFile(QString::fromStdString(printed));
    const CPQtPrintInfo::DialogRunner previous = CPQtPrintInfo::GetDialogRunner();
    static std::vector<std::string> panels;
    panels.clear();
    CPQtPrintInfo::SetDialogRunner([](QDialog& dialog) {
        panels.push_back(dialog.metaObject()->className());
        return int(QDialog::Accepted);
    });
    Click(bar, kCPPrintCommand);
    CPQtPrintInfo::SetDialogRunner(previous);
    info->SetOutputFile(QString());
    EXPECT_EQ(panels, std::vector<std::string>{"QPrintDialog"});
    ASSERT_EQ(PdfPageCount(printed), 3);
    EXPECT_TRUE(Contains(PdfPageText(printed, 2), "Cinéma 6"));
    EXPECT_FALSE(Contains(PdfPageText(printed, 2), "Pharmacie"));

    // A cancelled panel prints nothing.
    QFile::remove(QString::fromStdString(printed));
    info->SetOutputFile(QString::fromStdString(printed));
    CPQtPrintInfo::SetDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
    Click(bar, kCPPrintCommand);
    CPQtPrintInfo::SetDialogRunner(previous);
    info->SetOutputFile(QString());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(printed)));

    // With the balances: first, above the first page's rows, on the same three pages.
    list->GetListPrefs()->printTotaux = 1;
    ASSERT_TRUE(page->RunCommand(kCPPrintPreviewCommand));
    ASSERT_EQ(app->CountModuleWindows(), windowsBefore + 2);
    QWidget* secondNative = nullptr;
    ZEBPrintPreview* totals = NewestPreview(*app, secondNative);
    ASSERT_NE(totals, nullptr);
    EXPECT_EQ(totals->CountPages(), 3);
    EXPECT_EQ(totals->GetCurrentPage(), 1);
    totals->RunCommand(kCPPreviewZoom100);
    secondNative->resize(1100, 900);
    QTest::qWait(50);
    secondNative->grab().toImage().save("/tmp/zeb_list_preview_soldes.png");

    // Leaving the page deletes the list it made, and with it the preview of the list.
    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app->CountModuleWindows(), windowsBefore);
}

}  // namespace

namespace {
// The page goes before the account's modules, which its views use.
TEST_F(CompteListPage, ClosingTheAccountWhileItsPageIsShownLeavesThePageFirst)
{
    ZEBMainWindowCompteListDisplay* page = OpenFixture();
    ASSERT_NE(page, nullptr);
    ZEBCompte* account = Window()->GetAccountOf(Window()->GetSelectedDocument());
    app->CloseAccount(account);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Window()->GetSelectedDocument(), kZEBGroupDocument);
    EXPECT_EQ(dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay()), nullptr);
}
}  // namespace

// Operations added in one batch while the page shows the list grouped by status: the table
// gets every row, keeps its selected line, and a single change afterwards moves its row
// between the groups with the headers' totals following.
TEST_F(CompteListPage, ABatchOfOperationsAndThenOneChangeUnderGroups)
{
    ZEBMainWindowCompteListDisplay* page = OpenFixture();
    ASSERT_NE(page, nullptr);
    ZEBCompte* account = Window()->GetAccountOf(Window()->GetSelectedDocument());
    ZEBCompteList* list = page->GetList();
    list->SetSortKeys(kSortStatus, true, kSortLibelle, true);
    list->SetDisplayGroups(true);
    QWidget* native = ShowWindow(1100, 600);
    ASSERT_NE(native, nullptr);
    QAbstractItemView* table = nullptr;
    for (QAbstractItemView* v : native->findChildren<QAbstractItemView*>())
        if (v->isVisible() && v->model() && v->model()->rowCount() == int(list->CountRows()))
            table = v;
    ASSERT_NE(table, nullptr);
    page->GetListView()->SelectOneLine(1);
    std::vector<UInt32> added;
    {
        ZEBCompteChangesGuard batch(*account);
        for (int i = 0; i < 30; ++i) {
            const std::string label = "Achat " + std::to_string(100 + i);
            Operation op = MakeOperation(label.c_str(), -1.0 - i, OpStatus(i % 3), CPMakeDate(SInt16(1 + i % 28), 3, 2026));
            UInt32 id = 0;
            account->AddOperation(op, id);
            added.push_back(id);
        }
    }
    QCoreApplication::processEvents();
    // Three status groups over the 33 operations.
    EXPECT_EQ(list->CountRows(), 36u);
    EXPECT_EQ(table->model()->rowCount(), 36);
    ASSERT_EQ(table->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(table->selectionModel()->selectedRows().front().row(), 1);

    // One operation from the committed group to the reconciled one.
    Operation op;
    account->GetOperation(added[1], op);
    ASSERT_EQ(op.status, 1);
    op.status = 2;
    account->ModifyOperation(added[1], op);
    QCoreApplication::processEvents();
    UInt32 row = 0;
    ASSERT_TRUE(list->FindRow(added[1], row));
    UInt32 header = row;
    while (header > 1 && list->GetRowType(header) != kListDataGroup)
        --header;
    double expense = 0, income = 0;
    list->GetGroupTotals(header, expense, income);
    // The reconciled group: the salary of the fixture and the operations 2, 5, ... of the
    // batch, with the one just moved.
    double wanted = 0;
    for (int i = 0; i < 30; ++i)
        if (i % 3 == 2 || i == 1)
            wanted += 1.0 + i;
    EXPECT_DOUBLE_EQ(expense, wanted);
    EXPECT_DOUBLE_EQ(income, 150.0);
    EXPECT_EQ(table->model()->rowCount(), 36);
    QImage image = native->grab().toImage();
    image.save("/tmp/zeb_list62_batch_groups.png");
    EXPECT_FALSE(image.isNull());
}

namespace {

// An amount as the list prints it: "-1 234,56".
std::string French(double amount)
{
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.2f", amount < 0 ? -amount : amount);
    std::string whole(digits, std::strchr(digits, '.')), out;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += ' ';
        out += whole[i];
    }
    return (amount < 0 ? "-" : "") + out + "," + (std::strchr(digits, '.') + 1);
}

// Ctrl+P from a wide window: every amount, date and category of the 60 operations
// prints whole, each split's parts print under their operation, and a label too long
// for its column is shortened, never the figures beside it.
TEST_F(CompteListPage, ThePrintedListShowsEveryFigureWholeAndTheSplitParts)
{
    ZEBCompte* account = OpenAccount();
    ASSERT_NE(account, nullptr);
    const ResID salary = AddTestCategory(*account, "Salaire");
    const ResID food = AddTestCategory(*account, "Alimentation");
    const ResID house = AddTestCategory(*account, "Habitation et entretien");
    struct Printed {
        std::string label, amount, date, category;
    };
    std::vector<Printed> ops, parts;
    {
        ZEBCompteChangesGuard batch(*account);
        for (int i = 0; i < 60; ++i) {
            const SInt16 day = SInt16(1 + i % 28), month = SInt16(1 + i / 28);
            const bool pay = i % 10 == 0, split = i % 4 == 1;
            std::string label = pay ? "Salaire " + std::to_string(i) : "Courses " + std::to_string(i);
            if (i == 7)
                label = "Prélèvement de la mutuelle santé complémentaire de la famille pour le trimestre";
            const double amount = pay ? 2500.0 + i : split ? -(1200.0 + i + 0.56) : -(85.0 + i + 0.37);
            Operation op = MakeOperation(label.c_str(), amount, OpStatus(i % 3), CPMakeDate(day, month, 2026));
            op.categorie = pay ? salary : food;
            op.mois = UInt8(month);
            UInt32 id = 0;
            account->AddOperation(op, id);
            char date[16];
            std::snprintf(date, sizeof date, "%02d/%02d/26", day, month);
            ops.push_back({label, French(amount), date, pay ? "Salaire" : "Alimentation"});
            if (!split)
                continue;
            for (int k = 0; k < 2; ++k) {
                const double part = k == 0 ? -(1000.0 + i) : -(200.56);
                SousOperation sop = MakeSousOperation(part);
                const std::string partLabel = (k == 0 ? "Travaux " : "Entretien ") + std::to_string(i);
                PString::FromUTF8(partLabel).CopyTo(sop.libelle);
                sop.categorie = house;
                sop.mois = UInt8(month);
                UInt32 sid = 0;
                account->AddSousOperation(id, sop, sid);
                parts.push_back({partLabel, French(part), "", "Habitation et entretien"});
            }
        }
    }
    auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    QWidget* main = ShowWindow(1400, 700);
    ASSERT_NE(main, nullptr);
    QApplication::setActiveWindow(main);
    ZEBCompteList* list = page->GetList();
    list->SetDisplayGroups(false);
    list->SetSortKeys(kSortDate, true, 0, true);
    list->GetListPrefs()->printTotaux = 0;
    list->ShowAllAndRebuild();
    QCoreApplication::processEvents();
    main->grab().save("/tmp/zeb_list_print_window.png");

    auto* info = dynamic_cast<CPQtPrintInfo*>(&list->GetPrintFormat().GetPrintInfo());
    ASSERT_NE(info, nullptr);
    QPageLayout portrait = info->GetPageLayout();
    portrait.setOrientation(QPageLayout::Portrait);
    portrait.setPageSize(QPageSize(QPageSize::A4));
    info->SetPageLayout(portrait);
    const std::string pdf = folder.Path("Liste.pdf");
    info->SetOutputFile(QString::fromStdString(pdf));
    const CPQtPrintInfo::DialogRunner previous = CPQtPrintInfo::GetDialogRunner();
    CPQtPrintInfo::SetDialogRunner([](QDialog&) { return int(QDialog::Accepted); });
    QTest::keyClick(main, Qt::Key_P, Qt::ControlModifier);
    QCoreApplication::processEvents();
    CPQtPrintInfo::SetDialogRunner(previous);
    info->SetOutputFile(QString());
    const int pages = PdfPageCount(pdf);
    ASSERT_GE(pages, 2);
    PdfToPng(pdf, "/tmp/zeb_list_print_pdf");
    std::vector<std::string> lines;
    for (int n = 1; n <= pages; ++n) {
        std::istringstream in(PdfPageText(pdf, n));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
    }
    // The printed line that holds text, the one after it when there is none.
    auto lineOf = [&](const std::string& text) {
        for (const std::string& line : lines)
            if (Contains(line, text))
                return line;
        return std::string();
    };
    for (const Printed& p : ops) {
        SCOPED_TRACE(p.label);
        const std::string line = lineOf(p.label.size() > 30 ? p.label.substr(0, 12) : p.label + " ");
        ASSERT_FALSE(line.empty());
        EXPECT_TRUE(Contains(line, " " + p.amount)) << line;
        EXPECT_TRUE(Contains(line, p.date)) << line;
        EXPECT_TRUE(Contains(line, p.category)) << line;
    }
    for (const Printed& p : parts) {
        SCOPED_TRACE(p.label);
        const std::string line = lineOf(p.label + " ");
        ASSERT_FALSE(line.empty());
        EXPECT_TRUE(Contains(line, " " + p.amount)) << line;
        EXPECT_TRUE(Contains(line, p.category)) << line;
    }
    // Nothing printed is cut but the long label.
    size_t cut = 0;
    for (const std::string& line : lines)
        cut += Contains(line, "\u2026") ? 1 : 0;
    EXPECT_LE(cut, 1u);
}

}  // namespace

namespace {

// A file attached to a line from the list: the line shows its clip in the real window.
TEST_F(CompteListPage, ALineWithAnAttachmentShowsItsClip)
{
    ZEBMainWindowCompteListDisplay* page = OpenFixture();
    ASSERT_NE(page, nullptr);
    QWidget* native = ShowWindow(1100, 400);
    ASSERT_NE(native, nullptr);
    ZEBCompteList* list = page->GetList();
    list->SetDisplayGroups(false);
    folder.Write("Ticket.pdf", "%PDF-1.4");
    UInt32 line = 0;
    for (UInt32 r = 1; r <= list->CountRows(); ++r) {
        Operation op;
        UInt32 id = 0;
        if (list->GetRowType(r) == kListDataOperation &&
            list->GetRowData(r, nullptr, &op, &id, nullptr, nullptr, nullptr, nullptr, nullptr) &&
            PString(op.libelle).ToUTF8() == "Boulangerie")
            line = r;
    }
    ASSERT_NE(line, 0u);
    page->GetListView()->SelectOneLine(SInt32(line - 1));
    services.ExpectOpenFile(folder.Path("Ticket.pdf"));
    ASSERT_TRUE(list->RunCommand(3113));
    QCoreApplication::processEvents();
    EXPECT_TRUE(list->GetHeader().IsShown(kListColPJ));
    QTest::qWait(50);
    EXPECT_TRUE(native->grab().save("/tmp/zeb_attachment_line.png"));

    // The attachment column's cell of each line: the clip's pixels on the attached line
    // only (the cell's own background elsewhere).
    QTableView* table = nullptr;
    int column = -1;
    for (QTableView* v : native->findChildren<QTableView*>())
        if (v->isVisible() && qobject_cast<CocoaListModel*>(v->model()) &&
            v->model()->rowCount() == int(list->CountRows()))
            for (int c = 0; c < v->model()->columnCount(); ++c)
                if (v->model()->headerData(c, Qt::Horizontal, CocoaListModel::kColumnIdRole).toInt() == kListColPJ) {
                    table = v;
                    column = c;
                }
    ASSERT_NE(table, nullptr);
    const QImage shot = table->viewport()->grab().toImage();
    for (UInt32 r = 1; r <= list->CountRows(); ++r) {
        const QRect cell = table->visualRect(table->model()->index(int(r - 1), column)).adjusted(2, 2, -2, -2);
        ASSERT_GT(cell.width(), 4);
        const QRgb ground = shot.pixel(cell.topLeft());
        int marked = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                marked += shot.pixel(x, y) != ground;
        if (r == line)
            EXPECT_GT(marked, 10) << r;
        else
            EXPECT_EQ(marked, 0) << r;
    }
}

} // namespace
