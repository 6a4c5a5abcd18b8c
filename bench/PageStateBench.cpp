// The operations-list page's return through its history state, on an account of 30,000
// operations: its rows handed over and taken back, and the same after 1,000 operations
// were added while the page was away (recorded, then replayed). The floor, measured in
// the same run, is the list's own rebuild of its rows.

#include <benchmark/benchmark.h>

#include "bench/BenchAccounts.h"
#include "modules/list/ZEBCompteList.h"
#include "shell/ZEBDisplayState.h"

namespace {

using namespace bench;

struct PageSetup {
    fs::path folder = TempFolder("zeb-page-state-bench");
    LoneGroup group;
    ZEBContainer container;
    std::unique_ptr<ZEB3Compte> account;
    ZEBCompteList* list = nullptr;

    PageSetup()
    {
        container.SetGroup(&group);
        const fs::path file = folder / "Page.zebcompte";
        MakeAccountFile(container, file, 30000);
        account.reset(ZEB3Compte::New(&container, nullptr, Spec(file), false));
        account->Open(false, true, true);
        list = new ZEBCompteList(*account);
        list->Rebuild();
    }
    ~PageSetup()
    {
        account.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

PageSetup& TheSetup()
{
    static PageSetup setup;
    return setup;
}

// The floor: the rows rebuilt from the account.
void BM_Floor_ListRefresh30000(benchmark::State& state)
{
    PageSetup& s = TheSetup();
    for (auto _ : state) {
        s.list->Rebuild();
        benchmark::DoNotOptimize(s.list->CountRows());
    }
}

// Leaving and coming back: the rows to the totals and back (a rebuild when the totals
// keep none).
void BM_PageReturn30000(benchmark::State& state)
{
    PageSetup& s = TheSetup();
    for (auto _ : state) {
        s.list->SaveRows();
        if (!s.list->RestoreRows())
            s.list->Rebuild();
        benchmark::DoNotOptimize(s.list->CountRows());
    }
}

// Coming back after 1,000 operations were added meanwhile (past the replay limit: the
// rows rebuilt), and after 20 (replayed on the rows kept).
void BM_PageReturnAfterAdded(benchmark::State& state)
{
    PageSetup& s = TheSetup();
    const size_t count = size_t(state.range(0));
    s.list->Rebuild();
    std::vector<std::pair<UInt32, Operation>> added;
    {
        Operation op;
        UInt32 id = 0;
        for (bool more = s.account->FirstOperation(op, id); more && added.size() < count;
             more = s.account->NextOperation(op, id))
            added.emplace_back(id, op);
    }
    for (auto _ : state) {
        state.PauseTiming();
        // As if they came while away: their rows taken out, their changes recorded.
        for (const auto& [id, op] : added)
            s.list->HideOperationRow(id);
        ZEBDisplayState page(1001, 2001, s.account.get());
        for (const auto& [id, op] : added)
            page.RecordChange(ZEBDisplayState::kAdded, id, op);
        state.ResumeTiming();
        s.list->SaveRows();
        // The page's choice: so many changes are rebuilt rather than replayed.
        if (page.PrefersRefresh() || !s.list->RestoreRows()) {
            page.ClearChanges();
            s.list->Rebuild();
            benchmark::DoNotOptimize(s.list->CountRows());
            continue;
        }
        ZEBDisplayState::Replay replay;
        replay.hasRow = [&](UInt32 id) {
            UInt32 row = 0;
            return s.list->FindRow(id, row);
        };
        replay.add = [&](const ZEBDisplayChange& c) { s.list->ReplayOperationAdded(c.id, c.operation); };
        replay.modify = [&](const ZEBDisplayChange& c) { s.list->ReplayOperationModified(c.id, c.operation); };
        replay.remove = [&](const ZEBDisplayChange& c) { s.list->ReplayOperationRemoved(c.id, c.operation); };
        page.ReplayChanges(replay);
        benchmark::DoNotOptimize(s.list->CountRows());
    }
}

} // namespace

BENCHMARK(BM_Floor_ListRefresh30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageReturn30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageReturnAfterAdded)->Arg(1000)->Arg(20)->Unit(benchmark::kMillisecond);
