#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "core/CPDate.h"
#include "records/ZEBTotaux.h"

namespace {

struct Drawn {
    CPDate date;
    double amount;
    UInt8 status;
};

void ExpectSameCurve(const TresorCumul& actual, const TresorCumul& expected, const char* name)
{
    ASSERT_EQ(actual.Count(), expected.Count()) << name;
    for (UInt32 i = 0; i < expected.Count(); ++i) {
        EXPECT_EQ(actual.Items()[i].date, expected.Items()[i].date) << name << " " << i;
        EXPECT_NEAR(actual.Items()[i].cumul, expected.Items()[i].cumul, 1e-6) << name << " " << i;
    }
}

} // namespace

// The three curves made from entries summed by date are those made entry by entry:
// dates at any second of their day (several a day, the same second again, date 0),
// zero amounts, a status no curve takes, more dates than the first table holds; and
// again after emptying, the entries in the other order.
TEST(TresorEntries, CurvesEqualThoseBuiltEntryByEntry)
{
    std::mt19937 random(62);
    std::vector<CPDate> dates = {0};
    for (int i = 0; i < 6000; ++i)
        dates.push_back(CPMakeDate(SInt16(1 + random() % 28), SInt16(1 + random() % 12), SInt16(2022 + random() % 3)) +
                        CPDate(random() % 86400) - 43200);
    std::vector<Drawn> drawn;
    for (int i = 0; i < 20000; ++i)
        drawn.push_back({dates[random() % dates.size()], random() % 10 == 0 ? 0.0 : (int(random() % 200001) - 100000) / 100.0,
                         UInt8(random() % 4)});

    std::vector<TresorCumul::Item> bankItems, realItems, finalItems;
    for (const Drawn& d : drawn) {
        if (d.status > kOpPointe)
            continue;
        finalItems.push_back({d.date, d.amount});
        if (d.status >= kOpEngage)
            realItems.push_back({d.date, d.amount});
        if (d.status == kOpPointe)
            bankItems.push_back({d.date, d.amount});
    }
    TresorCumul bank, real, final;
    bank.Build(bankItems);
    real.Build(realItems);
    final.Build(finalItems);
    EXPECT_GT(bank.Count(), 500u);

    TresorEntries entries;
    for (const Drawn& d : drawn)
        entries.Add(d.date, d.amount, d.status);
    EXPECT_GT(entries.CountDates(), 4096u);
    TresorCumul madeBank, madeReal, madeFinal;
    entries.BuildCurves(madeBank, madeReal, madeFinal);
    ExpectSameCurve(madeBank, bank, "bank");
    ExpectSameCurve(madeReal, real, "real");
    ExpectSameCurve(madeFinal, final, "final");

    entries.Clear();
    EXPECT_EQ(entries.CountDates(), 0u);
    for (auto d = drawn.rbegin(); d != drawn.rend(); ++d)
        entries.Add(d->date, d->amount, d->status);
    entries.BuildCurves(madeBank, madeReal, madeFinal);
    ExpectSameCurve(madeBank, bank, "bank, again");
    ExpectSameCurve(madeReal, real, "real, again");
    ExpectSameCurve(madeFinal, final, "final, again");

    // Nothing given: empty curves.
    entries.Clear();
    entries.Add(CPMakeDate(1, 1, 2024), 5, 3);
    entries.BuildCurves(madeBank, madeReal, madeFinal);
    EXPECT_EQ(madeBank.Count() + madeReal.Count() + madeFinal.Count(), 0u);
}

namespace {

void ExpectSameBits(const TresorCumul& actual, const TresorCumul& expected, const char* name)
{
    ASSERT_EQ(actual.Count(), expected.Count()) << name;
    for (UInt32 i = 0; i < expected.Count(); ++i) {
        EXPECT_EQ(actual.Items()[i].date, expected.Items()[i].date) << name << " " << i;
        EXPECT_EQ(std::memcmp(&actual.Items()[i].cumul, &expected.Items()[i].cumul, sizeof(double)), 0)
            << name << " " << i << ": " << actual.Items()[i].cumul << " against " << expected.Items()[i].cumul;
    }
}

} // namespace

