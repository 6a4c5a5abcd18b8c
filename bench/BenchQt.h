// The offscreen application and the bridge's platform the benchmarks of views need,
// made once for the run and never destroyed: at exit Qt's own statics are gone first,
// and an application destroyed after them crashes.
#pragma once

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

// Delivers every event posted so far: the widgets deleted later, then the polish, layout
// and update requests. Left in the queue they pile up over a long run, and each new post
// scans them.
inline void DeliverPostedEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents();
}

} // namespace bench
