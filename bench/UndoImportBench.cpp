// "Fichier › Importer…" of 300, 3,000 and 6,000 QIF lines into an account of 10,000
// operations shown on its list in the main window, offscreen, then "Annuler" and
// "Rétablir" through the window's command route, each until the window has handled its
// events, from a copy of the account as made at each iteration. The floor, in the same
// run and the same iteration, is the import itself.
//
// Goal: undo and redo each cost about the change itself, within 1.5 times the import
// (undo_x_import, redo_x_import), and grow linearly with the size of the change: their
// cost per line (undo_us_line, redo_us_line) stays the same from 300 to 6,000 lines.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>

#include <QApplication>

#include "bench/BenchQt.h"
#include "bench/BenchAccounts.h"
#include "bench/BenchQIF.h"
#include "cocoa/CocoaCommands.h"
#include "cocoa/CocoaPlatform.h"
#include "cocoa/CocoaWindowController_.h"
#include "core/CPCommandHandler.h"
#include "group/ZEBUserPreferences.h"
#include "modules/list/ZEBCompteList.h"
#include "reports/ZEBReportsInstall.h"
#include "shell/ZEBCocoaApplication.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "ui/CPWindow.h"

namespace {

using namespace bench;
using Clock = std::chrono::steady_clock;

constexpr int kShown = 10000;

struct ShownAccount {
    fs::path home = TempFolder("zeb-undo-import-bench");
    fs::path file = home / "Courant.zebcompte";
    fs::path kept = home / "Modèle.zebcompte";
    std::unique_ptr<ZEBCocoaApplication> app;
    ZEBMainWindow* window = nullptr;
    ZEBCompte* account = nullptr;
    ZEBCompteList* list = nullptr;

    ShownAccount()
    {
        EnsureQtAtHome(home, "zeb_bench_UndoImportBench");
        app = std::make_unique<ZEBCocoaApplication>((home / "preferences").string());
        app->SetUpdateCheck([](bool) {});   // nothing leaves the machine
        app->Start();
        ZEBInstallReports();
        ZEBRegisterGroupPages();
        ZEBMainWindowCompteListDisplay::Register();
        if (!app->OpenGroupFile(Spec(home / "Groupe.zebgroupe")))
            throw std::runtime_error("group");
        // The account as made, kept aside: each measure starts from a copy of it, as an
        // account takes 32,767 additions in its life.
        ZEBCompte* made = nullptr;
        if (!app->CreateAccountFile(Spec(file), false, false, made))
            throw std::runtime_error("account");
        FillAccount(*made, kShown);
        app->CloseAccount(made);
        CopyDocument(file, kept);
        app->Group()->GetAccounts().AddAccount(Spec(file), 0);
        window = app->GetMainWindow(1);
        window->RebuildTree();
        QWidget* native = static_cast<CocoaWindowController_*>(window->GetWindow()->GetController())->window();
        native->resize(1200, 800);
        window->GetWindow()->Show();
        Fresh();
    }
    // The account as made, shown on its list page.
    void Fresh()
    {
        if (account) {
            app->CloseAccount(account);
            QCoreApplication::processEvents();
            CopyDocument(kept, file);
        }
        account = nullptr;
        list = nullptr;
        if (!app->OpenDocument(Spec(file)))
            throw std::runtime_error("open");
        account = window->GetAccountOf(window->GetSelectedDocument());
        window->ShowPage(kZEBAccountListPage);
        QCoreApplication::processEvents();
        auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(window->GetCurrentDisplay());
        list = page ? page->GetList() : nullptr;
    }
    ~ShownAccount()
    {
        app.reset();
        std::error_code ec;
        fs::remove_all(home, ec);
    }
    fs::path QIF(int count)
    {
        const fs::path file = home / ("Relevé " + std::to_string(count) + ".qif");
        if (!fs::exists(file)) {
            std::ofstream out(file, std::ios::binary);
            out << MakeQIF(count);
        }
        return file;
    }
    // A command of the window's menus, as the user chooses it, until the window has
    // handled what it caused.
    bool Command(CPCommand command)
    {
        const bool done = CocoaCommands::Run(command, window->GetWindow());
        QCoreApplication::processEvents();
        return done;
    }
};

ShownAccount& Shown()
{
    static ShownAccount shown;
    return shown;
}

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

void BM_UndoRedoImportShown(benchmark::State& state)
{
    ShownAccount& s = Shown();
    if (!s.list || !s.account) {
        state.SkipWithError("no list");
        return;
    }
    const int lines = int(state.range(0));
    const CPFileSpec qif = Spec(s.QIF(lines));
    double imported = 0, undone = 0, redone = 0;
    for (auto _ : state) {
        s.Fresh();
        if (!s.list) {
            state.SkipWithError("no list");
            return;
        }
        Clock::time_point start = Clock::now();
        const bool import = s.list->ImportFile(qif, false);
        QCoreApplication::processEvents();
        const double importTime = Seconds(start);
        if (!import || s.account->CountOperations() != kShown + lines) {
            state.SkipWithError("import refused");
            return;
        }
        start = Clock::now();
        const bool undo = s.Command(kCPUndoCommand);
        const double undoTime = Seconds(start);
        if (!undo || s.account->CountOperations() != kShown || s.list->CountRows() < UInt32(kShown)) {
            state.SkipWithError("undo left the import");
            return;
        }
        start = Clock::now();
        const bool redo = s.Command(kCPUndoCommand);
        const double redoTime = Seconds(start);
        if (!redo || s.account->CountOperations() != kShown + lines) {
            state.SkipWithError("redo left the import out");
            return;
        }
        state.SetIterationTime(undoTime + redoTime);
        imported += importTime;
        undone += undoTime;
        redone += redoTime;
    }
    const double n = double(state.iterations());
    state.counters["import_ms"] = 1000 * imported / n;
    state.counters["undo_ms"] = 1000 * undone / n;
    state.counters["redo_ms"] = 1000 * redone / n;
    state.counters["undo_x_import"] = undone / imported;
    state.counters["redo_x_import"] = redone / imported;
    state.counters["undo_us_line"] = 1e6 * undone / n / lines;
    state.counters["redo_us_line"] = 1e6 * redone / n / lines;
}

} // namespace

BENCHMARK(BM_UndoRedoImportShown)->Arg(300)->Arg(3000)->Arg(6000)->UseManualTime()->Unit(benchmark::kMillisecond);
