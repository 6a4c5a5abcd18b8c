// The pieces the group reports share: the category totals by attribution month, the
// detail filters and the detail window, the period commands, the display modes.
#include <cmath>

#include "core/CPDate.h"
#include "reports/details/ZEBUserDetail.h"
#include "reports/ZEBReportModes.h"
#include "reports/ZEBReportPeriod.h"
#include "tests/reports/DetailCellsSupport.h"
#include "tests/reports/ReportsTestSupport.h"
#include "ui/tables/ZEBTableView.h"

namespace {

using ReportsBaseTest = ReportsGroupTest;

double Shown(const ExtMontantSet& m) { return m.TotalAll(); }

TEST_F(ReportsBaseTest, CategoryTotalsByAttributionMonthInTheReferenceCurrency)
{
    std::vector<CatTotalItem> items;
    ExtMontantSet total;
    T().GetCatTotals(alimentation, 1, 2024, 3, 2024, items, total);   // computed on first use
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].month, 1);
    EXPECT_EQ(items[2].month, 3);
    EXPECT_EQ(items[2].categorie, alimentation);
    EXPECT_DOUBLE_EQ(Shown(items[0].montants), -140);   // -50 and -100 $ at 0.9
    EXPECT_DOUBLE_EQ(items[0].montants.depense.pointe, -140);
    EXPECT_DOUBLE_EQ(Shown(items[1].montants), -30);
    EXPECT_TRUE(items[2].montants.IsZero());
    EXPECT_DOUBLE_EQ(Shown(total), -170);
    EXPECT_DOUBLE_EQ(Shown(T().GetCatTotal(0, 3, 2024)), -9);
    EXPECT_DOUBLE_EQ(T().GetCatTotal(salaire, 1, 2024).recette.engage, 2000);

    // A range ending before its start gives nothing; a year end is crossed.
    T().GetCatTotals(alimentation, 3, 2024, 1, 2024, items, total);
    EXPECT_TRUE(items.empty() && total.IsZero());
    T().GetCatTotals(alimentation, 11, 2023, 2, 2024, items, total);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1].year, 2023);
    EXPECT_EQ(items[2].year, 2024);

    // A2 attributed to March counts there although dated in February.
    Operation op;
    a->GetOperation(a2, op);
    op.mois = 3;
    a->ModifyOperation(a2, op);
    EXPECT_TRUE(T().GetCatTotal(alimentation, 2, 2024).IsZero());
    EXPECT_DOUBLE_EQ(Shown(T().GetCatTotal(alimentation, 3, 2024)), -30);
    // December attribution of a January date falls in the year before.
    a->GetOperation(a1, op);
    op.mois = 12;
    a->ModifyOperation(a1, op);
    EXPECT_DOUBLE_EQ(Shown(T().GetCatTotal(alimentation, 12, 2023)), -50);
}

TEST_F(ReportsBaseTest, DetailRowsAddUpToTheFigureThatOpensThem)
{
    struct Case {
        const char* what;
        std::unique_ptr<ZEBUserDetailFilter> filter;
        std::vector<std::string> labels;
        double sum;
    };
    std::vector<Case> cases;
    cases.push_back({"Alimentation January",
                     std::make_unique<ZEBUserBilanCatMonthDetailFilter>(&G(), 0, 7, 2, alimentation, 1, 2024, 2),
                     {"A1", "B1"}, -140});
    cases.push_back({"Alimentation January to March",
                     std::make_unique<ZEBUserBilanCatMonthsDetailFilter>(&G(), 0, 7, 2, alimentation, 1, 2024, 3,
                                                                         2024, 2),
                     {"A1", "B1", "A2"}, -170});
    cases.push_back({"Cumul of March", std::make_unique<ZEBUserBilanMonthsDetailFilter>(&G(), 0, 7, 2, 1, 2024, 3, 2024, 2),
                     {"A1", "B1", "A3", "A2", "B2"}, 1821});
    cases.push_back({"Non défini", std::make_unique<ZEBUserBilanCatMonthsDetailFilter>(&G(), 0, 7, 2, 0, 1, 2024, 3, 2024, 2),
                     {"B2"}, -9});
    cases.push_back({"reconciled only", std::make_unique<ZEBUserBilanMonthDetailFilter>(&G(), 0, 4, 2, 1, 2024, 2),
                     {"A1", "B1"}, -140});
    cases.push_back({"income only", std::make_unique<ZEBUserBilanMonthDetailFilter>(&G(), 0, 7, 1, 1, 2024, 2),
                     {"A3"}, 2000});
    cases.push_back({"income categories",
                     std::make_unique<ZEBUserBilanCatsMonthsDetailFilter>(&G(), 0, 7, 2, 1, 2024, 3, 2024, 2, 2),
                     {"A3"}, 2000});
    cases.push_back({"expense categories of January",
                     std::make_unique<ZEBUserBilanCatsMonthDetailFilter>(&G(), 0, 7, 2, 1, 1, 2024, 2),
                     {"A1", "B1"}, -140});
    for (Case& c : cases) {
        EXPECT_EQ(Labels(*c.filter), c.labels) << c.what;
        EXPECT_NEAR(Sum(*c.filter), c.sum, 1e-9) << c.what;
    }
    // Totals and details agree on those figures.
    EXPECT_DOUBLE_EQ(Shown(T().GetCatTotal(0, 3, 2024)), -9);
}

