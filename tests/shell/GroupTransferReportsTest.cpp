// A transfer between the two accounts of a group ("Virement vers carte" -300 from
// "Courant" to "Carte", its counterpart created), saved, and read again after the
// application quits and starts over with only "Courant" opened by the user: every
// group report counts both sides at once, so the reports agree with each other, with
// both lists and with the accounts' balances.
#include <algorithm>

#include <QCoreApplication>
#include <QTest>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteTransfers.h"
#include "group/ZEBUserFiltersSet.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListHeader.h"
#include "modules/list/ZEBCompteListView.h"
#include "modules/records/ZEBUserResourceHandler.h"
#include "records/ZEBSelectionMask.h"
#include "reports/ZEBReportsInstall.h"
#include "reports/ZEBUserReport.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowDetailSubDisplay.h"
#include "shell/ZEBMainWindowGroupeBilanDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "shell/ZEBMainWindowGroupeFiltresDisplay.h"
#include "shell/ZEBMainWindowReportDisplay.h"
#include "cocoa/views/CocoaViewController.h"
#include "shell/ZEBMessageBar.h"
#include "ui/controls/CPButton.h"
#include "tests/shell/ReportPagesSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/SelectionMaskSupport.h"
#include "ui/tables/CPTable.h"
#include "ui/tables/CPTableSelection.h"

