// Every report grid of the main window, on its first showing after the application
// starts again with one account open, and again after a change made from another page
// (an operation added, a budget item's categories changed), shows and prints what the
// same report shows once computed again at once, cell by cell. The group "Famille" of
// "Courant" (euros), "Dollars" (dollars) and "Titres" (securities) holds operations
// without category (a salary, a transfer to the dollars whose rate moved since, the
// purchases of securities) beside the categorised ones. The pages walked are every page
// the report pages register that the tree offers, the group's and each account's, so a
// report page added later is walked too.
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <QCoreApplication>
#include <QDialog>
#include <QTest>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteTransfers.h"
#include "account/sets/ZEBCompteFiltersSet.h"
#include "account/sets/ZEBCompteTitresSet.h"
#include "graphics/CPQtPrintInfo.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserFiltersSet.h"
#include "group/ZEBUserPostesSet.h"
#include "group/ZEBUserTotaux.h"
#include "records/Affectation.h"
#include "records/Categorie.h"
#include "records/Devise.h"
#include "records/Titre.h"
#include "reports/ZEBReportsInstall.h"
#include "reports/group/ZEBUserAffectations.h"
#include "reports/group/ZEBUserBilan.h"
#include "reports/group/ZEBUserBilanCroise.h"
#include "reports/group/ZEBUserSoldes.h"
#include "shell/ZEBMainWindowCompteBilanDisplay.h"
#include "shell/ZEBMainWindowCompteFiltresDisplay.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowComptePortefeuilleDisplay.h"
#include "shell/ZEBMainWindowGroupeBilanDisplay.h"
#include "shell/ZEBMainWindowGroupeBudgetDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "shell/ZEBMainWindowGroupeFiltresDisplay.h"
#include "shell/ZEBMainWindowListEditorDisplay.h"
#include "shell/ZEBMainWindowReportDisplay.h"
#include "tests/cocoa/support/PdfProbe.h"
#include "tests/shell/ReportPagesSupport.h"
#include "tests/shell/ReportGridSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/SelectionMaskSupport.h"
#include "ui/CPPrintableWindowOwner.h"
#include "ui/dataviewer/CPDataViewer.h"
#include "ui/dataviewer/CPDataViewerViews.h"
#include "ui/printing/CPPrintFormat.h"
#include "ui/tables/CPTable.h"
#include "ui/tables/CPTableHeader.h"
#include "ui/tables/CPTableView.h"

namespace {

PString P(const char* utf8) { return PString::FromUTF8(utf8); }

enum Account { kCourant, kDollars, kTitres };
const char* const kFiles[] = {"Livres/Courant.zebcompte", "Livres/Dollars.zebcompte", "Livres/Titres.zebcompte"};
const char* const kGroup = "Livres/Famille.zebgroupe";
const char* const kNames[] = {"Courant", "Dollars", "Titres"};

// The group's categories and their types.
const std::pair<const char*, UInt8> kCategories[] = {{"Alimentation", 1}, {"Logement", 1}, {"Salaire", 2}};

// A registered page: its document kind and id.
struct PageKey {
    OSType kind;
    SInt32 page;
    auto operator<=>(const PageKey&) const = default;
};

// What a grid shows: the text of every cell of every value line, row by row, under its
// row's title; and the text of its printout.
struct Reading {
    std::vector<std::string> rows;
    std::string printed;
};

class ReportFirstShowing : public ShellTest {
protected:
    std::optional<CPQtPrintInfo::DialogRunner> runner;
    std::vector<PageKey> pages;
    int mPrinted = 0;

