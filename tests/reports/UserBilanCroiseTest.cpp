// The group cross report over the fixture group (categories Alimentation and Salaire,
// allocation Maison): its grid, its display modes, its details, its totalizers'
// rebuilds, its settings and its Edit commands on the selected category or allocation.
#include <map>
#include <tuple>

#include "core/CPServices.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "modules/records/ZEBUserResourceHandler.h"
#include "reports/group/ZEBUserBilanCroise.h"
#include "tests/reports/ReportsTestSupport.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/printing/CPPrintDoc.h"
#include "ui/printing/CPPrintPage.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/tables/ZEBTableView.h"

namespace {

// Counts each 'TOTO' code a broadcaster sends.
class TotalizerCounter : public CPListener {
public:
    explicit TotalizerCounter(CPBroadcaster& totals) { totals.AttachListener(this); }
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void*) override
    {
        if (kind == kZEBTotalizerMessage)
            ++counts[code];
    }
    int Count(SInt32 code) const
    {
        const auto at = counts.find(code);
        return at == counts.end() ? 0 : at->second;
    }
    std::map<SInt32, int> counts;
};

class UserBilanCroiseTest : public ReportsGroupTest {
protected:
    std::unique_ptr<ZEBUserBilanCroise> report;
    std::unique_ptr<ZEBTableView> view;

    void SetUp() override
    {
        ReportsGroupTest::SetUp();
        report = std::make_unique<ZEBUserBilanCroise>(&G(), true);
        SetPeriod(CPMonthPeriod(1, 2024, 3, 2024));
    }
    void TearDown() override
    {
        if (report)
            report->SetTableView(nullptr);
        view.reset();
        report.reset();
        ReportsGroupTest::TearDown();
    }
    void SetPeriod(const CPMonthPeriod& period)
    {
        report->GetPeriod() = period;
        report->PeriodChangeSteps(false);
    }
    void MakeView()
    {
        view = std::make_unique<ZEBTableView>(report.get(), &report->GetTable(), nullptr, 0, nullptr, nullptr,
                                              report->GetReportTopLeft(), &report->GetColumns(), &report->GetRows(),
                                              nullptr, nullptr, 1, 0, 0, 800, 400, 0);
        view->CreateSubViews();
        report->SetTableView(view.get());
        view->SetSelection(view->NewSelection());
    }
    using Texts = std::vector<std::string>;
    std::string Cell(SInt16 row, SInt16 column, SInt16 line = 1)
    {
        CPTable& t = report->GetTable();
        Str255 text = {};
        CPRGBColor colour{0, 0, 0};
        UInt8 style = 0, alignment = kCPAlignLeft;
        if (row <= report->GetRows().GetEntryCount()) {
            t.PrepareRow(row);
            t.GetCellText(row, column, line, text, colour, style, alignment);
        } else {
            t.PrepareTotalRow(column);
            t.GetTotalRowText(column, line, text, colour, style, alignment);
        }
        return U(text);
    }
    Texts Row(SInt16 row, SInt16 line = 1)
    {
        Texts out;
        for (SInt16 c = 1; c <= report->GetColumns().Count(); ++c)
            out.push_back(Cell(row, c, line));
        return out;
    }
    static Texts Titles(CPTableHeader& header) { return HeaderTitles(header); }
    Texts Opened(SInt16 row, SInt16 column, SInt16 line = 1)
    {
        auto filter = report->GetTable().NewCellFilter(row, column, line, 0);
        if (!filter)
            return {"(nothing)"};
        return Labels(dynamic_cast<ZEBUserDetailFilter&>(*filter));
    }
    bool Enabled(CPCommand command)
    {
        bool enabled = false, marked = false;
        EXPECT_TRUE(report->GetCommandState(command, enabled, marked));
        return enabled;
    }
    SInt16 RowOf(ResID category) { return report->GetRows().IdToEntry(category); }
    void SelectRows(std::initializer_list<SInt16> rows)
    {
        view->GetSelection()->Clear();
        bool first = true;
        for (SInt16 row : rows) {
            view->GetSelection()->SelectRow(row, first ? 0 : kCPCmdKey);
            first = false;
        }
    }
    std::string Title()
    {
        return U(report->GetReportTitle());
    }
};

