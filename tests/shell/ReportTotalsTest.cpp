// The books of a household over November and December 2025 in a group of four accounts
// ("Compte courant", "Livret", "Carte", "Titres"): cents that round both ways, several
// categories and allocations, a split, transfers both ways and two purchases of
// securities. Every report of the group and of "Compte courant" is shown in the main
// window on October to December; each of its "Total" and "Cumul" figures is the exact
// sum of the amounts it stands for, rounded as the report shows its cells, on screen and
// in the printed PDF, while the cells stay rounded (a cell of -0,30 stays empty).
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <QDialog>
#include <QTest>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteTransfers.h"
#include "account/sets/ZEBCompteFiltersSet.h"
#include "account/sets/ZEBCompteTitresSet.h"
#include "graphics/CPQtPrintInfo.h"
#include "group/ZEBUserFiltersSet.h"
#include "group/ZEBUserPostesSet.h"
#include "group/ZEBUserTotaux.h"
#include "records/Affectation.h"
#include "records/Categorie.h"
#include "records/Titre.h"
#include "reports/ZEBReportsInstall.h"
#include "reports/group/ZEBUserAffectations.h"
#include "reports/group/ZEBUserBilan.h"
#include "reports/group/ZEBUserBilanCroise.h"
#include "reports/group/ZEBUserSoldes.h"
#include "reports/group/ZEBUserTitres.h"
#include "shell/ZEBMainWindowCompteBilanDisplay.h"
#include "shell/ZEBMainWindowCompteFiltresDisplay.h"
#include "shell/ZEBMainWindowComptePortefeuilleDisplay.h"
#include "shell/ZEBMainWindowGroupeBilanDisplay.h"
#include "shell/ZEBMainWindowGroupeBudgetDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "shell/ZEBMainWindowGroupeFiltresDisplay.h"
#include "shell/ZEBMainWindowReportDisplay.h"
#include "shell/ZEBMainWindowTableView.h"
#include "tests/cocoa/support/PdfProbe.h"
#include "tests/shell/ReportPagesSupport.h"
#include "tests/shell/ReportGridSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/SelectionMaskSupport.h"
#include "ui/CPPrintableWindowOwner.h"
#include "ui/printing/CPPrintFormat.h"
#include "ui/tables/CPTable.h"
#include "ui/tables/CPTableHeader.h"

