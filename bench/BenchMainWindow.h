// The application offscreen with its main window over a group of 20 accounts, each
// showing one module, for the benchmarks of the main window's pages. Made once for the run.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QApplication>

#include "bench/BenchQt.h"
#include "bench/BenchGroup.h"
#include "cocoa/CocoaPlatform.h"
#include "reports/ZEBReportsInstall.h"
#include "shell/ZEBCocoaApplication.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"

namespace bench {

struct MainWindowBench {
    fs::path home;
    ZEBCocoaApplication* app = nullptr;
    std::unique_ptr<Setup> setup;

    // `homeName` names the temporary home, `program` the Qt application; `registerPage`
    // registers the page measured, whose `module` is shown in every account; `prepare`
    // fills the group before the main window's tree is built.
    MainWindowBench(const std::string& homeName, const char* program, void (*registerPage)(), SInt16 module,
                    const std::function<void(ZEBUserPreferences&)>& prepare = {})
        : home(TempFolder(homeName))
    {
        EnsureQtAtHome(home, program);
        auto made = std::make_unique<ZEBCocoaApplication>((home / "preferences").string());
        app = made.get();
        app->SetUpdateCheck([](bool) {});   // nothing leaves the machine
        app->Start();
        ZEBInstallReports();
        ZEBRegisterGroupPages();
        registerPage();
        setup = std::make_unique<Setup>(30000, std::move(made));
        ZEBUserPreferences& group = *app->Group();
        for (SInt16 p = 1; p <= group.CountAccounts(); ++p)
            group.SetModuleFlag(p, module, true);
        if (prepare)
            prepare(group);
        app->GetMainWindow(1)->RebuildTree();
    }
};

} // namespace bench
