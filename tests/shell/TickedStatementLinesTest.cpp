// A bank line whose operation the user ticked by hand already, offscreen over a real
// account: the salary ticked in "Mode Pointage" against a paper statement, then the
// bank's statement read on the statement page in each form it comes in (OFX, QIF, a
// bank's CSV layout, a file the bank's site downloaded). The line is known as there
// already: not offered, "+" cannot record it twice, the balance gap stays 0,00; and
// once the operation is unticked the line comes back and is matched with it.
#include <filesystem>
#include <fstream>

#include <QTest>

#include "cocoa/CocoaCommands.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/views/CocoaListViewController.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBUserStatementFiles.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListView.h"
#include "modules/statements/ZEBInternetSoldesView.h"
#include "shell/ZEBMainWindowCompteInternetDisplay.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/shell/StubAccountPage.h"
#include "tests/statements/OFXFixtures.h"

namespace {

class TickedStatementLines : public ShellTest {
protected:
    ZEBCompte* account = nullptr;

    void SetUp() override
    {
        ZEBMainWindowCompteInternetDisplay::Register();
        ZEBMainWindowCompteListDisplay::Register();
        services.SetNow(2024, 12, 20);
        account = StartOnNewAccount();
        ASSERT_NE(account, nullptr);
        // Statements without a balance do not ask for one.
        ZEBCompteInternetPrefs prefs;
        account->GetInternetPrefs(prefs);
        prefs.askImportSolde = 0;
        account->SetInternetPrefs(prefs);
        ASSERT_TRUE(ShowMainWindow(1100, 700));
        QWidget* native = NativeOf(Window());
        QApplication::setActiveWindow(native);
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        ZEBMainWindowCompteInternetDisplay::Unregister();
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
    }

    UInt32 Add(const char* label, double amount, int day)
    {
        Operation op;
        Operation::Init(op);
        PString::FromUTF8(label).CopyTo(op.libelle);
        op.montant = amount;
        op.status = kOpEngage;
        op.date = CPMakeDate(SInt16(day), 12, 2024);
        op.mois = 12;
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    }
    int Status(UInt32 id)
    {
        Operation op;
        account->GetOperation(id, op);
        return op.status;
    }
    // The operations of the account at that amount.
    int CountAt(double amount)
    {
        int n = 0;
        Operation op;
        UInt32 id = 0;
        for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id))
            n += std::fabs(op.montant - amount) < 1e-4 ? 1 : 0;
        return n;
    }
    // One click on the operation's row in the list's ticking mode, as the user ticks.
    void ClickInTickingMode(UInt32 id)
    {
        Window()->ShowPage(kZEBAccountListPage);
        auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
        ASSERT_NE(page, nullptr);
        ZEBCompteList* list = page->GetList();
        list->SetDisplayGroups(false);
        QApplication::processEvents();
        if (list->GetClickMode() != 1) {
            ASSERT_TRUE(CocoaCommands::Run(3107, Window()->GetWindow()));
        }
        auto* controller = dynamic_cast<CocoaListViewController*>(page->GetListView()->GetListController());
        ASSERT_NE(controller, nullptr);
        CocoaNSTableView* table = controller->table();
        int row = -1, labelColumn = -1;
        for (UInt32 line = 1; line <= list->CountRows(); ++line)
            if (list->GetRow(line).data.op.op == id)
                row = int(line) - 1;
        for (int c = 0; c < table->model()->columnCount(); ++c)
            if (table->model()->headerData(c, Qt::Horizontal).toString() == "Libellé")
                labelColumn = c;
        ASSERT_GE(row, 0);
        ASSERT_GE(labelColumn, 0);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualRect(table->model()->index(row, labelColumn)).center());
        QTest::qWait(20);
        ASSERT_TRUE(CocoaCommands::Run(3107, Window()->GetWindow()));   // back to editing
    }
    ZEBMainWindowCompteInternetDisplay* ShowStatementPage()
    {
        Window()->ShowPage(kZEBAccountInternetPage);
        QApplication::processEvents();
        return dynamic_cast<ZEBMainWindowCompteInternetDisplay*>(Window()->GetCurrentDisplay());
    }
    std::vector<std::string> Lines(ZEBMainWindowCompteInternetDisplay* page)
    {
        std::vector<std::string> out;
        auto& lines = page->GetDisplayedLines();
        for (UInt32 i = 1; i <= lines.GetCount(); ++i)
            out.push_back(PString(lines.GetItem(i).label).ToUTF8());
        return out;
    }
    // The item of the bar's menu whose text begins with that, chosen as the user does.
    bool Choose(const QString& menu, const QString& item)
    {
        QMenu* found = MenuOf(Window(), menu);
        if (!found)
            return false;
        emit found->aboutToShow();
        for (QAction* action : found->actions())
            if (CocoaFromControlText(action->text()).startsWith(item) && action->isEnabled()) {
                action->trigger();
                QApplication::processEvents();
                return true;
            }
        return false;
    }
    static std::string Figure(ZEBMainWindowCompteInternetDisplay* page, SInt16 n)
    {
        return CPNumberToString(2, true, page->GetSoldesView()->GetFigure(1, n).amount).ToUTF8();
    }
    static std::string Answered(const char* file, int count)
    {
        if (count == 1)
            return std::string("1 écriture du relevé « ") + file +
                   " » a la date et le montant d'une opération déjà pointée du compte : elle n'est pas proposée.";
        return std::to_string(count) + " écritures du relevé « " + file +
               " » ont la date et le montant d'opérations déjà pointées du compte : elles ne sont pas proposées.";
    }
};

} // namespace

