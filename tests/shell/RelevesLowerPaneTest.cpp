// The statements page's split and lower pane, offscreen over an account with statements
// "12" (three operations, a two-page PDF written by the program's own PDF output) and
// "13" (one operation, no PDF): the strip, what each selection shows below, the PDF and
// its load button, the collapsed pane, the history and the split record, the unsafe
// file; grabbed to /tmp as the user sees them.
#include <filesystem>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "account/ZEBCompte.h"
#include "cocoa/views/CocoaNativeView.h"
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "modules/list/ZEBCompteListDetailFilter.h"
#include "modules/statements/ZEBCompteReleves.h"
#include "modules/statements/ZEBCompteRelevesTable.h"
#include "records/Operation.h"
#include "records/prefs/ZEBModuleDisplayPrefsSet.h"
#include "shell/ZEBCompteDetailWindow.h"
#include "shell/ZEBMainWindowCompteRelevesDisplay.h"
#include "shell/ZEBMainWindowDetailSubDisplay.h"
#include "shell/ZEBMainWindowGraphSubDisplay.h"
#include "shell/ZEBMainWindowReportDisplay.h"
#include "shell/ZEBMainWindowTableView.h"
#include "shell/ZEBMainWindowWebDisplay.h"
#include "tests/cocoa/support/PdfProbe.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/shell/StatementPdfSupport.h"
#include "ui/CPGraphicEnv.h"
#include "ui/controls/CPButton.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/views/CPMessageView.h"
#include "ui/views/CPPdfView.h"
#include "ui/views/CPView.h"
#include "ui/views/CPViewToolbarView.h"

namespace {

namespace fs = std::filesystem;

const char* const kHint = "Cliquez sur une ligne pour afficher\rle détail du relevé et dans la colonne PDF\r"
                          "pour afficher le relevé dématérialisé.";

class RelevesLowerPane : public ShellTest {
protected:
    ZEBCompte* account = nullptr;
    std::string pdfFolder;

