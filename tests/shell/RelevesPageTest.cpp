// The statements page of the main window and the statements module's own window,
// offscreen over an account with statements "12" (with its PDF) and "13" and a payment
// mode with separate statements: the currency pop-up chosen with the keyboard, the PDF
// pop-up's items, grabbed to /tmp as the user sees them.
#include <filesystem>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "account/sets/ZEBCompteModesSet.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/views/CocoaNativeView.h"
#include "group/ZEBUserDevisesSet.h"
#include "modules/statements/ZEBCompteReleves.h"
#include "modules/statements/ZEBCompteRelevesTable.h"
#include "records/Devise.h"
#include "records/Mode.h"
#include "modules/list/ZEBCompteListDetailFilter.h"
#include "shell/ZEBCompteDetailWindow.h"
#include "shell/ZEBMainWindowCompteRelevesDisplay.h"
#include "ui/tables/CPTableSubViews.h"
#include <QTableWidget>
#include "storage/CPRecordChooser.h"
#include "ui/CPWindowOwner.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/menus/CPMenuBar.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/tables/CPTableView.h"

namespace {

class RelevesPage : public ShellTest {
protected:
    ZEBCompte* account = nullptr;
    std::string pdfFolder = "Courant.zebcompte (Relevés)/Relevés PDF";

