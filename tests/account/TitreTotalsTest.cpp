// The securities part of an account's totals over a period: the totals by status and the
// average purchase price method.
#include <cstring>

#include "account/ZEBCompteTotaux.h"
#include "core/CPDate.h"
#include "tests/account/AccountTestSupport.h"

namespace {

class TitreTotalsTest : public AccountTest {
protected:
    std::unique_ptr<ZEB3Compte> account = Create();
    ResID titre = 4;

    TitreTotalsTest()
    {
        services.SetNow(2024, 6, 1);
        Titre t;
        Titre::Init(t);
        t.coursVente = 130;
        t.dateMAJ = CPGetCurrentDate();
        account->GetTitres()->AddRecord(titre, PString("Action X"), t, nullptr);
    }
    void Move(double amount, double quantity, int day, int month, OpStatus status = kOpPointe)
    {
        Operation op = MakeOperation("Titre", amount, status, CPMakeDate(SInt16(day), SInt16(month), 2024));
        op.isATitre = 1;
        op.titre = titre;
        op.quantity = quantity;
        UInt32 id = 0;
        account->AddOperation(op, id);
    }
    void History()
    {
        Move(1000, 10, 15, 1);
        Move(1400, 10, 15, 2);
        Move(-750, -5, 15, 3);
    }
    static PeriodRec Period(int fromMonth, int toMonth)
    {
        PeriodRec p;
        p.begin = CPMakeDate(1, SInt16(fromMonth), 2024);
        p.end = CPMakeDate(toMonth == 12 ? 31 : 1, SInt16(toMonth == 12 ? 12 : toMonth + 1), 2024) -
                (toMonth == 12 ? 0 : 86400);
        return p;
    }
    ZEBCompteTotaux& Totals() { return *account->GetTotaux(); }
};

TEST_F(TitreTotalsTest, TheYearGivesTheBoughtAndSoldQuantitiesAndTheGain)
{
    History();
    TitreTotalValues v;
    ASSERT_TRUE(Totals().GetTitreTotals(Period(1, 12), titre, v));
    EXPECT_DOUBLE_EQ(v.quantiteAchetee.pointe, 20);
    EXPECT_DOUBLE_EQ(v.totalAchats.pointe, 2400);
    EXPECT_DOUBLE_EQ(v.quantiteVendue.pointe, 5);
    EXPECT_DOUBLE_EQ(v.totalVentes.pointe, 750);
    EXPECT_DOUBLE_EQ(v.quantite.pointe, 15);
    EXPECT_DOUBLE_EQ(v.quantiteInitiale.Total(), 0);

    TitreResults r;
    ASSERT_TRUE(Totals().GetTitreResults(Period(1, 12), titre, r, true, true, true));
    EXPECT_DOUBLE_EQ(r.fiscalGain, 150);
    EXPECT_FLOAT_EQ(r.gainPercent, 25);
    EXPECT_DOUBLE_EQ(r.startPAMP, 0);
    EXPECT_DOUBLE_EQ(r.endPAMP, 120);
}

TEST_F(TitreTotalsTest, ThePeriodAndTheShownStatusesChooseTheOperations)
{
    History();
    struct Case {
        int from, to;
        double sold, finalQuantity, gain, startPAMP, endPAMP;
    };
    const Case cases[] = {
        {1, 2, 0, 20, 0, 0, 120},
        {2, 12, 5, 15, 150, 100, 120},
        {4, 12, 0, 15, 0, 120, 120},
    };
    for (const Case& c : cases) {
        TitreTotalValues v;
        ASSERT_TRUE(Totals().GetTitreTotals(Period(c.from, c.to), titre, v));
        EXPECT_DOUBLE_EQ(v.quantiteVendue.Total(), c.sold) << c.from;
        EXPECT_DOUBLE_EQ(v.quantite.Total(), c.finalQuantity) << c.from;
        TitreResults r;
        ASSERT_TRUE(Totals().GetTitreResults(Period(c.from, c.to), titre, r, true, true, true));
        EXPECT_DOUBLE_EQ(r.fiscalGain, c.gain) << c.from;
        EXPECT_DOUBLE_EQ(r.startPAMP, c.startPAMP) << c.from;
        EXPECT_DOUBLE_EQ(r.endPAMP, c.endPAMP) << c.from;
    }

    // A planned sale left out: no gain, the price stays.
    Move(-800, -5, 20, 4, kOpPrevu);
    TitreResults r;
    ASSERT_TRUE(Totals().GetTitreResults(Period(4, 12), titre, r, false, true, true));
    EXPECT_DOUBLE_EQ(r.fiscalGain, 0);
    ASSERT_TRUE(Totals().GetTitreResults(Period(4, 12), titre, r, true, true, true));
    EXPECT_DOUBLE_EQ(r.fiscalGain, 200);
    TitreTotalValues v;
    ASSERT_TRUE(Totals().GetTitreTotals(Period(4, 12), titre, v));
    EXPECT_DOUBLE_EQ(v.quantiteVendue.prevu, 5);
    EXPECT_DOUBLE_EQ(v.quantite.pointe, 15);
    EXPECT_DOUBLE_EQ(v.quantite.prevu, -5);
}

TEST_F(TitreTotalsTest, SplitsBringQuantitiesAndTheQuoteToThePeriodsEnd)
{
    History();
    Titre t;
    account->GetTitres()->ReadRecord(titre, t);
    // 1 for 2 on 10/03: before it the 20 shares bought count as 40.
    t.nbOfSplits = 1;
    t.splits[0] = {CPMakeDate(10, 3, 2024), 1, 2};
    account->GetTitres()->WriteRecord(titre, t);
    TitreTotalValues v;
    ASSERT_TRUE(Totals().GetTitreTotals(Period(1, 12), titre, v));
    EXPECT_DOUBLE_EQ(v.quantiteAchetee.pointe, 40);
    EXPECT_DOUBLE_EQ(v.quantite.pointe, 35);
    TitreResults r;
    ASSERT_TRUE(Totals().GetTitreResults(Period(1, 12), titre, r, true, true, true));
    EXPECT_DOUBLE_EQ(r.endPAMP, 60);
    EXPECT_DOUBLE_EQ(r.fiscalGain, 450);   // 5 sold at 150 each against 60

    // A split after the period's end and before the quote's date: a quote of 65 counts
    // as 130 for the period.
    t.splits[0] = {CPMakeDate(1, 5, 2024), 1, 2};
    t.coursVente = 65;
    account->GetTitres()->WriteRecord(titre, t);
    ASSERT_TRUE(Totals().GetTitreTotals(Period(1, 3), titre, v));
    EXPECT_DOUBLE_EQ(v.quantite.pointe, 15);
    EXPECT_DOUBLE_EQ(v.plusValue.pointe, 15 * 130 - 1650);
}

TEST_F(TitreTotalsTest, AMissingSecurityGivesZeros)
{
    TitreTotalValues v;
    v.quantite.pointe = 3;
    EXPECT_FALSE(Totals().GetTitreTotals(Period(1, 12), ResID(77), v));
    EXPECT_DOUBLE_EQ(v.quantite.pointe, 0);
    TitreResults r;
    EXPECT_FALSE(Totals().GetTitreResults(Period(1, 12), ResID(77), r, true, true, true));
}

}  // namespace
