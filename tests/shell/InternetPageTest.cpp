// The Internet reconciliation page of an account, offscreen, over a line store of a
// dozen bank lines and as many operations: its panes and strip as the user sees them,
// the card pop-up of the card outstanding mode, both lists kept through the history,
// and the pages it opens in the same window.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <QImage>
#include <QTest>

#include <QAbstractButton>

#include "cocoa/CocoaStrings.h"
#include "cocoa/CocoaWindowController_.h"
#include "cocoa/views/CocoaNativeView.h"
#include "core/text/CPNumberText.h"
#include "modules/statements/ZEBInternetDataListView.h"
#include "modules/statements/ZEBInternetOpListView.h"
#include "modules/statements/ZEBInternetSoldesView.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "records/Mode.h"
#include "preferences/ZEBComptePrefsTabFormDialog.h"
#include "preferences/ZEBPreferencesInstall.h"
#include "records/Operation.h"
#include "shell/ZEBMainWindowCompteInternetDisplay.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/shell/StubAccountPage.h"
#include "tests/statements/OFXFixtures.h"
#include "tests/statements/StatementFiles.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/views/CPViewToolbarView.h"

namespace {

class InternetPage : public ShellTest {
protected:
    ZEBCompte* account = nullptr;
    std::vector<UInt32> operations;

    void SetUp() override
    {
        ZEBMainWindowCompteInternetDisplay::Register();
        ZEBMainWindowCompteListDisplay::Register();
        ZEBPageFactory::Register(kZEBAccountKind, kZEBAccountBankLabelsPage, &StubAccountPage::Make);
        account = StartOnNewAccount();
        ASSERT_NE(account, nullptr);
        Mode visa;
        Mode::Init(visa);
        visa.type = 2;
        PString::FromUTF8("4970 1111").CopyTo(visa.noCarte);
        PString name = PString::FromUTF8("Visa");
        account->GetModes()->AddRecord(account->GetModes()->UniqueID(), name, visa, nullptr);
        std::string store;
        for (int day = 1; day <= 12; ++day) {
            char line[96];
            std::snprintf(line, sizeof line, "OPER\t%02d/02/24\tPRLV %d\t-%d,50\t\t\r", day, day, day * 3);
            store += line;
            Operation op;
            Operation::Init(op);
            PString::FromUTF8("Achat " + std::to_string(day)).CopyTo(op.libelle);
            op.montant = -day * 2.0;
            op.status = kOpEngage;
            op.date = CPMakeDate(day, 2, 2024);
            UInt32 id = 0;
            account->AddOperation(op, id);
            operations.push_back(id);
        }
        folder.Write("Courant.zebcompte (Tel)", store);
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        ZEBMainWindowCompteInternetDisplay::Unregister();
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountBankLabelsPage);
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
    }
    ZEBMainWindowCompteInternetDisplay* Page()
    {
        return dynamic_cast<ZEBMainWindowCompteInternetDisplay*>(Window()->GetCurrentDisplay());
    }
    static Rect Frame(CPPane* pane)
    {
        Rect frame{};
        pane->GetFrame(frame);
        return frame;
    }
    static void Select(CPListView& list, std::initializer_list<SInt64> zeroBased)
    {
        CPRowArray rows(8);
        for (SInt64 line : zeroBased)
            rows.AppendItems(1, &line);
        list.SetSelection(rows);
    }
    // The menu item of the bar whose text begins with that, chosen as the user does;
    // false when it is missing or disabled.
    bool Choose(const QString& menu, const QString& item)
    {
        QMenu* found = MenuOf(Window(), menu);
        if (!found) {
            ADD_FAILURE() << BarTitles(Window()).join("|").toStdString();
            return false;
        }
        emit found->aboutToShow();
        for (QAction* action : found->actions()) {
            if (CocoaFromControlText(action->text()).startsWith(item)) {
                if (!action->isEnabled())
                    return false;
                action->trigger();
                QApplication::processEvents();
                return true;
            }
        }
        return false;
    }
    std::vector<std::string> Lines()
    {
        std::vector<std::string> out;
        auto& lines = Page()->GetDisplayedLines();
        for (UInt32 i = 1; i <= lines.GetCount(); ++i)
            out.push_back(PString(lines.GetItem(i).label).ToUTF8());
        return out;
    }
    // The page shown in its window, exposed and active, as the user sees it.
    ZEBMainWindowCompteInternetDisplay* ShowExposedPage()
    {
        Window()->ShowPage(kZEBAccountInternetPage);
        ZEBMainWindowCompteInternetDisplay* page = Page();
        if (!page)
            return nullptr;
        QWidget* native = NativeOf(Window());
        native->resize(1100, 700);
        Window()->GetWindow()->Show();
        if (!QTest::qWaitForWindowExposed(native))
            return nullptr;
        QApplication::setActiveWindow(native);
        QApplication::processEvents();
        return page;
    }
    // "Solde sur internet" as the balances panel shows it.
    std::string InternetBalance()
    {
        const ZEBInternetSoldesView::Figure figure = Page()->GetSoldesView()->GetFigure(1, 2);
        EXPECT_EQ(figure.label.ToUTF8(), "Solde sur internet");
        return CPNumberToString(2, true, figure.amount).ToUTF8();
    }
    static std::vector<SInt64> Selected(CPListView& list)
    {
        CPRowArray rows(8);
        list.GetSelection(rows);
        std::vector<SInt64> out;
        for (UInt32 i = 1; i <= rows.GetCount(); ++i)
            out.push_back(rows.GetItem(i));
        return out;
    }
};