// Rows Alimentation, Salaire, "Non défini", "Total"; columns Maison, "Non défini", "Total".
TEST_F(UserBilanCroiseTest, GridOfThreeMonthsAndItsTitle)
{
    EXPECT_EQ(Titles(report->GetRows()), (Texts{"Alimentation", "Salaire", "Non défini", "Total"}));
    EXPECT_EQ(Titles(report->GetColumns()), (Texts{"Maison", "Non défini", "Total"}));
    EXPECT_EQ(Row(1), (Texts{"-140", "-30", "-170"}));
    EXPECT_EQ(Row(2), (Texts{"2 000", "", "2 000"}));
    EXPECT_EQ(Row(3), (Texts{"", "-9", "-9"}));
    EXPECT_EQ(Row(4), (Texts{"1 860", "-39", "1 821"}));
    EXPECT_EQ(report->GetKind(), OSType('eBiA'));
    EXPECT_EQ(G().GetBilanCroiseWindow(), report.get());
    EXPECT_EQ(Title(), "Famille (Bilan global croise) - Janvier/Mars 2024");

    SetPeriod(CPMonthPeriod(11, 2023, 2, 2024));
    EXPECT_EQ(Title(), "Famille (Bilan global croise) - Novembre 2023/Février 2024");
    EXPECT_EQ(Row(4), (Texts{"1 860", "-30", "1 830"}));
    SetPeriod(CPMonthPeriod(1, 2024, 12, 2024));
    EXPECT_EQ(Title(), "Famille (Bilan global croise) - Janvier/Décembre 2024");

    SInt16 column = 0, row = 0;
    report->GetTable().CellOf(salaire, maison, column, row);
    EXPECT_EQ(std::pair(column, row), std::pair(SInt16(1), SInt16(2)));
    report->GetTable().CellOf(0, 0, column, row);
    EXPECT_EQ(std::pair(column, row), std::pair(SInt16(2), SInt16(3)));
}

TEST_F(UserBilanCroiseTest, AChangeInAnAccountIsOneItemChangeOfThePeriodsTotals)
{
    TotalizerCounter n(report->GetTotaux(0)), n1(report->GetTotaux(1)), n2(report->GetTotaux(2));
    Operation op;
    b->GetOperation(b1, op);
    op.montant = -200;
    b->ModifyOperation(b1, op);
    EXPECT_EQ(Cell(1, 1), "-230");
    EXPECT_EQ(n.counts, (std::map<SInt32, int>{{kTotalizerItemChanged, 1}}));
    EXPECT_TRUE(n1.counts.empty());
    EXPECT_TRUE(n2.counts.empty());
    // A move to another pair changes two items.
    op.affectation = 0;
    b->ModifyOperation(b1, op);
    EXPECT_EQ(Row(1), (Texts{"-50", "-210", "-260"}));
    EXPECT_EQ(n.Count(kTotalizerItemChanged), 3);
}

TEST_F(UserBilanCroiseTest, PeriodCommandsRebuildEachTotalizerOnceOrNotAtAll)
{
    TotalizerCounter n(report->GetTotaux(0)), n1(report->GetTotaux(1)), n2(report->GetTotaux(2));
    ASSERT_EQ(report->GetDisplayMode(), 1);
    services.ExpectAskText("Afficher combien de mois", "6");
    ASSERT_TRUE(report->RunCommand(kZEBReportMonthCountCommand));
    for (TotalizerCounter* counter : {&n, &n1, &n2})
        EXPECT_EQ(counter->counts, (std::map<SInt32, int>{{kTotalizerChanged, 1}}));
    EXPECT_EQ(report->CountMonths(), 6);
    EXPECT_EQ(Title(), "Famille (Bilan global croise) - Janvier/Juin 2024");

    // Six months again: the keys stay, nothing rebuilds.
    ASSERT_TRUE(report->RunCommand(9111));
    for (TotalizerCounter* counter : {&n, &n1, &n2})
        EXPECT_EQ(counter->Count(kTotalizerChanged), 1);

    // A count above 120 is refused with a beep; below 0 counts as none.
    services.ExpectAskText("Afficher combien de mois", "121");
    ASSERT_TRUE(report->RunCommand(kZEBReportMonthCountCommand));
    EXPECT_EQ(services.beeps, 1);
    EXPECT_EQ(report->CountMonths(), 6);
    services.ExpectAskText("Afficher combien de mois", "-4");
    ASSERT_TRUE(report->RunCommand(kZEBReportMonthCountCommand));
    EXPECT_EQ(report->CountMonths(), 0);
    services.VerifyAllConsumed();
}