namespace {

enum Account { kCourant, kLivret, kCarte, kTitres, kNoAccount };
const char* const kFiles[] = {"Compte courant.zebcompte", "Livret.zebcompte", "Carte.zebcompte",
                              "Titres.zebcompte"};
const char* const kNames[] = {"Compte courant", "Livret", "Carte", "Titres"};

const std::map<std::string, UInt8> kCategoryTypes = {{"Salaire", 2}, {"Remboursement", 2}, {"Courses", 1},
                                                     {"Santé", 1},   {"Loisirs", 1},       {"Divers", 1},
                                                     {"Épargne", 3}};

// An operation: its account, date, amount in cents, label, category and allocation ("" for
// none), the part a split takes off it, and the account a transfer goes to.
struct Entry {
    Account account;
    SInt16 day, month;
    SInt64 cents;
    const char* label;
    const char* category;
    const char* allocation;
    SInt64 partCents = 0;
    const char* partCategory = "";
    const char* partAllocation = "";
    Account to = kNoAccount;
};

const Entry kBooks[] = {
    {kCourant, 1, 11, 245000, "Salaire", "Salaire", ""},
    {kCourant, 8, 11, -8735, "Marché", "Courses", "Maison"},
    {kCourant, 16, 11, -1445, "Bowling", "Loisirs", ""},
    {kCarte, 20, 11, -3345, "Épicerie", "Courses", ""},
    {kCarte, 21, 11, -2160, "Dentiste", "Santé", ""},
    {kCourant, 1, 12, 245000, "Salaire", "Salaire", ""},
    {kCourant, 3, 12, -4549, "Boulangerie", "Courses", "Maison"},
    {kCourant, 9, 12, -3249, "Primeur", "Courses", "Maison"},
    {kCourant, 12, 12, -1890, "Pharmacie", "Santé", ""},
    {kCourant, 15, 12, -6098, "Supermarché", "Courses", "Maison", -2049, "Santé", "Voiture"},
    {kCourant, 17, 12, 1545, "Mutuelle", "Remboursement", ""},
    {kCourant, 18, 12, -20040, "Virement vers Livret", "", "", 0, "", "", kLivret},
    {kCourant, 20, 12, -1245, "Cinéma", "Loisirs", "Voiture"},
    {kLivret, 22, 12, -5035, "Virement vers compte courant", "", "", 0, "", "", kCourant},
    {kLivret, 31, 12, 335, "Intérêts", "Épargne", ""},
    {kCarte, 5, 12, -2749, "Restaurant", "Loisirs", "Voiture"},
    {kCarte, 14, 12, -5545, "Essence", "", "Voiture"},
    {kCarte, 19, 12, 745, "Remboursement", "Remboursement", ""},
    {kCarte, 28, 12, -30, "Timbre", "Divers", ""},
};

// The securities bought in "Titres": name, quote, quantity, day of December.
struct Purchase {
    const char* name;
    double quote;
    double quantity;
    SInt16 day;
};
const Purchase kPurchases[] = {{"Bêta Solaire", 50.025, 20, 10}, {"Alpha", 111.22, 3, 11}};

// Budget items: their category and their budget for November and December.
struct BudgetLine {
    const char* item;
    SInt64 cents;
};
const BudgetLine kBudget[] = {{"Courses", -15045}, {"Loisirs", -6045}};

// What the reports count of the books: each operation's remainder and its part, each
// transfer's counterpart, each purchase.
struct Part {
    Account account;
    SInt16 month;
    SInt64 cents;
    std::string category, allocation;
};

std::vector<Part> Parts()
{
    std::vector<Part> parts;
    for (const Entry& e : kBooks) {
        parts.push_back({e.account, e.month, e.cents - e.partCents, e.category, e.allocation});
        if (e.partCents != 0)
            parts.push_back({e.account, e.month, e.partCents, e.partCategory, e.partAllocation});
        if (e.to != kNoAccount)
            parts.push_back({e.to, e.month, -e.cents, e.category, e.allocation});
    }
    for (const Purchase& p : kPurchases)
        parts.push_back({kTitres, 12, std::llround(p.quote * p.quantity * 100), "", ""});
    return parts;
}

using Which = std::function<bool(const Part&)>;

SInt64 Sum(const Which& which)
{
    SInt64 cents = 0;
    for (const Part& p : Parts())
        if (which(p))
            cents += p.cents;
    return cents;
}

Which All() { return [](const Part&) { return true; }; }
Which Of(Account account) { return [account](const Part& p) { return p.account == account; }; }
Which OfType(UInt8 type)
{
    return [type](const Part& p) {
        auto it = kCategoryTypes.find(p.category);
        return it != kCategoryTypes.end() && it->second == type;
    };
}
Which InCategories(std::set<std::string> names)
{
    return [names](const Part& p) { return names.count(p.category) > 0; };
}
Which InAllocation(std::string name)
{
    return [name](const Part& p) { return p.allocation == name; };
}
Which And(Which a, Which b)
{
    return [a, b](const Part& p) { return a(p) && b(p); };
}
Which Month(SInt16 month)
{
    return [month](const Part& p) { return p.month == month; };
}
Which UpTo(SInt16 month)
{
    return [month](const Part& p) { return p.month <= month; };
}

// The French text of an amount of cents, half away from zero, with that many decimals
// (0 or 2), thousands apart; empty for 0 once rounded.
std::string Text(SInt64 cents, int decimals)
{
    const bool negative = cents < 0;
    SInt64 magnitude = negative ? -cents : cents;
    if (decimals == 0)
        magnitude = (magnitude + 50) / 100;
    if (magnitude == 0)
        return "";
    std::string whole = std::to_string(decimals == 0 ? magnitude : magnitude / 100);
    for (int at = int(whole.size()) - 3; at > 0; at -= 3)
        whole.insert(size_t(at), " ");
    std::string text = (negative ? "-" : "") + whole;
    if (decimals == 2) {
        const SInt64 c = magnitude % 100;
        text += std::string(",") + char('0' + c / 10) + char('0' + c % 10);
    }
    return text;
}

// One figure of a report: its row and column titles (or positions when the title is
// empty), its value line, and what it shows.
struct Figure {
    std::string row, column;
    SInt16 line;
    std::string shown;
    SInt16 columnIndex = 0;
};

// The "Total" line under the three months and "Total", and "Cumul" under the months,
// of a month report over October to December counting which; and the December cell of
// each row given.
std::vector<Figure> MonthFigures(const Which& which, std::vector<std::pair<std::string, Which>> rows = {})
{
    std::vector<Figure> figures = {
        {"Total", "Octobre 25", 1, ""},
        {"Total", "Novembre 25", 1, Text(Sum(And(which, Month(11))), 0)},
        {"Total", "Décembre 25", 1, Text(Sum(And(which, Month(12))), 0)},
        {"Total", "Total", 1, Text(Sum(which), 0)},
        {"Cumul", "Novembre 25", 1, Text(Sum(And(which, UpTo(11))), 0)},
        {"Cumul", "Décembre 25", 1, Text(Sum(And(which, UpTo(12))), 0)},
        {"Cumul", "Total", 1, ""},
    };
    for (const auto& [row, inRow] : rows)
        figures.push_back({row, "Décembre 25", 1, Text(Sum(And(which, And(inRow, Month(12)))), 0)});
    return figures;
}

// A report shown in the window and its figures.
struct Report {
    std::string name;
    std::function<CPTable*()> show;
    std::vector<Figure> figures;
};

class ReportTotals : public ShellTest {
protected:
    ZEBCompte* accounts[4] = {};
    SInt32 courantDocument = 0, titresDocument = 0;
    std::optional<CPQtPrintInfo::DialogRunner> runner;
    int mPrinted = 0;

