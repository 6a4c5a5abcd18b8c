// Test main: Europe/Paris time, French separators and a fresh scripted services double
// for every test; expectations left unconsumed fail the test.
#include <cstdlib>
#include <ctime>
#include <memory>

#include <gtest/gtest.h>

#include "tests/support/ScriptedServices.h"

namespace {

std::unique_ptr<ScriptedServices> gServices;

class ServicesListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { gServices = std::make_unique<ScriptedServices>(); }
    void OnTestEnd(const testing::TestInfo&) override
    {
        if (gServices)
            gServices->VerifyAllConsumed();
        gServices.reset();
    }
};

} // namespace

ScriptedServices& TestServices()
{
    if (!gServices)
        gServices = std::make_unique<ScriptedServices>();
    return *gServices;
}

int main(int argc, char** argv)
{
    setenv("TZ", "Europe/Paris", 1);
    tzset();
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ServicesListener);
    return RUN_ALL_TESTS();
}
