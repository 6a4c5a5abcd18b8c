// The offscreen application and the bridge's platform the benchmarks of views need,
// made once for the run and never destroyed: at exit Qt's own statics are gone first,
// and an application destroyed after them crashes.
#pragma once

#include <filesystem>
#include <string>

#include <QApplication>
#include <QEvent>

#include "cocoa/CocoaPlatform.h"

namespace bench {

inline void EnsureQt()
{
    static int argc = 1;
    static char arg0[] = "zeb_bench";
    static char* argv[] = {arg0, nullptr};
    static QApplication* app = nullptr;
    if (app)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = new QApplication(argc, argv);
    CPSetPlatform(new CocoaPlatform());
}

// The application's home at home (HOME and the XDG folders below it), then the offscreen
// application named program and the bridge's platform, made once for the run.
inline void EnsureQtAtHome(const std::filesystem::path& home, const char* program)
{
    static int argc = 1;
    static std::string arg0 = program;
    static char* argv[] = {arg0.data(), nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", home.string().c_str());
    qputenv("XDG_CONFIG_HOME", (home / ".config").string().c_str());
    qputenv("XDG_DATA_HOME", (home / ".local/share").string().c_str());
    static QApplication* qt = new QApplication(argc, argv);
    static CocoaPlatform* platform = new CocoaPlatform();
    (void)qt;
    CPSetPlatform(platform);
}

// Delivers every event posted so far: the widgets deleted later, then the polish, layout
// and update requests. Left in the queue they pile up over a long run, and each new post
// scans them.
inline void DeliverPostedEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents();
}

} // namespace bench