    void SetUp() override
    {
        ZEBRegisterGroupPages();
        ZEBMainWindowGroupeReportDisplay::Register();
        ZEBMainWindowGroupeFiltresDisplay::Register();
        ZEBMainWindowGroupeBudgetDisplay::Register();
        ZEBMainWindowCompteBilanDisplay::Register();
        ZEBMainWindowCompteFiltresDisplay::Register();
        ZEBMainWindowComptePortefeuilleDisplay::Register();
        ZEBMainWindowGroupePortefeuilleDisplay::Register();
        services.SetNow(2025, 12, 31);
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
        for (SInt32 page = kZEBGroupBilanPage; page <= kZEBGroupBilanCroisePage; ++page)
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
        for (SInt32 page = kZEBCompteBilanPage; page <= kZEBCompteBilanCroisePage; ++page)
            ZEBPageFactory::Unregister(kZEBAccountKind, page);
        for (SInt32 page = kZEBGroupFiltresPage; page <= kZEBGroupLastFiltresPage; ++page)
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
        for (SInt32 page = kZEBAccountFiltresPage; page <= kZEBAccountLastFiltresPage; ++page)
            ZEBPageFactory::Unregister(kZEBAccountKind, page);
        for (SInt32 page : {0, kZEBGroupAccountsPage, kZEBGroupAccountsPage + 1, kZEBGroupAccountsPage + 2})
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
    }

    static PString P(const char* utf8) { return PString::FromUTF8(utf8); }
    static ResID CategoryOf(CPResourceSet* set, const std::string& name)
    {
        if (name.empty())
            return 0;
        Categorie cat;
        Categorie::Init(cat);
        cat.type = kCategoryTypes.at(name);
        return AddNamedRecord(set, name.c_str(), &cat, sizeof cat);
    }
    static ResID AllocationOf(CPResourceSet* set, const std::string& name)
    {
        if (name.empty())
            return 0;
        Affectation record;
        Affectation::Init(record);
        return AddNamedRecord(set, name.c_str(), &record, sizeof record);
    }

