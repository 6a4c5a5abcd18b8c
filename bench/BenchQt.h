// The offscreen application and the bridge's platform the benchmarks of views need,
// made once for the run.
#pragma once

#include <memory>

#include <QApplication>

#include "cocoa/CocoaPlatform.h"

namespace bench {

inline void EnsureQt()
{
    static int argc = 1;
    static char arg0[] = "zeb_bench";
    static char* argv[] = {arg0, nullptr};
    static std::unique_ptr<QApplication> app;
    static std::unique_ptr<CocoaPlatform> platform;
    if (app)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QApplication>(argc, argv);
    platform = std::make_unique<CocoaPlatform>();
    CPSetPlatform(platform.get());
}

} // namespace bench
