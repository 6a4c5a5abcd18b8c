// A household's first day, offscreen, through the application's commands: a new group
// and a new account, five operations (one split), two of them ticked, undone and
// redone, the account closed and reopened, the operations exported to CSV and read back
// by Python's csv module, the list printed to PDF and read back by pdftotext; every
// figure the page shows is checked on the way. Screenshots go to /tmp/zeb_firstday_tour.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <QDialog>
#include <QDir>
#include <QMainWindow>
#include <QTest>

#include "cocoa/CocoaCommands.h"
#include "exchange/CPImExDlgStructure.h"
#include "graphics/CPQtPrintInfo.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListBottomView.h"
#include "modules/list/ZEBCompteListDialogs.h"
#include "modules/list/ZEBCompteListHeader.h"
#include "modules/list/ZEBCompteListSoldesView.h"
#include "modules/list/ZEBCompteListView.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/cocoa/support/PdfProbe.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/CPPrintableWindowOwner.h"
#include "ui/lists/CPColumnChoosers.h"

namespace {

const QString kShots = "/tmp/zeb_firstday_tour";

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class FirstDayTour : public ShellTest {
protected:
    ZEBCompteListDialogs savedDialogs;
    void SetUp() override
    {
        ZEBRegisterGroupPages();
        ZEBMainWindowCompteListDisplay::Register();
        savedDialogs = ZEBGetCompteListDialogs();
        // "Pointer…" answered OK with the amount proposed.
        ZEBGetCompteListDialogs().reconcile = [](ZEBCompteList&, CPDate, SInt16, Montant total, Montant& amount) {
            amount = total;
            return true;
        };
        QDir(kShots).removeRecursively();
        QDir().mkpath(kShots);
    }
    void TearDown() override
    {
        ZEBGetCompteListDialogs() = savedDialogs;
        CPSetExportChooser(nullptr);
        ShellTest::TearDown();
        for (SInt32 page : {0, kZEBGroupAccountsPage, kZEBGroupAccountsPage + 1, kZEBGroupAccountsPage + 2})
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
    }

    QMainWindow* Native() { return qobject_cast<QMainWindow*>(NativeOf(Window())); }
    ZEBMainWindowCompteListDisplay* Page()
    {
        return dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
    }
    void Shot(const QString& name)
    {
        QCoreApplication::processEvents();
        Native()->grab().save(kShots + "/" + name + ".png");
    }
    // The list's lines as shown: label and amount cells, and the status mark.
    std::map<std::string, std::pair<std::string, std::string>> Lines()
    {
        std::map<std::string, std::pair<std::string, std::string>> lines;
        ZEBCompteListView* view = Page()->GetListView();
        for (SInt32 line = 1; line <= SInt32(Page()->GetList()->CountRows()); ++line) {
            PString label, amount, status;
            view->PrepareLine(line);
            view->GetCellText(line, kListColLibelle, label);
            view->GetCellText(line, kListColMontant, amount);
            view->GetCellText(line, kListColStatus, status);
            if (!label.IsEmpty())
                lines[label.ToUTF8()] = {amount.ToUTF8(), status.ToUTF8()};
        }
        return lines;
    }
    // The balances strip's three figures ("Solde en banque", "Solde réel", "Solde
    // final"), read from the strip's own figures.
    std::vector<double> Balances()
    {
        Page()->GetList()->SetSoldesMode(5);
        std::vector<double> figures;
        for (SInt16 panel = 1; panel <= 3; ++panel) {
            ZEBStripFigure figure;
            EXPECT_TRUE(Page()->GetSoldesView()->GetPanelValue(5, panel, figure));
            figures.push_back(figure.amount);
        }
        return figures;
    }
    void Select(ZEBCompte& account, const std::vector<UInt32>& ids)
    {
        ZEBCompteList* list = Page()->GetList();
        Page()->GetListView()->SelectAllLines(false);
        for (UInt32 id : ids) {
            UInt32 row = 0;
            ASSERT_TRUE(list->FindRow(id, row));
            Page()->GetListView()->SelectLine(SInt32(row - 1), true);
        }
        (void)account;
    }
};

} // namespace