    // The group, its accounts open with their books, its filters, its budget.
    void OpenBooks()
    {
        Start();
        ZEBInstallReports();
        MakeGroup("Famille.zebgroupe", std::vector<std::string>(std::begin(kFiles), std::end(kFiles)));
        ZEBUserPreferences* group = app->Group();
        ASSERT_NE(group, nullptr);
        for (const auto& [name, type] : kCategoryTypes)
            CategoryOf(group->GetCategories(), name);
        for (const char* name : {"Maison", "Voiture"})
            AllocationOf(group->GetAffectations(), name);
        for (SInt16 position = 1; position <= 4; ++position)
            for (UInt8 module : {kZEBSoldesModuleNumber, kZEBBilanModuleNumber, kZEBFiltresModuleNumber,
                                 kZEBTitresModuleNumber, kZEBBudgetModuleNumber, kZEBAffectationsModuleNumber,
                                 kZEBBilanCroiseModuleNumber})
                group->GetAccounts().SetModuleFlag(position, module, true);
        for (int a = 0; a < 4; ++a)
            ASSERT_TRUE(app->OpenAccountFile(Spec(kFiles[a]), accounts[a]));
        for (const Entry& e : kBooks)
            ASSERT_NO_FATAL_FAILURE(Add(e));
        ZEBCompte& titres = *accounts[kTitres];
        for (const Purchase& p : kPurchases) {
            Titre t;
            Titre::Init(t);
            t.coursVente = float(p.quote);
            t.coursAchat = float(p.quote);
            t.dateMAJ = CPMakeDate(31, 12, 2025);
            const ResID id = titres.GetTitres()->UniqueID();
            titres.GetTitres()->AddRecord(id, P(p.name), t, nullptr);
            Operation op;
            Operation::Init(op);
            op.date = CPMakeDate(p.day, 12, 2025);
            op.mois = 12;
            op.montant = double(std::llround(p.quote * p.quantity * 100)) / 100;
            op.status = kOpPointe;
            op.isATitre = 1;
            op.titre = id;
            op.quantity = p.quantity;
            UInt32 added = 0;
            titres.AddOperation(op, added);
        }
        // Group filters on three categories; the account's on two of its own.
        SInt16 filter = 1;
        for (const char* name : {"Courses", "Santé", "Loisirs"}) {
            ZEBSelectionMask mask;
            SelectCategory(mask, group->GetCategories()->IdByName(P(name)));
            PString text = P(name);
            group->GetFilters()->AddMask(filter++, text.Data(), mask, nullptr);
        }
        filter = 1;
        for (const char* name : {"Courses", "Santé"}) {
            ZEBSelectionMask mask;
            SelectCategory(mask, CategoryOf(accounts[kCourant]->GetCategories(), name));
            PString text = P(name);
            static_cast<ZEBCompteFiltersSet*>(accounts[kCourant]->GetFilters())->AddMask(filter++, text.Data(),
                                                                                            mask, nullptr);
        }
        for (const BudgetLine& b : kBudget) {
            ASSERT_TRUE(group->MoveCategoryToBudgetItem(P(b.item), P(b.item), true));
            const ResID item = group->GetPostes()->IdByName(P(b.item));
            for (SInt16 month : {11, 12})
                group->GetTotaux()->SetBudgetAmount(item, month, 2025, double(b.cents) / 100);
        }
        Window()->RebuildTree();
        ASSERT_TRUE(Window()->FindAccountTreeId(accounts[kCourant], courantDocument));
        ASSERT_TRUE(Window()->FindAccountTreeId(accounts[kTitres], titresDocument));
        ASSERT_TRUE(ShowMainWindow());
        NativeOf(Window())->resize(1200, 760);
        QTest::qWait(20);
    }
    void Add(const Entry& e)
    {
        ZEBCompte& account = *accounts[e.account];
        Operation op;
        Operation::Init(op);
        op.date = CPMakeDate(e.day, e.month, 2025);
        op.mois = CPMonth(e.month);
        op.montant = double(e.cents) / 100;
        op.categorie = CategoryOf(account.GetCategories(), e.category);
        op.affectation = AllocationOf(account.GetAffectations(), e.allocation);
        op.status = kOpPointe;
        P(e.label).CopyTo(op.libelle);
        if (e.to != kNoAccount) {
            ResID dest = 0;
            ASSERT_TRUE(ZEBAddTransferTarget(account, Spec(kFiles[e.to]), P(kNames[e.to]).Data(), dest));
            op.virementId = dest;
        }
        UInt32 id = 0;
        account.AddOperation(op, id);
        if (e.partCents != 0) {
            SousOperation sop;
            SousOperation::Init(sop);
            sop.montant = double(e.partCents) / 100;
            sop.categorie = CategoryOf(account.GetCategories(), e.partCategory);
            sop.affectation = AllocationOf(account.GetAffectations(), e.partAllocation);
            sop.mois = CPMonth(e.month);
            UInt32 sid = 0;
            account.AddSousOperation(id, sop, sid);
        }
        if (e.to != kNoAccount) {
            account.GetOperation(id, op);
            ASSERT_TRUE(account.PropagateTransfer(id, op, true, false, false, true));
            account.ModifyOperation(id, op);
        }
    }

