// The filters report of one account (A of the fixture group) with the filters
// "[1]Alimentation" (its category Alimentation) and "[2]Salaire" (its category Salaire):
// the grid over January to March 2024 (Total and Cumul lines, the sum of both filters),
// the operations behind a figure, no detail of a sum, the sheets kept and fallen back
// on, and the sums following the account's changes.
#include "account/ZEBCompte.h"
#include "account/sets/ZEBCompteFiltersSet.h"
#include "core/collections/CPArray_T.h"
#include "records/ZEBSelectionMask.h"
#include "reports/group/ZEBCompteFiltres.h"
#include "tests/reports/ReportsTestSupport.h"
#include "tests/support/SelectionMaskSupport.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/tables/ZEBTableView.h"

namespace {

class CompteFiltresTest : public ReportsGroupTest {
protected:
    std::unique_ptr<ZEBCompteFiltres> report;

    void SetUp() override
    {
        ReportsGroupTest::SetUp();
        AddFilter(1, "[1]Alimentation", AccountCategory(a, "Alimentation"));
        AddFilter(2, "[2]Salaire", AccountCategory(a, "Salaire"));
        Make(true);
    }
    void TearDown() override
    {
        report.reset();
        ReportsGroupTest::TearDown();
    }
    void Make(bool registered)
    {
        report.reset();
        report = std::make_unique<ZEBCompteFiltres>(*a, registered, 2201);
        report->GetPeriod() = CPMonthPeriod(1, 2024, 3, 2024);
        report->PeriodChangeSteps();
    }
    void AddFilter(ResID id, const std::string& name, ResID category)
    {
        ZEBSelectionMask mask;
        SelectCategory(mask, category);
        PString text(name.c_str());
        static_cast<ZEBCompteFiltersSet*>(a->GetFilters())->AddMask(id, text, mask, nullptr);
    }
    using Texts = std::vector<std::string>;
    Texts Row(SInt16 row)
    {
        return GridRow(*report, row);
    }
    std::string RowTitle(SInt16 row)
    {
        Str255 text = {};
        UInt8 style = 0;
        CPRGBColor colour{0, 0, 0};
        report->GetRows().GetTitle(row, text, style, colour);
        return U(text);
    }
    Texts Labels(const ZEBDetailFilter& filter)
    {
        std::vector<UInt32> ids;
        dynamic_cast<const ZEBCompteOperationFilter&>(filter).Collect(ids);
        return OperationLabels(*a, ids);
    }
};

TEST_F(CompteFiltresTest, GridSumsTheAccountsOperationsByFilterAndMonth)
{
    EXPECT_EQ(U(report->GetFiltresTitle()), "A (Filtres)");
    ASSERT_EQ(report->GetRows().Count(), 4);   // two filters, Total, Cumul
    EXPECT_EQ(RowTitle(1), "Alimentation");   // without its bracketed prefix
    EXPECT_EQ(RowTitle(2), "Salaire");
    EXPECT_EQ(Row(1), (Texts{"-50", "-30", "", "-80"}));
    EXPECT_EQ(Row(2), (Texts{"2 000", "", "", "2 000"}));
    EXPECT_EQ(Row(3), (Texts{"1 950", "-30", "", "1 920"}));
    EXPECT_EQ(Row(4), (Texts{"1 950", "1 920", "1 920", ""}));
    // Only what is shown of the statuses.
    report->SetStatusDisplay(false, false, true);
    EXPECT_EQ(Row(1), (Texts{"-50", "", "", "-50"}));
    ASSERT_TRUE(report->RunCommand(9107));   // "Afficher la moyenne"
    EXPECT_EQ(report->GetColumns().Count(), 5);
}

TEST_F(CompteFiltresTest, DetailOfAFigureButNotOfASumOfFilters)
{
    auto january = report->GetTable().NewCellFilter(1, 1, 1, 0);
    ASSERT_TRUE(january);
    EXPECT_EQ(Labels(*january), (Texts{"A1"}));
    auto whole = report->GetTable().NewCellFilter(1, 4, 1, 0);   // "Total": the period
    ASSERT_TRUE(whole);
    EXPECT_EQ(Labels(*whole), (Texts{"A1", "A2"}));
    // Mode 2: line 2 is the income side only.
    report->RunCommand(9101);
    auto income = report->GetTable().NewCellFilter(2, 4, 2, 0);
    ASSERT_TRUE(income);
    EXPECT_EQ(Labels(*income), (Texts{"A3"}));
    auto none = report->GetTable().NewCellFilter(1, 4, 2, 0);
    ASSERT_TRUE(none);
    EXPECT_EQ(Labels(*none), Texts{});

    services.ExpectAlert("Impossible d'obtenir le détail de sommes de filtres, désolé !");
    EXPECT_FALSE(report->GetTable().NewCellFilter(3, 1, 1, 0));
    services.ExpectAlert("Impossible d'obtenir le détail de sommes de filtres, désolé !");
    EXPECT_FALSE(report->GetTable().NewCellFilter(4, 2, 1, 0));
    services.VerifyAllConsumed();
}

TEST_F(CompteFiltresTest, SheetsAreTheAccountsAndAGoneSheetOpensTheBaseSheet)
{
    services.ExpectAskText("Nom de la nouvelle feuille de filtres", "Voyages");
    ASSERT_TRUE(report->RunCommand(3608));
    const ResID voyages = report->GetCurrentSheet();
    ASSERT_NE(voyages, 0);
    EXPECT_TRUE(a->GetFiltersSets()->Exists(voyages));
    EXPECT_EQ(report->GetRows().Count(), 2);   // no filter yet
    report->PlaceFirst(2, voyages);
    report->SelectSheet(voyages);
    ASSERT_EQ(report->CountSheetFilters(), 1);
    EXPECT_EQ(RowTitle(1), "Salaire");
    services.VerifyAllConsumed();

    // Kept in the account's record and shown again.
    Make(true);
    EXPECT_EQ(report->GetSheetId(), voyages);
    report.reset();
    // A stored sheet that no longer exists: the base sheet.
    ZEBCompteFiltresPrefs prefs;
    a->GetFiltresPrefs(prefs);
    prefs.setID = 321;
    a->SetFiltresPrefs(prefs);
    Make(false);
    EXPECT_EQ(report->GetSheetId(), 0);
    report->SelectSheet(321);
    EXPECT_EQ(report->GetCurrentSheet(), 0);
    EXPECT_EQ(RowTitle(1), "Alimentation");
}

TEST_F(CompteFiltresTest, SumsFollowTheAccountAndTheFilters)
{
    EXPECT_EQ(Row(1), (Texts{"-50", "-30", "", "-80"}));
    Add(a, 3, 3, "A4", "Alimentation", false, -20, kOpEngage);
    EXPECT_EQ(Row(1), (Texts{"-50", "-30", "-20", "-100"}));
    a->DeleteOperation(a1);
    EXPECT_EQ(Row(1), (Texts{"", "-30", "-20", "-50"}));
    // Another account's operations are not the report's.
    Add(b, 4, 3, "B3", "Alimentation", false, -70, kOpEngage);
    EXPECT_EQ(Row(1), (Texts{"", "-30", "-20", "-50"}));
    // A filter gone leaves the sheet.
    a->GetFilters()->Remove(2);
    EXPECT_EQ(report->GetRows().Count(), 3);
}

} // namespace
