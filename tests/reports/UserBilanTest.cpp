// The group category report over the fixture group: its grid, its modes, its details,
// its settings and its category commands.
#include "reports/details/ZEBUserDetail.h"
#include "reports/group/ZEBUserBilan.h"
#include "reports/group/ZEBUserSubBilan.h"
#include "tests/reports/ReportsTestSupport.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/tables/ZEBTableView.h"

namespace {

class UserBilanTest : public ReportsGroupTest {
protected:
    std::unique_ptr<ZEBUserBilan> report;

    void SetUp() override
    {
        ReportsGroupTest::SetUp();
        report = std::make_unique<ZEBUserBilan>(&G(), 0, G().GetCategories(), true);
        SetPeriod(1, 3);
    }
    void TearDown() override
    {
        report.reset();
        ReportsGroupTest::TearDown();
    }
    void SetPeriod(SInt16 first, SInt16 last)
    {
        report->GetPeriod() = CPMonthPeriod(UInt16(first), 2024, UInt16(last), 2024);
        report->PeriodChangeSteps(false);
    }
    // The texts of one row (data rows, then Total and Cumul), one value line.
    std::vector<std::string> Row(SInt16 row, SInt16 line = 1)
    {
        return GridRow(*report, row, line);
    }
    std::string Title(CPTableHeader& header, SInt16 index)
    {
        Str255 text = {};
        UInt8 style = 0;
        CPRGBColor colour{0, 0, 0};
        header.GetTitle(index, text, style, colour);
        return U(text);
    }
    std::vector<std::string> Opened(SInt16 row, SInt16 column, SInt16 line = 1)
    {
        auto filter = report->GetTable().NewCellFilter(row, column, line, 0);
        if (!filter)
            return {"(nothing)"};
        return Labels(dynamic_cast<ZEBUserDetailFilter&>(*filter));
    }
    using Texts = std::vector<std::string>;
};

TEST_F(UserBilanTest, GridOfThreeMonths)
{
    std::vector<std::string> rows;
    for (SInt16 r = 1; r <= report->GetRows().Count(); ++r)
        rows.push_back(Title(report->GetRows(), r));
    EXPECT_EQ(rows, (Texts{"Alimentation", "Salaire", "Non défini", "Total", "Cumul"}));
    std::vector<std::string> columns;
    for (SInt16 c = 1; c <= report->GetColumns().Count(); ++c)
        columns.push_back(Title(report->GetColumns(), c));
    EXPECT_EQ(columns, (Texts{"Janvier 24", "Février 24", "Mars 24", "Total"}));

    EXPECT_EQ(Row(1), (Texts{"-140", "-30", "", "-170"}));
    EXPECT_EQ(Row(2), (Texts{"2 000", "", "", "2 000"}));
    EXPECT_EQ(Row(3), (Texts{"", "", "-9", "-9"}));
    EXPECT_EQ(Row(4), (Texts{"1 860", "-30", "-9", "1 821"}));
    EXPECT_EQ(Row(5), (Texts{"1 860", "1 830", "1 821", ""}));

    // An operation that changes reaches the grid through the totals.
    Operation op;
    a->GetOperation(a2, op);
    op.mois = 3;   // attributed to March although dated in February
    a->ModifyOperation(a2, op);
    EXPECT_EQ(Row(1), (Texts{"-140", "", "-30", "-170"}));
}

TEST_F(UserBilanTest, ObjectivesAndHiddenStatuses)
{
    ASSERT_TRUE(report->RunCommand(9107));
    ASSERT_EQ(report->GetColumns().Count(), 7);
    EXPECT_EQ(Title(report->GetColumns(), 5), "Moyenne");
    EXPECT_EQ(Title(report->GetColumns(), 7), "Ecart");
    EXPECT_EQ(Row(1), (Texts{"-140", "-30", "", "-170", "-57", "-100", "43"}));
    EXPECT_EQ(Row(2), (Texts{"2 000", "", "", "2 000", "667", "", "667"}));
    EXPECT_EQ(Row(5)[4], "");   // no cumul beside the months

    ASSERT_TRUE(report->RunCommand(1902));   // reconciled hidden
    EXPECT_FALSE(report->ShowsReconciled());
    EXPECT_EQ(Row(1), (Texts{"", "-30", "", "-30", "-10", "", "-10"}));
    // Opening an "Ecart" cell opens nothing; "Objectif" asks for the objective.
    EXPECT_EQ(Opened(1, 7), (Texts{"(nothing)"}));
}

TEST_F(UserBilanTest, ModesAndTheirDetails)
{
    report->SetDisplayMode(3);
    EXPECT_EQ(Row(1, 1)[0], "");
    EXPECT_EQ(Row(1, 2)[0], "");
    EXPECT_EQ(Row(1, 3)[0], "-140");
    EXPECT_EQ(Opened(1, 1, 3), (Texts{"A1", "B1"}));
    EXPECT_EQ(Opened(1, 2, 1), (Texts{"A2"}));
    report->SetDisplayMode(2);
    EXPECT_EQ(Row(2, 1)[0], "");
    EXPECT_EQ(Row(2, 2)[0], "2 000");
    EXPECT_EQ(Opened(4, 1, 2), (Texts{"A3"}));   // Total of January, income
    report->SetDisplayMode(4);
    EXPECT_EQ(Row(1, 2)[0], "");   // January 2023
    bool enabled = false, marked = false;
    ASSERT_TRUE(report->GetCommandState(9103, enabled, marked));
    EXPECT_TRUE(enabled && marked);
    report->SetDisplayMode(1);

    EXPECT_EQ(Opened(1, 1), (Texts{"A1", "B1"}));
    EXPECT_EQ(Opened(1, 4), (Texts{"A1", "B1", "A2"}));   // its Total
    EXPECT_EQ(Opened(5, 3), (Texts{"A1", "B1", "A3", "A2", "B2"}));   // Cumul of March
    EXPECT_EQ(Opened(5, 4), (Texts{"(nothing)"}));
    EXPECT_EQ(Opened(3, 3), (Texts{"B2"}));

    // Opened for real: the detail lists B1 at -90,00 and totals -140,00.
    auto filter = report->GetTable().NewCellFilter(1, 1, 1, 0);
    std::unique_ptr<ZEBUserDetailFilter> own(dynamic_cast<ZEBUserDetailFilter*>(filter.release()));
    ZEBUserDetail* detail = ZEBUserDetail::Open(&G(), std::move(own));
    ASSERT_NE(detail, nullptr);
    Str255 text = {};
    CPRGBColor colour{0, 0, 0};
    UInt8 style = 0, alignment = 0;
    detail->GetReportTable()->GetCellText(2, kUserDetailColumnMontant, 1, text, colour, style, alignment);
    EXPECT_EQ(U(text), "-90,00");
    detail->GetReportTable()->GetTotalRowText(kUserDetailColumnMontant, 1, text, colour, style, alignment);
    EXPECT_EQ(U(text), "-140,00");
}

TEST_F(UserBilanTest, TheObjectiveGoesOnlyThroughTheEvaluator)
{
    EXPECT_EQ(Opened(1, 6), (Texts{"(nothing)"}));   // no objective column: nothing asked
    ASSERT_TRUE(report->RunCommand(9107));
    services.ExpectAskText("Objectif mensuel pour Alimentation (ex: -1000)", "-50*3");
    EXPECT_EQ(Opened(1, 6), (Texts{"(nothing)"}));
    Categorie cat;
    G().GetCategories()->ReadRecord(alimentation, cat);
    EXPECT_DOUBLE_EQ(cat.objectif, -150);
    EXPECT_EQ(Row(1)[5], "-150");

    services.ExpectAskText("Objectif mensuel", "beaucoup");
    Opened(1, 6);
    EXPECT_EQ(services.beeps, 1);
    G().GetCategories()->ReadRecord(alimentation, cat);
    EXPECT_DOUBLE_EQ(cat.objectif, -150);
    services.VerifyAllConsumed();
}

TEST_F(UserBilanTest, SettingsAreTheGroupsRecordSharedByTheKinds)
{
    ASSERT_TRUE(report->RunCommand(9113));   // twelve months
    report->SetDisplayMode(2);
    report.reset();
    ZEBCompteBilanPrefs stored;
    G().GetBilanPrefs(stored);
    EXPECT_EQ(stored.displayMode, 2);
    EXPECT_EQ(CPGetMonth(stored.period.begin), 1);
    EXPECT_EQ(CPGetMonth(stored.period.end), 12);

    // A bad mode and a period that is none give their defaults.
    stored.displayMode = 9;
    stored.period.begin = 0;
    G().SetBilanPrefs(stored);
    ZEBUserSubBilan expenses(&G(), 1, false);
    EXPECT_EQ(expenses.GetDisplayMode(), 1);
    EXPECT_EQ(expenses.CountMonths(), 12);
    EXPECT_EQ(CPGetYear(expenses.GetPeriod().GetStart()), 2024);
}

TEST_F(UserBilanTest, DefaultRecordShowsTheYearOnOneLine)
{
    report.reset();
    G().SetBilanPrefs(ZEBCompteBilanPrefs());
    report = std::make_unique<ZEBUserBilan>(&G(), 0, G().GetCategories(), false);
    EXPECT_EQ(report->GetColumns().Count(), 13);
    EXPECT_EQ(ZEBReportModeLineCount(report->GetDisplayMode()), 1);
    Str255 name = {};
    CPRGBColor colour{0, 0, 0};
    report->GetTable().GetLineName(1, name, colour);
    EXPECT_EQ(U(name), "Montant");
}

TEST_F(UserBilanTest, UntypedCategoriesGetATypeFromTheirLastTwoYears)
{
    const ResID cadeaux = AddGroupCategory("Cadeaux", 0, 0);
    const ResID divers = AddGroupCategory("Divers", 0, 0);
    Add(a, 3, 1, "C", "Cadeaux", false, 40, kOpEngage);   // within the 24 months before February 2024
    Add(a, 4, 1, "D", "Divers", false, 40, kOpEngage);
    Add(a, 5, 1, "E", "Divers", false, -40, kOpEngage);   // sums to exactly 0
    report->AssignCategoryTypes();
    Categorie cat;
    G().GetCategories()->ReadRecord(cadeaux, cat);
    EXPECT_EQ(cat.type, 2);
    G().GetCategories()->ReadRecord(divers, cat);
    EXPECT_EQ(cat.type, 1);
}

TEST_F(UserBilanTest, SubReportsHaveNoUndefinedLine)
{
    report.reset();
    ZEBUserSubBilan expenses(&G(), 1, true);
    expenses.GetPeriod() = CPMonthPeriod(1, 2024, 3, 2024);
    expenses.PeriodChangeSteps(false);
    EXPECT_EQ(expenses.GetRows().Count(), 3);   // Alimentation, Total, Cumul
    Str255 text = {};
    UInt8 style = 0;
    CPRGBColor colour{0, 0, 0};
    expenses.GetRows().GetTitle(1, text, style, colour);
    EXPECT_EQ(U(text), "Alimentation");
    PString title;
    expenses.GetKindTitle(title);
    EXPECT_EQ(U(title), "Famille (Bilan global des dépenses)");
    EXPECT_EQ(expenses.GetKind(), OSType('eBiD'));
    EXPECT_EQ(G().GetBilanWindow(1), &expenses);
    // Its Total opens the expense categories only.
    auto filter = expenses.GetTable().NewCellFilter(2, 1, 1, 0);
    ASSERT_TRUE(filter);
    EXPECT_EQ(Labels(dynamic_cast<ZEBUserDetailFilter&>(*filter)), (Texts{"A1", "B1"}));
}

TEST_F(UserBilanTest, RenameOntoAnExistingNameMergesOnlyWhenConfirmed)
{
    services.ExpectAskText("Nouveau nom pour la catégorie", "Alimentation");
    services.ExpectAsk("la catégorie existe déjà, regrouper", false);
    report->RenameCategory(salaire);
    EXPECT_TRUE(G().GetCategories()->Exists(salaire));

    services.ExpectAskText("Nouveau nom pour la catégorie", "Alimentation");
    services.ExpectAsk("la catégorie existe déjà, regrouper", true);
    report->RenameCategory(salaire);
    EXPECT_FALSE(G().GetCategories()->Exists(salaire));
    // The operations follow their category's new name: nothing under "Non défini".
    EXPECT_EQ(Row(1), (Texts{"1 860", "-30", "", "1 830"}));
    EXPECT_EQ(Row(2), (Texts{"", "", "-9", "-9"}));
    services.VerifyAllConsumed();
}

}  // namespace

