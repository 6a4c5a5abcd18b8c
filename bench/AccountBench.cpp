// An account file of 30,000 operations (every fifth with two sub-operations): read its
// bytes, open it, walk it, add 2,000 operations, recompute the totals, close it.

#include <benchmark/benchmark.h>

#include "account/ZEBCompteTotaux.h"
#include "bench/BenchAccounts.h"

namespace {

using namespace bench;

struct Files {
    fs::path folder;
    fs::path base;      // closed with its trailer
    fs::path work;
    LoneGroup group;
    ZEBContainer container;

    explicit Files(int count)
    {
        folder = TempFolder("zeb-account-bench-" + std::to_string(count));
        base = folder / "Base.zebcompte";
        work = folder / "Travail.zebcompte";
        container.SetGroup(&group);
        MakeAccountFile(container, base, count);
    }
    ~Files()
    {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    void Reset() { CopyDocument(base, work); }
    std::unique_ptr<ZEB3Compte> Open()
    {
        std::unique_ptr<ZEB3Compte> account(ZEB3Compte::New(&container, nullptr, Spec(work), false));
        account->Open(false, true, true);
        return account;
    }
};

Files& TheFiles()
{
    static Files files(30000);
    return files;
}

void AddOperations(ZEB3Compte& account, int count)
{
    for (int i = 0; i < count; ++i) {
        Operation op = MakeOperation(30000 + i);
        UInt32 id = 0;
        account.AddOperation(op, id);
    }
}

// Opening with a valid trailer: read, verify, no maintenance.
void BM_Open30000(benchmark::State& state)
{
    Files& files = TheFiles();
    for (auto _ : state) {
        state.PauseTiming();
        files.Reset();
        state.ResumeTiming();
        auto account = files.Open();
        benchmark::DoNotOptimize(account->CountOperations());
        state.PauseTiming();
        account.reset();
        state.ResumeTiming();
    }
}

// The floor of the opening: the data file's bytes read into memory.
void BM_ReadAccountBytes30000(benchmark::State& state)
{
    Files& files = TheFiles();
    for (auto _ : state) {
        state.PauseTiming();
        files.Reset();
        state.ResumeTiming();
        const auto bytes = ReadBytes(files.work);
        benchmark::DoNotOptimize(bytes.data());
    }
}

// Every operation and its sub-operations, in the order of the file.
void Walk(benchmark::State& state, Files& files)
{
    files.Reset();
    auto account = files.Open();
    for (auto _ : state) {
        Operation op;
        SousOperation sop;
        UInt32 id = 0, sid = 0;
        double sum = 0;
        for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id)) {
            sum += op.montant;
            for (bool sub = account->FirstSousOperationOf(op, sop, sid); sub;
                 sub = account->NextSousOperationOf(op, sop, sid))
                sum += sop.montant;
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_WalkAccount10000(benchmark::State& state)
{
    static Files files(10000);
    Walk(state, files);
}

void BM_WalkAccount30000(benchmark::State& state) { Walk(state, TheFiles()); }

void BM_Add2000(benchmark::State& state)
{
    Files& files = TheFiles();
    for (auto _ : state) {
        state.PauseTiming();
        files.Reset();
        auto account = files.Open();
        state.ResumeTiming();
        AddOperations(*account, 2000);
        state.PauseTiming();
        account.reset();
        state.ResumeTiming();
    }
}

// Maintenance and the totals' reset and recomputation, as a due opening runs them.
void BM_MaintainAndRecompute32000(benchmark::State& state)
{
    Files& files = TheFiles();
    for (auto _ : state) {
        state.PauseTiming();
        files.Reset();
        auto account = files.Open();
        AddOperations(*account, 2000);
        state.ResumeTiming();
        account->Maintain();
        account->GetTotaux()->ResetAll();
        account->GetTotaux()->RecomputeAll();
        benchmark::DoNotOptimize(account->GetTotaux()->GetFinalCurve().Count());
        state.PauseTiming();
        account.reset();
        state.ResumeTiming();
    }
}

// Closing writes the trailer (curves made again after the additions) and the records.
void BM_Close32000(benchmark::State& state)
{
    Files& files = TheFiles();
    for (auto _ : state) {
        state.PauseTiming();
        files.Reset();
        auto account = files.Open();
        AddOperations(*account, 2000);
        state.ResumeTiming();
        account.reset();
    }
}

void BM_WholeCycle(benchmark::State& state)
{
    Files& files = TheFiles();
    for (auto _ : state) {
        state.PauseTiming();
        files.Reset();
        state.ResumeTiming();
        auto account = files.Open();
        AddOperations(*account, 2000);
        account->GetTotaux()->ResetAll();
        account->GetTotaux()->RecomputeAll();
        account.reset();
    }
}

} // namespace

BENCHMARK(BM_ReadAccountBytes30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Add2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaintainAndRecompute32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Close32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeCycle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkAccount10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkAccount30000)->Unit(benchmark::kMillisecond);
