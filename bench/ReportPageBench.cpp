// The group's category report page (1201) in the main window, over a group of 20
// accounts of 30,000 operations: from its construction to its first filled table. The
// floor, in the same run, is the report module's own table fill alone.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/BenchGroup.h"
#include "cocoa/CocoaPlatform.h"
#include "reports/group/ZEBUserBilan.h"
#include "reports/ZEBReportsInstall.h"
#include "shell/ZEBCocoaApplication.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowGroupeBilanDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"

namespace {

using namespace bench;

struct PageBench {
    fs::path home = TempFolder("zeb-report-page-home");
    ZEBCocoaApplication* app = nullptr;
    std::unique_ptr<Setup> setup;

    PageBench()
    {
        static int argc = 1;
        static char arg0[] = "zeb_bench_ReportPageBench";
        static char* argv[] = {arg0, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("HOME", home.string().c_str());
        qputenv("XDG_CONFIG_HOME", (home / ".config").string().c_str());
        qputenv("XDG_DATA_HOME", (home / ".local/share").string().c_str());
        static QApplication qt(argc, argv);
        static CocoaPlatform platform;
        CPSetPlatform(&platform);
        auto made = std::make_unique<ZEBCocoaApplication>((home / "preferences").string());
        app = made.get();
        app->SetUpdateCheck([](bool) {});   // nothing leaves the machine
        app->Start();
        ZEBInstallReports();
        ZEBRegisterGroupPages();
        ZEBMainWindowGroupeReportDisplay::Register();
        setup = std::make_unique<Setup>(30000, std::move(made));
        ZEBUserPreferences& group = *app->Group();
        for (SInt16 p = 1; p <= group.CountAccounts(); ++p)
            group.SetModuleFlag(p, kZEBBilanModuleNumber, true);
        app->GetMainWindow(1)->RebuildTree();
    }
};

PageBench& Bench()
{
    static PageBench bench;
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
    PageBench& bench = Bench();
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
    PageBench& bench = Bench();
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
        state.PauseTiming();
        window.ShowPage(kZEBGroupAccountsPage);
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_CategoryTableFillFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CategoryReportPageShown)->Unit(benchmark::kMillisecond);
