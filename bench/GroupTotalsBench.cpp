// The group totals over 20 open accounts of 5,000 (then 30,000) operations each (every fifth with two
// sub-operations, ten categories shared by name with the group, one account in
// dollars): the categories, budget and cash-flow parts recomputed from scratch, and
// the update that follows one changed operation.

#include <benchmark/benchmark.h>

#include "bench/BenchGroup.h"

namespace {

using namespace bench;

constexpr ZEBTotauxMask kParts = kTotauxCategories | kTotauxBudget | kTotauxTresor;

void GroupTotalsFromScratch(benchmark::State& state, int count)
{
    Setup& s = TheSetup(count);
    ZEBUserTotaux& totals = *s.container->Group()->GetTotaux();
    for (auto _ : state) {
        totals.Reset(kParts);
        totals.RecomputeParts(kParts);
        benchmark::DoNotOptimize(totals.SumCategory(130, 0));
    }
}

void BM_GroupTotalsFromScratch(benchmark::State& state) { GroupTotalsFromScratch(state, 5000); }

void BM_GroupTotalsOneChangedOperation(benchmark::State& state)
{
    Setup& s = TheSetup(5000);
    ZEBUserTotaux& totals = *s.container->Group()->GetTotaux();
    Operation op;
    s.first->GetOperation(s.changedId, op);
    int n = 0;
    for (auto _ : state) {
        op.montant = -20.0 - (n++ % 50);
        s.first->ModifyOperation(s.changedId, op);
        benchmark::DoNotOptimize(totals.SumCategory(130, 0));
    }
}

void BM_SumAmounts20x30000(benchmark::State& state) { SumAmountsFloor(state); }

void BM_GroupTotalsFromScratch20x30000(benchmark::State& state) { GroupTotalsFromScratch(state, 30000); }

} // namespace

BENCHMARK(BM_GroupTotalsFromScratch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupTotalsOneChangedOperation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SumAmounts20x30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupTotalsFromScratch20x30000)->Unit(benchmark::kMillisecond);