    void SetUp() override { ZEBMainWindowCompteRelevesDisplay::Register(); }
    void TearDown() override
    {
        ZEBMainWindowCompteRelevesDisplay::Unregister();
        ShellTest::TearDown();
    }
    void Reconciled(double amount, const char* number, CPDate date)
    {
        Operation op;
        Operation::Init(op);
        PString::FromUTF8("Op").CopyTo(op.libelle);
        op.montant = amount;
        op.status = kOpPointe;
        op.date = op.datePointe = date;
        PString::FromUTF8(number).CopyTo(op.releve);
        UInt32 id = 0;
        account->AddOperation(op, id);
    }
    void OpenFixture()
    {
        account = StartOnNewAccount();
        ASSERT_NE(account, nullptr);
        account->SetReport(MontantSet(500, 500, 500));
        Reconciled(100, "12", CPMakeDate(1, 3, 2024));
        Reconciled(-30, "12", CPMakeDate(2, 3, 2024));
        Reconciled(-20, "12", CPMakeDate(3, 3, 2024));
        Reconciled(45.5, "13", CPMakeDate(2, 4, 2024));
        pdfFolder = folder.Path("Courant.zebcompte (Relevés)/Relevés PDF");
        fs::create_directories(pdfFolder);
        WriteStatementPdf(pdfFolder + "/12.pdf");
        ASSERT_EQ(PdfPageCount(pdfFolder + "/12.pdf"), 2);
    }
    ZEBMainWindowCompteRelevesDisplay* Show()
    {
        Window()->ShowPage(kZEBAccountRelevesPage);
        QApplication::processEvents();
        return dynamic_cast<ZEBMainWindowCompteRelevesDisplay*>(Window()->GetCurrentDisplay());
    }
    ZEBMainWindowCompteRelevesDisplay* ShowFixturePage(int height = 900)
    {
        OpenFixture();
        if (!account)
            return nullptr;
        QWidget* native = NativeOf(Window());
        native->resize(1200, height);
        Window()->GetWindow()->Show();
        if (!QTest::qWaitForWindowExposed(native))
            return nullptr;
        return Show();
    }
    static CPTableSelection& Selection(ZEBMainWindowCompteRelevesDisplay& page)
    {
        return *page.GetPageTableView()->GetSelection();
    }
    static std::string MessageOf(ZEBMainWindowCompteRelevesDisplay& page) { return PaneMessageOf(page); }
    QStringList MenuTitles() { return BarTitles(Window()); }
    static SInt32 IdOf(CPPane* pane) { return pane->GetParent() ? pane->GetParent()->GetPaneID(pane) : 0; }
    static Rect Frame(CPPane* pane)
    {
        Rect r{};
        pane->GetFrame(r);
        return r;
    }
    // The operations of a detail shown below, none for another sub-display.
    static std::vector<UInt32> DetailOperations(ZEBMainWindowCompteRelevesDisplay& page)
    {
        auto* detail = dynamic_cast<ZEBMainWindowDetailSubDisplay*>(page.GetSubDisplay());
        return detail ? detail->GetOperations() : std::vector<UInt32>{};
    }
    void Grab(const char* path)
    {
        QTest::qWait(400);
        EXPECT_TRUE(NativeOf(Window())->grab().toImage().save(path));
    }
};

TEST_F(RelevesLowerPane, ThePageIsASplitWithTheStripTheTableAndTheHint)
{
    ZEBMainWindowCompteRelevesDisplay* page = ShowFixturePage();
    ASSERT_NE(page, nullptr);
    ZEBMainWindowSplitView* split = page->GetSplitView();
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(IdOf(split), 1);
    EXPECT_EQ(IdOf(page->GetFrame()->GetTopPane()), 2);
    EXPECT_EQ(IdOf(page->GetLowerPane()), 4);
    EXPECT_EQ(IdOf(page->GetPageTableView()), 1);
    EXPECT_EQ(Frame(page->GetPageTableView()).top, 34);
    EXPECT_EQ(page->GetTableView(), page->GetPageTableView());
    EXPECT_EQ(page->GetPageTableView()->GetCellViewer(), static_cast<ZEBMainWindowCellViewer*>(page));
    EXPECT_EQ(page->GetSubId(), 0);
    EXPECT_EQ(MessageOf(*page), kHint);

    // The strip: the PDF pull-down on the left, the currency pop-up rightmost, the fit
    // button left of it.
    CPViewToolbarView* strip = page->GetFrame()->GetStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(IdOf(strip), 21);
    EXPECT_EQ(strip->CountItems(), 3);
    CPPopUpButton* pdf = page->GetPdfPopUp();
    ZEBDevisesPopUpButton* currency = page->GetCurrencyPopUp();
    ASSERT_NE(pdf, nullptr);
    ASSERT_NE(currency, nullptr);
    EXPECT_EQ(page->GetCurrencyControl(), currency);
    EXPECT_EQ(page->GetPdfMenuControl(), pdf);
    const Rect pdfFrame = Frame(pdf), currencyFrame = Frame(currency), stripFrame = Frame(strip);
    EXPECT_EQ(CPRectWidth(pdfFrame), 46);
    EXPECT_EQ(CPRectHeight(pdfFrame), 28);
    EXPECT_LT(pdfFrame.left, 20);
    EXPECT_EQ(CPRectWidth(currencyFrame), 80);
    EXPECT_GT(currencyFrame.right, CPRectWidth(stripFrame) - 20);
    CPPane* fit = strip->FindPane(3);
    ASSERT_NE(fit, nullptr);
    EXPECT_LT(Frame(fit).right, currencyFrame.left + 1);
    EXPECT_GT(Frame(fit).left, pdfFrame.right);
    Grab("/tmp/zeb_releves_split_hint.png");
}

TEST_F(RelevesLowerPane, EachSelectionShowsWhatLiesBehindIt)
{
    ZEBMainWindowCompteRelevesDisplay* page = ShowFixturePage();
    ASSERT_NE(page, nullptr);
    CPTableSelection& selection = Selection(*page);
    const bool transposed = page->GetPageTableView()->GetOrientation() == 1;
    ASSERT_FALSE(transposed);

    // A statement's row: the operations of its "Total" below, and "Détail" in the bar.
    selection.SelectRow(1, 0);
    QApplication::processEvents();
    EXPECT_EQ(page->GetSubId(), 3);
    EXPECT_EQ(DetailOperations(*page).size(), 3u);
    EXPECT_TRUE(MenuTitles().contains(QString::fromUtf8("Détail"))) << MenuTitles().join(",").toStdString();
    Grab("/tmp/zeb_releves_row_detail.png");
    // The same row again: a new sub-display.
    const ZEBMainWindowDisplay* first = page->GetSubDisplay();
    selection.SelectRow(1, 0);
    EXPECT_NE(page->GetSubDisplay(), first);
    EXPECT_EQ(DetailOperations(*page).size(), 3u);
    selection.SelectRow(2, 0);
    EXPECT_EQ(DetailOperations(*page).size(), 1u);

    // Cells: dates give the hint, a figure its operations, two cells the first one's.
    struct Case {
        std::vector<std::pair<SInt16, SInt16>> cells;   // column, row
        SInt32 operations;                              // -1: the hint
    };
    const Case cases[] = {
        {{{kRelevesColumnFirst, 1}}, -1},
        {{{kRelevesColumnLast, 2}}, -1},
        {{{kRelevesColumnDebits, 1}}, 2},
        {{{kRelevesColumnCredits, 1}}, 1},
        {{{kRelevesColumnTotal, 2}}, 1},
        {{{kRelevesColumnDebits, 1}, {kRelevesColumnTotal, 2}}, 2},
        {{{kRelevesColumnPdf, 1}, {kRelevesColumnPdf, 2}}, -1},
    };
    for (const Case& c : cases) {
        selection.Clear();
        std::vector<CPTableSelectionItem> items;
        for (const auto& [column, row] : c.cells)
            items.push_back(CPTableSelectionItem{column, row});
        selection.SetItems(items, items.front());
        QApplication::processEvents();
        const std::string where = std::to_string(c.cells[0].first) + "," + std::to_string(c.cells[0].second);
        EXPECT_EQ(page->GetSubId(), 1) << where;
        if (c.operations < 0) {
            EXPECT_EQ(MessageOf(*page), kHint) << where;
            EXPECT_FALSE(MenuTitles().contains(QString::fromUtf8("Détail"))) << where;
        } else {
            EXPECT_EQ(SInt32(DetailOperations(*page).size()), c.operations) << where;
        }
    }
    // Nothing opened elsewhere on the way.
    EXPECT_TRUE(TestServices().desktopRequests.empty());
    EXPECT_EQ(TestServices().beeps, 0);

    // A column: its chart, with "Graphique".
    selection.SelectColumn(kRelevesColumnTotal, 0);
    QApplication::processEvents();
    EXPECT_EQ(page->GetSubId(), 2);
    EXPECT_NE(dynamic_cast<ZEBMainWindowGraphSubDisplay*>(page->GetSubDisplay()), nullptr);
    EXPECT_TRUE(MenuTitles().contains("Graphique"));
    EXPECT_FALSE(MenuTitles().contains(QString::fromUtf8("Détail")));

    selection.Clear();
    EXPECT_EQ(page->GetSubId(), 0);
    EXPECT_EQ(MessageOf(*page), kHint);
    EXPECT_FALSE(MenuTitles().contains("Graphique"));
}

TEST_F(RelevesLowerPane, ThePdfCellShowsTheStatementOrItsLoadButton)
{
    ZEBMainWindowCompteRelevesDisplay* page = ShowFixturePage();
    ASSERT_NE(page, nullptr);
    CPTableSelection& selection = Selection(*page);

    // Statement 12: its two pages, as wide as the pane.
    selection.SelectCell(kRelevesColumnPdf, 1, 0);
    QApplication::processEvents();
    auto* web = dynamic_cast<ZEBMainWindowWebDisplay*>(page->GetSubDisplay());
    ASSERT_NE(web, nullptr);
    ASSERT_NE(web->GetPdfView(), nullptr) << web->GetMessage().ToUTF8();
    EXPECT_EQ(web->GetPdfView()->CountPages(), 2);
    EXPECT_TRUE(TestServices().desktopRequests.empty());
    Grab("/tmp/zeb_releves_pdf.png");

    // Statement 13: the message and its 240 x 26 button, 100 pixels below the centre.
    selection.SelectCell(kRelevesColumnPdf, 2, 0);
    QApplication::processEvents();
    auto* message = dynamic_cast<ZEBMainWindowMessageWithButtonSubDisplay*>(page->GetSubDisplay());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetMessageView()->GetText().ToUTF8(), "Aucun relevé PDF n'est disponible pour ce relevé.");
    CPButton* button = message->GetButton();
    ASSERT_NE(button, nullptr);
    const Rect frame = Frame(button), area = Frame(page->GetSubHolder());
    EXPECT_EQ(CPRectWidth(frame), 240);
    EXPECT_EQ(CPRectHeight(frame), 26);
    EXPECT_NEAR((frame.left + frame.right) / 2, CPRectWidth(area) / 2, 1);
    EXPECT_NEAR(frame.top, CPRectHeight(area) / 2 + 100, 1);
    auto* qtButton = qobject_cast<QPushButton*>(static_cast<CocoaNativeView*>(button->GetView())->widget());
    ASSERT_NE(qtButton, nullptr);
    EXPECT_EQ(qtButton->text().toStdString(), "Charger un relevé PDF…");
    EXPECT_TRUE(qtButton->isEnabled());
    Grab("/tmp/zeb_releves_no_pdf.png");

