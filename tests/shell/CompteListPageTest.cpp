// The page of an account's operations list in the main window, offscreen: the account
// chosen in the tree shows its rows, columns, strips; a screenshot is kept under /tmp.
#include <QImage>
#include <QTest>

#include "cocoa/CocoaMenuController.h"
#include "core/CPDate.h"
#include "records/OperationOrdering.h"
#include <QAbstractItemView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include "ui/CPMenuBar.h"
#include "ui/CPPlatform.h"
#include "modules/ZEBCompteList.h"
#include "modules/ZEBCompteListBottomView.h"
#include "modules/ZEBCompteListHeader.h"
#include "modules/ZEBCompteListSoldesView.h"
#include "modules/ZEBCompteListView.h"
#include "modules/ZEBCompteListDetailFilter.h"
#include "shell/ZEBCompteDetailWindow.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include <QApplication>
#include <QTableWidget>
#include "tests/account/AccountTestSupport.h"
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

    ZEBMainWindowCompteListDisplay* OpenFixture()
    {
        Start();
        MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
        if (!app->OpenDocument(Spec("Courant.zebcompte")))
            return nullptr;
        ZEBCompte* account = Window()->GetAccountOf(Window()->GetSelectedDocument());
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
    QWidget* native = NativeOf(Window());
    native->resize(1100, 600);
    Window()->GetWindow()->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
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

    QWidget* native = NativeOf(Window());
    native->resize(1100, 500);
    Window()->GetWindow()->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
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
            titles << a->text();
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
    QWidget* native = NativeOf(Window());
    native->resize(1100, 500);
    Window()->GetWindow()->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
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

TEST_F(CompteListPage, DoubleClickingTheRealBalanceListsTheReconciledAndCommittedOperations)
{
    ZEBCompteDetailWindow::Install();
    ZEBMainWindowCompteListDisplay* page = OpenFixture();
    ASSERT_NE(page, nullptr);
    page->GetList()->SetSoldesMode(5);
    QWidget* native = NativeOf(Window());
    native->resize(1100, 500);
    Window()->GetWindow()->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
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

}  // namespace