namespace {

class GroupTransferReports : public ReportPagesTest<ZEBMainWindowGroupeReportDisplay> {
protected:
    GroupTransferReports() : ReportPagesTest(kZEBGroupKind, kZEBGroupBilanPage, kZEBGroupBilanCroisePage) {}
    void SetUp() override
    {
        ZEBRegisterGroupPages();
        ZEBMainWindowGroupeReportDisplay::Register();
        ZEBMainWindowGroupeFiltresDisplay::Register();
        ZEBMainWindowCompteListDisplay::Register();
        services.SetNow(2024, 3, 20);
    }
    void TearDown() override
    {
        ReportPagesTest::TearDown();
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
        for (SInt32 page = kZEBGroupFiltresPage; page <= kZEBGroupLastFiltresPage; ++page)
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
    }
    static ResID Category(ZEBCompte& account, const char* name, UInt8 type)
    {
        Categorie cat;
        Categorie::Init(cat);
        cat.type = type;
        return AddNamedRecord(account.GetCategories(), name, &cat, sizeof cat);
    }
    static UInt32 Add(ZEBCompte& account, double amount, const char* label, ResID category = 0, ResID dest = 0)
    {
        Operation op;
        Operation::Init(op);
        op.date = CPMakeDate(10, 3, 2024);
        op.mois = 3;
        op.montant = amount;
        op.categorie = category;
        op.virementId = dest;
        op.status = kOpEngage;
        PString::FromUTF8(label).CopyTo(op.libelle);
        UInt32 id = 0;
        account.AddOperation(op, id);
        return id;
    }
    static SInt16 TotalColumn(CPTable& table)
    {
        CPTableHeader* columns = table.GetColumnHeader();
        for (SInt16 c = 1; c <= columns->Count(); ++c) {
            Str255 title = {};
            UInt8 style = 0;
            CPRGBColor colour{};
            columns->GetTitle(c, title, style, colour);
            if (PString(title).ToUTF8() == "Total")
                return c;
        }
        return 0;
    }
    // The "Total" line under the "Total" column, as the grid shows it.
    static std::string GrandTotal(CPTable& table)
    {
        table.Changed();
        const SInt16 column = TotalColumn(table);
        table.PrepareTotalRow(column);
        Str255 text = {};
        CPRGBColor colour{};
        UInt8 style = 0, alignment = 0;
        table.GetTotalRowText(column, 1, text, colour, style, alignment);
        table.FinishTotalRow(column);
        return PString(text).ToUTF8();
    }
    // A data row's "Total" cell.
    static std::string RowTotal(CPTable& table, SInt16 row)
    {
        table.Changed();
        const SInt16 column = TotalColumn(table);
        table.PrepareRow(row);
        Str255 text = {};
        CPRGBColor colour{};
        UInt8 style = 0, alignment = 0;
        table.GetCellText(row, column, 1, text, colour, style, alignment);
        table.FinishRow(row);
        return PString(text).ToUTF8();
    }
    template <class Page> CPTable* TableOf()
    {
        auto* page = dynamic_cast<Page*>(Window()->GetCurrentDisplay());
        return page && page->GetFrame().GetTableView() ? page->GetFrame().GetTableView()->GetTable() : nullptr;
    }
    template <class Page = ZEBMainWindowGroupeReportDisplay> CPTable* ShowReport(CPCommand command)
    {
        EXPECT_TRUE(Window()->RunCommand(command));
        QCoreApplication::processEvents();
        return TableOf<Page>();
    }
    // The label and amount texts of a list's operations.
    std::vector<std::pair<std::string, std::string>> ListOf(const char* file)
    {
        std::vector<std::pair<std::string, std::string>> lines;
        EXPECT_TRUE(app->OpenDocument(Spec(file)));
        auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
        if (!page)
            return lines;
        ZEBCompteListView* view = page->GetListView();
        for (SInt32 line = 1; line <= SInt32(page->GetList()->CountRows()); ++line) {
            PString label, amount;
            view->PrepareLine(line);
            view->GetCellText(line, kListColLibelle, label);
            view->GetCellText(line, kListColMontant, amount);
            if (!label.IsEmpty())
                lines.emplace_back(label.ToUTF8(), amount.ToUTF8());
        }
        return lines;
    }
    bool Lists(const char* file, const std::pair<std::string, std::string>& line)
    {
        const auto lines = ListOf(file);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The group "Famille" of "Courant" and "Carte", "Courant" open with its salary of 1627.
    ZEBCompte* StartWithSalary()
    {
        Start();
        ZEBInstallReports();
        MakeGroup("Famille.zebgroupe", {"Courant.zebcompte", "Carte.zebcompte"});
        ZEBCompte* courant = nullptr;
        if (!app->Group() || !app->OpenAccountFile(Spec("Courant.zebcompte"), courant))
            return nullptr;
        Add(*courant, 1627, "Salaire", Category(*courant, "Salaire", 2));
        return courant;
    }
    // "Carte" opened with its rent of -650 ("Logement"), a group filter on that category,
    // then the application started over.
    ZEBUserPreferences* AddRentAndRestart()
    {
        ZEBCompte* carte = nullptr;
        if (!app->Group() || !app->OpenAccountFile(Spec("Carte.zebcompte"), carte))
            return nullptr;
        Add(*carte, -650, "Loyer", Category(*carte, "Logement", 1));
        AddLogementFilter(*app->Group());
        return Restart();
    }
    // A group filter "Logement" on the group's category of that name.
    static void AddLogementFilter(ZEBUserPreferences& group)
    {
        ResID logement = 0;
        ASSERT_TRUE(ZEBFindNamedRecord(group.GetCategories(), PString::FromUTF8("Logement").Data(), logement));
        ZEBSelectionMask mask;
        SelectCategory(mask, logement);
        group.GetFilters()->AddMask(1, PString::FromUTF8("Logement").Data(), mask, nullptr);
    }
    // The application quits and starts over on the group, its accounts closed.
    ZEBUserPreferences* Restart()
    {
        app->Quit();
        app.reset();
        Start();
        ZEBInstallReports();
        if (!app->Group() && !app->OpenGroupFile(Spec("Famille.zebgroupe")))
            return nullptr;
        return app->Group();
    }
    double RealBalance(const char* file)
    {
        ZEBCompte* account = nullptr;
        EXPECT_TRUE(app->OpenAccountFile(Spec(file), account));
        return account ? account->GetBalances().engage : 0;
    }
};

TEST_F(GroupTransferReports, AfterReopeningEveryReportCountsBothSidesAtOnce)
{
    ZEBCompte* courant = StartWithSalary();
    ASSERT_NE(courant, nullptr);
    ResID dest = 0;
    ASSERT_TRUE(ZEBAddTransferTarget(*courant, Spec("Carte.zebcompte"), PString::FromUTF8("Carte").Data(), dest));
    const UInt32 transfer = Add(*courant, -300, "Virement vers carte", 0, dest);
    // The counterpart is made in "Carte", opened for it.
    Operation op;
    courant->GetOperation(transfer, op);
    if (courant->PropagateTransfer(transfer, op, true, false, false, true))
        courant->ModifyOperation(transfer, op);
    // The rent in "Carte", a group filter on its category, then a restart.
    ZEBUserPreferences* group = AddRentAndRestart();
    ASSERT_NE(group, nullptr);
    // The user opens "Courant" alone, then the reports.
    EXPECT_TRUE(Lists("Courant.zebcompte", {"Virement vers carte", "-300,00"}));
    ZEBGroupAccount* open = nullptr;
    ASSERT_FALSE(group->FindOpenAccount(2, open, false));
    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));