TEST_F(ReportsBaseTest, SplitOperationsAndNamesWithoutNamesakeFollowTheTotals)
{
    // A category the group lacks counts under "Non défini", and its detail lists it.
    G().LockMasterLists(true);   // the group does not take the account's new category in
    const UInt32 x = Add(a, 12, 1, "X", "Loisirs", false, -20, kOpEngage);
    G().LockMasterLists(false);
    ASSERT_FALSE(G().GetCategories()->ExistsNamed(PString("Loisirs")));
    // A split operation: 25 under Salaire as its remainder, 75 under Alimentation.
    const UInt32 split = Add(a, 14, 1, "S", "Salaire", false, -100, kOpEngage);
    SousOperation sop;
    SousOperation::Init(sop);
    sop.montant = -75;
    sop.categorie = AccountCategory(a, "Alimentation");
    UInt32 sid = 0;
    a->AddSousOperation(split, sop, sid);
    (void)x;

    ZEBUserBilanCatMonthDetailFilter undefined(&G(), 0, 7, 2, 0, 1, 2024, 2);
    EXPECT_EQ(Labels(undefined), (std::vector<std::string>{"X"}));
    EXPECT_DOUBLE_EQ(Sum(undefined), Shown(T().GetCatTotal(0, 1, 2024)));
    ZEBUserBilanCatMonthDetailFilter food(&G(), 0, 7, 2, alimentation, 1, 2024, 2);
    EXPECT_DOUBLE_EQ(Sum(food), Shown(T().GetCatTotal(alimentation, 1, 2024)));
    EXPECT_DOUBLE_EQ(Sum(food), -215);
    ZEBUserBilanCatMonthDetailFilter pay(&G(), 0, 7, 2, salaire, 1, 2024, 2);
    EXPECT_DOUBLE_EQ(Sum(pay), Shown(T().GetCatTotal(salaire, 1, 2024)));
    EXPECT_DOUBLE_EQ(Sum(pay), 1975);
}

