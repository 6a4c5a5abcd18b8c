// The Internet reconciliation page shown for an account of 30,000 operations (10,000
// committed and 10,000 planned, the rows to reconcile) with a statement of 10,000 bank
// lines loaded: its panes, strip and lists built, the module opened, then the page gone
// again. The floor, in the same run, is the module's own building of its two lists (the
// rows rebuilt, the lines read and displayed). Compare the page with it as a ratio.
// The rows to reconcile (20,000) sorted again by "Montant" or "Libellé" (each way in
// turn), against a plain walk of the account's operations, each read once ("x_walk").
//
// Goal: the rows' sort within a frame (16.7 ms) and within 2× the walk.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "bench/BenchAccounts.h"
#include "bench/BenchQt.h"
#include "bench/BenchStatements.h"
#include "modules/statements/ZEBInternetDataListView.h"
#include "records/OperationOrdering.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowCompteInternetDisplay.h"
#include "ui/views/CPView.h"

namespace {

constexpr int kOperations = 30000;
constexpr int kLines = 10000;

using bench::EnsureQt;

struct PageFiles : bench::StatementAccount {
    PageFiles() : bench::StatementAccount("zeb-internet-page-bench")
    {
        for (int i = 0; i < kOperations; ++i) {
            Operation op = bench::MakeOperation(i);
            UInt32 id = 0;
            account->AddOperation(op, id);
        }
        std::string text;
        // In a year after the operations': no operation ticked already answers for a line.
        for (int i = 0; i < kLines; ++i) {
            char line[96];
            std::snprintf(line, sizeof line, "OPER\t%02d/%02d/25\tPAIEMENT CB %d\t-%d,50\t\t\r", 1 + i % 28,
                          1 + (i / 28) % 12, i, 12 - i % 12);
            text += line;
        }
        std::ofstream(storeFile, std::ios::binary) << text;
    }
};

PageFiles& Files()
{
    static PageFiles files;
    return files;
}

void BM_Floor_ModuleLists(benchmark::State& state)
{
    PageFiles& files = Files();
    for (auto _ : state) {
        bench::BenchTel module(*files.account);
        module.RebuildRows();
        module.ReadStore();
        module.RebuildDisplayedLines();
        if (module.GetDisplayedLines().GetCount() != UInt32(kLines))
            state.SkipWithError("lines missing");
    }
}

void BM_InternetPageShown(benchmark::State& state)
{
    EnsureQt();
    PageFiles& files = Files();
    ZEBMainWindow window;
    CPContainerView holder(window.GetWindow(), nullptr, 5, 0, 0, 900, 700, 0);
    for (auto _ : state) {
        ZEBPageRequest request{window, kZEBFirstGroupAccount + 1, kZEBAccountInternetPage, holder,
                               files.account.get()};
        auto page = std::make_unique<ZEBMainWindowCompteInternetDisplay>(request);
        if (page->GetLinesList()->CountLines() != kLines)
            state.SkipWithError("lines missing");
        page.reset();
    }
}

double gWalk = 0;   // the walk's mean, in seconds

void BM_PlainWalk30000(benchmark::State& state)
{
    PageFiles& files = Files();
    gWalk = bench::PlainWalk(state, *files.account);
}

void RowsSortedBy(benchmark::State& state, UInt8 key)
{
    PageFiles& files = Files();
    bench::BenchTel module(*files.account);
    module.RebuildRows();
    bool up = true;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        module.SetRowsSortKeys(key, up, 0, true);
        up = !up;
        benchmark::DoNotOptimize(module.GetOperationRows().GetCount());
    }
    const double mean = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                        double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["rows"] = double(module.GetOperationRows().GetCount());
    if (gWalk > 0)
        state.counters["x_walk"] = mean / gWalk;
}

void BM_RowsSortByAmount(benchmark::State& state) { RowsSortedBy(state, kSortMontant); }
void BM_RowsSortByLabel(benchmark::State& state) { RowsSortedBy(state, kSortLibelle); }

} // namespace

BENCHMARK(BM_PlainWalk30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowsSortByAmount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowsSortByLabel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_ModuleLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InternetPageShown)->Unit(benchmark::kMillisecond);
