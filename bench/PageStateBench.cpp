// The operations-list page's return through its history state, on an account of 30,000
// operations: its rows handed over and taken back, and the same after 1,000 operations
// were added while the page was away (recorded, then replayed). The floor, measured in
// the same run, is the list's own rebuild of its rows. In groups (value date, then date,
// as a page first shown has them), coming back after 20 or 1,000 additions made through
// another page is given as x_rebuild, against the rows rebuilt in groups in the same run:
// the goal is at most one rebuild (x_rebuild <= 1).

#include <benchmark/benchmark.h>

#include "bench/BenchAccounts.h"
#include <chrono>

#include "modules/list/ZEBCompteList.h"
#include "records/OperationOrdering.h"
#include "shell/ZEBDisplayState.h"

namespace {

using namespace bench;

struct PageSetup {
    fs::path folder = TempFolder("zeb-page-state-bench");
    LoneGroup group;
    ZEBContainer container;
    std::unique_ptr<ZEB3Compte> account;
    ZEBCompteList* list = nullptr;
    ZEBCompteList* grouped = nullptr;   // in groups, as a page shows it first

    PageSetup()
    {
        container.SetGroup(&group);
        const fs::path file = folder / "Page.zebcompte";
        MakeAccountFile(container, file, 30000);
        account.reset(ZEB3Compte::New(&container, nullptr, Spec(file), false));
        account->Open(false, true, true);
        list = new ZEBCompteList(*account);
        list->Rebuild();
        grouped = new ZEBCompteList(*account);
        grouped->SetSortKeys(kSortDateValeur, true, kSortDate, true);
        grouped->SetDisplayGroups(true);
        grouped->Rebuild();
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
        ZEBDisplayState::Replay replay;
        replay.hasRow = [&](UInt32 id) { return s.list->HasOperationRow(id); };
        replay.add = [&](const ZEBDisplayChange& c) { s.list->ReplayOperationAdded(c.id, c.operation); };
        replay.modify = [&](const ZEBDisplayChange& c) { s.list->ReplayOperationModified(c.id, c.operation); };
        replay.remove = [&](const ZEBDisplayChange& c) { s.list->ReplayOperationRemoved(c.id, c.operation); };
        if (page.PrefersRefresh() || !s.list->RestoreRows(true, [&] { page.ReplayChanges(replay); })) {
            page.ClearChanges();
            s.list->Rebuild();
        }
        benchmark::DoNotOptimize(s.list->CountRows());
    }
}

// The first operations of the account, as if they came while the page was away.
std::vector<std::pair<UInt32, Operation>> FirstOperations(ZEB3Compte& account, size_t count)
{
    std::vector<std::pair<UInt32, Operation>> out;
    Operation op;
    UInt32 id = 0;
    for (bool more = account.FirstOperation(op, id); more && out.size() < count; more = account.NextOperation(op, id))
        out.emplace_back(id, op);
    return out;
}

// The list in groups shown again after that many additions through another page, as the
// page does it: past the replay limit its rows rebuilt, else the changes replayed on the
// rows kept. x_rebuild: against the rows rebuilt in groups, timed in the same run.
void BM_GroupedPageReturnAfterAdded(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    PageSetup& s = TheSetup();
    ZEBCompteList& list = *s.grouped;
    list.Rebuild();
    const auto added = FirstOperations(*s.account, size_t(state.range(0)));
    double returning = 0, rebuilding = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& [id, op] : added)
            list.HideOperationRow(id);
        ZEBDisplayState page(1001, 2001, s.account.get());
        for (const auto& [id, op] : added)
            page.RecordChange(ZEBDisplayState::kAdded, id, op);
        list.SaveRows();
        state.ResumeTiming();
        const auto start = Clock::now();
        ZEBDisplayState::Replay replay;
        replay.hasRow = [&](UInt32 id) { return list.HasOperationRow(id); };
        replay.add = [&](const ZEBDisplayChange& c) { list.ReplayOperationAdded(c.id, c.operation); };
        replay.modify = [&](const ZEBDisplayChange& c) { list.ReplayOperationModified(c.id, c.operation); };
        replay.remove = [&](const ZEBDisplayChange& c) { list.ReplayOperationRemoved(c.id, c.operation); };
        if (page.PrefersRefresh() || !list.RestoreRows(true, [&] { page.ReplayChanges(replay); })) {
            page.ClearChanges();
            list.Rebuild();
        }
        benchmark::DoNotOptimize(list.CountRows());
        returning += std::chrono::duration<double>(Clock::now() - start).count();
        // The floor, in the same run: the same rows rebuilt in groups.
        state.PauseTiming();
        const auto floor = Clock::now();
        list.Rebuild();
        benchmark::DoNotOptimize(list.CountRows());
        rebuilding += std::chrono::duration<double>(Clock::now() - floor).count();
        state.ResumeTiming();
    }
    state.counters["x_rebuild"] = rebuilding > 0 ? returning / rebuilding : 0;
}

} // namespace

BENCHMARK(BM_Floor_ListRefresh30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageReturn30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageReturnAfterAdded)->Arg(1000)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupedPageReturnAfterAdded)->Arg(1000)->Arg(20)->Unit(benchmark::kMillisecond);