    void SetUp() override
    {
        ZEBRegisterGroupPages();
        ZEBMainWindowCompteListDisplay::Register();
        ZEBRegisterListEditorPages();
        // The report pages, as the application registers them: every page they add is
        // walked.
        const ZEBPageFactory::Registrations before = ZEBPageFactory::Registered();
        ZEBMainWindowGroupeReportDisplay::Register();
        ZEBMainWindowCompteBilanDisplay::Register();
        ZEBMainWindowCompteFiltresDisplay::Register();
        ZEBMainWindowGroupeFiltresDisplay::Register();
        ZEBMainWindowComptePortefeuilleDisplay::Register();
        ZEBMainWindowGroupePortefeuilleDisplay::Register();
        ZEBMainWindowGroupeBudgetDisplay::Register();
        for (const auto& [key, maker] : ZEBPageFactory::Registered())
            if (!before.count(key))
                pages.push_back({key.first, key.second});
        services.SetNow(2026, 12, 31);
    }
    void TearDown() override
    {
        if (runner)
            CPQtPrintInfo::SetDialogRunner(*runner);
        ShellTest::TearDown();
        ZEBTableView::SetDetailMaker(nullptr);
        CPGraphTableView::SetChartMaker(nullptr);
        ZEBMainWindowGroupeBudgetDisplay::Unregister();
        ZEBMainWindowComptePortefeuilleDisplay::Unregister();
        ZEBMainWindowGroupePortefeuilleDisplay::Unregister();
        for (const PageKey& key : pages)
            ZEBPageFactory::Unregister(key.kind, key.page);
        ZEBUnregisterListEditorPages();
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
        for (SInt32 page : {0, kZEBGroupAccountsPage, kZEBGroupAccountsPage + 1, kZEBGroupAccountsPage + 2})
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
    }

    static ResID Named(CPResourceSet* set, const char* name, UInt8 type)
    {
        Categorie cat;
        Categorie::Init(cat);
        cat.type = type;
        return AddNamedRecord(set, name, &cat, sizeof cat);
    }
    static UInt32 Add(ZEBCompte& account, SInt16 day, SInt16 month, double amount, const char* label,
                      ResID category = 0, ResID dest = 0)
    {
        Operation op;
        Operation::Init(op);
        op.date = CPMakeDate(day, month, 2026);
        op.mois = CPMonth(month);
        op.montant = amount;
        op.categorie = category;
        op.virementId = dest;
        op.status = kOpPointe;
        P(label).CopyTo(op.libelle);
        UInt32 id = 0;
        account.AddOperation(op, id);
        return id;
    }

