// The group's category report page (1201) and budget page (1207) in the main window, over
// a group of 20 accounts of 30,000 operations: from the switch to its filled table, the
// page kept as it was last left (/2/..) or made anew as at its first showing (/0/..), coming
// from the accounts page (../0) or from the other report page (../1), one report page to the
// next. x_fill gives the page against its own module's fill, timed in the same iterations
// (the goal, one report page to the next: at most 10); x_floor against a module of the same
// kind filled alone (the floor, also timed in the same run). The events the page posts are
// delivered inside the timed loop (its polish and layout are part of showing it), with the
// deferred deletions of the page left; those of the way back between iterations.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/BenchMainWindow.h"
#include "bench/BenchQt.h"
#include "cocoa/CocoaPlatform.h"
#include <chrono>

#include "reports/group/ZEBUserBilan.h"
#include "reports/group/ZEBUserBudget.h"
#include "reports/ZEBReportsInstall.h"
#include "shell/ZEBCocoaApplication.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowGroupeBilanDisplay.h"
#include "shell/ZEBMainWindowGroupeBudgetDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"

namespace {

using namespace bench;

MainWindowBench& Bench()
{
    static MainWindowBench bench("zeb-report-page-home", "zeb_bench_ReportPageBench", [] {
        ZEBMainWindowGroupeReportDisplay::Register();
        ZEBMainWindowGroupeBudgetDisplay::Register();
    }, kZEBBilanModuleNumber);
    return bench;
}

// The year of the operations, filled.
template <class Report>
double FillYear(Report& bilan)
{
    bilan.GetPeriod() = CPMonthPeriod(1, 2024, 12, 2024);
    bilan.PeriodChangeSteps(false);
    return 0;
}

template <class Report>
double Corner(Report& bilan)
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

// The page shown from the accounts page and filled, against its module's fill (x_fill)
// and the floor's (x_floor), timed in the same iterations: the page the window kept as it
// was left, or (kept none) a page made anew each time, as at its first showing.
template <class Report, class Page>
void PageShown(benchmark::State& state, SInt32 pageId, SInt32 fromPageId, Report& floor, Report* (*reportOf)(Page&),
               size_t kept)
{
    using Clock = std::chrono::steady_clock;
    MainWindowBench& bench = Bench();
    ZEBMainWindow& window = *bench.app->GetMainWindow(1);
    window.SetMaxKeptPages(kept);
    window.SelectDocument(kZEBGroupDocument, true);
    window.ShowPage(fromPageId);
    DeliverPostedEvents();
    double shown = 0, filled = 0, built = 0, fill = 0;
    auto since = [](Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); };
    for (auto _ : state) {
        const auto start = Clock::now();
        window.ShowPage(pageId);
        auto* page = dynamic_cast<Page*>(window.GetCurrentDisplay());
        Report* report = page ? reportOf(*page) : nullptr;
        if (!report) {
            state.SkipWithError("no page");
            window.SetMaxKeptPages(ZEBMainWindow::kMaxKeptPages);
            return;
        }
        built += since(start);
        const auto filling = Clock::now();
        FillYear(*report);
        benchmark::DoNotOptimize(Corner(*report));
        fill += since(filling);
        DeliverPostedEvents();
        shown += since(start);
        state.PauseTiming();
        window.ShowPage(fromPageId);
        DeliverPostedEvents();
        const auto alone = Clock::now();
        FillYear(floor);
        benchmark::DoNotOptimize(Corner(floor));
        filled += since(alone);
        state.ResumeTiming();
    }
    // The parts, in milliseconds each time: the page made and shown, its fill, the
    // events it posted (polish, layout, paint).
    const double n = double(state.iterations());
    state.counters["x_fill"] = fill > 0 ? shown / fill : 0;
    state.counters["x_floor"] = filled > 0 ? shown / filled : 0;
    state.counters["ms_page"] = 1000 * built / n;
    state.counters["ms_fill"] = 1000 * fill / n;
    state.counters["ms_events"] = 1000 * (shown - built - fill) / n;
    window.SetMaxKeptPages(ZEBMainWindow::kMaxKeptPages);
    window.ShowPage(kZEBGroupAccountsPage);
    DeliverPostedEvents();
}

// The page left for the one timed: range(1) 0, the accounts page; 1, the other report page.
SInt32 FromPage(const benchmark::State& state, SInt32 otherReportPage)
{
    return state.range(1) == 0 ? kZEBGroupAccountsPage : otherReportPage;
}

// range(0): the pages the window keeps (0: every showing makes the page).
void BM_CategoryReportPageShown(benchmark::State& state)
{
    ZEBUserPreferences& group = *Bench().app->Group();
    ZEBUserBilan floor(&group, 0, group.GetCategories(), false);
    PageShown<ZEBUserBilan, ZEBMainWindowGroupeReportDisplay>(
        state, kZEBGroupBilanPage, FromPage(state, kZEBGroupBudgetPage), floor, [](auto& page) { return dynamic_cast<ZEBUserBilan*>(page.GetReport()); },
        size_t(state.range(0)));
}

void BM_BudgetPageShown(benchmark::State& state)
{
    ZEBUserPreferences& group = *Bench().app->Group();
    ZEBUserBudget floor(&group, false);
    PageShown<ZEBUserBudget, ZEBMainWindowGroupeBudgetDisplay>(
        state, kZEBGroupBudgetPage, FromPage(state, kZEBGroupBilanPage), floor, [](auto& page) { return page.GetBudget(); }, size_t(state.range(0)));
}

}  // namespace

BENCHMARK(BM_CategoryTableFillFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CategoryReportPageShown)
    ->ArgsProduct({{ZEBMainWindow::kMaxKeptPages, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BudgetPageShown)->ArgsProduct({{ZEBMainWindow::kMaxKeptPages, 0}, {0, 1}})->Unit(benchmark::kMillisecond);