    services.ExpectAsk("Bilans globaux", true);
    CPTable* bilan = ShowReport(2012);   // "Bilan par catégories"
    ASSERT_NE(bilan, nullptr);
    EXPECT_TRUE(group->FindOpenAccount(2, open, false));
    // 1627 - 300 + 300 - 650.
    EXPECT_EQ(GrandTotal(*bilan), "977");
    NativeOf(Window())->resize(1200, 760);
    QCoreApplication::processEvents();
    NativeOf(Window())->grab().save("/tmp/zeb_transfer_bilan.png");
    CPTable* affectations = ShowReport(2026);   // "Bilan par affectations"
    ASSERT_NE(affectations, nullptr);
    EXPECT_EQ(GrandTotal(*affectations), "977");
    CPTable* croise = ShowReport(2027);   // "Bilan croisé"
    ASSERT_NE(croise, nullptr);
    EXPECT_EQ(GrandTotal(*croise), "977");
    CPTable* filtres = ShowReport<ZEBMainWindowGroupeFiltresDisplay>(2013);   // "Filtres globaux"
    ASSERT_NE(filtres, nullptr);
    EXPECT_EQ(RowTotal(*filtres, 1), "-650");
    NativeOf(Window())->grab().save("/tmp/zeb_transfer_filtres.png");
    EXPECT_DOUBLE_EQ(RealBalance("Courant.zebcompte") + RealBalance("Carte.zebcompte"), 977);
    EXPECT_TRUE(Lists("Carte.zebcompte", {"Virement vers carte", "300,00"}));
    EXPECT_TRUE(Lists("Carte.zebcompte", {"Loyer", "-650,00"}));
}

// A closed account of the filters' module is offered for opening before the page shows.
TEST_F(GroupTransferReports, TheFiltersPageOpensTheClosedAccountsOfItsModuleFirst)
{
    Start();
    ZEBInstallReports();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    ZEBUserPreferences* group = app->Group();
    ASSERT_NE(group, nullptr);
    ZEBGroupAccount* open = nullptr;
    ASSERT_FALSE(group->FindOpenAccount(1, open, false));
    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
    services.ExpectAsk("Filtres globaux", true);
    ASSERT_NE(ShowReport<ZEBMainWindowGroupeFiltresDisplay>(2013), nullptr);
    EXPECT_TRUE(group->FindOpenAccount(1, open, false));
}

