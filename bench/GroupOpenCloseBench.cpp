// A group of 20 accounts of 30,000 operations each: the group opened with its
// accounts, then everything closed; the size of the group's resource file after it.

#include <benchmark/benchmark.h>

#include "bench/BenchAccounts.h"
#include "group/ZEBUserPreferences.h"
#include "shell/AccountsContainer.h"

namespace {

using namespace bench;

constexpr int kAccounts = 20;

struct GroupFiles {
    fs::path folder = TempFolder("zeb-group-open-bench");
    fs::path groupFile = folder / "Groupe";

    GroupFiles()
    {
        AccountsContainer container;
        if (!container.OpenGroupFile(Spec(groupFile)))
            throw std::runtime_error("group");
        auto file = [&](int a) { return folder / ("Compte " + std::to_string(a) + ".zebcompte"); };
        {
            ZEBCompte* account = nullptr;
            if (!container.CreateAccountFile(Spec(file(0)), false, false, account))
                throw std::runtime_error("account");
            FillAccount(*account, 30000);
            container.CloseAccount(account);
        }
        for (int a = 1; a < kAccounts; ++a)
            CopyDocument(file(0), file(a));
        for (int a = 0; a < kAccounts; ++a)
            container.Group()->AddAccount(Spec(file(a)), 0);
    }
    ~GroupFiles()
    {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

void BM_GroupOpenClose20x30000(benchmark::State& state)
{
    static GroupFiles files;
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

} // namespace

BENCHMARK(BM_GroupOpenClose20x30000)->Unit(benchmark::kMillisecond)->Iterations(3);
