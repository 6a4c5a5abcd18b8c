// The account's schedule alerts: large operations not reconciled, and the crossings
// of the balance thresholds on the real and final balance curves.

#include "tests/account/AccountTestSupport.h"

namespace {

class ScheduleTest : public AccountTest {
protected:
    static UInt32 Add(ZEBCompte& account, const char* label, double amount, OpStatus status, CPDate date,
                      CPDate datePointe = 0)
    {
        Operation op = MakeOperation(label, amount, status, date);
        op.datePointe = datePointe;
        UInt32 id = 0;
        account.AddOperation(op, id);
        return id;
    }
    static std::vector<ZEBUserEcheancierItem> Items(ZEBCompte& account)
    {
        CPArray_T<ZEBUserEcheancierItem> array;
        account.GetScheduleItems(array);
        std::vector<ZEBUserEcheancierItem> out;
        for (UInt32 i = 1; i <= array.GetCount(); ++i)
            out.push_back(array.GetItem(i));
        return out;
    }
    // Every threshold off.
    static ZEBCompteEcheancierPrefs NoThresholds()
    {
        ZEBCompteEcheancierPrefs settings;
        settings.hasSeuilOpPositif = settings.hasSeuilOpNegatif = 0;
        settings.hasSeuilSoldePositif = settings.hasSeuilSoldeNegatif = 0;
        return settings;
    }
    static std::string Label(const ZEBUserEcheancierItem& item) { return StringWithPString(item.libelle); }
};

} // namespace

TEST_F(ScheduleTest, OperationAlertsNeedAStrictCrossingAndNoReconciliation)
{
    auto account = Create();
    ZEBCompteEcheancierPrefs settings = NoThresholds();
    settings.hasSeuilOpNegatif = 1;
    settings.seuilOpNegatif = 500;
    settings.hasSeuilOpPositif = 1;
    settings.seuilOpPositif = 1000;
    account->SetScheduleSettings(settings);
    const CPDate jan = CPMakeDate(10, 1, 2024), feb = CPMakeDate(3, 2, 2024);
    Add(*account, "Juste au seuil", -500, kOpPrevu, jan);
    const UInt32 loyer = Add(*account, "Un loyer avec un très long libellé qui dépasse", -500.01, kOpPrevu, jan, feb);
    Add(*account, "Travaux", -800, kOpEngage, jan, feb);
    Add(*account, "Facture", -900, kOpEngage, jan);
    Add(*account, "Pointée", -2000, kOpPointe, jan, feb);
    Add(*account, "Prime", 1000.5, kOpEngage, jan);
    Add(*account, "Salaire", 1000, kOpEngage, jan);

    const auto items = Items(*account);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(Label(items[0]), "Un loyer avec un très long libe");   // 31 characters
    EXPECT_EQ(items[0].date, jan);   // planned: its own date
    EXPECT_DOUBLE_EQ(items[0].montant, -500.01);
    EXPECT_EQ(items[0].type, 1);
    Operation op;
    account->GetOperation(loyer, op);
    EXPECT_EQ(+items[0].dataID, +op.header.dataID);
    EXPECT_EQ(Label(items[1]), "Travaux");
    EXPECT_EQ(+items[1].date, feb);   // committed: its value date
    EXPECT_EQ(items[1].status, kOpEngage);
    EXPECT_EQ(items[2].date, jan);
    EXPECT_EQ(Label(items[3]), "Prime");

    // Items already in the array stay first.
    CPArray_T<ZEBUserEcheancierItem> array;
    ZEBUserEcheancierItem earlier;
    earlier.compteID = 9;
    array.AddItem(earlier);
    account->GetScheduleItems(array);
    EXPECT_EQ(array.GetCount(), 5u);
    EXPECT_EQ(array.GetItem(1).compteID, 9);
}

TEST_F(ScheduleTest, BalanceAlertsFollowTheCurvesAndAreListedOnce)
{
    auto account = Create("Courant.zebcompte");
    ZEBCompteEcheancierPrefs settings = NoThresholds();
    settings.hasSeuilSoldePositif = 1;
    settings.seuilSoldePositif = 500;
    account->SetScheduleSettings(settings);
    const CPDate d1 = CPMakeDate(1, 3, 2024), d2 = CPMakeDate(2, 3, 2024), d3 = CPMakeDate(3, 3, 2024),
                 d4 = CPMakeDate(4, 3, 2024);
    Add(*account, "Dépôt", 100, kOpEngage, d1);
    Add(*account, "Virement", 500, kOpEngage, d2);
    Add(*account, "Retrait", -200, kOpEngage, d3);

    // 100, 600, 400 on both curves: one rising alert, from the real-balance curve.
    auto items = Items(*account);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].type, 2);
    EXPECT_EQ(items[0].dataID, 0u);
    EXPECT_EQ(items[0].date, d2);
    EXPECT_DOUBLE_EQ(items[0].montant, 600);
    EXPECT_EQ(items[0].status, 1);
    EXPECT_EQ(+items[0].extra, 1);
    EXPECT_EQ(Label(items[0]), "Courant");

    // With the falling threshold too, and a planned income that only the final curve
    // sees.
    settings.hasSeuilSoldeNegatif = 1;
    settings.seuilSoldeNegatif = 500;
    account->SetScheduleSettings(settings);
    Add(*account, "Prévue", 300, kOpPrevu, d4);
    items = Items(*account);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(+items[1].date, d3);
    EXPECT_EQ(items[1].extra, -1);
    EXPECT_DOUBLE_EQ(items[1].montant, 400);
    EXPECT_EQ(items[1].status, 1);
    EXPECT_EQ(items[2].date, d4);
    EXPECT_EQ(+items[2].extra, 1);
    EXPECT_DOUBLE_EQ(items[2].montant, 700);
    EXPECT_EQ(items[2].status, 0);

    // The walk starts from the bank balance at the last reconciled date.
    MontantSet report = account->GetReport();
    report.pointe = 1000;
    account->SetReport(report);
    settings.hasSeuilSoldeNegatif = 0;
    account->SetScheduleSettings(settings);
    items = Items(*account);
    EXPECT_TRUE(items.empty());

    // Nothing set, nothing listed.
    account->SetScheduleSettings(NoThresholds());
    EXPECT_TRUE(Items(*account).empty());
}
