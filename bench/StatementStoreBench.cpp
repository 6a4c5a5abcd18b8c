// A statement line store of 10,000 main and card lines beside an account: the module
// reads it into its lines, rebuilds the displayed lines and rewrites the store (one
// flag changed each time, so the file is written). The floor: the same file's fields
// read through the tab reader, nothing kept. Compare the two as a ratio.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench/BenchAccounts.h"
#include "core/files/CPFileHead.h"
#include "core/streams/CPHandleStream.h"
#include "core/streams/CPTabCrStream.h"
#include "core/text/PString.h"
#include "bench/BenchStatements.h"

namespace {

std::string MakeStore(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        const int day = 1 + i % 28, month = 1 + (i / 28) % 12;
        char date[16];
        std::snprintf(date, sizeof date, "%02d/%02d/24", day, month);
        const bool card = i % 3 == 0;
        text += card ? "ECCB\t" : "OPER\t";
        text += date;
        text += "\t" + std::string(i % 10 == 0 ? "(" : "") + "PAIEMENT CB MAGASIN " + std::to_string(i) +
                (i % 10 == 0 ? ")" : "") + "\t-" + std::to_string(10 + i % 900) + ",25\t" +
                (card ? "4970 1111" : "") + "\t\r";
    }
    return text;
}

struct StoreFiles : bench::StatementAccount {
    std::string store = MakeStore(10000);
    StoreFiles() : bench::StatementAccount("zeb-store-bench") {}
};

StoreFiles& Files()
{
    static StoreFiles files;
    return files;
}

void BM_StoreFieldsThroughTabReader(benchmark::State& state)
{
    StoreFiles& files = Files();
    std::ofstream(files.storeFile, std::ios::binary) << files.store;
    bench::ReadFieldsThroughTabReader(files.storeFile, state);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(files.store.size()));
}

void BM_StoreReadRebuildRewrite(benchmark::State& state)
{
    StoreFiles& files = Files();
    const CPFileSpec file = bench::Spec(files.storeFile);
    std::ofstream(files.storeFile, std::ios::binary) << files.store;
    bench::BenchTel module(*files.account);
    bool flag = false;
    for (auto _ : state) {
        module.ReadLineStoreFile(file);
        module.RebuildDisplayedLines();
        flag = !flag;
        module.SetLineNotToReconcileAt(1, flag);
        module.WriteLineStoreFile(file);
        benchmark::DoNotOptimize(module.GetDisplayedLines().GetCount());
    }
    if (module.GetAllLines().GetCount() != 10000)
        state.SkipWithError("lines missing");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(files.store.size()));
}

} // namespace

BENCHMARK(BM_StoreFieldsThroughTabReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreReadRebuildRewrite)->Unit(benchmark::kMillisecond);