TEST_F(ReportsBaseTest, TheDetailWindowListsCopiesSortedWithTheirCumul)
{
    auto filter = std::make_unique<ZEBUserCategorieDetailFilter>(&G(), alimentation);
    filter->SetShowRunningTotal(true);
    ZEBUserDetail* detail = ZEBUserDetail::Open(&G(), std::move(filter));
    ASSERT_NE(detail, nullptr);
    PString title;
    detail->GetTitle(title);
    EXPECT_NE(U(title).find(", Alimentation"), std::string::npos) << U(title);
    ASSERT_EQ(detail->GetRows().size(), 3u);
    EXPECT_EQ(U(detail->GetRows()[0].libelle), "A1");   // by date
    EXPECT_EQ(U(detail->GetRows()[1].libelle), "B1");
    EXPECT_EQ(U(detail->GetRows()[2].libelle), "A2");
    EXPECT_DOUBLE_EQ(detail->GetRows()[1].amount, -90);
    EXPECT_DOUBLE_EQ(detail->GetRows()[2].cumul, -170);
    EXPECT_EQ(U(detail->GetRows()[1].account), "B");
    // Operations without a category: their window says so.
    ZEBUserDetail* none = ZEBUserDetail::Open(&G(), std::make_unique<ZEBUserCategorieDetailFilter>(&G(), 0));
    ASSERT_NE(none, nullptr);
    none->GetTitle(title);
    EXPECT_NE(U(title).find(", Non défini"), std::string::npos) << U(title);

    // The grid: five columns with the cumul, the amounts as the group writes them.
    CPTable* table = detail->GetReportTable();
    EXPECT_EQ(detail->GetReportColumns()->Count(), 5);
    Str255 text = {};
    CPRGBColor colour{0, 0, 0};
    UInt8 style = 0, alignment = kCPAlignLeft;
    table->GetCellText(2, kUserDetailColumnMontant, 1, text, colour, style, alignment);
    EXPECT_EQ(U(text), "-90,00");
    table->GetTotalRowText(kUserDetailColumnMontant, 1, text, colour, style, alignment);
    EXPECT_EQ(U(text), "-170,00");

    // Closing an account leaves the lines as they were.
    Close(b);
    b = nullptr;
    EXPECT_EQ(detail->GetRows().size(), 3u);
    table->GetCellText(2, kUserDetailColumnLibelle, 1, text, colour, style, alignment);
    EXPECT_EQ(U(text), "B1");
}

