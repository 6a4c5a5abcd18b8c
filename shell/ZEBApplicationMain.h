// ZEBApplicationMain: the program once its QApplication exists: the Qt services and
// platform installed, the application object started with the documents named,
// the event loop run, then the quit. main() is this and nothing else.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class ZEBCocoaApplication;

struct ZEBApplicationOptions {
    std::vector<std::string> files;   // documents to open, in order
    std::string preferencesPath;      // "" the user's own
    // The clock of the program's dates (tests pin it); empty: the system's.
    std::function<std::chrono::system_clock::time_point()> clock;
    // Runs once the application has started (tests drive it from here).
    std::function<void(ZEBCocoaApplication&)> started;
};

int ZEBApplicationMain(const ZEBApplicationOptions& options);