    void SetUp() override { ZEBMainWindowCompteRelevesDisplay::Register(); }
    void TearDown() override
    {
        ZEBMainWindowCompteRelevesDisplay::Unregister();
        ShellTest::TearDown();
    }
    void Reconciled(double amount, const char* number, CPDate date, ResID mode = 0)
    {
        Operation op;
        Operation::Init(op);
        PString::FromUTF8("Op").CopyTo(op.libelle);
        op.montant = amount;
        op.status = kOpPointe;
        op.date = op.datePointe = date;
        PString::FromUTF8(number).CopyTo(op.releve);
        op.mode = mode;
        UInt32 id = 0;
        account->AddOperation(op, id);
    }
    void OpenFixture()
    {
        account = StartOnNewAccount();
        ASSERT_NE(account, nullptr);
        AddDollar(*app->Group());
        Mode mode;
        Mode::Init(mode);
        mode.releveSepare = true;
        const ResID carte = account->GetModes()->UniqueID();
        PString name = PString::FromUTF8("Carte bleue");
        account->GetModes()->AddRecord(carte, name, mode, nullptr);
        account->SetReport(MontantSet(500, 500, 500));
        Reconciled(100, "12", CPMakeDate(1, 3, 2024));
        Reconciled(-30, "12", CPMakeDate(2, 3, 2024), carte);
        Reconciled(-20, "12", CPMakeDate(3, 3, 2024));
        Reconciled(45.5, "13", CPMakeDate(2, 4, 2024), carte);
        std::filesystem::create_directories(folder.Path(pdfFolder));
        folder.Write(pdfFolder + "/12.pdf", "%PDF-1.4");
    }
    // The fixture's statements page, shown at 1200 x 500; none when it did not come.
    ZEBMainWindowCompteRelevesDisplay* ShowFixturePage()
    {
        OpenFixture();
        if (!account)
            return nullptr;
        Window()->ShowPage(kZEBAccountRelevesPage);
        auto* page = dynamic_cast<ZEBMainWindowCompteRelevesDisplay*>(Window()->GetCurrentDisplay());
        QWidget* native = NativeOf(Window());
        native->resize(1200, 500);
        Window()->GetWindow()->Show();
        if (!page || !QTest::qWaitForWindowExposed(native))
            return nullptr;
        QApplication::processEvents();
        return page;
    }
    template <class W> static W* Find(QWidget* root, const char* className)
    {
        for (W* w : root->findChildren<W*>())
            if (w->isVisible() && QString(w->metaObject()->className()).contains(className))
                return w;
        for (W* w : root->findChildren<W*>())
            if (w->isVisible())
                return w;
        return nullptr;
    }
    static std::vector<std::string> Texts(QMenu* menu)
    {
        std::vector<std::string> out;
        for (QAction* a : menu->actions())
            if (a->isVisible() && !a->isSeparator())
                out.push_back(CocoaFromControlText(a->text()).toStdString() + (a->isEnabled() ? "" : " (off)"));
        return out;
    }
    std::string CellText(ZEBCompteReleves& module, SInt16 row, SInt16 column)
    {
        Str255 text = {};
        CPRGBColor colour{};
        UInt8 style = 0, align = 0;
        module.GetTable().GetCellText(row, column, 1, text, colour, style, align);
        return PString(text).ToUTF8();
    }
};

TEST_F(RelevesPage, ThePageShowsTheStatementsWithItsPopUpsAndMenus)
{
    ZEBMainWindowCompteRelevesDisplay* page = ShowFixturePage();
    ASSERT_NE(page, nullptr);
    QWidget* native = NativeOf(Window());
    EXPECT_EQ(Title(Window()), "ZEB Money - Courant");
    EXPECT_EQ(account->GetModule(ZEBCompteModuleKind::Releves), static_cast<ZEBCompteModuleLink*>(page));

    // "Relevés" and the statements' edit menu while the page is shown.
    SInt32 ref = 0;
    ASSERT_NE(CPMenuBar::Get(), nullptr);
    EXPECT_TRUE(CPMenuBar::Get()->GetMenu(2800, ref));
    bool enabled = false, marked = false;
    ASSERT_TRUE(static_cast<ZEBMainWindowDisplay*>(page)->GetCommandState(kZEBRelevesPageCommand, enabled, marked));
    EXPECT_TRUE(marked);

    // Two statements, ten columns; French figures.
    ZEBCompteRelevesTable& table = page->GetTable();
    EXPECT_EQ(table.GetColumnHeader()->GetEntryCount(), 9);
    EXPECT_EQ(table.GetRowHeader()->GetEntryCount(), 2);
    EXPECT_EQ(CellText(*page, 1, kRelevesColumnClosing), "550,00");
    EXPECT_EQ(CellText(*page, 1, kRelevesColumnPdf), "Oui");

    // The currency pop-up, chosen with the keyboard: the amounts in dollars.
    QWidget* host = static_cast<QWidget*>(nullptr);
    host = native;
    QComboBox* combo = Find<QComboBox>(host, "Combo");
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1).toStdString(), "Dollar US");
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(page->GetCurrency(), DeviseCode('USD '));
    EXPECT_EQ(CellText(*page, 1, kRelevesColumnClosing), "1 100,00");
    QTest::keyClick(combo, Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(CellText(*page, 1, kRelevesColumnClosing), "550,00");

    // The PDF pop-up follows the selection; statement 12 offers its four items.
    QToolButton* pdf = Find<QToolButton>(host, "QToolButton");
    ASSERT_NE(pdf, nullptr);
    // On the page it is the image pull-down "Relevés PDF".
    EXPECT_EQ(pdf->toolTip().toStdString(), "Relevés PDF");
    EXPECT_FALSE(pdf->icon().isNull());
    EXPECT_FALSE(pdf->isEnabled());
    page->SetSelectedStatement(2);
    EXPECT_TRUE(pdf->isEnabled());
    emit pdf->menu()->aboutToShow();
    EXPECT_EQ(Texts(pdf->menu()), (std::vector<std::string>{"Charger un relevé PDF...", "Afficher le relevé PDF (off)",
                                                            "Ouvrir le relevé PDF (off)",
                                                            "Supprimer le relevé PDF (off)"}));
    page->SetSelectedStatement(1);
    emit pdf->menu()->aboutToShow();
    EXPECT_EQ(Texts(pdf->menu()), (std::vector<std::string>{"Charger un relevé PDF...", "Afficher le relevé PDF",
                                                            "Ouvrir le relevé PDF", "Supprimer le relevé PDF"}));
    pdf->menu()->actions()[3]->trigger();   // "Ouvrir le relevé PDF"
    ASSERT_EQ(TestServices().desktopRequests.size(), 1u);
    EXPECT_EQ(TestServices().desktopRequests[0].first, CPDesktopAction::OpenFile);

    QApplication::processEvents();
    const QImage image = native->grab().toImage();
    EXPECT_TRUE(image.save("/tmp/zeb_releves_page.png"));

    // Leaving the page takes its menus away; the account keeps no pointer to it.
    Window()->ShowPage(kZEBAccountListPage);
    EXPECT_FALSE(CPMenuBar::Get()->GetMenu(2800, ref));
    EXPECT_EQ(account->GetModule(ZEBCompteModuleKind::Releves), nullptr);
}

TEST_F(RelevesPage, PaymentModesShowTheAccountsModesThenGoOnAlongTheChain)
{
    struct Chooser : CPRecordChooser {
        CPResourceSet* set = nullptr;
        std::string label;
        bool ChooseRecord(CPResourceSet& s, ConstStr255Param l, ResID&, bool) override
        {
            set = &s;
            label = PString(l).ToUTF8();
            return false;
        }
    } chooser;
    OpenFixture();
    Window()->ShowPage(kZEBAccountRelevesPage);
    auto* page = dynamic_cast<ZEBMainWindowCompteRelevesDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    CPRecordChooser* previous = CPGetRecordChooser();
    CPSetRecordChooser(&chooser);
    bool enabled = false, marked = false;
    auto* display = static_cast<ZEBMainWindowDisplay*>(page);
    ASSERT_TRUE(display->GetCommandState(kZEBReleveModesCommand, enabled, marked));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(display->RunCommand(kZEBReleveModesCommand));
    CPSetRecordChooser(previous);
    EXPECT_EQ(chooser.set, account->GetModes());
    EXPECT_FALSE(chooser.label.empty());
    EXPECT_EQ(account->GetPrefsTab(), 7);
    // Close stays with the main window: the page is not its module's to delete.
    EXPECT_FALSE(display->RunCommand(kCPCloseCommand));
    ASSERT_EQ(Window()->GetCurrentDisplay(), display);
    PString title;
    display->GetTitle(title);
    EXPECT_EQ(title.ToUTF8(), "Courant");
}