// A detail's row as the tests compare it: its texts, its amount to the cent, its part
// (the sub-operation's rank under its operation).
struct DetailRow {
    std::string account, date, label, category;
    double amount;
    bool sub;
    UInt32 part;
    bool operator==(const DetailRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const DetailRow& r)
{
    return out << r.account << " " << r.date << " " << r.label << " [" << r.category << "] " << r.amount
               << (r.sub ? " part " : " ") << r.part;
}

TEST_F(ReportsBaseTest, TheCommittedDetailOfARangeIsEveryPartTheAccountsHoldInItsMonths)
{
    // Beside the fixture's (A3 alone committed in the range): the range's ends by the
    // attribution month, a deleted and a zero operation, split operations in both
    // accounts (one part deleted, one of income), a label too long to sit in a row, an
    // operation without category in dollars.
    const auto add = [&](ZEBCompte* account, int day, int month, int year, const char* label, const char* category,
                         double amount, int mois) {
        Operation op;
        Operation::Init(op);
        op.date = CPMakeDate(SInt16(day), SInt16(month), SInt16(year));
        op.mois = CPMonth(mois);
        PString::FromUTF8(label).CopyTo(op.libelle);
        op.categorie = AccountCategory(account, category);
        op.montant = amount;
        op.status = kOpEngage;
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    };
    const auto part = [&](ZEBCompte* account, UInt32 id, const char* category, double amount) {
        SousOperation sop;
        SousOperation::Init(sop);
        sop.montant = amount;
        sop.categorie = AccountCategory(account, category);
        UInt32 sid = 0;
        account->AddSousOperation(id, sop, sid);
        return sid;
    };
    const UInt32 veille = add(a, 31, 12, 2023, "Veille", "Alimentation", -5, 1);   // attributed to January
    Operation cheque;
    a->GetOperation(veille, cheque);
    PString::FromUTF8("17").CopyTo(cheque.noCheque);
    a->ModifyOperation(veille, cheque);
    add(a, 1, 1, 2024, "Réveillon", "Alimentation", -6, 12);  // to December before
    add(a, 31, 3, 2024, "Fin mars", "Alimentation", -7, 3);
    add(a, 1, 4, 2024, "Avril", "Alimentation", -8, 4);
    a->DeleteOperation(add(a, 15, 2, 2024, "Effacée", "Alimentation", -9, 2));
    add(a, 12, 2, 2024, "Zéro", "Alimentation", 0, 2);
    const char* const kLong = "Courses du mois au grand marché de la place centrale";
    const UInt32 courses = add(a, 14, 2, 2024, kLong, "Alimentation", -100, 2);
    part(a, courses, "Alimentation", -60);
    part(a, courses, "Salaire", 20);
    a->DeleteSousOperation(courses, part(a, courses, "Alimentation", -30));
    add(b, 20, 2, 2024, "Dollars", "", -50, 2);
    const UInt32 shared = add(b, 10, 3, 2024, "Partagé", "Alimentation", -200, 3);
    part(b, shared, "Salaire", -100);

    const std::vector<DetailRow> expected = {
        {"A", "31/12/2023", "Veille", "Alimentation", -5, false, 0},
        {"A", "31/01/2024", "A3", "Salaire", 2000, false, 0},
        {"A", "14/02/2024", kLong, "Alimentation", -60, true, 0},   // the remainder
        {"A", "14/02/2024", kLong, "Alimentation", -60, true, 1},
        {"A", "14/02/2024", kLong, "Salaire", 20, true, 2},
        {"B", "20/02/2024", "Dollars", "", -45, false, 0},
        {"B", "10/03/2024", "Partagé", "Alimentation", -90, true, 0},
        {"B", "10/03/2024", "Partagé", "Salaire", -90, true, 1},
        {"A", "31/03/2024", "Fin mars", "Alimentation", -7, false, 0},
    };
    const auto rowsOf = [&](const std::vector<ZEBUserDetailRow>& rows) {
        std::vector<DetailRow> out;
        for (const ZEBUserDetailRow& r : rows)
            out.push_back({U(r.account), U(CPDateToShortString(r.date)), U(r.libelle), U(r.categorie),
                           std::round(r.amount * 100) / 100, r.sub, r.part});
        return out;
    };
    struct Case {
        const char* what;
        std::unique_ptr<ZEBUserDetailFilter> filter;
        std::vector<DetailRow> rows;
        double total;
    };
    std::vector<Case> cases;
    cases.push_back({"every category",
                     std::make_unique<ZEBUserBilanMonthsDetailFilter>(&G(), 0, UInt8(1u << kOpEngage),
                                                                      kUserDetailBothSides, 1, 2024, 3, 2024, 0),
                     expected, 1663});
    // Through an add-on that reads more than the figures (here the cheque number): the
    // operations' whole records.
    struct NoCheque : ZEBDetailFilterAddOn {
        void AppendDescription(PString&) override {}
        bool AcceptsOperation(ZEBGroupAccount&, const Operation& op) override { return op.noCheque[0] == 0; }
        bool AcceptsSubOperation(ZEBGroupAccount&, const Operation&, const SousOperation&) override
        {
            return true;
        }
    };
    auto whole = std::make_unique<ZEBUserBilanMonthsDetailFilter>(&G(), 0, UInt8(1u << kOpEngage),
                                                                  kUserDetailBothSides, 1, 2024, 3, 2024, 0);
    whole->SetAddOn(new NoCheque);
    cases.push_back({"whole records", std::move(whole), std::vector<DetailRow>(expected.begin() + 1, expected.end()),
                     1668});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ZEBUserDetailRow> rows;
        c.filter->Collect(rows);
        EXPECT_EQ(rowsOf(rows), c.rows);
        ASSERT_EQ(rows.size(), c.rows.size());
        double cumul = 0;
        for (const ZEBUserDetailRow& r : rows) {
            cumul += r.amount;
            EXPECT_DOUBLE_EQ(r.cumul, cumul);
            EXPECT_EQ(r.status, kOpEngage);
            EXPECT_EQ(r.position, U(r.account) == "A" ? 1 : 2);
        }
        EXPECT_NEAR(cumul, c.total, 1e-9);
    }
    // The grid shows those texts.
    ZEBUserDetail* detail = ZEBUserDetail::Open(
        &G(), std::make_unique<ZEBUserBilanMonthsDetailFilter>(&G(), 0, UInt8(1u << kOpEngage), kUserDetailBothSides,
                                                               1, 2024, 3, 2024, 0));
    ASSERT_NE(detail, nullptr);
    const auto cells = [&](SInt16 row) { return DetailRowCells(*detail, row); };
    EXPECT_EQ(cells(5), (std::vector<std::string>{"A", "14/02/24", kLong, "Salaire", "20,00"}));
    EXPECT_EQ(cells(6), (std::vector<std::string>{"B", "20/02/24", "Dollars", "", "-45,00"}));
    EXPECT_EQ(cells(8), (std::vector<std::string>{"B", "10/03/24", "Partagé", "Salaire", "-90,00"}));
}

