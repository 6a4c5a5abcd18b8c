// The group's category report page (1201) in the main window, over a group of 20
// accounts of 30,000 operations: from its construction to its first filled table. The
// floor, in the same run, is the report module's own table fill alone. The events the page
// posts are delivered inside the timed loop (its polish and layout are part of showing it),
// those of the page left between iterations.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/BenchMainWindow.h"
#include "bench/BenchQt.h"
#include "cocoa/CocoaPlatform.h"
#include "reports/group/ZEBUserBilan.h"
#include "reports/ZEBReportsInstall.h"
#include "shell/ZEBCocoaApplication.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowGroupeBilanDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"

namespace {

using namespace bench;

MainWindowBench& Bench()
{
    static MainWindowBench bench("zeb-report-page-home", "zeb_bench_ReportPageBench",
                                 &ZEBMainWindowGroupeReportDisplay::Register, kZEBBilanModuleNumber);
    return bench;
}

// The year of the operations, filled.
double FillYear(ZEBUserBilan& bilan)
{
    bilan.GetPeriod() = CPMonthPeriod(1, 2024, 12, 2024);
    bilan.PeriodChangeSteps(false);
    return 0;
}

double Corner(ZEBUserBilan& bilan)
{
    CPRGBColor colour{0, 0, 0};
    UInt8 style = 0, alignment = 0;
    const SInt16 total = SInt16(bilan.CountMonths() + 1);
    bilan.GetTable().PrepareTotalRow(total);
    return bilan.GetTable().GetTotalRowValue(total, 1, colour, style, alignment);
}

// The floor: the module's own fill of its table.
void BM_CategoryTableFillFloor(benchmark::State& state)
{
    MainWindowBench& bench = Bench();
    ZEBUserPreferences& group = *bench.app->Group();
    ZEBUserBilan bilan(&group, 0, group.GetCategories(), false);
    for (auto _ : state) {
        FillYear(bilan);
        benchmark::DoNotOptimize(Corner(bilan));
    }
}

// Beside the floor: the views of the page (the strip, the grid, the hint) weigh more
// than the fill at this size (about fifty times the floor here).
void BM_CategoryReportPageShown(benchmark::State& state)
{
    MainWindowBench& bench = Bench();
    ZEBMainWindow& window = *bench.app->GetMainWindow(1);
    window.SelectDocument(kZEBGroupDocument, true);
    for (auto _ : state) {
        window.ShowPage(kZEBGroupBilanPage);
        auto* page = dynamic_cast<ZEBMainWindowGroupeReportDisplay*>(window.GetCurrentDisplay());
        auto* bilan = page ? dynamic_cast<ZEBUserBilan*>(page->GetReport()) : nullptr;
        if (!bilan) {
            state.SkipWithError("no page");
            return;
        }
        FillYear(*bilan);
        benchmark::DoNotOptimize(Corner(*bilan));
        DeliverPostedEvents();
        state.PauseTiming();
        window.ShowPage(kZEBGroupAccountsPage);
        DeliverPostedEvents();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_CategoryTableFillFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CategoryReportPageShown)->Unit(benchmark::kMillisecond);
