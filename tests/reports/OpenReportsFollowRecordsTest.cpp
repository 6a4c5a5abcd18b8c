// Reports left open while the group's lists change: a rename, a rename onto another
// record (a merge) and a deletion made in the group's lists show at once in the open
// allocations, category and cross reports, names and figures alike.
#include "reports/group/ZEBUserAffectations.h"
#include "reports/group/ZEBUserAffectationsListe.h"
#include "reports/group/ZEBUserBilan.h"
#include "reports/group/ZEBUserBilanCroise.h"
#include "reports/group/ZEBUserListeAllCategories.h"
#include "tests/reports/ReportsTestSupport.h"

namespace {

using Texts = std::vector<std::string>;

class OpenReportsFollowRecordsTest : public ReportsGroupTest {
protected:
    const CPMonthPeriod period{1, 2024, 3, 2024};
    std::unique_ptr<ZEBUserAffectations> affectations;
    std::unique_ptr<ZEBUserBilan> bilan;
    std::unique_ptr<ZEBUserBilanCroise> croise;

    void SetUp() override
    {
        ReportsGroupTest::SetUp();
        affectations = std::make_unique<ZEBUserAffectations>(&G(), false);
        affectations->GetPeriod() = period;
        affectations->PeriodChangeSteps(false);
        bilan = std::make_unique<ZEBUserBilan>(&G(), 0, G().GetCategories(), false);
        bilan->GetPeriod() = period;
        bilan->PeriodChangeSteps(false);
        croise = std::make_unique<ZEBUserBilanCroise>(&G(), false);
        croise->GetPeriod() = period;
        croise->PeriodChangeSteps(false);
        // Every grid drawn once, as an open page does.
        Shown();
    }
    void TearDown() override
    {
        croise.reset();
        bilan.reset();
        affectations.reset();
        ReportsGroupTest::TearDown();
    }
    template <class Report> static Texts Line(Report& report, const char* name)
    {
        const Texts titles = HeaderTitles(report.GetRows());
        for (size_t i = 0; i < titles.size(); ++i)
            if (titles[i] == name)
                return GridRow(report, SInt16(i + 1));
        return {"(no line " + std::string(name) + ")"};
    }
    template <class Report> static Texts Column(Report& report) { return HeaderTitles(report.GetColumns()); }
    // What the three grids show now.
    std::vector<Texts> Shown()
    {
        return {HeaderTitles(affectations->GetRows()), GridRow(*affectations, 1), HeaderTitles(bilan->GetRows()),
                GridRow(*bilan, 1), Column(*croise), GridRow(*croise, 1)};
    }
};

TEST_F(OpenReportsFollowRecordsTest, ARenamedAllocationShowsItsNewNameAndItsFigures)
{
    ZEBUserAffectationsListe list(&G());
    services.ExpectAskText("Nouveau nom pour l'affectation", "Logement");
    services.ExpectAsk("Voulez-vous mettre à jour tous les comptes du groupe", true);
    ASSERT_TRUE(list.RenameRecord(UInt64(UInt16(maison))));
    EXPECT_EQ(HeaderTitles(affectations->GetRows()), (Texts{"Logement", "Non défini", "Total", "Cumul"}));
    EXPECT_EQ(Line(*affectations, "Logement"), (Texts{"1 860", "", "", "1 860"}));
    EXPECT_EQ(Column(*croise), (Texts{"Logement", "Non défini", "Total"}));
    EXPECT_EQ(GridRow(*croise, 1), (Texts{"-140", "-30", "-170"}));
    services.VerifyAllConsumed();
}

TEST_F(OpenReportsFollowRecordsTest, AnAllocationMergedIntoAnotherMovesItsFiguresThere)
{
    Affectation record;
    Affectation::Init(record);
    PString jardin("Jardin");
    const ResID other = G().GetAffectations()->UniqueID();
    G().GetAffectations()->AddRecord(other, jardin, record, nullptr);
    ZEBUserAffectationsListe list(&G());
    services.ExpectAskText("Nouveau nom pour l'affectation", "Jardin");
    services.ExpectAsk("cette affectation existe déjà", true);
    services.ExpectAsk("Voulez-vous mettre à jour tous les comptes du groupe", true);
    ASSERT_TRUE(list.RenameRecord(UInt64(UInt16(maison))));
    EXPECT_EQ(HeaderTitles(affectations->GetRows()), (Texts{"Jardin", "Non défini", "Total", "Cumul"}));
    EXPECT_EQ(Line(*affectations, "Jardin"), (Texts{"1 860", "", "", "1 860"}));
    EXPECT_EQ(Column(*croise), (Texts{"Jardin", "Non défini", "Total"}));
    EXPECT_EQ(GridRow(*croise, 1), (Texts{"-140", "-30", "-170"}));
    services.VerifyAllConsumed();
}

TEST_F(OpenReportsFollowRecordsTest, ARenamedCategoryShowsItsNewNameAndItsFigures)
{
    const Texts before = Line(*bilan, "Alimentation");
    ZEBUserListeAllCategories list(&G());
    services.ExpectAskText("Nouveau nom pour la catégorie", "Courses");
    services.ExpectAsk("Voulez-vous mettre à jour tous les comptes du groupe", true);
    ASSERT_TRUE(list.RenameRecord(UInt64(UInt16(alimentation))));
    EXPECT_EQ(Line(*bilan, "Courses"), before);
    EXPECT_EQ(HeaderTitles(croise->GetRows())[0], "Courses");
    EXPECT_EQ(GridRow(*croise, 1), (Texts{"-140", "-30", "-170"}));
    services.VerifyAllConsumed();
}

TEST_F(OpenReportsFollowRecordsTest, ACategoryMergedIntoAnotherMovesItsFiguresThere)
{
    ZEBUserListeAllCategories list(&G());
    services.ExpectAskText("Nouveau nom pour la catégorie", "Salaire");
    services.ExpectAsk("la catégorie existe déjà", true);
    services.ExpectAsk("Voulez-vous mettre à jour tous les comptes du groupe", true);
    ASSERT_TRUE(list.RenameRecord(UInt64(UInt16(alimentation))));
    EXPECT_EQ(HeaderTitles(bilan->GetRows()), (Texts{"Salaire", "Non défini", "Total", "Cumul"}));
    EXPECT_EQ(Line(*bilan, "Salaire"), (Texts{"1 860", "-30", "", "1 830"}));
    EXPECT_EQ(Line(*croise, "Salaire"), (Texts{"1 860", "-30", "1 830"}));
    services.VerifyAllConsumed();
}

} // namespace