TEST_F(UserBilanCroiseTest, DisplayModesLinesColoursAndTheirDetails)
{
    // Mode 1: the sign gives the colour.
    CPRGBColor expense{}, income{};
    ZEBReportNamedColor(&G(), 2, expense);   // "Dépense"
    ZEBReportNamedColor(&G(), 3, income);    // "Recette"
    const auto rgb = [](const CPRGBColor& c) { return std::tuple(c.red, c.green, c.blue); };
    ASSERT_NE(rgb(expense), rgb(income));
    const auto colourOf = [&](SInt16 row, SInt16 column) {
        CPRGBColor colour{0, 0, 0};
        UInt8 style = 0, alignment = kCPAlignLeft;
        report->GetTable().PrepareRow(row);
        report->GetTable().GetCellValue(row, column, 1, colour, style, alignment);
        return rgb(colour);
    };
    EXPECT_EQ(colourOf(1, 1), rgb(expense));
    EXPECT_EQ(colourOf(2, 1), rgb(income));

    report->SetDisplayMode(2);
    EXPECT_EQ(Cell(1, 1, 1), "-140");
    EXPECT_EQ(Cell(1, 1, 2), "");
    EXPECT_EQ(Cell(2, 1, 2), "2 000");
    EXPECT_EQ(Opened(2, 1, 1), Texts{});
    EXPECT_EQ(Opened(2, 1, 2), (Texts{"A3"}));

    // Mode 4: line 2 is the same months of 2023, and so is its detail.
    Add(a, 12, 1, "A0", "Alimentation", true, -20, kOpPointe);
    Operation op;
    UInt32 old = 0;
    Operation::Init(op);
    op.date = CPMakeDate(12, 2, 2023);
    op.mois = 2;
    PString("A-2023").CopyTo(op.libelle);
    op.categorie = AccountCategory(a, "Alimentation");
    op.affectation = AccountMaison(a);
    op.montant = -25;
    op.status = kOpPointe;
    a->AddOperation(op, old);
    report->SetDisplayMode(4);
    EXPECT_EQ(Cell(1, 1, 1), "-160");
    EXPECT_EQ(Cell(1, 1, 2), "-25");
    EXPECT_EQ(Opened(1, 1, 2), (Texts{"A-2023"}));
    EXPECT_EQ(Opened(1, 1, 1), (Texts{"A1", "A0", "B1"}));

    // Mode 3 with committed amounts hidden: line 2 is empty and its detail selects no status.
    report->SetDisplayMode(3);
    report->SetStatusDisplay(true, false, true);
    for (SInt16 row = 1; row <= 4; ++row)
        EXPECT_EQ(Row(row, 2), (Texts{"", "", ""})) << row;
    EXPECT_EQ(Cell(1, 1, 3), "-160");
    auto filter = report->GetTable().NewCellFilter(2, 1, 2, 0);
    ASSERT_TRUE(filter);
    EXPECT_EQ(dynamic_cast<ZEBUserDetailFilter&>(*filter).GetStatusMask(), 0);
    EXPECT_EQ(Labels(dynamic_cast<ZEBUserDetailFilter&>(*filter)), Texts{});
}