    // The books, written and closed: the application then quits.
    void WriteBooks()
    {
        Start();
        ZEBInstallReports();
        MakeGroup(kGroup, std::vector<std::string>(std::begin(kFiles), std::end(kFiles)));
        ZEBUserPreferences* group = app->Group();
        ASSERT_NE(group, nullptr);
        AddDollar(*group);
        for (const auto& [name, type] : kCategories)
            Named(group->GetCategories(), name, type);
        for (SInt16 position = 1; position <= 3; ++position)
            for (UInt8 module : {kZEBSoldesModuleNumber, kZEBBilanModuleNumber, kZEBFiltresModuleNumber,
                                 kZEBTitresModuleNumber, kZEBBudgetModuleNumber, kZEBAffectationsModuleNumber,
                                 kZEBBilanCroiseModuleNumber})
                group->GetAccounts().SetModuleFlag(position, module, true);
        ZEBCompte* accounts[3] = {};
        for (int a = 0; a < 3; ++a)
            ASSERT_TRUE(app->OpenAccountFile(Spec(kFiles[a]), accounts[a]));
        accounts[kDollars]->SetCurrency('USD ');
        ZEBCompte& courant = *accounts[kCourant];
        const ResID food = Named(courant.GetCategories(), "Alimentation", 1);
        const ResID home = Named(courant.GetCategories(), "Logement", 1);
        Affectation maison;
        Affectation::Init(maison);
        const ResID house = AddNamedRecord(courant.GetAffectations(), "Maison", &maison, sizeof maison);
        Add(courant, 1, 12, 1783, "Salaire");   // no category
        const UInt32 purchase = Add(courant, 12, 12, -80, "Marché", food);
        Operation op;
        courant.GetOperation(purchase, op);
        op.affectation = house;
        courant.ModifyOperation(purchase, op);
        for (SInt16 month : {11, 12})
            Add(courant, 5, month, -650, "Loyer", home);
        // 500 euros to the dollars, then the dollar down to 0,475 euro: a difference of
        // -25 without category.
        ResID dest = 0;
        ASSERT_TRUE(ZEBAddTransferTarget(courant, Spec(kFiles[kDollars]), P(kNames[kDollars]).Data(), dest));
        const UInt32 transfer = Add(courant, 20, 12, -500, "Virement dollars", 0, dest);
        courant.GetOperation(transfer, op);
        ASSERT_TRUE(courant.PropagateTransfer(transfer, op, true, false, false, true));
        courant.ModifyOperation(transfer, op);
        // The securities bought, without category.
        ZEBCompte& titres = *accounts[kTitres];
        Titre t;
        Titre::Init(t);
        t.coursVente = 39.806f;
        t.coursAchat = 39.806f;
        t.dateMAJ = CPMakeDate(31, 12, 2026);
        const ResID share = titres.GetTitres()->UniqueID();
        titres.GetTitres()->AddRecord(share, P("Alpha"), t, nullptr);
        for (auto [day, quantity, amount] : {std::tuple{3, 10.0, 390.30}, std::tuple{17, 4.0, 160.33}}) {
            Operation buy;
            Operation::Init(buy);
            buy.date = CPMakeDate(SInt16(day), 12, 2026);
            buy.mois = 12;
            buy.montant = amount;
            buy.status = kOpPointe;
            buy.isATitre = 1;
            buy.titre = share;
            buy.quantity = quantity;
            UInt32 id = 0;
            titres.AddOperation(buy, id);
        }
        // Budget items "Courses" (Alimentation) and "Logement" (Logement), group filters
        // on both, the account's filter on its food.
        for (const auto& [category, item] : {std::pair{"Alimentation", "Courses"}, std::pair{"Logement", "Logement"}}) {
            ASSERT_TRUE(group->MoveCategoryToBudgetItem(P(category), P(item), true));
            const ResID id = group->GetPostes()->IdByName(P(item));
            for (SInt16 month = 1; month <= 12; ++month)
                group->GetTotaux()->SetBudgetAmount(id, month, 2026, item[0] == 'C' ? -300 : -700);
        }
        SInt16 filter = 1;
        for (const char* name : {"Alimentation", "Logement"}) {
            ZEBSelectionMask mask;
            SelectCategory(mask, group->GetCategories()->IdByName(P(name)));
            PString text = P(name);
            group->GetFilters()->AddMask(filter++, text.Data(), mask, nullptr);
        }
        ZEBSelectionMask mask;
        SelectCategory(mask, food);
        PString text = P("Alimentation");
        static_cast<ZEBCompteFiltersSet*>(courant.GetFilters())->AddMask(1, text.Data(), mask, nullptr);
        // The dollar's rate moves.
        CPResourceSet_T<Devise>* devises = group->GetDevises();
        const ResID dollar = devises->IdByName(P("USD"));
        Devise record;
        devises->ReadRecord(dollar, record);
        record.taux = 0.475;
        devises->WriteRecord(dollar, record);
        app->Quit();
        app.reset();
        std::filesystem::copy(folder.Path("Livres"), folder.Path("Livres écrits"),
                              std::filesystem::copy_options::recursive);
    }

    // The application started over on the books as written, with the account opened by
    // the user; the window shown.
    void StartOver(Account open)
    {
        if (app) {
            app->Quit();
            app.reset();
        }
        std::filesystem::remove_all(folder.Path("Livres"));
        std::filesystem::copy(folder.Path("Livres écrits"), folder.Path("Livres"),
                              std::filesystem::copy_options::recursive);
        Start();
        ZEBInstallReports();
        if (!app->Group()) {
            ASSERT_TRUE(app->OpenGroupFile(Spec(kGroup)));
        }
        ASSERT_TRUE(app->OpenDocument(Spec(kFiles[open])));
        ASSERT_TRUE(ShowMainWindow());
        NativeOf(Window())->resize(1760, 760);   // the twelve months and "Total" in sight
        QTest::qWait(10);
    }
    // The tree's document of the group, or of the account.
    SInt32 DocumentOf(const PageKey& key, Account account)
    {
        if (key.kind == kZEBGroupKind)
            return kZEBGroupDocument;
        ZEBCompte* open = nullptr;
        SInt32 id = 0;
        EXPECT_TRUE(app->OpenAccountFile(Spec(kFiles[account]), open));
        EXPECT_TRUE(open && Window()->FindAccountTreeId(open, id));
        return id;
    }
    // The page shown on its document, the closed accounts of a group page opened as it
    // asks (when they are closed).
    void Show(const PageKey& key, Account account, bool closed)
    {
        const SInt32 document = DocumentOf(key, account);
        ASSERT_TRUE(Window()->SelectDocument(document, true));
        if (key.kind == kZEBGroupKind && closed)
            services.ExpectAsk("Souhaitez-vous ouvrir tous les comptes", true);
        if (key.kind == kZEBGroupKind)
            Window()->ShowGroupPage(key.page);
        else
            Window()->ShowPage(key.page);
        QCoreApplication::processEvents();
        services.VerifyAllConsumed();
    }

