// One account's allocations report over account A of the report group: A1 10/01
// Alimentation Maison -50 reconciled, A2 05/02 Alimentation -30 planned, A3 31/01
// Salaire Maison +2000 committed.
#include "account/ZEBCompteTotaux.h"
#include "reports/account/ZEBCompteAffectations.h"
#include "reports/account/ZEBCompteReportDetailFilter.h"
#include "tests/reports/ReportsTestSupport.h"

namespace {

using Texts = std::vector<std::string>;

class CompteAffectationsTest : public ReportsGroupTest {
protected:
    static void Quarter(ZEBCompteAffectations& report)
    {
        report.GetPeriod() = CPMonthPeriod(1, 2024, 3, 2024);
        report.PeriodChangeSteps(false);
    }
    static Texts Row(ZEBCompteAffectations& report, SInt16 row, SInt16 line = 1)
    {
        return GridRow(report, row, line);
    }
    Texts Opened(ZEBCompteAffectations& report, SInt16 row, SInt16 column, SInt16 line = 1)
    {
        return OpenedInA<ZEBCompteReportDetailFilter>(report, row, column, line);
    }
};

TEST_F(CompteAffectationsTest, GridDetailsAndSettings)
{
    {
        ZEBCompteAffectations report(*a, true);
        Quarter(report);
        EXPECT_EQ(report.GetKind(), OSType('eBiA'));
        PString title;
        report.GetKindTitle(title);
        EXPECT_EQ(U(title.Data()), "A (Bilan des affectations)");
        EXPECT_EQ(HeaderTitles(report.GetColumns()), (Texts{"Janvier 24", "Février 24", "Mars 24", "Total"}));
        EXPECT_EQ(HeaderTitles(report.GetRows()), (Texts{"Maison", "Non définie", "Total", "Cumul"}));
        EXPECT_EQ(Row(report, 1), (Texts{"1 950", "", "", "1 950"}));
        EXPECT_EQ(Row(report, 2), (Texts{"", "-30", "", "-30"}));
        EXPECT_EQ(Row(report, 3), (Texts{"1 950", "-30", "", "1 920"}));
        EXPECT_EQ(Row(report, 4), (Texts{"1 950", "1 920", "1 920", ""}));
        EXPECT_EQ(Opened(report, 1, 1), (Texts{"A1", "A3"}));
        EXPECT_EQ(Opened(report, 2, 4), (Texts{"A2"}));
        EXPECT_EQ(Opened(report, 4, 2), (Texts{"A1", "A2", "A3"}));

        // Mode 2: expenses, then income.
        ASSERT_TRUE(report.RunCommand(9101));
        EXPECT_EQ(Row(report, 1, 1), (Texts{"-50", "", "", "-50"}));
        EXPECT_EQ(Row(report, 1, 2), (Texts{"2 000", "", "", "2 000"}));
        EXPECT_EQ(Opened(report, 1, 1, 2), (Texts{"A3"}));

        // A new operation reaches the grid through the account's totals.
        Add(a, 3, 3, "A5", "", true, -25, kOpPointe);
        EXPECT_EQ(Row(report, 1, 1), (Texts{"-50", "", "-25", "-75"}));

        ASSERT_TRUE(report.RunCommand(9107));
        EXPECT_EQ(report.GetColumns().Count(), 7);
        bool enabled = true, marked = true;
        ASSERT_TRUE(report.GetCommandState(4101, enabled, marked));
        EXPECT_FALSE(enabled);   // no line selected
        EXPECT_EQ(a->GetModule(ZEBCompteModuleKind::Affectations), &report);
    }
    EXPECT_EQ(a->GetModule(ZEBCompteModuleKind::Affectations), nullptr);
    ZEBCompteAffectationsPrefs stored;
    a->GetAffectationsPrefs(stored);
    EXPECT_EQ(stored.displayMode, 2);
    EXPECT_EQ(stored.showObjectifs, 1);
}

} // namespace
