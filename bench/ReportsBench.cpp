// The group category report over the group of the totals benchmarks (20 accounts of
// 30,000 operations, ten categories): one whole fill of a twelve-month grid with the
// totals computed, and one changed operation until the grid is filled again; beside
// the floor that sums the same operations' amounts in memory.

#include <benchmark/benchmark.h>

#include "bench/BenchGroup.h"
#include "core/collections/CPArray_T.h"
#include "group/ZEBUserFiltersSet.h"
#include "records/ZEBSelectionMask.h"
#include "reports/group/ZEBUserBilan.h"
#include "reports/group/ZEBUserFiltres.h"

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

// Ten filters on the base sheet, one category each.
struct Filters {
    std::unique_ptr<ZEBUserFiltres> report;
    explicit Filters(Setup& s)
    {
        ZEBUserPreferences& group = *s.container->Group();
        for (SInt16 p = 1; p <= group.CountAccounts(); ++p)
            group.SetModuleFlag(p, 6, true);
        if (group.GetFilters()->Count() == 0)
            for (int c = 0; c < kCategories; ++c) {
                ZEBSelectionMask mask;
                CPArray_T<ResID> ids;
                ids.AddItem(ResID(130 + c));
                Handle categories = mask.categories;
                ZEBSelectionMask::SetIdList(categories, ids);
                mask.categories = categories;
                PString name = CategoryName(c);
                group.GetFilters()->AddMask(ResID(500 + c), name, mask, nullptr);
            }
        report = std::make_unique<ZEBUserFiltres>(&group, false);
        report->GetPeriod() = CPMonthPeriod(1, 2024, 12, 2024);
        report->PeriodChangeSteps(false);
    }
    double Corner()
    {
        CPRGBColor colour{0, 0, 0};
        UInt8 style = 0, alignment = 0;
        report->GetTable().PrepareTotalRow(13);
        return report->GetTable().GetTotalRowValue(13, 1, colour, style, alignment);
    }
};

// The filter part computed from scratch, then one fill.
void BM_FiltersReportFill20x30000(benchmark::State& state)
{
    Setup& s = TheSetup(30000);
    Filters filters(s);
    ZEBUserTotaux& totals = *s.container->Group()->GetTotaux();
    for (auto _ : state) {
        totals.Reset(kTotauxFilters);
        totals.RecomputeFilters();
        filters.report->GetTable().Changed();
        benchmark::DoNotOptimize(filters.Corner());
    }
}

// The fill alone, the totals computed.
void BM_FiltersReportFillOnly20x30000(benchmark::State& state)
{
    Setup& s = TheSetup(30000);
    Filters filters(s);
    for (auto _ : state) {
        filters.report->GetTable().Changed();
        benchmark::DoNotOptimize(filters.Corner());
    }
}

void BM_SumAmounts20x30000(benchmark::State& state) { SumAmountsFloor(state); }

} // namespace

BENCHMARK(BM_SumAmounts20x30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CategoryReportFill20x30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CategoryReportOneChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiltersReportFill20x30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiltersReportFillOnly20x30000)->Unit(benchmark::kMillisecond);