    // The page of the document shown, its period from October on for three months.
    template <class Page> CPTable* ShowPage(SInt32 document, SInt32 page, bool monthly = true)
    {
        EXPECT_TRUE(Window()->SelectDocument(document, true));
        Window()->ShowPage(page);
        QCoreApplication::processEvents();
        auto* shown = dynamic_cast<Page*>(Window()->GetCurrentDisplay());
        EXPECT_NE(shown, nullptr) << page;
        if (!shown || !shown->GetFrame().GetTableView())
            return nullptr;
        if (monthly) {
            services.ExpectAskText("Date de début de période", "01/10/2025");
            EXPECT_TRUE(Window()->RunCommand(9105));
            EXPECT_TRUE(Window()->RunCommand(9110));   // 3 months
            services.VerifyAllConsumed();
            QCoreApplication::processEvents();
        }
        return shown->GetFrame().GetTableView()->GetTable();
    }

    // The text of a figure as the grid shows it; "(none)" when its row or column is not
    // there.
    static std::string Shown(CPTable& table, const Figure& figure)
    {
        CPTableHeader* rows = table.GetRowHeader();
        CPTableHeader* columns = table.GetColumnHeader();
        if (!rows || !columns)
            return "(none)";
        const SInt16 row = FindTitle(*rows, figure.row);
        const SInt16 column = figure.columnIndex ? figure.columnIndex : FindTitle(*columns, figure.column);
        if (row == 0 || column == 0) {
            std::string titles;
            for (CPTableHeader* h : {rows, columns})
                for (SInt16 n = 1; n <= h->Count(); ++n)
                    titles += "[" + HeaderTitle(*h, n) + "]";
            return "(none) " + titles;
        }
        return CellText(*rows, row, column, figure.line);
    }

    // The report printed as a PDF from the window: the text of its pages.
    std::string Printed(const std::string& name)
    {
        auto* info = dynamic_cast<CPQtPrintInfo*>(&CPPrintFormat().GetPrintInfo());
        EXPECT_NE(info, nullptr);
        if (!info)
            return {};
        if (!runner)
            runner = CPQtPrintInfo::GetDialogRunner();
        CPQtPrintInfo::SetDialogRunner([](QDialog&) { return int(QDialog::Accepted); });
        const std::string pdf = folder.Path(name + ".pdf");
        info->SetOutputFile(QString::fromStdString(pdf));
        EXPECT_TRUE(Window()->RunCommand(kCPPrintCommand));
        info->SetOutputFile(QString());
        PdfToPng(pdf, "/tmp/zeb_report_totals_" + std::to_string(++mPrinted));
        std::string all;
        for (int n = 1, pages = PdfPageCount(pdf); n <= pages; ++n)
            all += PdfPageText(pdf, n);
        return all;
    }
    // Whether the texts are printed in order beside the title: on the lines of a row of
    // that title (the line that begins with it and the two around it, where a cell holds
    // several values), continued on the next page's row of that title when the columns
    // go on there; each text standing apart.
    static bool PrintsInOrder(const std::string& printed, const std::string& title,
                              const std::vector<std::string>& texts)
    {
        std::vector<std::string> lines;
        std::istringstream in(printed);
        for (std::string line; std::getline(in, line);)
            lines.push_back(" " + line + " ");
        size_t next = 0;
        for (size_t i = 0; i < lines.size() && next < texts.size(); ++i) {
            const std::string& line = lines[i];
            const size_t start = line.find_first_not_of(' ');
            if (start == std::string::npos || line.compare(start, title.size(), title) != 0 ||
                line[start + title.size()] != ' ')
                continue;
            for (size_t j = i >= 2 ? i - 2 : 0; j <= i + 2 && j < lines.size() && next < texts.size(); ++j) {
                size_t at = j == i ? start + title.size() : 0;
                size_t found = 0;
                while (next < texts.size() &&
                       (found = lines[j].find(" " + texts[next] + " ", at)) != std::string::npos) {
                    at = found + texts[next].size() + 1;
                    ++next;
                }
            }
        }
        return next == texts.size();
    }