TEST_F(InternetPage, TheBankLinesOverTheOperationsWithTheStripInItsOrder)
{
    Window()->ShowPage(kZEBAccountInternetPage);
    ZEBMainWindowCompteInternetDisplay* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetLinesList()->CountLines(), 12);
    EXPECT_EQ(page->GetRowsList()->CountLines(), 12);
    // The divider at half the split's height.
    const Rect split = page->GetSplitView()->GetContainerRect();
    EXPECT_NEAR(page->GetSplitView()->GetLeftWidth(), CPRectHeight(split) / 2, 2);

    CPViewToolbarView* bar = page->GetToolbar();
    ASSERT_EQ(bar->CountItems(), 11);
    EXPECT_NE(page->GetColorPopup(), nullptr);
    EXPECT_EQ(page->GetCardPopup(), nullptr);
    QTest::qWait(100);
    EXPECT_TRUE(NativeOf(Window())->grab().toImage().save("/tmp/zeb_internet_page.png"));
}

// A statement waiting in the download folder under a name that is UTF-8 but for two
// bytes: those two are read as Windows-1252, the rest stays as written, and the page
// imports it when it opens.
TEST_F(InternetPage, AWaitingStatementWithTwoBrokenBytesInItsNameIsImported)
{
    const std::string downloads = folder.Path("Courant.zebcompte (Relevés)/Relevés Internet");
    std::filesystem::create_directories(downloads);
    std::ofstream(downloads + "/Relevé principal 2 \xff\xfe.ofx", std::ios::binary) << OFXBankSGML("\r\n");
    Window()->ShowPage(kZEBAccountInternetPage);
    ZEBMainWindowCompteInternetDisplay* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetLinesList()->CountLines(), 15) << "the twelve lines and the statement's three";
    EXPECT_TRUE(std::filesystem::is_empty(downloads)) << "imported, then deleted";
    ZEBCompteInternetPrefs prefs;
    account->GetInternetPrefs(prefs);
    EXPECT_EQ(prefs.importDate, CPMakeDate(18, 3, 2024));
}

TEST_F(InternetPage, TheCardPopUpComesWithTheCardModeAndGoesWithIt)
{
    Window()->ShowPage(kZEBAccountInternetPage);
    ZEBMainWindowCompteInternetDisplay* page = Page();
    ASSERT_NE(page, nullptr);
    CPViewToolbarView* bar = page->GetToolbar();
    CPPane* download = nullptr;
    ASSERT_TRUE(bar->FindPaneById(9, download));
    const Rect before = Frame(download);

    page->BeginCardOutstanding();
    ASSERT_NE(page->GetCardPopup(), nullptr);
    EXPECT_EQ(bar->CountItems(), 12);
    const Rect card = Frame(page->GetCardPopup());
    EXPECT_GT(card.left, before.right);   // after "Charger le fichier du relevé Internet"
    EXPECT_EQ(card.right - card.left, 150);
    QTest::qWait(100);
    EXPECT_TRUE(NativeOf(Window())->grab().toImage().save("/tmp/zeb_internet_card.png"));

    // A card line chosen while it is there adds no second one.
    page->SelectCardLine(1);
    EXPECT_EQ(bar->CountItems(), 12);

    page->EndCardMode();
    EXPECT_EQ(page->GetCardPopup(), nullptr);
    EXPECT_EQ(bar->CountItems(), 11);
    EXPECT_EQ(Frame(download).left, before.left);

    // Choosing a card line first brings it too.
    page->SelectCardLine(2);
    EXPECT_NE(page->GetCardPopup(), nullptr);
    EXPECT_EQ(bar->CountItems(), 12);
}

