// A group of 20 accounts of 30,000 operations each: the group opened with its
// accounts, then everything closed; the size of the group's resource file after it.
// An unchanged session (the group and one or all of its accounts opened, every
// operation read, all closed) with the flushes and renames it cost the disk.

#include <benchmark/benchmark.h>

#include "bench/BenchClosedGroup.h"
#include "core/files/CPFileSync.h"
#include "group/ZEBUserPreferences.h"
#include "shell/AccountsContainer.h"

namespace {

using namespace bench;

constexpr int kAccounts = 20;

// The group: 20 accounts of 30,000 operations.
struct GroupFiles : ClosedGroup {
    GroupFiles() : ClosedGroup("zeb-group-open-bench", "Groupe", kAccounts, 30000) {}
};

// One group for the run (its folder is named after the process).
GroupFiles& Files()
{
    static GroupFiles files;
    return files;
}

void BM_GroupOpenClose20x30000(benchmark::State& state)
{
    GroupFiles& files = Files();
    for (auto _ : state) {
        AccountsContainer container;
        if (!container.OpenGroupFile(Spec(files.groupFile))) {
            state.SkipWithError("group");
            return;
        }
        ZEBUserPreferences& group = *container.Group();
        for (SInt16 p = 1; p <= group.CountAccounts(); ++p)
            if (!group.OpenAccount(p)) {
                state.SkipWithError("account");
                return;
            }
        container.CloseAllAccounts();
        container.CloseGroup();
    }
    state.counters["rsrc_MB"] = double(fs::file_size(files.groupFile.string() + ".rsrc")) / 1e6;
    state.counters["accounts"] = kAccounts;
}

// One session that changes nothing over the first `accounts` accounts.
void ReadSession(benchmark::State& state, const fs::path& groupFile, int accounts)
{
    AccountsContainer container;
    if (!container.OpenGroupFile(Spec(groupFile))) {
        state.SkipWithError("group");
        return;
    }
    ZEBUserPreferences& group = *container.Group();
    for (SInt16 p = 1; p <= accounts; ++p) {
        auto* account = dynamic_cast<ZEBCompte*>(group.OpenAccount(p));
        if (!account) {
            state.SkipWithError("account");
            return;
        }
        Operation op;
        UInt32 id = 0;
        int count = 0;
        for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id))
            ++count;
        benchmark::DoNotOptimize(count);
    }
    container.CloseAllAccounts();
    container.CloseGroup();
}

void BM_UnchangedSession(benchmark::State& state)
{
    GroupFiles& files = Files();
    const int accounts = int(state.range(0));
    ReadSession(state, files.groupFile, kAccounts);   // the group learns its accounts once
    const CPFileSyncCounts before = CPGetFileSyncCounts();
    for (auto _ : state)
        ReadSession(state, files.groupFile, accounts);
    const CPFileSyncCounts after = CPGetFileSyncCounts();
    state.counters["flushes"] =
        benchmark::Counter(double(after.flushes - before.flushes), benchmark::Counter::kAvgIterations);
    state.counters["renames"] =
        benchmark::Counter(double(after.renames - before.renames), benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(BM_GroupOpenClose20x30000)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(3));
BENCHMARK(BM_UnchangedSession)->Arg(1)->Arg(kAccounts)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(3));
