// The group's cash-flow page (1005) in the main window, over a group of 20 accounts of
// 30,000 operations: from its construction to its curve painted, the curves computed
// again each time. The floor, in the same run, is the group totals' computation of the
// three curves alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include <QApplication>
#include <QWidget>

#include "bench/BenchMainWindow.h"
#include "bench/BenchQt.h"
#include "cocoa/CocoaPlatform.h"
#include "cocoa/CocoaWindowController_.h"
#include "reports/group/ZEBUserTresor.h"
#include "reports/ZEBReportsInstall.h"
#include "shell/ZEBCocoaApplication.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "shell/ZEBMainWindowUserTresoDisplay.h"
#include "ui/CPWindow.h"

namespace {

using namespace bench;

MainWindowBench& Bench()
{
    static MainWindowBench bench("zeb-tresor-page-home", "zeb_bench_GroupTresorPageBench",
                                 &ZEBMainWindowUserTresoDisplay::Register, kZEBTresorModuleNumber);
    return bench;
}

ZEBUserTotaux& Totals() { return *Bench().app->Group()->GetTotaux(); }

double gFloor = 0;   // the floor's mean, in seconds

// The floor: the three curves of the group computed from the operations.
void BM_GroupCurvesFloor(benchmark::State& state)
{
    ZEBUserTotaux& totals = Totals();
    totals.EnableTresor();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        totals.Reset(kTotauxTresor);
        totals.RecomputeParts(kTotauxTresor);
        benchmark::DoNotOptimize(&totals);
    }
    gFloor = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
             double(std::max<benchmark::IterationCount>(1, state.iterations()));
}

// The page built over curves to compute, laid out, and the window painted.
void BM_GroupTresorPageShown(benchmark::State& state)
{
    MainWindowBench& bench = Bench();
    ZEBMainWindow& window = *bench.app->GetMainWindow(1);
    window.SelectDocument(kZEBGroupDocument, true);
    auto* native = static_cast<CocoaWindowController_*>(window.GetWindow()->GetController())->window();
    native->resize(1200, 800);
    ZEBUserTotaux& totals = Totals();
    DeliverPostedEvents();
    double shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        totals.Reset(kTotauxTresor);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        window.ShowPage(kZEBGroupTresorPage);
        auto* page = dynamic_cast<ZEBMainWindowUserTresoDisplay*>(window.GetCurrentDisplay());
        if (!page || !page->GetTresor()) {
            state.SkipWithError("no page");
            return;
        }
        benchmark::DoNotOptimize(native->grab());
        shown += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The events posted delivered between showings, as the window's event loop does.
        state.PauseTiming();
        DeliverPostedEvents();
        window.ShowPage(kZEBGroupAccountsPage);
        DeliverPostedEvents();
        state.ResumeTiming();
    }
    if (gFloor > 0)
        state.counters["x_floor"] = shown / double(std::max<benchmark::IterationCount>(1, state.iterations())) / gFloor;
}

}  // namespace

BENCHMARK(BM_GroupCurvesFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupTresorPageShown)->Unit(benchmark::kMillisecond);