TEST_F(ReportsBaseTest, ADetailByDateKeepsTheAccountsOrderOnTheSameDayWhateverTheirOwnOrder)
{
    // Five accounts, some of them in date order, others not; days shared within an
    // account and between accounts.
    std::vector<ZEBCompte*> more;
    for (const char* name : {"C.zebcompte", "D.zebcompte", "E.zebcompte"}) {
        const SInt16 position = AddAccountFile(name);
        A().SetModuleFlag(position, 5, true);
        more.push_back(Open(position));
        ASSERT_NE(more.back(), nullptr);
    }
    ZEBCompte *c = more[0], *d = more[1], *e = more[2];
    Add(a, 15, 1, "A4", "", false, -1, kOpEngage);
    Add(b, 20, 3, "B3", "", false, -1, kOpEngage);
    Add(c, 5, 2, "C1", "", false, -1, kOpEngage);
    Add(c, 10, 1, "C2", "", false, -1, kOpEngage);
    Add(c, 20, 3, "C3", "", false, -1, kOpEngage);
    Add(d, 1, 1, "D1", "", false, -1, kOpEngage);
    Add(d, 31, 3, "D2", "", false, -1, kOpEngage);
    Add(e, 15, 1, "E1", "", false, -1, kOpEngage);
    ZEBUserBilanMonthsDetailFilter filter(&G(), 0, kUserDetailAllStatuses, kUserDetailBothSides, 1, 2024, 3, 2024, 0);
    EXPECT_EQ(Labels(filter), (std::vector<std::string>{"D1", "A1", "C2", "A4", "B1", "E1", "A3", "A2", "C1", "B2",
                                                        "B3", "C3", "D2"}));
}

TEST_F(ReportsBaseTest, TheTablesDetailMakerOpensGroupFiltersAndBeepsWithout)
{
    ZEBUserDetail::InstallDetailMaker();
    struct Grid : CPTable {
    } grid;
    CPTableTopLeft corner(nullptr);
    ZEBTableView view(nullptr, &grid, nullptr, 0, nullptr, nullptr, &corner, nullptr, nullptr, nullptr, nullptr, 1, 0,
                      0, 100, 100, 0);
    const UInt32 before = G().CountModules();
    view.ShowCellFilter(std::make_unique<ZEBUserBilanMonthDetailFilter>(&G(), 0, 7, 2, 1, 2024, 2), 0);
    EXPECT_EQ(G().CountModules(), before + 1);
    view.ShowCellFilter(nullptr, 0);
    EXPECT_EQ(services.beeps, 1);
    ZEBTableView::SetDetailMaker(nullptr);
}

TEST(ReportModes, LinesNamesSidesAndStatuses)
{
    EXPECT_EQ(ZEBReportModeLineCount(1), 1);
    EXPECT_EQ(ZEBReportModeLineCount(2), 2);
    EXPECT_EQ(ZEBReportModeLineCount(3), 3);
    EXPECT_EQ(ZEBReportModeLineCount(4), 2);
    EXPECT_EQ(ZEBReportModeLineCount(5), 3);
    EXPECT_EQ(ZEBReportModeLineCount(9), 1);   // out of range reads as 1
    struct Name {
        SInt16 mode, line;
        const char* text;
    };
    for (const Name& n : {Name{1, 1, "Montant"}, Name{2, 1, "Dépense"}, Name{2, 2, "Recette"}, Name{3, 1, "Prévu"},
                          Name{3, 3, "Pointé"}, Name{4, 2, "Période N-1"}, Name{5, 3, "Période N-2"}}) {
        PString text;
        CPRGBColor colour{};
        ZEBReportModeLineName(nullptr, n.mode, n.line, text, colour);
        EXPECT_EQ(U(text), n.text) << n.mode << "/" << n.line;
    }
    EXPECT_EQ(ZEBReportModeStatusMask(3, 1, true, true, true), 1);
    EXPECT_EQ(ZEBReportModeStatusMask(3, 3, true, true, true), 4);
    EXPECT_EQ(ZEBReportModeStatusMask(1, 1, true, true, false), 3);
    EXPECT_EQ(ZEBReportModeSide(2, 1), 0);
    EXPECT_EQ(ZEBReportModeSide(2, 2), 1);
    EXPECT_EQ(ZEBReportModeSide(3, 1), 2);
    EXPECT_EQ(ZEBReportModeYearsBack(5, 3), 2);
    EXPECT_EQ(ZEBReportModeYearsBack(3, 3), 0);
    ExtMontantSet m;
    m.depense = MontantSet(-1, -2, -4);
    m.recette = MontantSet(10, 20, 40);
    EXPECT_DOUBLE_EQ(ZEBReportModeLineAmounts(2, 1, m).Total(), -7);
    EXPECT_DOUBLE_EQ(ZEBReportModeLineAmounts(3, 2, m).engage, 18);
    EXPECT_DOUBLE_EQ(ZEBReportModeLineAmounts(3, 2, m).Total(), 18);
    EXPECT_DOUBLE_EQ(ZEBReportShownAmount(ZEBReportModeLineAmounts(1, 1, m), true, false, true), 45);
    CPRGBColor colour{};
    EXPECT_EQ(ZEBReportModeLineSymbol(nullptr, 3, 2, colour), 0xA5);
    EXPECT_EQ(ZEBReportModeLineSymbol(nullptr, 4, 1, colour), 'N');
    EXPECT_EQ(ZEBReportModeLineSymbol(nullptr, 2, 1, colour), 0);
}