    // In a low pane the button comes closer, still whole below the message.
    page->GetSplitView()->SetDividerPosition(1, CPRectHeight(page->GetSplitView()->GetContainerRect()) - 160);
    page->SelectionChanged();
    message = dynamic_cast<ZEBMainWindowMessageWithButtonSubDisplay*>(page->GetSubDisplay());
    ASSERT_NE(message, nullptr);
    const Rect low = Frame(message->GetButton()), lowArea = Frame(page->GetSubHolder());
    EXPECT_LE(low.bottom, CPRectHeight(lowArea));
    EXPECT_GE(low.top, CPRectHeight(lowArea) / 2 + 30);
    Grab("/tmp/zeb_releves_no_pdf_low.png");
    button = message->GetButton();
    qtButton = qobject_cast<QPushButton*>(static_cast<CocoaNativeView*>(button->GetView())->widget());
    ASSERT_NE(qtButton, nullptr);

    // The button loads a file chosen by the user (3804); the PDF shows at once.
    const std::string source = folder.Path("avril.pdf");
    WriteStatementPdf(source);
    TestServices().ExpectOpenFile(source);
    QTest::mouseClick(qtButton, Qt::LeftButton);
    QApplication::processEvents();
    TestServices().VerifyAllConsumed();
    EXPECT_TRUE(fs::exists(pdfFolder + "/13.pdf"));
    web = dynamic_cast<ZEBMainWindowWebDisplay*>(page->GetSubDisplay());
    ASSERT_NE(web, nullptr);
    ASSERT_NE(web->GetPdfView(), nullptr) << web->GetMessage().ToUTF8();
    EXPECT_EQ(web->GetPdfView()->CountPages(), 2);
}