TEST_F(UserBilanCroiseTest, EveryFigureOpensWhatItCounts)
{
    EXPECT_EQ(Opened(1, 1), (Texts{"A1", "B1"}));
    EXPECT_EQ(Opened(1, 3), (Texts{"A1", "B1", "A2"}));
    EXPECT_EQ(Opened(4, 1), (Texts{"A1", "B1", "A3"}));
    EXPECT_EQ(Opened(4, 3), (Texts{"A1", "B1", "A3", "A2", "B2"}));
    EXPECT_EQ(Opened(3, 2), (Texts{"B2"}));
    auto filter = report->GetTable().NewCellFilter(1, 1, 1, 0);
    auto& detail = dynamic_cast<ZEBUserDetailFilter&>(*filter);
    EXPECT_EQ(detail.GetModule(), 24);
    EXPECT_EQ(detail.GetKind(), kUserDetailKindBilan);
    EXPECT_NE(dynamic_cast<ZEBUserBilanCroiseDetailFilter*>(filter.get()), nullptr);
    EXPECT_NE(dynamic_cast<ZEBUserBilanCroiseTotalDetailFilter*>(report->GetTable().NewCellFilter(4, 3, 1, 0).get()),
              nullptr);

    // A category of account A the group has no namesake of counts in "Non défini", and
    // the detail of that cell lists it.
    const UInt32 a4 = Add(a, 14, 2, "A4", "Divers", false, -5, kOpPrevu);
    ASSERT_GT(a4, 0u);
    ResID divers = 0;
    // The group took the account's new category: it goes again from the group only.
    ASSERT_TRUE(ZEBFindNamedRecord(G().GetCategories(), PString("Divers").Data(), divers));
    G().GetCategories()->Remove(divers);
    ASSERT_FALSE(ZEBFindNamedRecord(G().GetCategories(), PString("Divers").Data(), divers));
    EXPECT_EQ(Row(3), (Texts{"", "-14", "-14"}));
    EXPECT_EQ(Opened(3, 2), (Texts{"A4", "B2"}));
    EXPECT_EQ(Opened(3, 3), (Texts{"A4", "B2"}));
}

TEST_F(UserBilanCroiseTest, TheAddOnFollowsTheRenamesAndRemovalsOfItsRecords)
{
    auto filter = report->GetTable().NewCellFilter(1, 1, 1, 0);
    auto& detail = dynamic_cast<ZEBUserDetailFilter&>(*filter);
    PString description;
    detail.GetDescription(description);
    EXPECT_NE(U(description).find(", Alimentation, Maison"), std::string::npos) << U(description);
    auto* addOn = dynamic_cast<ZEBUserBilanCroiseFilterAddOn*>(detail.GetAddOn());
    ASSERT_NE(addOn, nullptr);

    // A new master record the same as a row of the group: not this one.
    Categorie record;
    Categorie::Init(record);
    const ResID loisirs = G().GetCategories()->UniqueID();
    G().GetCategories()->AddRecord(loisirs, PString("Loisirs"), record, nullptr);
    EXPECT_EQ(U(addOn->GetCategoryName()), "Alimentation");
    G().GetAffectations()->Rename(maison, PString("Logement").Data());
    EXPECT_EQ(U(addOn->GetAllocationName()), "Logement");

    // Removed: an empty name, and no operation passes for it.
    G().GetAffectations()->Remove(maison);
    EXPECT_EQ(U(addOn->GetAllocationName()), "");
    description = PString();
    detail.GetDescription(description);
    EXPECT_EQ(Labels(detail), Texts{});
}

TEST_F(UserBilanCroiseTest, AGroupWithoutCategoriesNorAllocationsShowsTwoByTwo)
{
    report.reset();
    for (CPResourceSet* set : {static_cast<CPResourceSet*>(G().GetCategories()),
                               static_cast<CPResourceSet*>(G().GetAffectations())})
        while (set->Count() > 0)
            set->Remove(set->IdAt(1));
    report = std::make_unique<ZEBUserBilanCroise>(&G(), true);
    SetPeriod(CPMonthPeriod(1, 2024, 3, 2024));
    EXPECT_EQ(Titles(report->GetRows()), (Texts{"Non défini", "Total"}));
    EXPECT_EQ(Titles(report->GetColumns()), (Texts{"Non défini", "Total"}));
    EXPECT_EQ(Row(1), (Texts{"1 821", "1 821"}));
    EXPECT_EQ(Row(2), (Texts{"1 821", "1 821"}));
    EXPECT_EQ(Opened(1, 1), (Texts{"A1", "B1", "A3", "A2", "B2"}));
}

