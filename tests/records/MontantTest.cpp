#include <gtest/gtest.h>

#include "records/Montant.h"
#include "tests/support/RecordBytes.h"

TEST(MontantSet, AddByStatusPicksTheMemberOrLeavesTheSet)
{
    MontantSet s(1, 2, 3);
    EXPECT_DOUBLE_EQ(s.AddByStatus(kOpPrevu, 10), 11);
    EXPECT_DOUBLE_EQ(s.AddByStatus(kOpEngage, 10), 12);
    EXPECT_DOUBLE_EQ(s.AddByStatus(kOpPointe, 10), 13);
    EXPECT_DOUBLE_EQ(s.AddByStatus(3, 7.5), 7.5);
    EXPECT_DOUBLE_EQ(s.prevu, 11);
    EXPECT_DOUBLE_EQ(s.engage, 12);
    EXPECT_DOUBLE_EQ(s.pointe, 13);
    EXPECT_DOUBLE_EQ(s.Total(), 36);
}

TEST(MontantSet, QuotientGivesZeroOnNearZeroDivisors)
{
    MontantSet q = MontantSet::Quotient(MontantSet(10, 10, 10), MontantSet(2, 0.00005, -0.5));
    EXPECT_DOUBLE_EQ(q.prevu, 5);
    EXPECT_DOUBLE_EQ(q.engage, 0);
    EXPECT_DOUBLE_EQ(q.pointe, -20);
}

TEST(MontantSet, IsZeroAndKeepParts)
{
    EXPECT_TRUE(MontantSet(0.00009, -0.00009, 0).IsZero());
    EXPECT_FALSE(MontantSet(0, 0.0001, 0).IsZero());
    MontantSet s(1, 2, 3);
    s.KeepParts(false, true, false);
    EXPECT_EQ(BytesOf(s), BytesOf(MontantSet(0, 2, 0)));
}

TEST(ExtMontant, SignedAmountsGoToTheirSide)
{
    ExtMontant m(-12.5);
    EXPECT_DOUBLE_EQ(m.recette, 0);
    EXPECT_DOUBLE_EQ(m.depense, 12.5);
    m.AddSigned(-2.5);
    EXPECT_DOUBLE_EQ(m.depense, 15);
    EXPECT_DOUBLE_EQ(m.Solde(), -15);
    m.AddSigned(4);
    m.AddSigned(0);
    EXPECT_DOUBLE_EQ(m.recette, 4);
    m.SubtractSigned(-5);
    m.SubtractSigned(1);
    EXPECT_DOUBLE_EQ(m.depense, 10);
    EXPECT_DOUBLE_EQ(m.recette, 3);
    EXPECT_EQ(BytesOf(ExtMontant(7.0)), BytesOf(ExtMontant(7.0, 0)));
}

TEST(ExtMontantSet, ExpenseSideComesFirstInMemory)
{
    ExtMontantSet zero;
    EXPECT_EQ(BytesOf(zero), Bytes(48, 0));

    ExtMontantSet s(MontantSet(1, 2, 3), MontantSet(4, 5, 6));
    Image expected(48);
    for (int i = 0; i < 6; ++i)
        expected.LEDouble(8 * i, double(i < 3 ? 4 + i : i - 2));
    EXPECT_BYTES(BytesOf(s), expected.bytes);

    EXPECT_DOUBLE_EQ(s.Prevu(), 5);
    EXPECT_DOUBLE_EQ(s.Engage(), 7);
    EXPECT_DOUBLE_EQ(s.Pointe(), 9);
    EXPECT_DOUBLE_EQ(s.TotalAll(), 21);
    EXPECT_DOUBLE_EQ(s.AddByStatus(kOpPointe, true, 1), 4);
    EXPECT_DOUBLE_EQ(s.AddByStatus(kOpPrevu, false, 1), 5);
    EXPECT_DOUBLE_EQ(s.AddByStatus(9, false, 2.5), 2.5);
    EXPECT_EQ(BytesOf(s.Combined()), BytesOf(MontantSet(6, 7, 10)));
}

TEST(Aggregates, SwapReversesEveryDouble)
{
    YearExtMontant y;
    for (int i = 0; i < 12; ++i)
        y.At(i).Set(i + 1, -(i + 1));
    y.Swap();
    Image expected(192);
    for (int i = 0; i < 12; ++i)
        expected.BEDouble(16 * i, i + 1).BEDouble(16 * i + 8, -(i + 1));
    EXPECT_BYTES(BytesOf(y), expected.bytes);

    ExtMontantSet s(MontantSet(1, 2, 3), MontantSet(4, 5, 6));
    s.Swap();
    Image e2(48);
    for (int i = 0; i < 6; ++i)
        e2.BEDouble(8 * i, double(i < 3 ? 4 + i : i - 2));
    EXPECT_BYTES(BytesOf(s), e2.bytes);
}

TEST(Aggregates, YearSumAndTvaTotal)
{
    YearExtMontant a, b;
    a.At(0).AddSigned(10);
    b.At(0).AddSigned(-3);
    b.At(11).AddSigned(2);
    YearExtMontant s = YearExtMontant::Sum(a, b);
    EXPECT_DOUBLE_EQ(s.At(0).Solde(), 7);
    EXPECT_DOUBLE_EQ(s.At(11).recette, 2);
    TvaMontant t(100, 20);
    EXPECT_DOUBLE_EQ(t.Add(10, 2).Total(), 132);
}
