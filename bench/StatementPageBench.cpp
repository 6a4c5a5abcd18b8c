// The statement page over an account of 30,000 operations (10,000 committed and 10,000
// planned, the rows to reconcile) and a line store of 2,000 bank lines: opening the
// module (rows rebuilt, lines read, the first line to check found), the operation of
// every line matched, and a reconciliation (3402) then its undo, each written to the
// account and the store (the step's records, then the lines) before it answers. The
// floor: one walk of the account's operations. Compare each with it as a ratio.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench/BenchAccounts.h"
#include "bench/BenchStatements.h"

namespace {

constexpr int kOperations = 30000;
constexpr int kLines = 2000;

std::string MakeStore()
{
    std::string text;
    for (int i = 0; i < kLines; ++i) {
        char line[96];
        // Amounts the committed operations hold (-12,50 + n), some without a match; in
        // a year after the operations', so that no operation ticked already answers
        // for a line.
        const int cents = i % 5 == 4 ? 1 : 50;
        std::snprintf(line, sizeof line, "OPER\t%02d/%02d/25\tPAIEMENT CB %d\t-%d,%02d\t\t\r", 1 + i % 28,
                      1 + (i / 28) % 12, i, 12 - i % 12, cents);
        text += line;
    }
    return text;
}

struct PageFiles : bench::StatementAccount {
    PageFiles() : bench::StatementAccount("zeb-page-bench")
    {
        for (int i = 0; i < kOperations; ++i) {
            Operation op = bench::MakeOperation(i);
            UInt32 id = 0;
            account->AddOperation(op, id);
        }
        std::ofstream(storeFile, std::ios::binary) << MakeStore();
    }
};

PageFiles& Files()
{
    static PageFiles files;
    return files;
}

void BM_WalkOperations(benchmark::State& state)
{
    PageFiles& files = Files();
    for (auto _ : state) {
        Operation op;
        UInt32 id = 0;
        double sum = 0;
        for (bool more = files.account->FirstOperation(op, id); more; more = files.account->NextOperation(op, id))
            sum += op.montant;
        benchmark::DoNotOptimize(sum);
    }
}

void BM_OpenStatementPage(benchmark::State& state)
{
    PageFiles& files = Files();
    for (auto _ : state) {
        bench::BenchTel module(*files.account);
        module.RebuildRows();
        module.ReadStore();
        module.RebuildDisplayedLines();
        module.SelectNextLineToCheck(false);
        benchmark::DoNotOptimize(module.GetSelectedLine());
        if (module.GetOperationRows().GetCount() != UInt32(2 * kOperations / 3) ||
            module.GetDisplayedLines().GetCount() != UInt32(kLines))
            state.SkipWithError("rows or lines missing");
    }
}

void BM_MatchEveryLine(benchmark::State& state)
{
    PageFiles& files = Files();
    bench::BenchTel module(*files.account);
    module.RebuildRows();
    module.ReadStore();
    module.RebuildDisplayedLines();
    for (auto _ : state) {
        int found = 0;
        for (UInt32 i = 1; i <= module.GetDisplayedLines().GetCount(); ++i) {
            UInt32 row = 1;
            found += module.MatchLine(module.GetDisplayedLines().GetItem(i), false, row) ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
}

void BM_ReconcileThenUndo(benchmark::State& state)
{
    PageFiles& files = Files();
    bench::BenchTel module(*files.account);
    module.RebuildRows();
    module.ReadStore();
    module.RebuildDisplayedLines();
    for (auto _ : state) {
        if (!module.SelectNextLineToCheck(false) || !module.TryCommand(3402) ||
            !module.GetUndoHandler().RunCommand(kCPUndoCommand)) {
            state.SkipWithError("reconciliation or undo refused");
            break;
        }
    }
    if (module.GetDisplayedLines().GetCount() != UInt32(kLines))
        state.SkipWithError("lines missing after the undo");
}

} // namespace

BENCHMARK(BM_WalkOperations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenStatementPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchEveryLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReconcileThenUndo)->Unit(benchmark::kMillisecond);