TEST_F(UserBilanCroiseTest, SettingsAreTheGroupsRecord)
{
    ASSERT_TRUE(report->RunCommand(9113));   // twelve months
    ASSERT_TRUE(report->RunCommand(9104));
    report->SetStatusDisplay(true, true, false);
    bool enabled = false, marked = false;
    ASSERT_TRUE(report->GetCommandState(9104, enabled, marked));
    EXPECT_TRUE(enabled && marked);
    ASSERT_TRUE(report->GetCommandState(9113, enabled, marked));
    EXPECT_TRUE(marked);
    report.reset();
    ZEBCompteBilanCroisePrefs stored;
    G().GetBilanCroisePrefs(stored);
    EXPECT_EQ(stored.displayMode, 5);
    EXPECT_EQ(stored.showPointe, 0);
    EXPECT_EQ(CPGetMonth(stored.period.end), 12);
    EXPECT_EQ(G().GetBilanCroiseWindow(), nullptr);

    // A mode outside 1 to 5 and a period that is none read as their defaults; the
    // reserved byte stays as it was read.
    stored.displayMode = 9;
    stored.period.end = 0;
    stored.pad9 = 0x5A;
    stored.pad21 = 0x33;
    G().SetBilanCroisePrefs(stored);
    {
        ZEBUserBilanCroise other(&G(), true);
        EXPECT_EQ(other.GetDisplayMode(), 1);
        EXPECT_FALSE(other.ShowsReconciled());
        EXPECT_EQ(other.CountMonths(), 12);
        EXPECT_EQ(other.GetPrefs().pad9, 0x5A);
        EXPECT_EQ(other.GetPrefs().pad21, 0);   // not the report's
    }
    G().GetBilanCroisePrefs(stored);
    EXPECT_EQ(stored.pad9, 0x5A);
    EXPECT_EQ(stored.pad21, 0x33);
    EXPECT_EQ(stored.displayMode, 1);
}

TEST_F(UserBilanCroiseTest, EditCommandsActOnTheWholeLineSelected)
{
    MakeView();
    const auto allDisabled = [&](const char* what) {
        for (CPCommand command : {15, 4600, 4601, 4602})
            EXPECT_FALSE(Enabled(command)) << what << " " << command;
    };
    allDisabled("nothing");
    for (SInt16 row : {3, 4}) {   // "Non défini", "Total"
        SelectRows({row});
        allDisabled("line");
    }
    view->GetSelection()->Clear();
    view->GetSelection()->SelectCell(1, 1, 0);
    allDisabled("cell");
    SelectRows({1});
    for (CPCommand command : {15, 4600, 4601, 4602})
        EXPECT_TRUE(Enabled(command)) << command;
    ResID id = 0;
    EXPECT_TRUE(report->GetSelectedCategory(id) && id == alimentation);
    EXPECT_FALSE(report->GetSelectedAllocation(id));
    view->GetSelection()->Clear();
    view->GetSelection()->SelectColumn(1, 0);
    EXPECT_TRUE(report->GetSelectedAllocation(id) && id == maison);
    EXPECT_FALSE(report->GetSelectedCategory(id));

    services.ExpectAlert("Impossible de supprimer cette affectation, elle est utilisée dans A");
    ASSERT_TRUE(report->RunCommand(15));
    EXPECT_TRUE(G().GetAffectations()->Exists(maison));

    // Transposed, whole columns are categories: 4601 renames Salaire onto Alimentation,
    // asking first; the group's rename merges them.
    view->SwapRowsAndColumns();
    view->GetSelection()->SelectColumn(RowOf(salaire), 0);
    EXPECT_TRUE(report->GetSelectedCategory(id) && id == salaire);
    services.ExpectAskText("Nouveau nom pour la catégorie", "Alimentation");
    services.ExpectAsk("Attention, la catégorie existe déjà, regrouper les deux catégories ensemble ?", true);
    ASSERT_TRUE(report->RunCommand(4601));
    EXPECT_FALSE(G().GetCategories()->Exists(salaire));
    EXPECT_EQ(Titles(report->GetRows()), (Texts{"Alimentation", "Non défini", "Total"}));
    EXPECT_EQ(Row(1), (Texts{"1 860", "-30", "1 830"}));
    services.VerifyAllConsumed();
}

TEST_F(UserBilanCroiseTest, MergingKeepsTheTargetAndMovesTheOperations)
{
    MakeView();
    Categorie record;
    Categorie::Init(record);
    const ResID courses = G().GetCategories()->UniqueID();
    G().GetCategories()->AddRecord(courses, PString("Courses"), record, nullptr);
    SelectRows({RowOf(alimentation), RowOf(salaire)});
    services.ExpectChoose("Regrouper avec quelle catégorie", RowOf(courses));
    ASSERT_TRUE(report->RunCommand(4602));
    EXPECT_FALSE(G().GetCategories()->Exists(alimentation));
    EXPECT_FALSE(G().GetCategories()->Exists(salaire));
    ASSERT_TRUE(G().GetCategories()->Exists(courses));
    EXPECT_EQ(Titles(report->GetRows()), (Texts{"Courses", "Non défini", "Total"}));
    EXPECT_EQ(Row(1), (Texts{"1 860", "-30", "1 830"}));
    EXPECT_EQ(Opened(1, 1), (Texts{"A1", "B1", "A3"}));
    services.VerifyAllConsumed();
}

