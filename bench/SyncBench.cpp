// The phone synchronisation's data file over 20 open accounts of 30,000 operations
// spread over ten years (every fifth with two sub-operations, "months" 12), beside the
// walk of every operation and sub-operation of the same accounts; and the reading of
// an upload of 20 accounts of 3,000 operations into new accounts, beside the same
// operations added directly.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "bench/BenchAccounts.h"
#include "core/files/CPFileSync.h"
#include "shell/AccountsContainer.h"
#include "sync/ZEBSynchroiOSDataFile.h"
#include "sync/ZEBSynchroiOSExchangeFile.h"
#include "sync/ZEBSynchroiOSFiles.h"
#include "sync/ZEBSynchroiOSSynchronizer.h"

namespace {

using namespace bench;

constexpr int kAccounts = 20;

// A group of 20 open accounts of count operations each, in a home of its own with a
// cloud folder.
struct Setup {
    fs::path folder;
    std::unique_ptr<AccountsContainer> container = std::make_unique<AccountsContainer>();
    std::unique_ptr<ZEBSynchroiOSSynchronizer> sync;
    std::vector<ZEBCompte*> accounts;
    int operations;
    int fresh = 0;

    explicit Setup(int count) : operations(count)
    {
        folder = TempFolder("zeb-sync-bench-" + std::to_string(count));
        fs::create_directories(folder / "Dropbox");
        ::setenv("HOME", folder.c_str(), 1);
        if (!container->OpenGroupFile(Spec(folder / "Groupe.zebgroupe")))
            throw std::runtime_error("group");
        auto file = [&](int a) { return folder / ("Compte " + std::to_string(a) + ".zebcompte"); };
        {
            ZEBCompte* account = nullptr;
            if (!container->CreateAccountFile(Spec(file(0)), false, false, account))
                throw std::runtime_error("account");
            FillAccount(*account, count);
            container->CloseAccount(account);
        }
        for (int a = 1; a < kAccounts; ++a)
            CopyDocument(file(0), file(a));
        for (int a = 0; a < kAccounts; ++a) {
            container->Group()->AddAccount(Spec(file(a)), 0);
            ZEBCompte* account = nullptr;
            if (!container->OpenAccountFile(Spec(file(a)), account))
                throw std::runtime_error("open");
            accounts.push_back(account);
        }
        CPFileSpec groupFolder{};
        if (!ZEBSyncGroupFolder(container->Group(), groupFolder, true))
            throw std::runtime_error("cloud");
        sync = std::make_unique<ZEBSynchroiOSSynchronizer>(container->Group());
    }
    ~Setup()
    {
        sync.reset();
        container.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // A new empty account of the group.
    ZEBCompte* NewAccount()
    {
        const fs::path file = folder / ("Nouveau " + std::to_string(fresh++) + ".zebcompte");
        ZEBCompte* account = nullptr;
        if (!container->CreateAccountFile(Spec(file), false, false, account))
            throw std::runtime_error("new account");
        container->Group()->AddAccount(Spec(file), 0);
        return account;
    }
};

Setup& TheSetup(int count)
{
    static std::unique_ptr<Setup> setup;
    if (!setup || setup->operations != count) {
        setup.reset();
        setup = std::make_unique<Setup>(count);
    }
    return *setup;
}

void BM_WalkAccounts20x30000(benchmark::State& state)
{
    Setup& s = TheSetup(30000);
    for (auto _ : state) {
        double sum = 0;
        for (ZEBCompte* account : s.accounts) {
            Operation op;
            UInt32 id = 0;
            for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id)) {
                sum += op.montant;
                SousOperation sop;
                UInt32 sid = 0;
                if (op.sousOpsNbr > 0)
                    for (bool sub = account->FirstSousOperationOf(op, sop, sid); sub;
                         sub = account->NextSousOperationOf(op, sop, sid))
                        sum += sop.montant;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_WriteDataFile20x30000(benchmark::State& state)
{
    Setup& s = TheSetup(30000);
    CPFileSpec file{};
    ZEBSyncDataFile(s.container->Group(), file);
    for (auto _ : state)
        benchmark::DoNotOptimize(ZEBSyncWriteDataFile(s.sync.get(), file));
}

// The upload: every operation of the 20 accounts (a window wide enough for all).
CPPlistRef Upload(Setup& s)
{
    static CPPlistRef upload;
    if (!upload) {
        ZEBSynchroiOSExchangeFile file(s.container->Group(), nullptr);
        upload = CPPlistObject::NewArray();
        for (ZEBCompte* account : s.accounts)
            WriteCompte(file, upload, 0, *account, nullptr, 0);
    }
    return upload;
}

// The flushes of the timed parts, per account made.
struct TimedFlushes {
    UInt64 flushes = 0;
    CPFileSyncCounts before;
    void Start() { before = CPGetFileSyncCounts(); }
    void Stop() { flushes += CPGetFileSyncCounts().flushes - before.flushes; }
    void Report(benchmark::State& state) const
    {
        state.counters["flushes_per_account"] = double(flushes) / double(state.iterations() * kAccounts);
    }
};

// Goal: one durable commit per account's change, whatever it holds: about two flushes
// per account (its data, its header), not one per few operations.
void BM_AddOperations20x3000(benchmark::State& state)
{
    Setup& s = TheSetup(3000);
    TimedFlushes timed;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<ZEBCompte*> targets;
        for (int a = 0; a < kAccounts; ++a)
            targets.push_back(s.NewAccount());
        timed.Start();
        state.ResumeTiming();
        for (int a = 0; a < kAccounts; ++a) {
            ZEBCompteChangesGuard batch(*targets[size_t(a)]);
            FillAccount(*targets[size_t(a)], 3000);
        }
        state.PauseTiming();
        timed.Stop();
        for (ZEBCompte* t : targets)
            s.container->CloseAccount(t);
        state.ResumeTiming();
    }
    timed.Report(state);
}

void BM_ReadUpload20x3000(benchmark::State& state)
{
    Setup& s = TheSetup(3000);
    CPPlistRef upload = Upload(s);
    TimedFlushes timed;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<ZEBCompte*> targets;
        for (int a = 0; a < kAccounts; ++a)
            targets.push_back(s.NewAccount());
        ZEBSynchroiOSExchangeFile file(s.container->Group(), s.sync.get());
        ZEBStackSynchronizeState quiet(s.sync.get(), false);
        timed.Start();
        state.ResumeTiming();
        {
            ZEBSyncIDChanges ids(s.sync.get());   // as the importer of uploads does: one save
            for (int a = 0; a < kAccounts; ++a)
                ReadCompte(file, upload->At(size_t(a)), SInt16(1000 + a), 9000000 + a, *targets[size_t(a)]);
        }
        state.PauseTiming();
        timed.Stop();
        for (ZEBCompte* t : targets)
            s.container->CloseAccount(t);
        state.ResumeTiming();
    }
    timed.Report(state);
}

} // namespace

BENCHMARK(BM_WalkAccounts20x30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDataFile20x30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddOperations20x3000)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(3));
BENCHMARK(BM_ReadUpload20x3000)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(3));

