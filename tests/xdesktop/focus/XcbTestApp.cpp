#include "tests/xdesktop/focus/XcbTestApp.h"

#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cocoa/CocoaPlatform.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "tests/cocoa/support/QtTestAppSetup.h"
#include "tests/xdesktop/XDesktop.h"

namespace {

int gArgc = 1;
char gArg0[] = "zeb_xdesktop_focus_tests";
char* gArgv[] = {gArg0, nullptr};

std::unique_ptr<QTemporaryDir> gFolder;
std::unique_ptr<xdesktop::Desktop> gDesktop;
std::string gError;
std::unique_ptr<QApplication> gApp;
std::unique_ptr<CocoaPlatform> gPlatform;

class XcbEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        gFolder = std::make_unique<QTemporaryDir>();
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qputenv("XDG_CONFIG_HOME", (gFolder->path() + "/config").toUtf8());
        gDesktop = std::make_unique<xdesktop::Desktop>();
        if (gDesktop->Start(gFolder->path().toStdString(), gError)) {
            qputenv("DISPLAY", gDesktop->Display().c_str());
            qputenv("QT_QPA_PLATFORM", "xcb");
        } else {
            gDesktop.reset();
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        MakeTestApplication(gArgc, gArgv, gApp, gPlatform);
    }
    void TearDown() override
    {
        EndTestApplication(gApp, gPlatform);
        gDesktop.reset();
        gFolder.reset();
    }
};

[[maybe_unused]] testing::Environment* const gEnvironment = testing::AddGlobalTestEnvironment(new XcbEnvironment);

} // namespace

CocoaPlatform& TestCocoaPlatform()
{
    return *gPlatform;
}

xdesktop::Desktop* TestDesktop(std::string& error)
{
    error = gError;
    return gDesktop.get();
}