// Amounts in cents (and converted ones of a rate) are summed exactly by date: the curves
// do not depend on the entries' order, and entries taken out again or added later leave
// the curves made from the entries that remain, bit for bit. An amount without exact
// units (too small a fraction, too large) keeps the plain sums, and no entry can then be
// taken out or added.
TEST(TresorEntries, ExactSumsFollowEntriesTakenOutAndAdded)
{
    std::mt19937 random(129);
    std::vector<Drawn> drawn;
    for (int i = 0; i < 20000; ++i) {
        const double cents = (int(random() % 2000001) - 1000000) / 100.0;
        drawn.push_back({CPMakeDate(SInt16(1 + random() % 28), SInt16(1 + random() % 12), 2024) +
                             CPDate(random() % 4 * 3600),
                         random() % 4 == 0 ? std::round(cents * 0.9 * 100) / 100 : cents, UInt8(random() % 3)});
    }
    const auto build = [](const std::vector<Drawn>& entries, bool reversed, TresorCumul (&curves)[3]) {
        TresorEntries made;
        if (reversed)
            for (auto d = entries.rbegin(); d != entries.rend(); ++d)
                made.Add(d->date, d->amount, d->status);
        else
            for (const Drawn& d : entries)
                made.Add(d.date, d.amount, d.status);
        EXPECT_TRUE(made.IsExact());
        made.BuildCurves(curves[0], curves[1], curves[2]);
    };
    TresorCumul inOrder[3], reversed[3];
    build(drawn, false, inOrder);
    build(drawn, true, reversed);
    for (int c = 0; c < 3; ++c)
        ExpectSameBits(reversed[c], inOrder[c], "reversed");

    // Every third entry taken out, some of them added back with another status, others new.
    TresorEntries entries;
    for (const Drawn& d : drawn)
        entries.Add(d.date, d.amount, d.status);
    std::vector<Drawn> kept;
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (i % 3 != 0) {
            kept.push_back(drawn[i]);
            continue;
        }
        ASSERT_TRUE(entries.Change(drawn[i].date, drawn[i].amount, drawn[i].status, -1)) << i;
        if (i % 2 == 0) {
            Drawn moved = drawn[i];
            moved.status = UInt8((moved.status + 1) % 3);
            moved.date += 86400 * 40;
            ASSERT_TRUE(entries.Change(moved.date, moved.amount, moved.status, 1)) << i;
            kept.push_back(moved);
        }
    }
    TresorCumul followed[3], remade[3];
    entries.BuildCurves(followed[0], followed[1], followed[2]);
    build(kept, false, remade);
    for (int c = 0; c < 3; ++c)
        ExpectSameBits(followed[c], remade[c], "followed");

    // An entry not there is refused; so is any change once an amount is not exact.
    EXPECT_FALSE(entries.Change(CPMakeDate(1, 1, 2030), 12.5, 1, -1));
    EXPECT_TRUE(entries.Change(CPMakeDate(1, 1, 2024), 12.5, 3, -1));   // in no curve
    for (double inexact : {1e-30, std::ldexp(1.0, 44), std::ldexp(1.0, -70) + 1e-9}) {
        TresorEntries plain;
        plain.Add(CPMakeDate(2, 1, 2024), 10, 1);
        plain.Add(CPMakeDate(2, 1, 2024), inexact, 1);
        EXPECT_FALSE(plain.IsExact()) << inexact;
        EXPECT_FALSE(plain.Change(CPMakeDate(2, 1, 2024), 10, 1, -1)) << inexact;
        TresorCumul bank, real, final;
        plain.BuildCurves(bank, real, final);
        ASSERT_EQ(real.Count(), 1u);
        EXPECT_EQ(real.Items()[0].cumul, 10 + inexact) << inexact;
    }
}
