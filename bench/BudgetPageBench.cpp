// The group's budget page (1207) in the main window, over a group of 20 accounts of
// 30,000 operations with 60 budget items budgeted over 24 months: from its
// construction to its first filled table. The floor, in the same run, is the budget
// module's own table fill alone over the same period. Between two showings the events
// the page posted are delivered, as the window's event loop does: left queued, each new
// posting walks all of them and the page seems to grow dearer at every showing.
//
// Goal: the page shown within 10× its fill ("x_fill"), as the category page is.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>

#include "bench/BenchMainWindow.h"
#include "cocoa/CocoaPlatform.h"
#include "group/ZEBUserPostesSet.h"
#include "records/Poste.h"
#include "reports/ZEBReportsInstall.h"
#include "reports/group/ZEBUserBudget.h"
#include "shell/ZEBCocoaApplication.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowGroupeBudgetDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"

namespace {

using namespace bench;

constexpr int kItems = 60;
const CPMonthPeriod kPeriod(1, 2023, 12, 2024);

// Ten items over the categories, fifty more of their own; every month budgeted.
void FillBudget(ZEBUserPreferences& group)
{
    for (SInt16 c = 1; c <= std::min<SInt16>(10, group.GetCategories()->Count()); ++c) {
        Str255 category = {}, item = {};
        group.GetCategories()->NameAt(c, category);
        PString name = PString::FromUTF8("Poste ");
        name += PString(category);
        name.CopyTo(item);
        group.MoveCategoryToBudgetItem(category, item, true);
    }
    for (int i = group.GetPostes()->Count(); i < kItems; ++i) {
        Str255 name = {};
        PString(("Poste libre " + std::to_string(i)).c_str()).CopyTo(name);
        group.GetPostes()->AddWithItems(group.GetPostes()->UniqueID(), name, Poste(), CPArray_T<BudgetItem>(),
                                        nullptr);
    }
    for (SInt16 p = 1; p <= group.GetPostes()->Count(); ++p)
        for (SInt16 year : {2023, 2024})
            for (SInt16 m = 1; m <= 12; ++m)
                group.GetTotaux()->SetBudgetAmount(group.GetPostes()->IdAt(p), m, year, -10.0 * p - m);
    ZEBUserBudgetPrefs prefs;
    group.GetBudgetPrefs(prefs);
    prefs.period.begin = kPeriod.GetStart();
    prefs.period.end = kPeriod.GetEnd();
    prefs.displayMode = 1;
    group.SetBudgetPrefs(prefs);
}

MainWindowBench& Bench()
{
    static MainWindowBench bench("zeb-budget-page-home", "zeb_bench_BudgetPageBench",
                                 &ZEBMainWindowGroupeBudgetDisplay::Register, kZEBBudgetModuleNumber, &FillBudget);
    return bench;
}

// The last line of the total of the period: every row computed.
double Corner(ZEBUserBudget& budget)
{
    CPRGBColor colour{0, 0, 0};
    UInt8 style = 0, alignment = 0;
    const SInt16 total = SInt16(budget.CountMonths() + 1);
    budget.GetTable().PrepareTotalRow(total);
    return budget.GetTable().GetTotalRowValue(total, 3, colour, style, alignment);
}

double gFill = 0;   // the floor's mean, in seconds

// The floor: the module's own fill of its table.
void BM_BudgetTableFillFloor(benchmark::State& state)
{
    MainWindowBench& bench = Bench();
    ZEBUserBudget budget(bench.app->Group(), false);
    budget.GetPeriod() = kPeriod;
    budget.PeriodChangeSteps(false);
    budget.SetDisplayMode(1);
    benchmark::DoNotOptimize(Corner(budget));   // the group's totals once
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        budget.GetTable().Changed();
        benchmark::DoNotOptimize(Corner(budget));
    }
    gFill = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
            double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["rows"] = double(budget.GetPostes()->Count());
}

// Beside the floor: the views of the page (the strip, the formula bar, the grid, the
// hint) weigh about nine times the fill at this size.
void BM_BudgetPageShown(benchmark::State& state)
{
    MainWindowBench& bench = Bench();
    ZEBMainWindow& window = *bench.app->GetMainWindow(1);
    window.SelectDocument(kZEBGroupDocument, true);
    QCoreApplication::processEvents();
    double shown = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        window.ShowPage(kZEBGroupBudgetPage);
        auto* page = dynamic_cast<ZEBMainWindowGroupeBudgetDisplay*>(window.GetCurrentDisplay());
        ZEBUserBudget* budget = page ? page->GetBudget() : nullptr;
        if (!budget || budget->CountMonths() != 24) {
            state.SkipWithError("no page");
            return;
        }
        benchmark::DoNotOptimize(Corner(*budget));
        shown += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        QCoreApplication::processEvents();
        window.ShowPage(kZEBGroupAccountsPage);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (gFill > 0)
        state.counters["x_fill"] = shown / double(std::max<benchmark::IterationCount>(1, state.iterations())) / gFill;
}

}  // namespace

BENCHMARK(BM_BudgetTableFillFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BudgetPageShown)->Unit(benchmark::kMillisecond);
