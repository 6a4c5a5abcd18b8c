// The group category report over the group of the totals benchmarks (20 accounts of
// 30,000 operations, ten categories): one whole fill of a twelve-month grid with the
// totals computed, and one changed operation until the grid is filled again; beside
// the floor that sums the same operations' amounts in memory.

#include <benchmark/benchmark.h>

#include "bench/BenchGroup.h"
#include "reports/group/ZEBUserBilan.h"

namespace {

using namespace bench;

struct Report {
    std::unique_ptr<ZEBUserBilan> bilan;
    explicit Report(Setup& s)
    {
        ZEBUserPreferences& group = *s.container->Group();
        for (SInt16 p = 1; p <= group.CountAccounts(); ++p)
            group.SetModuleFlag(p, 5, true);
        bilan = std::make_unique<ZEBUserBilan>(&group, 0, group.GetCategories(), false);
        bilan->GetPeriod() = CPMonthPeriod(1, 2024, 12, 2024);
        bilan->PeriodChangeSteps(false);
    }
    double Corner()
    {
        CPRGBColor colour{0, 0, 0};
        UInt8 style = 0, alignment = 0;
        bilan->GetTable().PrepareTotalRow(13);
        return bilan->GetTable().GetTotalRowValue(13, 1, colour, style, alignment);
    }
};

void BM_CategoryReportFill20x30000(benchmark::State& state)
{
    Setup& s = TheSetup(30000);
    Report report(s);
    for (auto _ : state) {
        report.bilan->GetTable().Changed();
        benchmark::DoNotOptimize(report.Corner());
    }
}

void BM_CategoryReportOneChange(benchmark::State& state)
{
    Setup& s = TheSetup(30000);
    Report report(s);
    Operation op;
    s.first->GetOperation(s.changedId, op);
    int n = 0;
    for (auto _ : state) {
        op.montant = -20.0 - (n++ % 50);
        s.first->ModifyOperation(s.changedId, op);   // the totals, then the grid, follow
        benchmark::DoNotOptimize(report.Corner());
    }
}

void BM_SumAmounts20x30000(benchmark::State& state) { SumAmountsFloor(state); }

} // namespace

BENCHMARK(BM_SumAmounts20x30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CategoryReportFill20x30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CategoryReportOneChange)->Unit(benchmark::kMillisecond);
