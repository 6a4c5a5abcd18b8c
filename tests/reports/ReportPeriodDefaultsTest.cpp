// The period a report first opens on: a group or an account made and saved in 2026,
// opened again on 10/02/2027, shows every report never opened on 2027; one left on
// another period keeps it.
#include <functional>
#include <tuple>

#include "reports/account/ZEBCompteAffectations.h"
#include "reports/account/ZEBCompteBilan.h"
#include "reports/account/ZEBCompteBilanCroise.h"
#include "reports/account/ZEBCompteTresor.h"
#include "reports/group/ZEBCompteFiltres.h"
#include "reports/group/ZEBCompteTitres.h"
#include "reports/group/ZEBUserAffectations.h"
#include "reports/group/ZEBUserBilan.h"
#include "reports/group/ZEBUserBilanCroise.h"
#include "reports/group/ZEBUserFiltres.h"
#include "reports/group/ZEBUserTitres.h"
#include "tests/reports/ReportsTestSupport.h"

namespace {

class ReportPeriodDefaultsTest : public ReportsGroupTest {
protected:
    static std::pair<CPDate, CPDate> PeriodOf(ZEBUserReport& report)
    {
        return {report.GetPeriod().GetStart(), report.GetPeriod().GetEnd()};
    }
    // A report of each kind, as its page makes it, and its period.
    using Make = std::function<std::pair<CPDate, CPDate>(ZEBUserPreferences&)>;
    static std::vector<std::tuple<const char*, Make>> Reports()
    {
        return {
            {"Bilan par catégories",
             [](ZEBUserPreferences& g) {
                 ZEBUserBilan r(&g, 0, g.GetCategories(), true);
                 return PeriodOf(r);
             }},
            {"Bilan par affectations",
             [](ZEBUserPreferences& g) {
                 ZEBUserAffectations r(&g, true);
                 return PeriodOf(r);
             }},
            {"Bilan croisé",
             [](ZEBUserPreferences& g) {
                 ZEBUserBilanCroise r(&g, true);
                 return PeriodOf(r);
             }},
            {"Filtres globaux",
             [](ZEBUserPreferences& g) {
                 ZEBUserFiltres r(&g, true);
                 return PeriodOf(r);
             }},
            {"Portefeuille",
             [](ZEBUserPreferences& g) {
                 ZEBUserTitres r(&g, true);
                 return PeriodOf(r);
             }},
        };
    }
};

TEST_F(ReportPeriodDefaultsTest, AReportNeverOpenedOpensOnTheYearOfToday)
{
    services.SetNow(2026, 6, 1);
    ReopenGroup();   // made and saved in 2026
    services.SetNow(2027, 2, 10);
    ReopenGroup();
    for (const auto& [name, make] : Reports())
        EXPECT_EQ(make(G()), std::pair(CPMakeDate(1, 1, 2027), CPMakeDate(31, 12, 2027))) << name;
}

TEST_F(ReportPeriodDefaultsTest, AReportLeftOnAnotherPeriodKeepsIt)
{
    {
        ZEBUserFiltres filtres(&G(), true);
        filtres.GetPeriod() = CPMonthPeriod(1, 2025, 12, 2025);
    }
    services.SetNow(2027, 2, 10);
    ReopenGroup();
    ZEBUserFiltres filtres(&G(), true);
    EXPECT_EQ(PeriodOf(filtres), std::pair(CPMakeDate(1, 1, 2025), CPMakeDate(31, 12, 2025)));
}

// The account's reports, the cash-flow curve among them, as their pages make them.
TEST_F(ReportPeriodDefaultsTest, AnAccountReportNeverOpenedOpensOnTheYearOfToday)
{
    services.SetNow(2026, 6, 1);
    const SInt16 position = AddAccountFile("Compte courant");   // made and closed in 2026
    services.SetNow(2027, 2, 10);
    ReopenGroup();
    ZEBCompte* account = Open(position);
    ASSERT_NE(account, nullptr);
    const auto periodOf = [](const CPMonthPeriod& period) { return std::pair(period.GetStart(), period.GetEnd()); };
    const std::vector<std::tuple<const char*, std::function<std::pair<CPDate, CPDate>()>>> reports = {
        {"Courbe de trésorerie",
         [&] {
             ZEBCompteTresor r(*account, true);
             return periodOf(r.GetPeriod());
         }},
        {"Bilan par catégories",
         [&] {
             ZEBCompteBilan r(*account, 0, account->GetCategories(), true);
             return periodOf(r.GetPeriod());
         }},
        {"Bilan par affectations",
         [&] {
             ZEBCompteAffectations r(*account, true);
             return periodOf(r.GetPeriod());
         }},
        {"Bilan croisé",
         [&] {
             ZEBCompteBilanCroise r(*account, true);
             return periodOf(r.GetPeriod());
         }},
        {"Filtres",
         [&] {
             ZEBCompteFiltres r(*account, true);
             return periodOf(r.GetPeriod());
         }},
        {"Portefeuille",
         [&] {
             ZEBCompteTitres r(*account, true);
             return periodOf(r.GetPeriod());
         }},
    };
    for (const auto& [name, make] : reports)
        EXPECT_EQ(make(), std::pair(CPMakeDate(1, 1, 2027), CPMakeDate(31, 12, 2027))) << name;
}

TEST_F(ReportPeriodDefaultsTest, AnAccountCashFlowLeftOnAnotherPeriodKeepsIt)
{
    services.SetNow(2026, 6, 1);
    const SInt16 position = AddAccountFile("Compte courant");
    {
        ZEBCompte* account = Open(position);
        ASSERT_NE(account, nullptr);
        {
            ZEBCompteTresor tresor(*account, true);
            ASSERT_TRUE(tresor.RunCommand(9110));   // three months from January 2026
        }
        Close(account);
    }
    services.SetNow(2027, 2, 10);
    ReopenGroup();
    ZEBCompte* account = Open(position);
    ASSERT_NE(account, nullptr);
    ZEBCompteTresor tresor(*account, true);
    EXPECT_EQ(tresor.GetPeriod().GetStart(), CPMakeDate(1, 1, 2026));
    EXPECT_EQ(tresor.GetPeriod().GetEnd(), CPMakeDate(31, 3, 2026));
}

} // namespace