    // The grids the window shows (in panes all visible).
    static void FindGrids(CPPaneContainer& container, std::vector<CPTableView*>& out)
    {
        for (SInt32 n = 1; n <= container.CountPanes(); ++n) {
            CPPane* pane = container.GetPaneAt(n);
            if (!pane || !pane->IsVisible())
                continue;
            if (auto* view = dynamic_cast<CPTableView*>(pane); view && view->GetTable())
                out.push_back(view);
            FindGrids(*pane, out);
        }
    }
    CPTable* ShownGrid()
    {
        std::vector<CPTableView*> grids;
        FindGrids(*Window()->GetWindow(), grids);
        return grids.size() == 1 ? grids.front()->GetTable() : nullptr;
    }

    // Every cell's text of every value line, row by row.
    static std::vector<std::string> Cells(CPTable& table)
    {
        std::vector<std::string> out;
        CPTableHeader* rows = table.GetRowHeader();
        CPTableHeader* columns = table.GetColumnHeader();
        if (!rows || !columns)
            return out;
        for (SInt16 r = 1; r <= rows->Count(); ++r) {
            std::string line = HeaderTitle(*rows, r) + ":";
            rows->PrepareEntry(r);
            for (SInt16 c = 1; c <= columns->Count(); ++c)
                for (SInt16 l = 1; l <= 3; ++l) {
                    Str255 text = {};
                    CPRGBColor colour{};
                    UInt8 style = 0, alignment = kCPAlignLeft;
                    rows->GetCellText(r, c, l, text, colour, style, alignment);
                    line += " [" + PString(text).ToUTF8() + "]";
                }
            rows->FinishEntry(r);
            out.push_back(line);
        }
        return out;
    }
    // The page printed as a PDF through the window's "Imprimer…": the text of its pages.
    std::string Printed()
    {
        auto* info = dynamic_cast<CPQtPrintInfo*>(&CPPrintFormat().GetPrintInfo());
        EXPECT_NE(info, nullptr);
        if (!info)
            return {};
        if (!runner)
            runner = CPQtPrintInfo::GetDialogRunner();
        CPQtPrintInfo::SetDialogRunner([](QDialog&) { return int(QDialog::Accepted); });
        const std::string pdf = folder.Path("printed" + std::to_string(++mPrinted) + ".pdf");
        info->SetOutputFile(QString::fromStdString(pdf));
        EXPECT_TRUE(Window()->RunCommand(kCPPrintCommand));
        info->SetOutputFile(QString());
        std::string all;
        for (int n = 1, count = PdfPageCount(pdf); n <= count; ++n)
            all += PdfPageText(pdf, n);
        return all;
    }
    // The grid of the page as shown, then as computed again at once.
    void ExpectAsRecomputed(const std::string& what, const std::string& shot = "")
    {
        SCOPED_TRACE(what);
        CPTable* table = ShownGrid();
        ASSERT_NE(table, nullptr) << "no grid";
        if (!shot.empty())
            NativeOf(Window())->grab().save(QString::fromStdString(shot));
        Reading shown{Cells(*table), Printed()};
        table->Changed();
        Reading again{Cells(*table), Printed()};
        EXPECT_EQ(shown.rows, again.rows);
        EXPECT_EQ(shown.printed, again.printed);
        EXPECT_FALSE(again.rows.empty());
        mLastRows = shown.rows;
    }
    // A cell's text as first shown, by its row's title, its column and its value line;
    // "(none)" when the row is not there.
    std::string LastCell(const std::string& title, SInt16 column, SInt16 line) const
    {
        for (const std::string& row : mLastRows) {
            if (row.rfind(title + ":", 0) != 0)
                continue;
            size_t at = title.size() + 1;
            for (int n = (column - 1) * 3 + (line - 1); n >= 0; --n)
                at = row.find(" [", at) + 2;
            return row.substr(at, row.find(']', at) - at);
        }
        return "(none)";
    }

