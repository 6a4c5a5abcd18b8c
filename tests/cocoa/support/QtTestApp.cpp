// The Qt tests' application: one QApplication for the whole run (offscreen platform),
// with the bridge's platform installed.
#include <memory>

#include <QApplication>
#include <gtest/gtest.h>

#include "cocoa/CocoaPlatform.h"
#include "tests/cocoa/support/QtTestApp.h"

namespace {

int gArgc = 1;
char gArg0[] = "zeb_cocoa_tests";
char* gArgv[] = {gArg0, nullptr};

std::unique_ptr<QApplication> gApp;
std::unique_ptr<CocoaPlatform> gPlatform;

class QtEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        gApp = std::make_unique<QApplication>(gArgc, gArgv);
        gPlatform = std::make_unique<CocoaPlatform>();
        gPlatform->SetScreenRects(Rect{0, 0, 900, 1440}, Rect{22, 0, 900, 1440});
        CPSetPlatform(gPlatform.get());
    }
    void TearDown() override
    {
        CPSetPlatform(nullptr);
        gPlatform.reset();
        gApp.reset();
    }
};

[[maybe_unused]] testing::Environment* const gEnvironment = testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace

CocoaPlatform& TestCocoaPlatform()
{
    return *gPlatform;
}
