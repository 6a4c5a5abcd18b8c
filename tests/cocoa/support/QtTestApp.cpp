// The Qt tests' application: one QApplication for the whole run (offscreen platform),
// with the bridge's platform installed.
#include <memory>

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cocoa/CocoaPlatform.h"
#include "tests/cocoa/support/QtTestApp.h"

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
        gApp = std::make_unique<QApplication>(gArgc, gArgv);
        QCoreApplication::setOrganizationName("ZEB tests");
        QCoreApplication::setApplicationName("zeb_tests");
        QApplication::setQuitOnLastWindowClosed(false);
        gPlatform = std::make_unique<CocoaPlatform>();
        gPlatform->SetScreenRects(Rect{0, 0, 900, 1440}, Rect{22, 0, 900, 1440});
        CPSetPlatform(gPlatform.get());
    }
    void TearDown() override
    {
        CPSetPlatform(nullptr);
        gPlatform.reset();
        gApp.reset();
        gConfig.reset();
    }
};

[[maybe_unused]] testing::Environment* const gEnvironment = testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace

CocoaPlatform& TestCocoaPlatform()
{
    return *gPlatform;
}