TEST_F(TickedStatementLines, ASalaryTickedByHandIsNotOfferedAgainFromTheBanksStatement)
{
    using namespace ofxfixtures;
    const UInt32 salaire = Add("Salaire", 2450, 1);
    Add("Boulangerie", -4.2, 3);
    ClickInTickingMode(salaire);
    ASSERT_EQ(Status(salaire), kOpPointe);

    folder.Write("decembre.ofx", SGML({BankStatement("00012345678",
                                                     {{"CREDIT", "20241201", "2450.00", "VIR SALAIRE", "", ""},
                                                      {"DEBIT", "20241203", "-4.20", "CB BOULANGERIE", "", ""},
                                                      {"DEBIT", "20241205", "-80.00", "PRLV EDF", "", ""}},
                                                     "2450.00", false)},
                                      "\r\n"));
    ZEBMainWindowCompteInternetDisplay* page = ShowStatementPage();
    ASSERT_NE(page, nullptr);
    services.ExpectOpenFile(folder.Path("decembre.ofx"));
    services.ExpectAlert(Answered("decembre.ofx", 1));
    ASSERT_TRUE(Choose("Internet", "Lecture du relevé Internet"));
    EXPECT_EQ(Lines(page), (std::vector<std::string>{"CB BOULANGERIE", "PRLV EDF"}));
    EXPECT_EQ(Figure(page, 1), "2 450,00");
    EXPECT_EQ(Figure(page, 2), "2 450,00");
    EXPECT_EQ(Figure(page, 3), "0,00");
    QTest::qWait(50);
    EXPECT_TRUE(NativeOf(Window())->grab().toImage().save("/tmp/zeb_statement_ticked_by_hand.png"));

    // Every line chosen and "+": the lines that are not there become operations, the
    // salary does not come twice.
    page->SelectLines({1, 2});
    ASSERT_TRUE(CocoaCommands::Run(3407, Window()->GetWindow()));
    EXPECT_EQ(CountAt(2450), 1);
    EXPECT_EQ(CountAt(-80), 1);
    EXPECT_TRUE(Lines(page).empty());

    // Unticked, the salary waits for its bank line again, which is matched with it.
    ClickInTickingMode(salaire);
    ASSERT_EQ(Status(salaire), kOpEngage);
    page = ShowStatementPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Lines(page), std::vector<std::string>{"VIR SALAIRE"});
    ASSERT_TRUE(page->CheckLineAt(1));
    ASSERT_EQ(page->GetSelectedLines(), std::vector<UInt32>{1});
    ASSERT_EQ(page->GetSelectedRows().size(), 1u);
    EXPECT_EQ(UInt32(page->GetOperationRows().GetItem(page->GetSelectedRows().front()).operationId), salaire);
    EXPECT_EQ(Figure(page, 1), "-84,20");
    EXPECT_EQ(Figure(page, 3), "-2 534,20");
}