// The lower pane of "Filtres globaux" lists what the selected cell holds for the period
// shown: moved on a year, the cell of March 2025 lists nothing of March 2024.
TEST_F(GroupTransferReports, TheFiltersDetailFollowsTheSelectedCellIntoAnotherYear)
{
    Start();
    ZEBInstallReports();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    ZEBUserPreferences* group = app->Group();
    ASSERT_NE(group, nullptr);
    ZEBCompte* courant = nullptr;
    ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), courant));
    Add(*courant, -650, "Loyer", Category(*courant, "Logement", 1));
    AddLogementFilter(*group);
    NativeOf(Window())->resize(1200, 760);
    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
    ASSERT_NE(ShowReport<ZEBMainWindowGroupeFiltresDisplay>(2013), nullptr);
    auto* page = dynamic_cast<ZEBMainWindowGroupeFiltresDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    CPTableSelection& selection = *page->GetFrame().GetTableView()->GetSelection();
    selection.SelectCell(3, 1, 0);   // March 2024 of "Logement"
    QCoreApplication::processEvents();
    auto* detail = dynamic_cast<ZEBMainWindowDetailSubDisplay*>(page->GetSubDisplay());
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(detail->GetGroupRows().size(), 1u);
    EXPECT_EQ(detail->GetGroupRows()[0].libelle.ToUTF8(), "Loyer");

    ASSERT_TRUE(Window()->RunCommand(9109));   // the next twelve months
    QCoreApplication::processEvents();
    EXPECT_EQ(RowTotal(*TableOf<ZEBMainWindowGroupeFiltresDisplay>(), 1), "");
    detail = dynamic_cast<ZEBMainWindowDetailSubDisplay*>(page->GetSubDisplay());
    const size_t listed = detail ? detail->GetGroupRows().size() : 0;
    EXPECT_EQ(listed, 0u);
    QTest::qWait(600);
    NativeOf(Window())->grab().save("/tmp/zeb_filtres_next_year.png");
}

// Reopened, the group's reports with their accounts left closed ("Non" to the question)
// say which accounts they leave out, and their button opens them: the figures come.
TEST_F(GroupTransferReports, AReportOverClosedAccountsNamesThemAndOpensThemOnItsButton)
{
    ASSERT_NE(StartWithSalary(), nullptr);
    ZEBUserPreferences* group = AddRentAndRestart();
    ASSERT_NE(group, nullptr);
    NativeOf(Window())->resize(1200, 760);
    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
    const std::string named = "Les comptes ferm\u00E9s ne sont pas compt\u00E9s : Courant, Carte.";

    services.ExpectAsk("Bilans globaux", false);
    CPTable* bilan = ShowReport(2012);   // "Bilan par catégories"
    services.VerifyAllConsumed();
    ASSERT_NE(bilan, nullptr);
    EXPECT_EQ(GrandTotal(*bilan), "");   // nothing counted
    ASSERT_EQ(Window()->GetMessageKind(), ZEBMainWindow::kClosedAccountsMessageKind);
    EXPECT_EQ(Window()->GetMessageBar()->GetText().ToUTF8(), named);
    QTest::qWait(300);
    NativeOf(Window())->grab().save("/tmp/zeb_bilan_closed_accounts.png");

    // Another page of the group without a module: the message goes.
    Window()->ShowGroupPage(kZEBGroupAccountsPage);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Window()->IsMessageShown());

    services.ExpectAsk("Filtres globaux", false);
    CPTable* filtres = ShowReport<ZEBMainWindowGroupeFiltresDisplay>(2013);   // "Filtres globaux"
    services.VerifyAllConsumed();
    ASSERT_NE(filtres, nullptr);
    EXPECT_EQ(RowTotal(*filtres, 1), "");
    ASSERT_EQ(Window()->GetMessageKind(), ZEBMainWindow::kClosedAccountsMessageKind);
    EXPECT_EQ(Window()->GetMessageBar()->GetText().ToUTF8(), named);

    // Its button: the accounts open, the figures come, the message goes.
    auto* button = dynamic_cast<CocoaViewController*>(Window()->GetMessageBar()->GetButton()->GetController());
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->widget(), nullptr);
    QTest::mouseClick(button->widget(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ZEBGroupAccount* open = nullptr;
    EXPECT_TRUE(group->FindOpenAccount(1, open, false));
    EXPECT_TRUE(group->FindOpenAccount(2, open, false));
    EXPECT_FALSE(Window()->IsMessageShown());
    filtres = TableOf<ZEBMainWindowGroupeFiltresDisplay>();
    ASSERT_NE(filtres, nullptr);
    EXPECT_EQ(RowTotal(*filtres, 1), "-650");
    QTest::qWait(300);
    NativeOf(Window())->grab().save("/tmp/zeb_filtres_accounts_opened.png");
}

} // namespace
