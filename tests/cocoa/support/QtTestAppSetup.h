// The making and ending of the Qt tests' one application, for each test program's
// environment: the program's names, kept when its last window closes, and the bridge's
// platform installed with its screen fixed at {0, 0, 900, 1440} (visible from 22).
#pragma once

#include <memory>

#include <QApplication>

#include "cocoa/CocoaPlatform.h"

inline void MakeTestApplication(int& argc, char** argv, std::unique_ptr<QApplication>& app,
                                std::unique_ptr<CocoaPlatform>& platform)
{
    app = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setOrganizationName("ZEB tests");
    QCoreApplication::setApplicationName("zeb_tests");
    QApplication::setQuitOnLastWindowClosed(false);
    platform = std::make_unique<CocoaPlatform>();
    platform->SetScreenRects(Rect{0, 0, 900, 1440}, Rect{22, 0, 900, 1440});
    CPSetPlatform(platform.get());
}

inline void EndTestApplication(std::unique_ptr<QApplication>& app, std::unique_ptr<CocoaPlatform>& platform)
{
    CPSetPlatform(nullptr);
    platform.reset();
    app.reset();
}
