// The group allocations report over the fixture group (Maison on A1, A3 and B1): its
// grid, its objectives, its details, its settings and its allocation commands.
#include "group/ZEBUserAffectationsSet.h"
#include "modules/records/ZEBUserResourceHandler.h"
#include "records/Affectation.h"
#include "reports/group/ZEBUserAffectations.h"
#include "tests/reports/ReportsTestSupport.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/tables/ZEBTableView.h"

namespace {

class UserAffectationsTest : public ReportsGroupTest {
protected:
    std::unique_ptr<ZEBUserAffectations> report;

    void SetUp() override
    {
        ReportsGroupTest::SetUp();
        Allocate(a, a1, "Maison");
        Allocate(a, a3, "Maison");
        Allocate(b, b1, "Maison");
        report = std::make_unique<ZEBUserAffectations>(&G(), true);
        report->GetPeriod() = CPMonthPeriod(1, 2024, 3, 2024);
        report->PeriodChangeSteps(false);
    }
    void TearDown() override
    {
        report.reset();
        ReportsGroupTest::TearDown();
    }
    // The operation takes the account's allocation of that name (added when missing).
    static void Allocate(ZEBCompte* account, UInt32 id, const char* name)
    {
        PString text(name);
        ResID allocation = 0;
        if (!ZEBFindNamedRecord(account->GetAffectations(), text.Data(), allocation)) {
            Affectation record;
            allocation = account->GetAffectations()->UniqueID();
            account->GetAffectations()->AddRecord(allocation, text, record, nullptr);
        }
        Operation op;
        account->GetOperation(id, op);
        op.affectation = allocation;
        account->ModifyOperation(id, op);
    }
    using Texts = std::vector<std::string>;
    Texts Row(SInt16 row, SInt16 line = 1)
    {
        return GridRow(*report, row, line);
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
};

TEST_F(UserAffectationsTest, GridOfThreeMonths)
{
    EXPECT_EQ(Titles(report->GetRows()), (Texts{"Maison", "Non défini", "Total", "Cumul"}));
    EXPECT_EQ(Titles(report->GetColumns()), (Texts{"Janvier 24", "Février 24", "Mars 24", "Total"}));
    EXPECT_EQ(Row(1), (Texts{"1 860", "", "", "1 860"}));
    EXPECT_EQ(Row(2), (Texts{"", "-30", "-9", "-39"}));
    EXPECT_EQ(Row(3), (Texts{"1 860", "-30", "-9", "1 821"}));
    EXPECT_EQ(Row(4), (Texts{"1 860", "1 830", "1 821", ""}));
    EXPECT_EQ(report->GetKind(), OSType('eBiA'));
    EXPECT_EQ(G().GetAffectationsWindow(), report.get());
    PString title;
    report->GetKindTitle(title);
    EXPECT_EQ(U(title), "Famille (Bilan global des affectations)");

    // A change in an account reaches the grid through the totals.
    Operation op;
    b->GetOperation(b1, op);
    op.montant = -200;
    b->ModifyOperation(b1, op);
    EXPECT_EQ(Row(1)[0], "1 770");
}

TEST_F(UserAffectationsTest, ValuesAreConvertedBeforeAnyRounding)
{
    G().SetReportDecimals(2);
    Operation op;
    a->GetOperation(a2, op);
    op.montant = -0.004;   // kept as it is: three such make -0,01 on the total line
    a->ModifyOperation(a2, op);
    Add(a, 6, 2, "A4", "", false, -0.004, kOpPrevu);
    Add(a, 7, 2, "A5", "", false, -0.004, kOpPrevu);
    EXPECT_EQ(Row(2)[1], "-0,01");
}

TEST_F(UserAffectationsTest, ObjectivesAverageAndGap)
{
    ASSERT_TRUE(report->RunCommand(kZEBReportObjectivesCommand));
    EXPECT_EQ(Titles(report->GetColumns()),
              (Texts{"Janvier 24", "Février 24", "Mars 24", "Total", "Moyenne", "Objectif", "Ecart"}));
    // Maison spends 800 a month in March and its objective is -1000.
    report->GetPeriod() = CPMonthPeriod(3, 2024, 3, 2024);
    report->PeriodChangeSteps(false);
    Operation op;
    b->GetOperation(b2, op);
    report.reset();
    Allocate(b, b2, "Maison");
    b->GetOperation(b2, op);
    op.montant = -800 / 0.9;
    b->ModifyOperation(b2, op);
    report = std::make_unique<ZEBUserAffectations>(&G(), true);
    report->GetPeriod() = CPMonthPeriod(3, 2024, 3, 2024);
    report->PeriodChangeSteps(false);
    ASSERT_TRUE(report->ShowsObjectives());   // kept in the group's record
    services.ExpectAskText("Objectif mensuel pour Maison (ex: -1000) ?", "-1000");
    EXPECT_EQ(Opened(1, 4), (Texts{"(nothing)"}));
    EXPECT_EQ(Row(1), (Texts{"-800", "-800", "-800", "-1 000", "200"}));

    services.ExpectAskText("Objectif mensuel pour Maison", "abc");
    Opened(1, 4);
    EXPECT_EQ(services.beeps, 1);
    Affectation record;
    G().GetAffectations()->ReadRecord(maison, record);
    EXPECT_DOUBLE_EQ(record.objectif, -1000);
    // "Non défini" has no objective to edit; "Ecart" opens nothing.
    EXPECT_EQ(Opened(2, 4), (Texts{"(nothing)"}));
    EXPECT_EQ(Opened(1, 5), (Texts{"(nothing)"}));
    services.VerifyAllConsumed();
}

TEST_F(UserAffectationsTest, DetailsFollowTheCellLineAndPeriod)
{
    EXPECT_EQ(Opened(1, 1), (Texts{"A1", "B1", "A3"}));
    EXPECT_EQ(Opened(2, 2), (Texts{"A2"}));
    EXPECT_EQ(Opened(2, 4), (Texts{"A2", "B2"}));          // "Non défini" over the period
    EXPECT_EQ(Opened(3, 1), (Texts{"A1", "B1", "A3"}));    // Total of January
    EXPECT_EQ(Opened(4, 2), (Texts{"A1", "B1", "A3", "A2"}));   // Cumul of February
    EXPECT_EQ(Opened(4, 4), (Texts{"(nothing)"}));
    report->SetDisplayMode(3);
    EXPECT_EQ(Opened(1, 1, 2), (Texts{"A3"}));   // "Engagé" only
    EXPECT_EQ(Row(1, 2)[0], "2 000");
    report->SetDisplayMode(5);
    // Line 3: the same month two years earlier, where nothing was.
    auto filter = report->GetTable().NewCellFilter(1, 1, 3, 0);
    ASSERT_TRUE(filter);
    PString description;
    dynamic_cast<ZEBUserDetailFilter&>(*filter).GetDescription(description);
    EXPECT_NE(U(description).find("Janvier 22"), std::string::npos) << U(description);
    EXPECT_EQ(Labels(dynamic_cast<ZEBUserDetailFilter&>(*filter)), Texts{});
}

TEST_F(UserAffectationsTest, SettingsAreTheGroupsRecord)
{
    ASSERT_TRUE(report->RunCommand(9113));   // twelve months
    report->SetDisplayMode(2);
    report.reset();
    ZEBCompteAffectationsPrefs stored;
    G().GetAffectationsPrefs(stored);
    EXPECT_EQ(stored.displayMode, 2);
    EXPECT_EQ(CPGetMonth(stored.period.end), 12);
    EXPECT_EQ(G().GetAffectationsWindow(), nullptr);

    stored.displayMode = 7;
    stored.showPointe = 9;
    stored.period.end = 0;
    G().SetAffectationsPrefs(stored);
    ZEBUserAffectations other(&G(), false);
    EXPECT_EQ(other.GetDisplayMode(), 1);
    EXPECT_TRUE(other.ShowsReconciled());
    EXPECT_EQ(other.CountMonths(), 12);
}

TEST_F(UserAffectationsTest, AllocationCommands)
{
    ZEBTableView view(report.get(), &report->GetTable(), nullptr, 0, nullptr, nullptr, report->GetReportTopLeft(),
                      &report->GetColumns(), &report->GetRows(), nullptr, nullptr, 1, 0, 0, 800, 400, 0);
    view.CreateSubViews();
    report->SetTableView(&view);
    view.SetSelection(view.NewSelection());
    const auto select = [&](SInt16 row) {
        view.GetSelection()->Clear();
        view.GetSelection()->SelectRow(row, 0);
    };
    for (SInt16 row : {2, 3, 4}) {   // "Non défini", "Total", "Cumul"
        select(row);
        for (CPCommand command : {15, 4100, 4101, 4102})
            EXPECT_FALSE(Enabled(command)) << row << " " << command;
    }
    select(1);
    for (CPCommand command : {15, 4100, 4101, 4102})
        EXPECT_TRUE(Enabled(command)) << command;

    services.ExpectAlert("Impossible de supprimer cette affectation, elle est utilisée dans A");
    ASSERT_TRUE(report->RunCommand(15));
    EXPECT_TRUE(G().GetAffectations()->Exists(maison));

    // Renamed onto another allocation's name: its operations follow.
    Affectation record;
    PString travaux("Travaux");
    const ResID other = G().GetAffectations()->UniqueID();
    G().GetAffectations()->AddRecord(other, travaux, record, nullptr);
    services.ExpectAskText("Nouveau nom pour l'affectation", "Travaux");
    services.ExpectAsk("cette affectation existe déjà, regrouper", true);
    select(report->GetRows().IdToEntry(maison));
    ASSERT_TRUE(report->RunCommand(4101));
    EXPECT_FALSE(G().GetAffectations()->Exists(maison));
    const SInt16 row = report->GetRows().IdToEntry(other);
    EXPECT_EQ(Row(row), (Texts{"1 860", "", "", "1 860"}));

    // Merged: the operations move under the kept allocation and the record goes.
    PString jardin("Jardin");
    const ResID kept = G().GetAffectations()->UniqueID();
    G().GetAffectations()->AddRecord(kept, jardin, record, nullptr);
    select(report->GetRows().IdToEntry(other));
    services.ExpectChoose("Regrouper avec quelle affectation", report->GetRows().IdToEntry(kept));
    ASSERT_TRUE(report->RunCommand(4102));
    EXPECT_FALSE(G().GetAffectations()->Exists(other));
    EXPECT_EQ(Row(report->GetRows().IdToEntry(kept)), (Texts{"1 860", "", "", "1 860"}));
    EXPECT_EQ(Row(report->GetRows().GetEntryCount()), (Texts{"", "-30", "-9", "-39"}));   // "Non défini"
    services.VerifyAllConsumed();
    report->SetTableView(nullptr);
}

}  // namespace
