#include <gtest/gtest.h>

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
