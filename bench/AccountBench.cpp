// An account file of 30,000 operations (every fifth with two sub-operations): open
// it, add 2,000 operations, recompute the totals, close it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "account/ZEB3Compte.h"
#include "account/ZEBCompteGroup.h"
#include "account/ZEBCompteTotaux.h"
#include "account/ZEBContainer.h"
#include "core/CPDate.h"
#include "core/CPFileSpec.h"

namespace fs = std::filesystem;

namespace {

class BenchGroup : public ZEBCompteGroup {
public:
    DeviseCode GetReferenceCurrency() override { return 'EUR '; }
    SInt16 GetDecimals() override { return 2; }
    bool GetThousandsSeparator() override { return true; }
    double ConvertToReferenceCurrency(DeviseCode, double amount) override { return amount; }
    double ConvertFromReferenceCurrency(DeviseCode, double amount) override { return amount; }
    void GetRememberedPassword(StringPtr out) override { out[0] = 0; }
    void SetRememberedPassword(ConstStr255Param) override {}
    void SetAccountCurrency(ZEBCompte*, DeviseCode) override {}
};

Operation MakeOperation(int i)
{
    Operation op;
    Operation::Init(op);
    const std::string label = "Opération " + std::to_string(i);
    op.libelle[0] = UInt8(label.size());
    std::memcpy(op.libelle + 1, label.data(), label.size());
    op.montant = (i % 7 == 0 ? 1500.0 : -12.5) + i % 100;
    op.status = OpStatus(i % 3);
    op.date = CPMakeDate(SInt16(1 + i % 28), SInt16(1 + i / 28 % 12), SInt16(2015 + i / 3000));
    return op;
}

struct Files {
    fs::path folder;
    fs::path base;      // 30,000 operations, closed with its trailer
    fs::path work;
    BenchGroup group;
    ZEBContainer container;

    Files()
    {
        folder = fs::temp_directory_path() / ("zeb-account-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        base = folder / "Base.zebcompte";
        work = folder / "Travail.zebcompte";
        container.SetGroup(&group);
        std::unique_ptr<ZEB3Compte> account(ZEB3Compte::New(&container, nullptr, Spec(base), false));
        account->Open(true, true, false);
        for (int i = 0; i < 30000; ++i) {
            Operation op = MakeOperation(i);
            UInt32 id = 0;
            account->AddOperation(op, id);
            if (i % 5 == 0) {
                for (int s = 0; s < 2; ++s) {
                    SousOperation sop;
                    SousOperation::Init(sop);
                    sop.montant = op.montant / 2;
                    UInt32 sid = 0;
                    account->AddSousOperation(id, sop, sid);
                }
            }
        }
    }
    ~Files()
    {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    static CPFileSpec Spec(const fs::path& p) { return CPFileSpecFromString(p.string()); }
    void Reset()
    {
        for (const char* suffix : {"", ".rsrc"}) {
            fs::path from = base.string() + suffix, to = work.string() + suffix;
            fs::copy_file(from, to, fs::copy_options::overwrite_existing);
        }
    }
    std::unique_ptr<ZEB3Compte> Open()
    {
        std::unique_ptr<ZEB3Compte> account(ZEB3Compte::New(&container, nullptr, Spec(work), false));
        account->Open(false, true, true);
        return account;
    }
};

Files& TheFiles()
{
    static Files files;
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

BENCHMARK(BM_Open30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Add2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaintainAndRecompute32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Close32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeCycle)->Unit(benchmark::kMillisecond);