TEST_F(UserBilanCroiseTest, PrintingDrawsTheGridBetweenTheStripsUnderTheTitle)
{
    MakeView();
    SInt16 across = 0, down = 0;
    bool acrossFirst = false;
    report->GetPageCount(Rect{0, 0, 800, 600}, across, down, acrossFirst);
    ASSERT_EQ(std::pair(across, down), std::pair(SInt16(1), SInt16(1)));
    RecordingGraphicEnv env;
    CPPrintDoc doc(*report, 1, 1, 1, 1);
    CPPrintPage page(doc, 1, 1, 1);
    report->DrawPrintPage(doc, page, env, Rect{0, 0, 800, 600});
    bool header = false, footer = false, total = false;
    for (const std::string& call : env.calls) {
        header |= call.find("Famille (Bilan global croise) - Janvier/Mars 2024 - ") != std::string::npos;
        footer |= call.find("Page 1/1") != std::string::npos;
        total |= call.find("1 821") != std::string::npos;
    }
    EXPECT_TRUE(header);
    EXPECT_TRUE(footer);
    EXPECT_TRUE(total);
}

TEST_F(UserBilanCroiseTest, ListCommandsOpenTheGroupsTabsAndSortTheLines)
{
    std::vector<SInt16> tabs;
    auto saved = ZEBUserPreferences::PreferencesOpener();
    ZEBUserPreferences::PreferencesOpener() = [&](ZEBUserPreferences&, SInt16 tab) { tabs.push_back(tab); };
    ASSERT_TRUE(report->RunCommand(kZEBBilanCroiseCategoriesCommand));
    ASSERT_TRUE(report->RunCommand(kZEBBilanCroiseAllocationsCommand));
    ZEBUserPreferences::PreferencesOpener() = saved;
    EXPECT_EQ(tabs, (std::vector<SInt16>{6, 7}));

    // "Salaire" moved first by hand, then the sort puts it back after "Alimentation".
    ASSERT_TRUE(G().GetCategories()->Move(2, 1));
    EXPECT_EQ(Titles(report->GetRows()), (Texts{"Salaire", "Alimentation", "Non défini", "Total"}));
    EXPECT_EQ(Row(1), (Texts{"2 000", "", "2 000"}));
    ASSERT_TRUE(report->RunCommand(kZEBBilanCroiseSortCategoriesCommand));
    EXPECT_EQ(Titles(report->GetRows()), (Texts{"Alimentation", "Salaire", "Non défini", "Total"}));
    EXPECT_EQ(Row(1), (Texts{"-140", "-30", "-170"}));
    // 2027 is the main window's: passed on.
    bool enabled = false, marked = false;
    ASSERT_TRUE(report->GetCommandState(kZEBBilanCroisePageCommand, enabled, marked));
    EXPECT_TRUE(enabled && !marked);
    EXPECT_FALSE(report->RunCommand(kZEBBilanCroisePageCommand));
}

}  // namespace