    // From another page: an operation added to "Courant", then "Catégories associées"
    // of the budget item "Courses" given "Salaire" as well, on the items' page.
    void ChangeFromAnotherPage()
    {
        ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
        Window()->ShowGroupPage(kZEBGroupAccountsPage);
        QCoreApplication::processEvents();
        ZEBCompte* courant = nullptr;
        ASSERT_TRUE(app->OpenAccountFile(Spec(kFiles[kCourant]), courant));
        ResID food = 0;
        ASSERT_TRUE(ZEBFindNamedRecord(courant->GetCategories(), P("Alimentation").Data(), food));
        Add(*courant, 28, 12, -42.5, "Primeur", food);
        Window()->ShowGroupPage(kZEBGroupBudgetItemsPage);
        QCoreApplication::processEvents();
        auto* items = dynamic_cast<CPDataViewer*>(Window()->GetCurrentDisplay());
        ASSERT_NE(items, nullptr);
        ZEBUserPreferences* group = app->Group();
        UInt32 position = 0;
        ASSERT_TRUE(items->FindRowPosition(items->RowOfId(group->GetPostes()->IdByName(P("Courses"))), position));
        auto* page = dynamic_cast<ZEBListEditorPage*>(Window()->GetCurrentDisplay());
        ASSERT_NE(page, nullptr);
        page->GetPageListView()->SelectOneLine(SInt32(position) - 1);
        services.ExpectChooseSeveral("Courses", {1, 3});
        ASSERT_TRUE(Window()->RunCommand(9052));
        services.VerifyAllConsumed();
        EXPECT_EQ(services.lastChoiceItems, (std::vector<std::string>{"Alimentation", "Logement", "Salaire"}));
        ResID parent = 0;
        ASSERT_TRUE(group->GetPostes()->FindParent(group->GetCategories()->IdByName(P("Salaire")), &parent));
        EXPECT_EQ(parent, group->GetPostes()->IdByName(P("Courses")));
    }

    std::vector<std::string> mLastRows;
};

TEST_F(ReportFirstShowing, EveryReportShowsAndPrintsItsRowsOwnFiguresFirstAndAfterAChange)
{
    ASSERT_NO_FATAL_FAILURE(WriteBooks());
    ASSERT_GE(pages.size(), 15u);
    int walked = 0;
    for (const PageKey& key : pages)
        for (Account account : {kCourant, kTitres}) {
            if (key.kind == kZEBGroupKind && account != kCourant)
                continue;
            const std::string name = std::to_string(key.page) + (key.kind == kZEBGroupKind ? " du groupe" : " de ") +
                                     (key.kind == kZEBGroupKind ? "" : kNames[account]);
            SCOPED_TRACE(name);
            ASSERT_NO_FATAL_FAILURE(StartOver(account));
            // The pages the tree offers on the document; the sheets of filters past those
            // the books hold have none.
            SInt32 ref = 0;
            if (!Window()->GetDocumentsView()->FindByID(
                    ZEBMainWindowDocumentsView::PageLineId(DocumentOf(key, account), key.page), ref, nullptr))
                continue;
            ++walked;
            ASSERT_NO_FATAL_FAILURE(Show(key, account, true));
            EXPECT_NE(ShownGrid(), nullptr) << "no grid";
            ASSERT_NO_FATAL_FAILURE(
                ExpectAsRecomputed("first showing", "/tmp/zeb_first_showing_" + std::to_string(key.page) + "_" +
                                                        kNames[account] + ".png"));
            if (key.kind == kZEBGroupKind && key.page == kZEBGroupBilanPage) {
                // December: Alimentation its purchase; "Non défini" the salary, the
                // exchange difference and the securities (1783 - 25 + 550,63).
                EXPECT_EQ(LastCell("Alimentation", 12, 1), "-80");
                EXPECT_EQ(LastCell("Non d\u00E9fini", 12, 1), "2 309");
                EXPECT_EQ(LastCell("Total", 12, 1), "1 579");
                EXPECT_EQ(LastCell("Total", 13, 1), "929");
            }
            ASSERT_NO_FATAL_FAILURE(ChangeFromAnotherPage());
            ASSERT_NO_FATAL_FAILURE(Show(key, account, false));
            ASSERT_NO_FATAL_FAILURE(ExpectAsRecomputed("after a change"));
        }
    // The group's nine report pages, the account's eight on each account.
    EXPECT_GE(walked, 25);
}

} // namespace
