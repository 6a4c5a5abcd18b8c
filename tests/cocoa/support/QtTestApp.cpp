// The Qt tests' application: one QApplication for the whole run (offscreen platform),
// with the bridge's platform installed.
#include <memory>

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cocoa/CocoaPlatform.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "tests/cocoa/support/QtTestAppSetup.h"

namespace {

int gArgc = 1;
char gArg0[] = "zeb_cocoa_tests";
char* gArgv[] = {gArg0, nullptr};

std::unique_ptr<QApplication> gApp;
std::unique_ptr<CocoaPlatform> gPlatform;
std::unique_ptr<QTemporaryDir> gConfig;

class QtEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Pages with a web view start the web engine, which runs as root in CI.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        // Settings (the toolbars' items) go to a folder of this run.
        gConfig = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", gConfig->path().toUtf8());
        MakeTestApplication(gArgc, gArgv, gApp, gPlatform);
    }
    void TearDown() override
    {
        EndTestApplication(gApp, gPlatform);
        gConfig.reset();
    }
};

[[maybe_unused]] testing::Environment* const gEnvironment = testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace

CocoaPlatform& TestCocoaPlatform()
{
    return *gPlatform;
}
