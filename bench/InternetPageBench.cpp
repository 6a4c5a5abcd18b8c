// The Internet reconciliation page shown for an account of 30,000 operations (10,000
// committed and 10,000 planned, the rows to reconcile) with a statement of 10,000 bank
// lines loaded: its panes, strip and lists built, the module opened, then the page gone
// again. The floor, in the same run, is the module's own building of its two lists (the
// rows rebuilt, the lines read and displayed). Compare the page with it as a ratio.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "bench/BenchAccounts.h"
#include "bench/BenchQt.h"
#include "bench/BenchStatements.h"
#include "modules/statements/ZEBInternetDataListView.h"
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

} // namespace

BENCHMARK(BM_Floor_ModuleLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InternetPageShown)->Unit(benchmark::kMillisecond);