    std::vector<Report> Reports()
    {
        const SInt32 group = kZEBGroupDocument;
        using GroupPage = ZEBMainWindowGroupeReportDisplay;
        using AccountPage = ZEBMainWindowCompteBilanDisplay;
        const Which courant = Of(kCourant);
        const Which budgeted = InCategories({"Courses", "Loisirs"});
        std::vector<Figure> budget;
        for (const auto& [column, month] : std::vector<std::pair<std::string, SInt16>>{
                 {"Novembre 25", 11}, {"Décembre 25", 12}, {"Total", 0}}) {
            const Which when = month ? Month(month) : All();
            const SInt64 planned = month ? kBudget[0].cents + kBudget[1].cents : 2 * (kBudget[0].cents + kBudget[1].cents);
            const SInt64 realised = Sum(And(budgeted, when));
            budget.push_back({"Total", column, 1, Text(realised, 0)});
            budget.push_back({"Total", column, 2, Text(planned, 0)});
            budget.push_back({"Total", column, 3, Text(realised - planned, 0)});
        }
        budget.push_back({"Cumul", "Décembre 25", 1, Text(Sum(budgeted), 0)});
        budget.push_back({"Cumul", "Décembre 25", 2, Text(2 * (kBudget[0].cents + kBudget[1].cents), 0)});
        budget.push_back({"Courses", "Décembre 25", 1, Text(Sum(And(InCategories({"Courses"}), Month(12))), 0)});
        // The portfolio: purchases and values at the quotes, with the group's decimals.
        std::vector<Figure> portfolio = {
            {"Total", "", 1, Text(Sum(Of(kTitres)), 2), kTitresColumnPurchases},
            {"Total", "", 1, Text(Sum(Of(kTitres)), 2), kTitresColumnValue},
        };
        const auto crossFigures = [](const Which& which, const char* undefined) {
            std::vector<Figure> figures;
            for (const char* allocation : {"Maison", "Voiture"})
                figures.push_back({"Total", allocation, 1, Text(Sum(And(which, InAllocation(allocation))), 0)});
            figures.push_back({"Total", undefined, 1, Text(Sum(And(which, InAllocation(""))), 0)});
            figures.push_back({"Total", "Total", 1, Text(Sum(which), 0)});
            figures.push_back(
                {"Courses", "Maison", 1, Text(Sum(And(which, And(InCategories({"Courses"}), InAllocation("Maison")))), 0)});
            return figures;
        };
        const std::vector<std::pair<std::string, Which>> categories = {
            {"Courses", InCategories({"Courses"})}, {"Santé", InCategories({"Santé"})}, {"Divers", InCategories({"Divers"})}};
        return {
            {"Bilan par catégories", [=, this] { return ShowPage<GroupPage>(group, kZEBGroupBilanPage); },
             MonthFigures(All(), categories)},
            {"Bilan des recettes", [=, this] { return ShowPage<GroupPage>(group, kZEBGroupBilanRecettesPage); },
             MonthFigures(OfType(2))},
            {"Bilan des dépenses", [=, this] { return ShowPage<GroupPage>(group, kZEBGroupBilanDepensesPage); },
             MonthFigures(OfType(1), categories)},
            {"Bilan de l'épargne", [=, this] { return ShowPage<GroupPage>(group, kZEBGroupBilanEpargnePage); },
             MonthFigures(OfType(3))},
            {"Bilan par affectations",
             [=, this] { return ShowPage<GroupPage>(group, kZEBGroupBilanAffectationsPage); },
             MonthFigures(All(), {{"Maison", InAllocation("Maison")}})},
            {"Bilan croisé", [=, this] { return ShowPage<GroupPage>(group, kZEBGroupBilanCroisePage); },
             crossFigures(All(), "Non défini")},
            {"Filtres globaux",
             [=, this] { return ShowPage<ZEBMainWindowGroupeFiltresDisplay>(group, kZEBGroupFiltresPage); },
             MonthFigures(InCategories({"Courses", "Santé", "Loisirs"}), {{"Santé", InCategories({"Santé"})}})},
            {"Budget", [=, this] { return ShowPage<ZEBMainWindowGroupeBudgetDisplay>(group, kZEBGroupBudgetPage); },
             budget},
            {"Portefeuille global",
             [=, this] {
                 return ShowPage<ZEBMainWindowGroupePortefeuilleDisplay>(group, kZEBGroupPortefeuillePage, false);
             },
             portfolio},
            {"Bilan du compte", [=, this] { return ShowPage<AccountPage>(courantDocument, kZEBCompteBilanPage); },
             MonthFigures(courant, {{"Courses", InCategories({"Courses"})}})},
            {"Dépenses du compte",
             [=, this] { return ShowPage<AccountPage>(courantDocument, kZEBCompteBilanDepensesPage); },
             MonthFigures(And(courant, OfType(1)))},
            {"Recettes du compte",
             [=, this] { return ShowPage<AccountPage>(courantDocument, kZEBCompteBilanRecettesPage); },
             MonthFigures(And(courant, OfType(2)))},
            {"Affectations du compte",
             [=, this] { return ShowPage<AccountPage>(courantDocument, kZEBCompteBilanAffectationsPage); },
             MonthFigures(courant)},
            {"Bilan croisé du compte",
             [=, this] { return ShowPage<AccountPage>(courantDocument, kZEBCompteBilanCroisePage); },
             crossFigures(courant, "Non définie")},
            {"Filtres du compte",
             [=, this] {
                 return ShowPage<ZEBMainWindowCompteFiltresDisplay>(courantDocument, kZEBAccountFiltresPage);
             },
             MonthFigures(And(courant, InCategories({"Courses", "Santé"})))},
            {"Portefeuille du compte",
             [=, this] {
                 return ShowPage<ZEBMainWindowComptePortefeuilleDisplay>(titresDocument, kZEBAccountPortefeuillePage,
                                                                         false);
             },
             portfolio},
        };
    }
};

TEST_F(ReportTotals, EveryTotalIsTheRoundedExactSumOnScreenAndPrinted)
{
    ASSERT_NO_FATAL_FAILURE(OpenBooks());
    // The books as the user counts them: December's net, its expenses.
    EXPECT_EQ(Text(Sum(Month(12)), 2), "3 556,86");
    EXPECT_EQ(Text(Sum(And(Month(12), OfType(1))), 2), "-198,10");
    int shot = 0;
    for (Report& report : Reports()) {
        SCOPED_TRACE(report.name);
        CPTable* table = report.show();
        ASSERT_NE(table, nullptr);
        QTest::qWait(20);
        NativeOf(Window())->grab().save(QString("/tmp/zeb_report_totals_%1.png").arg(++shot));
        for (const Figure& figure : report.figures)
            EXPECT_EQ(Shown(*table, figure), figure.shown)
                << figure.row << " / " << (figure.column.empty() ? std::to_string(figure.columnIndex) : figure.column)
                << " line " << figure.line;
        const std::string printed = Printed(report.name);
        // Each row's value line prints what the grid shows, in its order.
        std::map<std::pair<std::string, SInt16>, std::vector<std::string>> lines;
        for (const Figure& figure : report.figures)
            if (!figure.shown.empty())
                lines[{figure.row, figure.line}].push_back(figure.shown);
        for (const auto& [row, texts] : lines)
            EXPECT_TRUE(PrintsInOrder(printed, row.first, texts)) << row.first << " line " << row.second << " in\n"
                                                                 << printed;
    }

    // The balances of the accounts add up to the group's.
    auto* balances = new ZEBUserSoldes(app->Group(), true);   // the group's dependant
    balances->SetUpWindow(nullptr);
    CPTable& table = balances->GetTable();
    table.Changed();
    for (SInt16 column : {kSoldesColumnSum, kSoldesColumnTotal})
        EXPECT_EQ(Shown(table, {"Total", "", 1, "", column}), Text(Sum(All()), 2)) << column;
}

} // namespace