// "VIR SALAIRE ACME" and "CB CARREFOUR MARKET" reconciled with their operations, the
// filter date reset and the same statement read again: neither line is offered again,
// the user is told how many were there already, and "Solde sur internet" keeps the
// later statement's balance.
TEST_F(InternetPage, ReconciledLinesAreNotOfferedAgainWhenTheirStatementIsReadAgain)
{
    using namespace ofxfixtures;
    services.SetNow(2024, 4, 20);
    auto add = [&](const char* label, double amount, int day, int month) {
        Operation op;
        Operation::Init(op);
        PString::FromUTF8(label).CopyTo(op.libelle);
        op.montant = amount;
        op.status = kOpEngage;
        op.date = CPMakeDate(SInt16(day), SInt16(month), 2024);
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    };
    const UInt32 salaire = add("Salaire mars", 1850, 28, 2);
    const UInt32 courses = add("Courses", -54.32, 4, 3);
    folder.Write("mars.ofx", SGML({BankStatement("00012345678",
                                                 {{"CREDIT", "20240301", "1850.00", "VIR SALAIRE ACME", "", ""},
                                                  {"DEBIT", "20240305", "-54.32", "CB CARREFOUR MARKET", "", ""}},
                                                 "1234.56", false)},
                                  "\r\n"));
    folder.Write("avril.ofx", SGML({BankStatement("00012345678", {{"DEBIT", "20240402", "-80.00", "PRLV EDF", "", ""}},
                                                  "2104.68", false)},
                                   "\r\n"));
    folder.Write("Courant.zebcompte (Tel)", "");
    ZEBMainWindowCompteInternetDisplay* page = ShowExposedPage();
    ASSERT_NE(page, nullptr);
    for (const char* name : {"mars.ofx", "avril.ofx"}) {
        services.ExpectOpenFile(folder.Path(name));
        ASSERT_TRUE(Choose("Internet", "Lecture du relevé Internet"));
    }
    EXPECT_EQ(Lines(), (std::vector<std::string>{"VIR SALAIRE ACME", "CB CARREFOUR MARKET", "PRLV EDF"}));
    EXPECT_EQ(InternetBalance(), "2 104,68");

    for (const auto& [label, id] : {std::pair{"VIR SALAIRE ACME", salaire}, std::pair{"CB CARREFOUR MARKET", courses}}) {
        SCOPED_TRACE(label);
        const std::vector<std::string> shown = Lines();
        const SInt64 line = std::find(shown.begin(), shown.end(), label) - shown.begin();
        SInt64 row = -1;
        for (UInt32 i = 1; i <= page->GetOperationRows().GetCount(); ++i)
            if (UInt32(page->GetOperationRows().GetItem(i).operationId) == id)
                row = SInt64(i) - 1;
        ASSERT_GE(row, 0);
        Select(*page->GetLinesList(), {line});
        Select(*page->GetRowsList(), {row});
        ASSERT_EQ(page->GetSelectedLines(), std::vector<UInt32>{UInt32(line + 1)});
        ASSERT_TRUE(Choose("Édition", "Pointer"));
        Operation op;
        account->GetOperation(id, op);
        EXPECT_EQ(op.status, kOpPointe);
    }
    EXPECT_EQ(Lines(), std::vector<std::string>{"PRLV EDF"});

    ASSERT_TRUE(Choose("Internet", "Réinitialiser la date de filtrage"));
    services.ExpectOpenFile(folder.Path("mars.ofx"));
    services.ExpectAlert("2 écritures du relevé « mars.ofx », de même date, même montant et même libellé que des "
                         "écritures déjà reçues (à pointer ou pointées), n'ont pas été ajoutées.");
    ASSERT_TRUE(Choose("Internet", "Lecture du relevé Internet"));
    EXPECT_EQ(Lines(), std::vector<std::string>{"PRLV EDF"});
    EXPECT_EQ(InternetBalance(), "2 104,68");
    QTest::qWait(100);
    EXPECT_TRUE(NativeOf(Window())->grab().toImage().save("/tmp/zeb_internet_read_again.png"));
}