class ReportPeriodTest : public ServicesTest {};

TEST_F(ReportPeriodTest, PeriodCommandsAskAndRefuseWhatDoesNotRead)
{
    CPMonthPeriod period(1, 2024, 3, 2024);
    EXPECT_EQ(U(ZEBReportPeriodText(period)), "Janvier 24 - Mars 24");
    SInt16 month = 0, year = 0;
    ZEBReportColumnMonth(period, 12, month, year);
    EXPECT_EQ(month, 12);
    ZEBReportColumnMonth(period, 13, month, year);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(year, 2025);

    services.ExpectAskText("Afficher combien de mois", "-4");
    EXPECT_EQ(ZEBRunReportPeriodCommand(period, 9106), ZEBReportPeriodChange::Changed);
    EXPECT_EQ(period.GetMonthCount(), 0);   // below 0 counts as 0
    EXPECT_EQ(U(ZEBReportPeriodText(period)), "");
    services.ExpectAskText("Afficher combien de mois", "121");
    EXPECT_EQ(ZEBRunReportPeriodCommand(period, 9106), ZEBReportPeriodChange::Unchanged);
    EXPECT_EQ(services.beeps, 1);
    services.ExpectAskText("Afficher combien de mois", "douze");
    EXPECT_EQ(ZEBRunReportPeriodCommand(period, 9106), ZEBReportPeriodChange::Unchanged);
    EXPECT_EQ(services.beeps, 2);
    services.ExpectAskText("Afficher combien de mois", "6");
    ZEBRunReportPeriodCommand(period, 9106);
    EXPECT_EQ(period.GetMonthCount(), 6);

    // The start keeps the number of months; an answer that is no date changes nothing.
    services.ExpectAskText("Date de début de période", "01/11/23");
    EXPECT_EQ(ZEBRunReportPeriodCommand(period, 9105), ZEBReportPeriodChange::Changed);
    EXPECT_EQ(U(ZEBReportPeriodText(period)), "Novembre 23 - Avril 24");
    services.ExpectAskText("Date de début de période", "demain");
    ZEBRunReportPeriodCommand(period, 9105);
    EXPECT_EQ(U(ZEBReportPeriodText(period)), "Novembre 23 - Avril 24");

    bool enabled = false, marked = false;
    EXPECT_TRUE(ZEBReportPeriodCommandState(period, 9111, enabled, marked));
    EXPECT_TRUE(enabled && marked);   // six months
    EXPECT_EQ(ZEBRunReportPeriodCommand(period, 9114), ZEBReportPeriodChange::Changed);
    EXPECT_EQ(period.GetMonthCount(), 24);
    EXPECT_EQ(ZEBRunReportPeriodCommand(period, 9108), ZEBReportPeriodChange::ChangedWithRows);
    EXPECT_EQ(U(ZEBReportPeriodText(period)), "Novembre 21 - Octobre 23");
    EXPECT_EQ(ZEBRunReportPeriodCommand(period, 42), ZEBReportPeriodChange::NotHandled);
    services.VerifyAllConsumed();
}

}  // namespace