namespace {

// The same totals through the chain of the base's calls for each record (a subclass's
// walks do not count straight into the items, nor share them).
class ChainedBilanCroiseTotaux : public ZEBUserBilanCroiseTotaux {
public:
    using ZEBUserBilanCroiseTotaux::ZEBUserBilanCroiseTotaux;
};

TEST_F(UserBilanCroiseTest, OneWalkForTheThreeTotalsCountsAsTheChainOfCallsDoes)
{
    // Split operations in both currencies, with VAT, parts without category or
    // allocation, and parts attributed to the months around the turn of the year.
    struct Split {
        ZEBCompte* account;
        int day, month;
        const char* category;
        double amount, vat;
        std::vector<std::tuple<const char*, bool, double, double, CPMonth>> parts;
    };
    const std::vector<Split> splits = {
        {a, 4, 2, "Alimentation", -120.37, -20.06, {{"Salaire", true, -40.11, -6.68, 2}, {"", false, -19.99, 0, 3}}},
        {b, 28, 1, "", -77.77, -12.96, {{"Alimentation", true, -33.33, -5.55, 12}, {"Salaire", false, -11.11, -1.85, 1}}},
        {b, 15, 3, "Salaire", 250.5, 0, {{"Alimentation", true, 100.25, 0, 3}}},
    };
    for (const Split& s : splits) {
        const UInt32 id = Add(s.account, s.day, s.month, "Partagée", s.category, true, s.amount, kOpEngage);
        Operation op;
        s.account->GetOperation(id, op);
        op.montantTva = s.vat;
        s.account->ModifyOperation(id, op);
        for (const auto& [category, inMaison, amount, vat, month] : s.parts) {
            SousOperation sop;
            SousOperation::Init(sop);
            sop.categorie = AccountCategory(s.account, category);
            sop.affectation = inMaison ? AccountMaison(s.account) : 0;
            sop.montant = amount;
            sop.montantTva = vat;
            sop.mois = month;
            UInt32 sopId = 0;
            s.account->AddSousOperation(id, sop, sopId);
        }
    }
    std::unique_ptr<ZEBUserBilanCroiseTotaux> shared[3], chained[3];
    std::unique_ptr<TotalizerCounter> counters[3];
    for (int n = 0; n < 3; ++n) {
        shared[n] = std::make_unique<ZEBUserBilanCroiseTotaux>(&G());
        chained[n] = std::make_unique<ChainedBilanCroiseTotaux>(&G());
        counters[n] = std::make_unique<TotalizerCounter>(*shared[n]);
    }
    const auto same = [&](const char* when) {
        for (int n = 0; n < 3; ++n) {
            const auto& x = shared[n]->GetItems();
            const auto& y = chained[n]->GetItems();
            ASSERT_EQ(x.size(), y.size()) << when << ", totals " << n;
            for (size_t i = 0; i < x.size(); ++i) {
                EXPECT_EQ(std::make_pair(x[i].first, x[i].second), std::make_pair(y[i].first, y[i].second)) << when;
                const ExtMontantSet &p = x[i].amounts, &q = y[i].amounts;
                EXPECT_EQ(std::make_tuple(p.depense.prevu, p.depense.engage, p.depense.pointe, p.recette.prevu,
                                          p.recette.engage, p.recette.pointe),
                          std::make_tuple(q.depense.prevu, q.depense.engage, q.depense.pointe, q.recette.prevu,
                                          q.recette.engage, q.recette.pointe))
                    << when << ", totals " << n << ", item " << i;
            }
        }
    };
    const SInt16 periods[2][3][4] = {{{1, 2024, 3, 2024}, {1, 2023, 3, 2023}, {12, 2023, 2, 2024}},
                                     {{11, 2023, 12, 2023}, {1, 2024, 12, 2024}, {1, 2024, 1, 2024}}};
    for (const auto& keys : periods) {
        ZEBUserBilanCroiseTotaux* totals[3] = {shared[0].get(), shared[1].get(), shared[2].get()};
        ZEBUserBilanCroiseTotaux::SetKeysTogether(totals, keys, 3);
        for (int n = 0; n < 3; ++n)
            chained[n]->SetKeys(keys[n][0], keys[n][1], keys[n][2], keys[n][3]);
        same("shared walk");
        EXPECT_FALSE(shared[0]->GetItems().empty());
    }
    EXPECT_EQ(shared[1]->GetItems().size(), 6u);   // every pair of 2024
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(counters[n]->Count(kTotalizerChanged), 2) << "totals " << n;
    // Keys that stay rebuild none.
    ZEBUserBilanCroiseTotaux* totals[3] = {shared[0].get(), shared[1].get(), shared[2].get()};
    ZEBUserBilanCroiseTotaux::SetKeysTogether(totals, periods[1], 3);
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(counters[n]->Count(kTotalizerChanged), 2) << "totals " << n;
    // A whole account taken out walks it the other way; each totals listens to it again
    // after a shared rebuild.
    for (auto& counter : counters)
        counter->StopListeningToAll();
    ASSERT_TRUE(A().SetModuleFlag(2, 5, false));
    same("account taken out");
    ASSERT_TRUE(A().SetModuleFlag(2, 5, true));
    same("account put back");
    Operation op;
    b->GetOperation(b1, op);
    op.montant = -200;
    b->ModifyOperation(b1, op);
    same("one operation changed");
}

} // namespace