namespace {

class UserBilanCommandsTest : public UserBilanTest {
protected:
    std::unique_ptr<ZEBTableView> view;
    void SetUp() override
    {
        UserBilanTest::SetUp();
        view = std::make_unique<ZEBTableView>(report.get(), &report->GetTable(), nullptr, 0, nullptr, nullptr,
                                              report->GetReportTopLeft(), &report->GetColumns(), &report->GetRows(),
                                              nullptr, nullptr, 1, 0, 0, 800, 400, 0);
        view->CreateSubViews();
        report->SetTableView(view.get());
        view->SetSelection(view->NewSelection());
    }
    void TearDown() override
    {
        report->SetTableView(nullptr);
        view.reset();
        UserBilanTest::TearDown();
    }
};

TEST_F(UserBilanCommandsTest, MergeMovesTheOperationsOntoTheKeptCategory)
{
    bool enabled = true, marked = false;
    ASSERT_TRUE(report->GetCommandState(4102, enabled, marked));
    EXPECT_FALSE(enabled);   // no category line selected
    view->GetSelection()->SelectRow(2, 0);   // Salaire
    ASSERT_TRUE(report->GetCommandState(4102, enabled, marked));
    EXPECT_TRUE(enabled);
    services.ExpectChoose("Regrouper avec quelle catégorie", 1);   // Alimentation
    ASSERT_TRUE(report->RunCommand(4102));
    EXPECT_FALSE(G().GetCategories()->Exists(salaire));
    // A3 now counts under Alimentation, nothing fell under "Non défini".
    EXPECT_EQ(Row(1), (Texts{"1 860", "-30", "", "1 830"}));
    EXPECT_EQ(Row(2), (Texts{"", "", "-9", "-9"}));
    EXPECT_FALSE(a->GetCategories()->ExistsNamed(PString("Salaire")));
    services.VerifyAllConsumed();
}

TEST_F(UserBilanCommandsTest, ACategoryInUseIsNotDeleted)
{
    view->GetSelection()->SelectRow(1, 0);
    services.ExpectAlert("Impossible de supprimer cette catégorie, elle est utilisée dans");
    ASSERT_TRUE(report->RunCommand(15));
    EXPECT_TRUE(G().GetCategories()->Exists(alimentation));
    const ResID unused = AddGroupCategory("Cadeaux", 1, 0);
    view->GetSelection()->Clear();
    view->GetSelection()->SelectRow(SInt16(G().GetCategories()->PositionOf(unused)), 0);
    services.ExpectAsk("Confirmez-vous la suppression de Cadeaux ?", true);
    ASSERT_TRUE(report->RunCommand(15));
    EXPECT_FALSE(G().GetCategories()->Exists(unused));
    services.VerifyAllConsumed();
}

}  // namespace
