// One account's cross report over account A of the report group, with a savings
// category and a second allocation: A1 10/01 Alimentation Maison -50 reconciled, A2
// 05/02 Alimentation -30 planned, A3 31/01 Salaire Maison +2000 committed, A4 15/03
// Epargne Voiture -200 reconciled, A5 12/03/2023 Alimentation Voiture -40 reconciled.
#include "account/sets/ZEBCompteAffectationsSet.h"
#include "account/sets/ZEBCompteCategoriesSet.h"
#include "reports/account/ZEBCompteBilanCroise.h"
#include "reports/account/ZEBCompteReportDetailFilter.h"
#include "tests/reports/ReportsTestSupport.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/tables/ZEBTableView.h"

namespace {

using Texts = std::vector<std::string>;

class CompteBilanCroiseTest : public ReportsGroupTest {
protected:
    ResID voiture = 0;

    void SetUp() override
    {
        ReportsGroupTest::SetUp();
        Categorie cat;
        Categorie::Init(cat);
        cat.type = 3;
        a->GetCategories()->AddRecord(a->GetCategories()->UniqueID(), PString("Epargne"), cat, nullptr);
        Affectation aff;
        Affectation::Init(aff);
        voiture = a->GetAffectations()->UniqueID();
        a->GetAffectations()->Add(voiture, PString("Voiture"), &aff, sizeof aff, nullptr);
        Allot(Add(a, 15, 3, "A4", "Epargne", false, -200, kOpPointe), voiture);
        const UInt32 a5 = Add(a, 12, 3, "A5", "Alimentation", false, -40, kOpPointe);
        Operation op;
        a->GetOperation(a5, op);
        op.date = CPMakeDate(12, 3, 2023);
        op.affectation = voiture;
        a->ModifyOperation(a5, op);
    }
    void Allot(UInt32 id, ResID allocation)
    {
        Operation op;
        a->GetOperation(id, op);
        op.affectation = allocation;
        a->ModifyOperation(id, op);
    }
    static void Quarter(ZEBCompteBilanCroise& report)
    {
        report.GetPeriod() = CPMonthPeriod(1, 2024, 3, 2024);
        report.PeriodChangeSteps(false);
    }
    static std::string Cell(ZEBCompteBilanCroise& report, SInt16 row, SInt16 column, SInt16 line = 1)
    {
        CPTable& t = report.GetTable();
        Str255 text = {};
        CPRGBColor colour{0, 0, 0};
        UInt8 style = 0, alignment = kCPAlignLeft;
        if (row <= report.GetRows().GetEntryCount()) {
            t.PrepareRow(row);
            t.GetCellText(row, column, line, text, colour, style, alignment);
        } else {
            t.PrepareTotalRow(column);
            t.GetTotalRowText(column, line, text, colour, style, alignment);
        }
        return U(text);
    }
    static Texts Row(ZEBCompteBilanCroise& report, SInt16 row, SInt16 line = 1)
    {
        Texts out;
        for (SInt16 c = 1; c <= report.GetColumns().Count(); ++c)
            out.push_back(Cell(report, row, c, line));
        return out;
    }
    Texts Opened(ZEBCompteBilanCroise& report, SInt16 row, SInt16 column, SInt16 line = 1)
    {
        auto filter = report.GetTable().NewCellFilter(row, column, line, 0);
        auto* own = dynamic_cast<ZEBCompteReportDetailFilter*>(filter.get());
        if (!own)
            return {"(nothing)"};
        std::vector<UInt32> ids;
        own->Collect(ids);
        Texts labels;
        for (UInt32 id : ids) {
            Operation op;
            a->GetOperation(id, op);
            labels.push_back(U(op.libelle));
        }
        return labels;
    }
    static bool Enabled(ZEBCompteBilanCroise& report, CPCommand command)
    {
        bool enabled = false, marked = false;
        EXPECT_TRUE(report.GetCommandState(command, enabled, marked));
        return enabled;
    }
};

// Rows Alimentation, Salaire, Epargne, "Non définie", "Total"; columns Maison, Voiture,
// "Non définie", "Total".
TEST_F(CompteBilanCroiseTest, GridFiguresAndTheirOperations)
{
    ZEBCompteBilanCroise report(*a, false);
    Quarter(report);
    EXPECT_EQ(report.GetKind(), OSType('eBiA'));
    PString title;
    report.GetKindTitle(title);
    EXPECT_EQ(U(title.Data()), "A (Bilan croisé)");
    EXPECT_EQ(HeaderTitles(report.GetColumns()), (Texts{"Maison", "Voiture", "Non définie", "Total"}));
    EXPECT_EQ(HeaderTitles(report.GetRows()), (Texts{"Alimentation", "Salaire", "Epargne", "Non définie", "Total"}));
    EXPECT_EQ(Row(report, 1), (Texts{"-50", "", "-30", "-80"}));
    EXPECT_EQ(Row(report, 2), (Texts{"2 000", "", "", "2 000"}));
    EXPECT_EQ(Row(report, 3), (Texts{"", "-200", "", "-200"}));
    EXPECT_EQ(Row(report, 4), (Texts{"", "", "", ""}));
    EXPECT_EQ(Row(report, 5), (Texts{"1 950", "-200", "-30", "1 720"}));

    // Each figure opens what it counts: a pair, "Non défini", a line's total, all.
    EXPECT_EQ(Opened(report, 1, 1), (Texts{"A1"}));
    EXPECT_EQ(Opened(report, 1, 3), (Texts{"A2"}));
    EXPECT_EQ(Opened(report, 1, 4), (Texts{"A1", "A2"}));
    EXPECT_EQ(Opened(report, 5, 2), (Texts{"A4"}));
    EXPECT_EQ(Opened(report, 5, 4), (Texts{"A1", "A2", "A3", "A4"}));
    EXPECT_EQ(Opened(report, 9, 1), (Texts{"(nothing)"}));

    // Mode 4: line 2 is the same months of 2023, and so is its detail.
    report.SetDisplayMode(4);
    EXPECT_EQ(Row(report, 1, 1), (Texts{"-50", "", "-30", "-80"}));
    EXPECT_EQ(Row(report, 1, 2), (Texts{"", "-40", "", "-40"}));
    EXPECT_EQ(Opened(report, 1, 2, 2), (Texts{"A5"}));
    EXPECT_EQ(Opened(report, 1, 2, 1), Texts{});

    // A change in the account reaches the grid through the totalizers.
    report.SetDisplayMode(1);
    Allot(a2, voiture);
    EXPECT_EQ(Row(report, 1), (Texts{"-50", "-30", "", "-80"}));
    Add(a, 2, 2, "A6", "", false, 15, kOpPrevu);
    EXPECT_EQ(Row(report, 4), (Texts{"", "", "15", "15"}));

    // Reconciled hidden.
    ASSERT_TRUE(report.RunCommand(1902));
    EXPECT_EQ(Row(report, 3), (Texts{"", "", "", ""}));
}

TEST_F(CompteBilanCroiseTest, SettingsAreTheAccountsRecordAndItRegisters)
{
    {
        ZEBCompteBilanCroise report(*a, true);
        Quarter(report);
        EXPECT_EQ(a->GetModule(ZEBCompteModuleKind::BilanCroise), &report);
        ASSERT_TRUE(report.RunCommand(9104));
        bool enabled = false, marked = false;
        ASSERT_TRUE(report.GetCommandState(9104, enabled, marked));
        EXPECT_TRUE(marked);
    }
    EXPECT_EQ(a->GetModule(ZEBCompteModuleKind::BilanCroise), nullptr);
    ZEBCompteBilanCroisePrefs stored;
    a->GetBilanCroisePrefs(stored);
    EXPECT_EQ(stored.displayMode, 5);
    EXPECT_EQ(stored.period.begin, CPMakeDate(1, 1, 2024));

    // A stored mode out of range reads as 1; the stored period comes back.
    stored.displayMode = 9;
    a->SetBilanCroisePrefs(stored);
    ZEBCompteBilanCroise again(*a, false);
    EXPECT_EQ(again.GetDisplayMode(), 1);
    UInt16 m = 0, y = 0;
    again.GetPeriod().GetEndMonth(m, y);
    EXPECT_EQ(m, 3);
    EXPECT_EQ(y, 2024);
    EXPECT_EQ(Row(again, 3), (Texts{"", "-200", "", "-200"}));
}

TEST_F(CompteBilanCroiseTest, EditCommandsActOnTheWholeLineSelected)
{
    ZEBCompteBilanCroise report(*a, false);
    Quarter(report);
    ZEBTableView view(&report, &report.GetTable(), nullptr, 0, nullptr, nullptr, report.GetReportTopLeft(),
                      &report.GetColumns(), &report.GetRows(), nullptr, nullptr, 1, 0, 0, 800, 400, 0);
    view.CreateSubViews();
    report.AttachTableView(&view);
    view.SetSelection(view.NewSelection());
    const auto allDisabled = [&](const char* what) {
        for (CPCommand command : {15, 4600, 4601, 4602})
            EXPECT_FALSE(Enabled(report, command)) << what << " " << command;
    };
    allDisabled("nothing");
    view.GetSelection()->SelectRow(4, 0);   // "Non définie"
    allDisabled("undefined");
    view.GetSelection()->Clear();
    view.GetSelection()->SelectCell(1, 1, 0);
    allDisabled("cell");
    for (CPCommand command : {4610, 4611, 4612, 4613})
        EXPECT_TRUE(Enabled(report, command)) << command;

    view.GetSelection()->Clear();
    view.GetSelection()->SelectRow(2, 0);
    ResID id = 0;
    EXPECT_TRUE(report.GetSelectedCategory(id) && id == AccountCategory(a, "Salaire"));
    EXPECT_FALSE(report.GetSelectedAllocation(id));
    view.GetSelection()->Clear();
    view.GetSelection()->SelectColumn(2, 0);
    EXPECT_TRUE(report.GetSelectedAllocation(id) && id == voiture);
    EXPECT_FALSE(report.GetSelectedCategory(id));

    // Voiture carries A4 and A5: it stays.
    services.ExpectAlert("Impossible de supprimer cette affectation, elle est utilisée dans A");
    ASSERT_TRUE(report.RunCommand(15));
    EXPECT_TRUE(a->GetAffectations()->Exists(voiture));

    // Transposed, whole columns are categories: Epargne renamed onto Alimentation merges.
    view.SwapRowsAndColumns();
    view.GetSelection()->SelectColumn(3, 0);
    ASSERT_TRUE(report.GetSelectedCategory(id));
    services.ExpectAskText("Nouveau nom pour la catégorie", "Alimentation");
    services.ExpectAsk("Attention, la catégorie existe déjà, regrouper les deux catégories ensemble ?", true);
    ASSERT_TRUE(report.RunCommand(4601));
    EXPECT_EQ(HeaderTitles(report.GetRows()), (Texts{"Alimentation", "Salaire", "Non définie", "Total"}));
    EXPECT_EQ(Row(report, 1), (Texts{"-50", "-200", "-30", "-280"}));
    services.VerifyAllConsumed();
    report.AttachTableView(nullptr);
}

TEST_F(CompteBilanCroiseTest, ATotalizerNotStartedCountsNothingUntilStarted)
{
    ZEBCompteBilanCroiseTotaux totals(*a, false);
    totals.SetKeys(1, 2024, 3, 2024);
    EXPECT_TRUE(totals.GetItems().empty());
    Add(a, 2, 2, "A6", "Salaire", true, 15, kOpPrevu);
    EXPECT_TRUE(totals.GetItems().empty());
    totals.Start();
    std::vector<ZEB2ResTotalItem> row;
    ExtMontantSet total;
    const ResID salaire = AccountCategory(a, "Salaire");
    totals.GetRow(salaire, {AccountMaison(a), voiture, 0}, row, total);
    ASSERT_EQ(row.size(), 3u);
    EXPECT_DOUBLE_EQ(row[0].amounts.recette.engage, 2000);
    EXPECT_DOUBLE_EQ(row[0].amounts.recette.prevu, 15);
    // Once started, the account's changes follow.
    Add(a, 3, 3, "A7", "Salaire", true, 5, kOpPrevu);
    totals.GetRow(salaire, {AccountMaison(a)}, row, total);
    EXPECT_DOUBLE_EQ(row[0].amounts.recette.prevu, 20);
}

TEST_F(CompteBilanCroiseTest, ASplitOperationCountsItsPartsUnderTheirOwnPairs)
{
    ZEBCompteBilanCroise report(*a, false);
    Quarter(report);
    // A1 (-50, Alimentation Maison) gives 20 of it to Epargne Voiture.
    SousOperation sop;
    SousOperation::Init(sop);
    sop.montant = -20;
    sop.categorie = AccountCategory(a, "Epargne");
    sop.affectation = voiture;
    UInt32 sopId = 0;
    a->AddSousOperation(a1, sop, sopId);
    EXPECT_EQ(Row(report, 1), (Texts{"-30", "", "-30", "-60"}));
    EXPECT_EQ(Row(report, 3), (Texts{"", "-220", "", "-220"}));
    EXPECT_EQ(Opened(report, 3, 2), (Texts{"A1", "A4"}));
    sop.montant = -35;
    a->ModifySousOperation(a1, sop, sopId);
    EXPECT_EQ(Row(report, 1), (Texts{"-15", "", "-30", "-45"}));
    // A rebuild agrees with the messages followed.
    report.GetTotaux(0).ResetAndNotify();
    EXPECT_EQ(Row(report, 1), (Texts{"-15", "", "-30", "-45"}));
    EXPECT_EQ(Row(report, 3), (Texts{"", "-235", "", "-235"}));
    a->DeleteSousOperation(a1, sopId);
    EXPECT_EQ(Row(report, 1), (Texts{"-50", "", "-30", "-80"}));
    EXPECT_EQ(Row(report, 3), (Texts{"", "-200", "", "-200"}));
}

} // namespace
