// The application started offscreen on a group of 20 accounts of 30,000 operations,
// to its first main window painted: with the group alone named (the floor, in the same
// run), and with the group and its 20 accounts named, as from the command line.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include "bench/BenchQt.h"
#include "bench/BenchClosedGroup.h"
#include "cocoa/CocoaPlatform.h"
#include "cocoa/CocoaWindowController_.h"
#include "group/ZEBUserPreferences.h"
#include "reports/ZEBReportsInstall.h"
#include "shell/AccountsContainer.h"
#include "shell/ZEBCocoaApplication.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "ui/CPWindow.h"

namespace {

using namespace bench;

constexpr int kAccounts = 20;

// The application's home and Qt, set up before the group is made.
struct StartHome {
    fs::path home = TempFolder("zeb-start-bench-home");

    StartHome()
    {
        EnsureQtAtHome(home, "zeb_bench_StartWithAccountsBench");
        ZEBInstallReports();
        ZEBRegisterGroupPages();
        ZEBMainWindowCompteListDisplay::Register();
    }
    ~StartHome()
    {
        std::error_code ec;
        fs::remove_all(home, ec);
    }
};

// The group of 20 accounts of 30,000 operations (the group-open benchmark's).
struct StartFiles : StartHome, ClosedGroup {
    StartFiles() : ClosedGroup("zeb-start-bench", "Groupe.zebgroupe", kAccounts, 30000) {}
};

StartFiles& Files()
{
    static StartFiles files;
    return files;
}

// Started on the files named, to the main window painted; everything closed after,
// untimed.
void Run(benchmark::State& state, const std::vector<std::string>& named)
{
    StartFiles& files = Files();
    for (auto _ : state) {
        auto app = std::make_unique<ZEBCocoaApplication>((files.home / "preferences").string());
        app->SetUpdateCheck([](bool) {});   // nothing leaves the machine
        app->Start();
        app->OpenFiles(named);
        ZEBMainWindow* window = app->GetMainWindow(1);
        if (!window) {
            state.SkipWithError("no window");
            return;
        }
        QWidget* native = static_cast<CocoaWindowController_*>(window->GetWindow()->GetController())->window();
        native->resize(1200, 800);
        benchmark::DoNotOptimize(native->grab());
        state.PauseTiming();
        state.counters["open_accounts"] = double(app->CountOpenAccounts());
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void BM_StartGroupAlone(benchmark::State& state)
{
    Run(state, {Files().groupFile.string()});
}

void BM_StartGroupAnd20Accounts(benchmark::State& state)
{
    std::vector<std::string> named{Files().groupFile.string()};
    for (const fs::path& account : Files().accounts)
        named.push_back(account.string());
    Run(state, named);
}

} // namespace

BENCHMARK(BM_StartGroupAlone)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(12));
BENCHMARK(BM_StartGroupAnd20Accounts)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(12));