// Statements as banks write them, read through "Lecture du relevé Internet…": every
// transaction list of a statement, the text in the encoding the file names (CHARSET:1252,
// a UTF-8 mark), and a statement whose balance is empty: its lines taken, its balance
// asked.
TEST_F(InternetPage, StatementsAreReadThroughTheMenuAsTheirBanksWroteThem)
{
    using namespace ofxfixtures;
    services.SetNow(2026, 12, 20);
    folder.Write("deux-listes.ofx", OFXTwoLists());
    folder.Write("windows-1252.ofx", OFXWindows1252());
    folder.Write("marque.qif", QIFWithByteOrderMark());
    folder.Write("solde-vide.ofx", OFXEmptyBalance(false));
    ASSERT_NE(ShowExposedPage(), nullptr);
    // The balance question, when the file asks it, answered (Cancel for nullptr).
    auto read = [&](const char* name, bool asks = false, const char* answer = nullptr) {
        // Each file read whole: the filter date reset when the last one set it.
        Choose("Internet", "Réinitialiser la date de filtrage");
        services.ExpectOpenFile(folder.Path(name));
        if (asks)
            services.ExpectAskText("Veuillez entrer le solde lu sur Internet :", answer ? answer : "", answer != nullptr);
        ASSERT_TRUE(Choose("Internet", "Lecture du relevé Internet"));
        services.VerifyAllConsumed();
    };
    auto last = [&](size_t n) {
        const std::vector<std::string> shown = Lines();
        return std::vector<std::string>(shown.end() - std::ptrdiff_t(std::min(n, shown.size())), shown.end());
    };
    read("deux-listes.ofx");
    EXPECT_EQ(last(3), (std::vector<std::string>{"BOULANGERIE", "PHARMACIE", "REMBOURSEMENT"}));
    EXPECT_EQ(InternetBalance(), "570,00");

    read("windows-1252.ofx");
    std::vector<std::string> shown = Lines();
    for (const char* label : {"Facturette CB débitée N°4589 café", "CHEQUE N°8582011"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), label), shown.end()) << label;
    EXPECT_EQ(InternetBalance(), "570,00");   // an older statement's balance is older

    read("marque.qif", true);
    // The balance asked after the QIF starts empty, not from the OFX's.
    EXPECT_EQ(services.lastAskTextStart, "");
    EXPECT_EQ(InternetBalance(), "570,00");
    shown = Lines();
    for (const char* label : {"Chèque 1234567", "Prélèvement ÉDF"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), label), shown.end()) << label;

    // The balance given when asked is today's, however old the statement.
    read("solde-vide.ofx", true, "1 500,25");
    shown = Lines();
    for (const char* label : {"FRAIS", "REMISE"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), label), shown.end()) << label;
    EXPECT_EQ(InternetBalance(), "1 500,25");
    QTest::qWait(100);
    EXPECT_TRUE(NativeOf(Window())->grab().toImage().save("/tmp/zeb_internet_banks_files.png"));
}

TEST_F(InternetPage, BothListsComeBackToTheirOwnPlaceThroughTheHistory)
{
    Window()->ShowPage(kZEBAccountInternetPage);
    ZEBMainWindowCompteInternetDisplay* page = Page();
    ASSERT_NE(page, nullptr);
    Select(*page->GetLinesList(), {2, 4});
    Select(*page->GetRowsList(), {7});
    Window()->ShowPage(kZEBAccountListPage);
    ASSERT_EQ(Page(), nullptr);
    Window()->GoBack();
    page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Selected(*page->GetLinesList()), (std::vector<SInt64>{2, 4}));
    EXPECT_EQ(Selected(*page->GetRowsList()), (std::vector<SInt64>{7}));
}

TEST_F(InternetPage, TheListAndTheBankLabelsOpenInTheSameWindow)
{
    Window()->ShowPage(kZEBAccountInternetPage);
    ASSERT_NE(Page(), nullptr);
    Page()->ShowOperationInList(operations[4]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window()->GetCurrentPage() == kZEBAccountListPage; }, 5000));
    auto* list = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(list, nullptr);

    Window()->ShowPage(kZEBAccountInternetPage);
    ASSERT_NE(Page(), nullptr);
    Page()->ZEBCompteTel::TryCommand(3413);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window()->GetCurrentPage() == kZEBAccountBankLabelsPage; }, 5000));
}

} // namespace

// The page's command 3414 opens the account's settings dialog on its Internet statement
// page (14), as the application's opener shows it.
TEST_F(InternetPage, StatementSettingsOpenTheAccountsDialogOnTheirPage)
{
    ZEBInstallPreferences();   // as the application's start installs it
    Window()->ShowPage(kZEBAccountInternetPage);
    ZEBMainWindowCompteInternetDisplay* page = Page();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(CPWindow::GetModalHead(), nullptr);
    bool enabled = false, marked = false;
    ASSERT_TRUE(Window()->GetCommandState(3414, enabled, marked));
    EXPECT_TRUE(enabled);
    ASSERT_TRUE(Window()->RunCommand(3414));
    CPWindow* modal = CPWindow::GetModalHead();
    ASSERT_NE(modal, nullptr) << "the account's settings dialog";
    auto* dialog = dynamic_cast<ZEBComptePrefsTabFormDialog*>(modal->GetOwner());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetTypedForm()->GetSection(), 14);
    auto* native = static_cast<CocoaWindowController_*>(modal->GetController())->window();
    EXPECT_EQ(native->windowTitle().toStdString(), "Préférences de Courant");
    auto* cancel = qobject_cast<QAbstractButton*>(
        static_cast<CocoaNativeView*>(dialog->GetTypedForm()->GetCancelButton()->GetView())->widget());
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
}
