// The label search of the group's detail page (1500) over 20 open accounts of 30,000
// operations, against its floor: a plain walk of the same operations with the same
// label test (case and accents aside). Read the search as a ratio of the floor
// ("x_walk").
//
// The detail of the category report's figure of the committed operations over the ten
// years (some 200,000 rows, the split operations in parts), each row made, against the
// same floor.
//
// Goal: the search and the detail within 2× the walk, and within a frame (16.7 ms) for
// each 30,000 operations walked.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/BenchGroup.h"
#include "records/ZEBSelectionMask.h"
#include "reports/details/ZEBUserDetail.h"
#include "reports/details/ZEBUserDetailFilter.h"
#include "reports/details/ZEBUserSelectionDetailFilter.h"

namespace {

using namespace bench;

const char kLabel[] = "ration 12";

double gWalk = 0;   // the floor's mean, in seconds

void BM_PlainLabelWalk20x30000(benchmark::State& state)
{
    Setup& s = TheSetup(30000);
    const PString text(kLabel);
    size_t found = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        found = 0;
        for (UInt32 i = 1; i <= s.container->CountOpenAccounts(); ++i) {
            ZEBCompte* account = s.container->GetOpenAccount(i);
            Operation op;
            UInt32 id = 0;
            for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id))
                if (!op.header.deleted && CPFindString(op.libelle, text.Data(), false) > 0)
                    ++found;
        }
        benchmark::DoNotOptimize(found);
    }
    gWalk = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
            double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["found"] = double(found);
}

void BM_GroupDetailLabelSearch20x30000(benchmark::State& state)
{
    Setup& s = TheSetup(30000);
    ZEBUserPreferences* group = s.container->Group();
    auto* detail =
        new ZEBUserDetail(group, std::make_unique<ZEBUserSelectionDetailFilter>(group, kZEBDetailPageValues, nullptr));
    ZEBSelectionMask mask;
    PString(kLabel).CopyTo(mask.libelle);
    mask.libelleMode = 4;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        detail->SearchWith(mask);
        benchmark::DoNotOptimize(detail->GetRows().size());
    }
    const double mean = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                        double(std::max<benchmark::IterationCount>(1, state.iterations()));
    if (gWalk > 0)
        state.counters["x_walk"] = mean / gWalk;
    state.counters["found"] = double(detail->GetRows().size());
    delete detail;
}

void BM_GroupDetailCommitted20x30000(benchmark::State& state)
{
    Setup& s = TheSetup(30000);
    ZEBUserPreferences* group = s.container->Group();
    for (SInt16 p = 1; p <= group->CountAccounts(); ++p)
        group->SetModuleFlag(p, 5, true);
    ZEBUserBilanMonthsDetailFilter filter(group, 0, UInt8(1u << kOpEngage), kUserDetailBothSides, 1, 2015, 12, 2024,
                                          0);
    std::vector<ZEBUserDetailRow> rows;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        filter.Collect(rows);
        benchmark::DoNotOptimize(rows.size());
    }
    const double mean = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                        double(std::max<benchmark::IterationCount>(1, state.iterations()));
    if (gWalk > 0)
        state.counters["x_walk"] = mean / gWalk;
    state.counters["rows"] = double(rows.size());
}

} // namespace

BENCHMARK(BM_PlainLabelWalk20x30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupDetailLabelSearch20x30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupDetailCommitted20x30000)->Unit(benchmark::kMillisecond);