TEST_F(FirstDayTour, NewGroupAccountEntriesTicksUndoReopenExportAndPrint)
{
    // A new group and a new account, the account's list shown at the default size.
    Start();
    MakeGroup("Mes comptes.zebgroupe", {"Compte courant.zebcompte"});
    ASSERT_TRUE(app->OpenDocument(Spec("Compte courant.zebcompte")));
    ZEBCompte* account = Window()->GetAccountOf(Window()->GetSelectedDocument());
    ASSERT_NE(account, nullptr);
    Native()->resize(960, 600);
    Window()->GetWindow()->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Native()));
    QApplication::setActiveWindow(Native());
    Window()->ShowPage(kZEBAccountListPage);
    ASSERT_NE(Page(), nullptr);
    if (!Page()->GetList()->GetListPrefs()->showSoldes)
        Page()->GetList()->ToggleSoldes();
    Shot("01-empty");
    EXPECT_EQ(Balances(), (std::vector<double>{0, 0, 0}));

    // Five operations, one of them split over two categories.
    const ResID food = AddTestCategory(*account, "Alimentation");
    const ResID leisure = AddTestCategory(*account, "Loisirs");
    std::map<std::string, UInt32> ids;
    struct Entry {
        const char* label;
        double amount;
        OpStatus status;
        int day;
    };
    for (const Entry& e : {Entry{"Salaire de février", 2345.67, kOpEngage, 1}, Entry{"Loyer", -850.00, kOpEngage, 5},
                           Entry{"Pharmacie du Centre", -12.50, kOpEngage, 6},
                           Entry{"Hypermarché", -95.20, kOpEngage, 7}, Entry{"Essence", -60.00, kOpPrevu, 9}}) {
        Operation op = MakeOperation(e.label, e.amount, e.status, CPMakeDate(SInt16(e.day), 2, 2024));
        op.mois = 2;
        UInt32 id = 0;
        account->AddOperation(op, id);
        ids[e.label] = id;
    }
    for (auto [label, amount, category] :
         {std::tuple{"Courses", -60.00, food}, std::tuple{"Cinéma", -35.20, leisure}}) {
        SousOperation sop = MakeSousOperation(amount);
        PString::FromUTF8(label).CopyTo(sop.libelle);
        sop.categorie = category;
        sop.mois = 2;
        UInt32 sid = 0;
        account->AddSousOperation(ids["Hypermarché"], sop, sid);
    }
    Page()->GetList()->ShowAllAndRebuild();
    Shot("02-five-operations");
    const auto entered = Lines();
    EXPECT_EQ(entered.at("Salaire de février").first, "2 345,67");
    EXPECT_EQ(entered.at("Loyer").first, "-850,00");
    EXPECT_EQ(entered.at("Pharmacie du Centre").first, "-12,50");
    EXPECT_EQ(entered.at("Hypermarché").first, "-95,20");
    EXPECT_EQ(entered.at("Essence").first, "-60,00");
    EXPECT_EQ(entered.at("Loyer").second, "\u2022");
    EXPECT_EQ(entered.at("Essence").second, "?");
    // Grouped by category, the split's parts sit under their own categories and count
    // there; its line stays under none, counting nothing of its own.
    {
        ZEBCompteList* list = Page()->GetList();
        UInt8 k1 = 0, k2 = 0;
        bool a1 = true, a2 = true;
        list->GetSortKeys(k1, a1, k2, a2);
        const bool grouped = list->SetDisplayGroups(true);
        list->SetSortKeys(4, true, 0, true);
        Shot("02b-by-category");
        const auto byCategory = Lines();
        EXPECT_EQ(byCategory.at("Alimentation").first, "-60,00");
        EXPECT_EQ(byCategory.at("Loisirs").first, "-35,20");
        EXPECT_EQ(byCategory.at("Courses").first, "-60,00");
        EXPECT_EQ(byCategory.at("Cinéma").first, "-35,20");
        EXPECT_EQ(byCategory.at("Hypermarché").first, "-95,20");
        EXPECT_EQ(byCategory.at("Non définie").first, "1 423,17");   // the split counts in its parts
        list->SetSortKeys(k1, a1, k2, a2);
        list->SetDisplayGroups(grouped);
    }

    // Nothing ticked: the bank's balance is nil, the real one holds the committed.
    const std::vector<double> before{0, 1387.97, 1327.97};
    std::vector<double> shown = Balances();
    ASSERT_EQ(shown.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(shown[i], before[i], 1e-9) << i;

    // The rent and the pharmacy ticked ("Pointer…"), undone, redone.
    Select(*account, {ids["Loyer"], ids["Pharmacie du Centre"]});
    ASSERT_TRUE(CocoaCommands::Run(3015, Window()->GetWindow()));
    Shot("03-ticked");
    const std::vector<double> ticked{-862.50, 1387.97, 1327.97};
    shown = Balances();
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(shown[i], ticked[i], 1e-9) << i;
    EXPECT_EQ(Lines().at("Loyer").second, "\u221A");
    EXPECT_EQ(Lines().at("Pharmacie du Centre").second, "\u221A");
    ASSERT_TRUE(CocoaCommands::Run(11, Window()->GetWindow()));   // undo
    shown = Balances();
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(shown[i], before[i], 1e-9) << "undone " << i;
    EXPECT_EQ(Lines().at("Loyer").second, "\u2022");
    ASSERT_TRUE(CocoaCommands::Run(11, Window()->GetWindow()));   // redo
    shown = Balances();
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(shown[i], ticked[i], 1e-9) << "redone " << i;

    // Closed and reopened: the same lines and the same figures.
    const auto beforeClosing = Lines();
    app->CloseAllAccounts();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(app->OpenDocument(Spec("Compte courant.zebcompte")));
    account = Window()->GetAccountOf(Window()->GetSelectedDocument());
    ASSERT_NE(account, nullptr);
    Window()->ShowPage(kZEBAccountListPage);
    ASSERT_NE(Page(), nullptr);
    Page()->GetList()->ShowAllAndRebuild();
    Shot("04-reopened");
    EXPECT_EQ(Lines(), beforeClosing);
    shown = Balances();
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(shown[i], ticked[i], 1e-9) << "reopened " << i;
    EXPECT_EQ(Page()->GetBottomView()->GetFigureText().ToUTF8(),
              "Total saisi : 1 327,97 (-1 017,70 \u2022 +2 345,67)");
    EXPECT_EQ(Lines().at("Loyer").first, "-850,00");
    const MontantSet total = account->GetTotal();
    EXPECT_NEAR(total.pointe, -862.50, 1e-9);
    EXPECT_NEAR(total.engage, 2250.47, 1e-9);
    EXPECT_NEAR(total.prevu, -60.00, 1e-9);

    // "Exporter…" to CSV (";", UTF-8), read back by Python's csv module.
    CPSetExportChooser([](const CPDataStructure&, const CPExportChoice& choice, CPImExDlgStructure& layout) {
        layout.SetColumnCount(SInt16(choice.usedColumns.size()));
        for (size_t i = 0; i < choice.usedColumns.size(); ++i)
            layout.SetColumn(SInt16(i + 1), choice.usedColumns[i], true);
        layout.SetColumnNames(true);
        *choice.format = 2;
        return true;
    });
    const std::string csv = folder.Path("Compte courant.csv");
    services.ExpectSaveFile(csv);
    Page()->GetListView()->SelectAllLines(false);
    ASSERT_TRUE(CocoaCommands::Run(501, Window()->GetWindow()));
    EXPECT_EQ(services.lastPanel.defaultName.ToUTF8(), "Compte courant.csv");
    const std::string script = folder.Path("read.py"), read = folder.Path("read.txt");
    std::ofstream(script) << "import csv, sys\n"
                             "rows = list(csv.reader(open(sys.argv[1], encoding='utf-8-sig', newline=''), "
                             "delimiter=';'))\n"
                             "head = rows[0]\n"
                             "for r in rows[1:]:\n"
                             "    assert len(r) == len(head), r\n"
                             "    print(r[head.index('Libell\u00e9')] + '|' + r[head.index('Montant')])\n";
    ASSERT_EQ(std::system(("python3 '" + script + "' '" + csv + "' > '" + read + "'").c_str()), 0);
    const std::string rows = ReadFile(read);
    for (const char* line : {"Salaire de février|2345,67", "Loyer|-850", "Pharmacie du Centre|-12,5",
                             "Hypermarché|-95,2", "Essence|-60", "Courses|-60", "Cinéma|-35,2"})
        EXPECT_NE(rows.find(line), std::string::npos) << line << " in\n" << rows;

    // Ctrl+P: the print panel, then the printout into a PDF file: one page, the
    // balances above the rows, every label there.
    auto* info = dynamic_cast<CPQtPrintInfo*>(&Page()->GetList()->GetPrintFormat().GetPrintInfo());
    ASSERT_NE(info, nullptr);
    const std::string pdf = folder.Path("Compte courant.pdf");
    info->SetOutputFile(QString::fromStdString(pdf));
    const CPQtPrintInfo::DialogRunner previous = CPQtPrintInfo::GetDialogRunner();
    CPQtPrintInfo::SetDialogRunner([](QDialog&) { return int(QDialog::Accepted); });
    QApplication::setActiveWindow(Native());
    QTest::keyClick(Native(), Qt::Key_P, Qt::ControlModifier);
    QCoreApplication::processEvents();
    CPQtPrintInfo::SetDialogRunner(previous);
    info->SetOutputFile(QString());
    ASSERT_EQ(PdfPageCount(pdf), 1);
    const std::string balances = PdfPageText(pdf, 1), printed = balances;
    EXPECT_LT(balances.find("1 327,97"), balances.find("Loyer")) << balances;
    EXPECT_NE(balances.find("-862,50"), std::string::npos) << balances;
    EXPECT_NE(balances.find("1 327,97"), std::string::npos) << balances;
    // The label column takes the room of the paper: the labels print whole.
    for (const char* label : {"Salaire de février", "Loyer", "Pharmacie du Centre", "Hypermarché", "Essence"})
        EXPECT_NE(printed.find(label), std::string::npos) << label << " in\n" << printed;
    for (const char* amount : {"2 345,67", "-850,00", "-12,50", "-95,20", "-60,00"})
        EXPECT_NE(printed.find(amount), std::string::npos) << amount << " in\n" << printed;
    PdfToPng(pdf, (kShots + "/05-printed").toStdString());

    // A month of small entries later, the rows go over pages of some forty lines each.
    for (int i = 1; i <= 80; ++i) {
        Operation op = MakeOperation(("Café " + std::to_string(i)).c_str(), -1.0 - i / 100.0, kOpEngage,
                                     CPMakeDate(SInt16(1 + i % 28), 1, 2024));
        op.mois = 1;
        UInt32 id = 0;
        account->AddOperation(op, id);
    }
    Page()->GetList()->ShowAllAndRebuild();
    const UInt32 rowCount = Page()->GetList()->CountRows();
    const std::string longer = folder.Path("Compte courant long.pdf");
    info->SetOutputFile(QString::fromStdString(longer));
    CPQtPrintInfo::SetDialogRunner([](QDialog&) { return int(QDialog::Accepted); });
    ASSERT_TRUE(CocoaCommands::Run(kCPPrintCommand, Window()->GetWindow()));
    CPQtPrintInfo::SetDialogRunner(previous);
    info->SetOutputFile(QString());
    const int pages = PdfPageCount(longer);
    ASSERT_GE(pages, 2);
    EXPECT_NEAR(double(rowCount) / pages, 40, 12) << rowCount << " rows on " << pages << " pages";
    std::string all;
    for (int page = 1; page <= pages; ++page)
        all += PdfPageText(longer, page);
    for (int i : {1, 40, 80})
        EXPECT_NE(all.find("Café " + std::to_string(i) + " "), std::string::npos) << i;
}
