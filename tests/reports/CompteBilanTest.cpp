// One account's category reports over account A of the report group, with a savings
// category added: A1 10/01 Alimentation -50 reconciled, A2 05/02 Alimentation -30
// planned, A3 31/01 Salaire +2000 committed, A4 15/03 Epargne -200 reconciled.
#include "account/ZEBCompteTotaux.h"
#include "reports/account/ZEBCompteBilan.h"
#include "reports/account/ZEBCompteReportDetailFilter.h"
#include "reports/account/ZEBCompteSubBilan.h"
#include "tests/reports/ReportsTestSupport.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/tables/ZEBTableView.h"

namespace {

using Texts = std::vector<std::string>;

class CompteBilanTest : public ReportsGroupTest {
protected:
    ResID epargne = 0;
    UInt32 a4 = 0;

    void SetUp() override
    {
        ReportsGroupTest::SetUp();
        a4 = Add(a, 15, 3, "A4", "Epargne", false, -200, kOpPointe);
        epargne = AccountCategory(a, "Epargne");
        SetType("Alimentation", 1);
        SetType("Salaire", 2);
        SetType("Epargne", 3);
    }
    void SetType(const std::string& name, UInt8 type)
    {
        const ResID id = AccountCategory(a, name);
        Categorie record;
        ASSERT_TRUE(a->GetCategories()->SafeRead(id, &record, sizeof record));
        record.type = type;
        a->GetCategories()->Write(id, &record, sizeof record);
    }
    static void Quarter(ZEBCompteBilan& report)
    {
        report.GetPeriod() = CPMonthPeriod(1, 2024, 3, 2024);
        report.PeriodChangeSteps(false);
    }
    static Texts Row(ZEBCompteBilan& report, SInt16 row, SInt16 line = 1)
    {
        return GridRow(report, row, line);
    }
    Texts Opened(ZEBCompteBilan& report, SInt16 row, SInt16 column, SInt16 line = 1)
    {
        return OpenedInA<ZEBCompteReportDetailFilter>(report, row, column, line);
    }
    // The row of a category of the report's set.
    static SInt16 RowOf(ZEBCompteBilan& report, ResID id)
    {
        CPResourceSet* set = report.GetCategorySet();
        for (SInt16 p = 1; p <= set->Count(); ++p)
            if (set->IdAt(p) == id)
                return p;
        return 0;
    }
};

TEST_F(CompteBilanTest, AllCategoriesGridAndItsFigures)
{
    ZEBCompteBilan report(*a, 0, a->GetCategories(), true);
    Quarter(report);
    EXPECT_EQ(report.GetKind(), OSType('eBil'));
    PString title;
    report.GetKindTitle(title);
    EXPECT_EQ(U(title.Data()), "A (Bilan)");
    EXPECT_EQ(HeaderTitles(report.GetColumns()), (Texts{"Janvier 24", "Février 24", "Mars 24", "Total"}));
    const Texts rows = HeaderTitles(report.GetRows());
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(Texts(rows.end() - 3, rows.end()), (Texts{"Non définie", "Total", "Cumul"}));

    const ResID alimentation = AccountCategory(a, "Alimentation"), salaire = AccountCategory(a, "Salaire");
    const SInt16 ra = RowOf(report, alimentation), rs = RowOf(report, salaire), re = RowOf(report, epargne);
    ASSERT_TRUE(ra && rs && re);
    EXPECT_EQ(Row(report, ra), (Texts{"-50", "-30", "", "-80"}));
    EXPECT_EQ(Row(report, rs), (Texts{"2 000", "", "", "2 000"}));
    EXPECT_EQ(Row(report, re), (Texts{"", "", "-200", "-200"}));
    EXPECT_EQ(Row(report, 5), (Texts{"1 950", "-30", "-200", "1 720"}));   // Total
    EXPECT_EQ(Row(report, 6), (Texts{"1 950", "1 920", "1 720", ""}));     // Cumul

    // A figure opens the account's operations behind it; the cumul up to its month.
    EXPECT_EQ(Opened(report, ra, 1), (Texts{"A1"}));
    EXPECT_EQ(Opened(report, ra, 4), (Texts{"A1", "A2"}));
    EXPECT_EQ(Opened(report, 5, 3), (Texts{"A4"}));
    EXPECT_EQ(Opened(report, 6, 2), (Texts{"A1", "A2", "A3"}));

    // A change of an operation reaches the grid through the account's totals.
    Operation op;
    a->GetOperation(a2, op);
    op.montant = -70;
    a->ModifyOperation(a2, op);
    EXPECT_EQ(Row(report, ra), (Texts{"-50", "-70", "", "-120"}));
    EXPECT_EQ(a->GetModule(ZEBCompteModuleKind::Bilan, 0), &report);
}

TEST_F(CompteBilanTest, SubReportsKeepTheirTypeAndShareTheAccountsRecord)
{
    {
        ZEBCompteSubBilan expenses(*a, 1, true);
        Quarter(expenses);
        EXPECT_EQ(expenses.GetKind(), OSType('eBiD'));
        EXPECT_EQ(HeaderTitles(expenses.GetRows()), (Texts{"Alimentation", "Total", "Cumul"}));
        EXPECT_EQ(Row(expenses, 1), (Texts{"-50", "-30", "", "-80"}));
        // Total of an expenses report opens the expense categories only.
        EXPECT_EQ(Opened(expenses, 2, 4), (Texts{"A1", "A2"}));
        ASSERT_TRUE(expenses.RunCommand(9101));   // mode 2: expenses, income
        EXPECT_EQ(expenses.GetDisplayMode(), 2);
        bool enabled = false, marked = false;
        ASSERT_TRUE(expenses.GetCommandState(9101, enabled, marked));
        EXPECT_TRUE(enabled && marked);
        EXPECT_EQ(a->GetModule(ZEBCompteModuleKind::Bilan, 1), &expenses);
    }
    EXPECT_EQ(a->GetModule(ZEBCompteModuleKind::Bilan, 1), nullptr);
    ZEBCompteBilanPrefs stored;
    a->GetBilanPrefs(stored);
    EXPECT_EQ(stored.displayMode, 2);   // record 1001 written back
    EXPECT_EQ(stored.period.begin, CPMonthPeriod(1, 2024, 3, 2024).GetStart());

    ZEBCompteSubBilan savings(*a, 3, false);
    EXPECT_EQ(savings.GetDisplayMode(), 2);   // the same record for every kind
    Quarter(savings);
    PString title;
    savings.GetKindTitle(title);
    EXPECT_EQ(U(title.Data()), "A (Bilan de l'épargne)");
    EXPECT_EQ(HeaderTitles(savings.GetRows()), (Texts{"Epargne", "Total", "Cumul"}));
    EXPECT_EQ(Row(savings, 1, 1), (Texts{"", "", "-200", "-200"}));   // line 1: expenses
    EXPECT_EQ(Row(savings, 1, 2), (Texts{"", "", "", ""}));           // line 2: income
    EXPECT_EQ(a->GetModule(ZEBCompteModuleKind::Bilan, 3), nullptr);  // not registered
}

TEST_F(CompteBilanTest, ObjectivesStatusesAndCategoryCommands)
{
    ZEBCompteSubBilan income(*a, 2, false);
    Quarter(income);
    ASSERT_TRUE(income.RunCommand(9107));
    EXPECT_EQ(HeaderTitles(income.GetColumns()),
              (Texts{"Janvier 24", "Février 24", "Mars 24", "Total", "Moyenne", "Objectif", "Ecart"}));
    ASSERT_TRUE(income.RunCommand(1901));   // committed hidden
    EXPECT_FALSE(income.ShowsCommitted());
    EXPECT_EQ(Row(income, 1)[3], "");

    // The category commands need a selected row.
    bool enabled = true, marked = true;
    ASSERT_TRUE(income.GetCommandState(4101, enabled, marked));
    EXPECT_FALSE(enabled);
    ZEBTableView view(&income, &income.GetTable(), nullptr, 0, nullptr, nullptr, income.GetReportTopLeft(),
                      &income.GetColumns(), &income.GetRows(), nullptr, nullptr, 1, 0, 0, 800, 400, 0);
    view.CreateSubViews();
    income.AttachTableView(&view);
    view.SetSelection(view.NewSelection());
    view.GetSelection()->SetItems({CPTableSelectionItem{1, 1}}, CPTableSelectionItem{1, 1});
    ASSERT_TRUE(income.GetCommandState(4101, enabled, marked));
    EXPECT_TRUE(enabled);
    EXPECT_EQ(income.GetSelectedRecord(income.GetCategorySet()), AccountCategory(a, "Salaire"));
    ASSERT_TRUE(income.GetCommandState(4110, enabled, marked));
    EXPECT_TRUE(enabled);
    income.AttachTableView(nullptr);
}

} // namespace