// Every way the bank's lines come in meets the same matching: a file chosen in OFX, in
// QIF, in a bank's CSV layout, and the file the bank's site left in the download folder.
TEST_F(TickedStatementLines, EveryWayTheLinesComeInKnowsTheTickedOperations)
{
    struct Case {
        const char* file;
        bool downloaded;
        std::string bytes;
        std::vector<std::string> offered;
    };
    const std::vector<Case> cases = {
        {"decembre.ofx", false,
         ofxfixtures::SGML({ofxfixtures::BankStatement("00012345678",
                                                       {{"CREDIT", "20241202", "2450.00", "VIR SALAIRE", "", ""},
                                                        {"DEBIT", "20241202", "-12.00", "CB CINEMA", "", ""}},
                                                       "2450.00", false)},
                           "\r\n"),
         {"CB CINEMA"}},
        {"decembre.qif", false,
         "!Type:Bank\r\nD03/12/2024\r\nT-35.00\r\nPPHARMACIE\r\n^\r\nD03/12/2024\r\nT-9.90\r\nPKIOSQUE\r\n^\r\n",
         {"CB CINEMA", "KIOSQUE"}},
        {"decembre.csv", false,
         "dateOp;dateVal;label;category;amount;accountNum;accountLabel;accountBalance\r\n"
         "04/12/2024;04/12/2024;PRLV LOYER;Logement;-750,00;0012345;COMPTE;1000,00\r\n"
         "04/12/2024;04/12/2024;PRLV GAZ;Energie;-61,00;0012345;COMPTE;939,00\r\n",
         {"CB CINEMA", "KIOSQUE", "PRLV GAZ"}},
        {"Relevé principal 2024-12-05.ofx", true,
         ofxfixtures::SGML({ofxfixtures::BankStatement("00012345678",
                                                       {{"DEBIT", "20241205", "-48.50", "CB GARAGE", "", ""}},
                                                       "1000.00", false)},
                           "\r\n"),
         {"CB CINEMA", "KIOSQUE", "PRLV GAZ"}},
    };
    // Each ticked as "Mode Pointage" ticks against a paper statement numbered 12.
    auto tick = [&](const char* label, double amount, int day) {
        const UInt32 id = Add(label, amount, day);
        Operation op;
        account->GetOperation(id, op);
        op.status = kOpPointe;
        op.datePointe = CPMakeDate(SInt16(day), 12, 2024);
        PString("12").CopyTo(op.releve);
        account->ModifyOperation(id, op);
    };
    tick("Salaire", 2450, 2);
    tick("Pharmacie", -35, 3);
    tick("Loyer", -750, 4);
    tick("Garage", -48.5, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.downloaded) {
            CPFileSpec accountFile, file;
            account->GetFileSpec(accountFile);
            Str255 name = {};
            PString::FromUTF8(c.file).CopyTo(name);
            ASSERT_TRUE(ZEBUserStatementFiles::NewStatementFile(accountFile, name, file));
            std::ofstream(StringWithFileSpec(file), std::ios::binary) << c.bytes;
            Window()->ShowPage(kZEBAccountListPage);
            services.ExpectAlert(Answered(PString(name).ToUTF8().c_str(), 1));
            ZEBMainWindowCompteInternetDisplay* page = ShowStatementPage();   // imports what waits
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(Lines(page), c.offered);
            continue;
        }
        folder.Write(c.file, c.bytes);
        ZEBMainWindowCompteInternetDisplay* page = ShowStatementPage();
        ASSERT_NE(page, nullptr);
        services.ExpectOpenFile(folder.Path(c.file));
        services.ExpectAlert(Answered(c.file, 1));
        ASSERT_TRUE(Choose("Internet", "Lecture du relevé Internet"));
        EXPECT_EQ(Lines(page), c.offered);
    }
    EXPECT_EQ(CountAt(2450), 1);
    EXPECT_EQ(CountAt(-48.5), 1);
}