TEST_F(RelevesPage, DoubleClickingAFigureListsItsOperations)
{
    ZEBCompteDetailWindow::Install();
    ZEBMainWindowCompteRelevesDisplay* page = ShowFixturePage();
    ASSERT_NE(page, nullptr);
    CPTableView* view = page->GetTableView();
    QWidget* cells = static_cast<CocoaNativeView*>(view->GetCellsView()->GetView())->widget();
    ASSERT_NE(cells, nullptr);
    // The debits of statement 12: its two expenses.
    const int width = view->GetColumnWidth(1), height = view->GetRowHeight(1);
    QTest::mouseDClick(cells, Qt::LeftButton, Qt::NoModifier,
                       QPoint(width * (kRelevesColumnDebits - 1) + width / 2, height / 2));
    QApplication::processEvents();
    ZEBCompteDetailWindow* detail = FindTopLevel<ZEBCompteDetailWindow>();
    ZEBSetCompteDetailMaker(nullptr);
    ASSERT_NE(detail, nullptr);
    QTableWidget* table = detail->GetTable();
    ASSERT_EQ(table->rowCount(), 2);
    QStringList amounts;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            if (table->item(row, column) && table->item(row, column)->text().contains(","))
                amounts << table->item(row, column)->text();
    amounts.sort();
    EXPECT_TRUE(amounts.contains("-30,00")) << amounts.join(" ").toStdString();
    EXPECT_TRUE(amounts.contains("-20,00")) << amounts.join(" ").toStdString();
    detail->resize(600, 200);
    detail->grab().save("/tmp/zeb_releves_detail.png");
    detail->close();
}

TEST_F(RelevesPage, ClosingTheAccountLeavesThePage)
{
    OpenFixture();
    Window()->ShowPage(kZEBAccountRelevesPage);
    ASSERT_NE(dynamic_cast<ZEBMainWindowCompteRelevesDisplay*>(Window()->GetCurrentDisplay()), nullptr);
    app->CloseAccount(account);
    account = nullptr;
    EXPECT_EQ(dynamic_cast<ZEBMainWindowCompteRelevesDisplay*>(Window()->GetCurrentDisplay()), nullptr);
}

TEST_F(RelevesPage, TheOwnWindowHasTheSamePopUps)
{
    OpenFixture();
    auto* module = new ZEBCompteReleves(*account, true);
    module->ShowStatements(nullptr);
    QWidget* native = static_cast<CocoaWindowController_*>(module->GetWindow()->GetController())->window();
    native->resize(1100, 400);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
    QApplication::processEvents();
    EXPECT_EQ(native->windowTitle().toStdString(), "Courant (Relevés)");
    QComboBox* combo = Find<QComboBox>(native, "Combo");
    ASSERT_NE(combo, nullptr);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(module->GetCurrency(), DeviseCode('USD '));
    QToolButton* pdf = Find<QToolButton>(native, "QToolButton");
    ASSERT_NE(pdf, nullptr);
    module->SetSelectedStatement(1);
    EXPECT_TRUE(pdf->isEnabled());
    QApplication::processEvents();
    EXPECT_TRUE(native->grab().toImage().save("/tmp/zeb_releves_own_window.png"));
    delete module;
}

TEST_F(RelevesPage, StatementsWindowAndItsTable)
{
    OpenFixture();
    auto* module = new ZEBCompteReleves(*account, true);
    module->ShowStatements(nullptr);
    QWidget* native = static_cast<CocoaWindowController_*>(module->GetWindow()->GetController())->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
    EXPECT_EQ(native->windowTitle(), "Courant (Relevés)");

    // A second grid over the same table.
    ZEBCompteRelevesTable& table = module->GetTable();
    CPTableTopLeft corner{nullptr};
    auto view = std::make_unique<CPTableView>(&table, &corner, table.GetColumnHeader(), table.GetRowHeader(), nullptr,
                                              nullptr, 1, 0, 0, 900, 140, 0);
    view->CreateSubViews();
    auto* area = qobject_cast<QAbstractScrollArea*>(static_cast<CocoaNativeView*>(view->GetView())->widget());
    ASSERT_NE(area, nullptr);
    area->resize(900, 140);
    area->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(area));
    QApplication::processEvents();
    const QImage image = area->grab().toImage();
    EXPECT_TRUE(image.save("/tmp/zeb_releves_table.png"));
    native->grab().toImage().save("/tmp/zeb_releves_window.png");
    EXPECT_EQ(table.GetColumnHeader()->GetEntryCount(), 9);
    EXPECT_EQ(table.GetRowHeader()->GetEntryCount(), 2);
    view.reset();
    delete module;
}

} // namespace