TEST_F(RelevesLowerPane, AFileThatIsALinkOrDoesNotReadIsSaidBelow)
{
    ZEBMainWindowCompteRelevesDisplay* page = ShowFixturePage();
    ASSERT_NE(page, nullptr);
    // 13.pdf: a link to a PDF outside the folder.
    const std::string outside = folder.Path("ailleurs.pdf");
    WriteStatementPdf(outside);
    fs::create_symlink(outside, pdfFolder + "/13.pdf");
    // 12.pdf: no PDF.
    fs::remove(pdfFolder + "/12.pdf");
    std::ofstream(pdfFolder + "/12.pdf") << "pas un PDF";
    const std::pair<SInt16, const char*> cases[] = {
        {2, "Impossible de lire le relevé PDF 13 !"},
        {1, "Impossible de lire le relevé PDF 12.pdf !"},
    };
    for (const auto& [row, text] : cases) {
        Selection(*page).SelectCell(kRelevesColumnPdf, row, 0);
        QApplication::processEvents();
        auto* web = dynamic_cast<ZEBMainWindowWebDisplay*>(page->GetSubDisplay());
        ASSERT_NE(web, nullptr) << row;
        EXPECT_EQ(web->GetPdfView(), nullptr) << row;
        EXPECT_EQ(web->GetMessage().ToUTF8(), text);
    }
    EXPECT_TRUE(TestServices().desktopRequests.empty());
    Grab("/tmp/zeb_releves_pdf_unreadable.png");
}