namespace {

// One account of a group with one phone, synchronised or not: 10,000 operations
// added in one batch, as a statement import does.
void Import10000(benchmark::State& state, bool synchronised)
{
    const fs::path folder = TempFolder(std::string("zeb-sync-import-") + (synchronised ? "on" : "off"));
    fs::create_directories(folder / "Dropbox");
    ::setenv("HOME", folder.c_str(), 1);
    auto container = std::make_unique<AccountsContainer>();
    if (!container->OpenGroupFile(Spec(folder / "Groupe.zebgroupe")))
        throw std::runtime_error("group");
    ZEBUserPreferences* group = container->Group();
    std::unique_ptr<ZEBSynchroiOSSynchronizer> sync;
    if (synchronised) {
        ZEBUserSynchroiOSPrefs prefs;
        group->GetSynchroiOSPrefs(prefs);
        prefs.on = true;
        group->SetSynchroiOSPrefs(prefs);
        CPFileSpec synchros{};
        ZEBSyncSynchrosFolder(group, synchros, true);
        CPPlistRef root = CPPlistObject::NewDictionary();
        CPPlistRef desktop = CPPlistObject::NewDictionary(), phone = CPPlistObject::NewDictionary();
        desktop->Set("name", CPPlistObject::NewString(""));
        desktop->Set("id", CPPlistObject::NewInteger(1));
        phone->Set("name", CPPlistObject::NewString("iPhone"));
        phone->Set("id", CPPlistObject::NewInteger(2));
        root->Set("Desktop", desktop);
        root->Set("iPhone", phone);
        CPPlistWriteFile(StringWithFileSpec(synchros) + "/synchros.plist", *root);
        sync = std::make_unique<ZEBSynchroiOSSynchronizer>(group);
    }
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path file = folder / ("Compte " + std::to_string(n++) + ".zebcompte");
        ZEBCompte* account = nullptr;
        if (!container->CreateAccountFile(Spec(file), false, false, account))
            throw std::runtime_error("account");
        group->AddAccount(Spec(file), 0);
        if (sync) {
            // The phone took what it was sent; the exchange starts empty each time.
            sync.reset();
            CPFileSpec groupFolder{};
            ZEBSyncGroupFolder(group, groupFolder, false);
            std::error_code ec;
            fs::remove(StringWithFileSpec(groupFolder) + "/events.plist", ec);
            fs::remove(StringWithFileSpec(groupFolder) + "/Synchros/iPhone/Events/events_01.plist", ec);
            sync = std::make_unique<ZEBSynchroiOSSynchronizer>(group);
        }
        state.ResumeTiming();
        {
            ZEBCompteChangesGuard batch(*account);
            for (int i = 0; i < 10000; ++i) {
                Operation op = MakeOperation(i);
                UInt32 id = 0;
                account->AddOperation(op, id);
            }
        }
        state.PauseTiming();
        container->CloseAccount(account);
        state.ResumeTiming();
    }
    sync.reset();
    container.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
}

void BM_Import10000(benchmark::State& state) { Import10000(state, false); }
void BM_SyncedImport10000(benchmark::State& state) { Import10000(state, true); }

} // namespace

BENCHMARK(BM_Import10000)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(3));
BENCHMARK(BM_SyncedImport10000)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(3));
