// The operations list of an account of 30,000 operations: its rows built and sorted on
// two keys (status, then label), and one modified operation in that list; and the rows
// as a page first shown builds them (value date, then date, in groups). The rows shown
// sorted again by a click on "Montant" or "Libellé" (each way in turn), against the
// floor: a plain walk of the same operations, each read once ("x_walk").
//
// Goal: a sort of the 30,000 rows within a frame (16.7 ms) and within 2× the walk.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "bench/BenchAccounts.h"
#include "modules/list/ZEBCompteList.h"
#include "records/OperationOrdering.h"

namespace {

using namespace bench;

struct ListSetup {
    fs::path folder = TempFolder("zeb-list-bench");
    LoneGroup group;
    ZEBContainer container;
    std::unique_ptr<ZEB3Compte> account;
    ZEBCompteList* list = nullptr;   // the account's

    ListSetup()
    {
        container.SetGroup(&group);
        const fs::path file = folder / "Liste.zebcompte";
        MakeAccountFile(container, file, 30000);
        account.reset(ZEB3Compte::New(&container, nullptr, Spec(file), false));
        account->Open(false, true, true);
        list = new ZEBCompteList(*account);
        list->SetSortKeys(kSortStatus, true, kSortLibelle, true);
    }
    ~ListSetup()
    {
        account.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

ListSetup& TheSetup()
{
    static ListSetup setup;
    return setup;
}

void BM_ListRows30000(benchmark::State& state)
{
    ListSetup& s = TheSetup();
    for (auto _ : state) {
        s.list->Rebuild();
        benchmark::DoNotOptimize(s.list->CountRows());
    }
}

void BM_ListRowsInGroups30000(benchmark::State& state)
{
    ListSetup& s = TheSetup();
    // In the order a new page has; gone before the other list's changes are measured.
    auto shown = std::make_unique<ZEBCompteList>(*s.account);
    shown->SetSortKeys(kSortDateValeur, true, kSortDate, true);
    shown->SetDisplayGroups(true);
    for (auto _ : state) {
        shown->Rebuild();
        benchmark::DoNotOptimize(shown->CountRows());
    }
}

void BM_ListOneChange30000(benchmark::State& state)
{
    ListSetup& s = TheSetup();
    s.list->Rebuild();
    Operation op;
    UInt32 id = 0;
    s.account->FindOperationByDataID(15001, op, id);
    int n = 0;
    for (auto _ : state) {
        op.montant = -20.0 - (n++ % 50);
        op.status = OpStatus(n % 3);
        s.account->ModifyOperation(id, op);
        benchmark::DoNotOptimize(s.list->CountRows());
    }
}

double gWalk = 0;   // the floor's mean, in seconds

void BM_PlainWalk30000(benchmark::State& state)
{
    ListSetup& s = TheSetup();
    gWalk = bench::PlainWalk(state, *s.account);
}

// The rows of a rebuild sorted again by key, ascending and descending in turn.
void SortBy(benchmark::State& state, UInt8 key)
{
    ListSetup& s = TheSetup();
    auto shown = std::make_unique<ZEBCompteList>(*s.account);
    shown->SetSortKeys(kSortDate, true, kSortDate, true);
    shown->Rebuild();
    bool up = true;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        shown->SetSortKeys(key, up, kSortDate, true);
        up = !up;
        benchmark::DoNotOptimize(shown->CountRows());
    }
    const double mean = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                        double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["rows"] = double(shown->CountRows());
    if (gWalk > 0)
        state.counters["x_walk"] = mean / gWalk;
}

void BM_SortByAmount30000(benchmark::State& state) { SortBy(state, kSortMontant); }
void BM_SortByLabel30000(benchmark::State& state) { SortBy(state, kSortLibelle); }

} // namespace

BENCHMARK(BM_PlainWalk30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByAmount30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByLabel30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListRows30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListRowsInGroups30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListOneChange30000)->Unit(benchmark::kMicrosecond);