TEST_F(RelevesLowerPane, ACollapsedPaneLeavesTheHintWithoutMenus)
{
    ZEBMainWindowCompteRelevesDisplay* page = ShowFixturePage();
    ASSERT_NE(page, nullptr);
    page->CollapseBottomPane(false);
    for (SInt16 row : {1, 2}) {
        Selection(*page).SelectRow(row, 0);
        QApplication::processEvents();
        EXPECT_EQ(page->GetSubId(), 0);
        EXPECT_EQ(MessageOf(*page), kHint);
    }
    Selection(*page).SelectColumn(kRelevesColumnTotal, 0);
    EXPECT_EQ(page->GetSubId(), 0);
    EXPECT_FALSE(MenuTitles().contains(QString::fromUtf8("Détail")));
    EXPECT_FALSE(MenuTitles().contains("Graphique"));
    // Once the pane is open again, the next selection shows its sub-page.
    page->OpenBottomPane(false);
    EXPECT_EQ(page->GetSubId(), 0);
    Selection(*page).SelectRow(1, 0);
    QApplication::processEvents();
    EXPECT_EQ(page->GetSubId(), 3);
    EXPECT_EQ(DetailOperations(*page).size(), 3u);
    EXPECT_TRUE(MenuTitles().contains(QString::fromUtf8("Détail")));
}

TEST_F(RelevesLowerPane, TheHistoryAndTheSplitRecordBringThePageBack)
{
    ZEBMainWindowCompteRelevesDisplay* page = ShowFixturePage();
    ASSERT_NE(page, nullptr);
    ZEBMainWindowSplitView* split = page->GetSplitView();
    const SInt32 height = CPRectHeight(split->GetContainerRect());
    EXPECT_EQ(split->GetDividerPosition(1), height * 2 / 3);
    split->SetDividerPosition(1, 200);
    Selection(*page).SelectCell(kRelevesColumnDebits, 1, 0);
    QApplication::processEvents();
    ASSERT_EQ(page->GetSubId(), 1);

    // Leaving keeps the split in the account's record 1019.
    Window()->ShowPage(kZEBAccountListPage);
    QApplication::processEvents();
    bool shown = false;
    SInt32 divider = 0;
    ASSERT_TRUE(account->GetModuleDisplayPrefs()->ReadPageDisplay(kZEBRelevesModuleID, shown, divider));
    EXPECT_TRUE(shown);
    EXPECT_EQ(divider, 200);

    // Back through the history: the same cell selected, its operations below.
    ASSERT_TRUE(Window()->CanGoBack());
    Window()->GoBack();
    QApplication::processEvents();
    page = dynamic_cast<ZEBMainWindowCompteRelevesDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Selection(*page).IsCellSelected(kRelevesColumnDebits, 1));
    EXPECT_EQ(page->GetSubId(), 1);
    EXPECT_EQ(DetailOperations(*page).size(), 2u);
    EXPECT_EQ(page->GetSplitView()->GetDividerPosition(1), 200);

    // A page made anew reads the record (collapsed stays collapsed) and the table's
    // stored sizes.
    page->GetPageTableView()->SetColumnWidth(1, 140);
    page->CollapseBottomPane(false);
    Window()->ShowPage(kZEBAccountListPage);
    page = Show();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->IsBottomPaneShown());
    EXPECT_EQ(page->GetSubId(), 0);
    EXPECT_EQ(page->GetPageTableView()->GetColumnWidth(1), 140);
}

TEST_F(RelevesLowerPane, AChartByRowsOpensTheStatementsOperationsInstead)
{
    ZEBCompteDetailWindow::Install();
    ZEBMainWindowCompteRelevesDisplay* page = ShowFixturePage();
    ASSERT_NE(page, nullptr);
    ZEBMainWindowTableView& view = *page->GetPageTableView();
    // Without a selected row nothing opens.
    EXPECT_FALSE(page->OpenCellGraph(view, 0, 1));
    EXPECT_EQ(FindTopLevel<ZEBCompteDetailWindow>(), nullptr);
    Selection(*page).SelectRow(1, 0);
    EXPECT_FALSE(page->OpenCellGraph(view, 0, 1));
    QApplication::processEvents();
    ZEBCompteDetailWindow* detail = FindTopLevel<ZEBCompteDetailWindow>();
    ZEBSetCompteDetailMaker(nullptr);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->GetTable()->rowCount(), 3);
    detail->close();
}

} // namespace
