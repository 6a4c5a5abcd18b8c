// What a call from outside takes out of use waits for the outermost call to return.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CPEntryScope.h"
#include "tests/support/ScriptedServices.h"

namespace {

class EntryScope : public ServicesTest {};

TEST_F(EntryScope, ReleasesWaitForTheOutermostCallAndRunInTheirOrder)
{
    std::vector<std::string> done;
    // Outside any call: at once.
    CPEntryScope::ReleaseAfter([&] { done.push_back("outside"); });
    EXPECT_EQ(done, std::vector<std::string>{"outside"});
    done.clear();
    {
        CPEntryScope call;
        CPEntryScope::ReleaseAfter([&] { done.push_back("first"); });
        {
            // A nested call (a modal loop's event) ending releases nothing.
            CPEntryScope nested;
            CPEntryScope::ReleaseAfter([&] {
                done.push_back("second");
                // Left by a release: still within the call, it goes in the next round.
                CPEntryScope::ReleaseAfter([&] { done.push_back("left by second"); });
                EXPECT_TRUE(CPEntryScope::IsActive());
            });
        }
        EXPECT_TRUE(done.empty());
        EXPECT_EQ(CPEntryScope::CountWaiting(), 2u);
    }
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second", "left by second"}));
    EXPECT_FALSE(CPEntryScope::IsActive());
    EXPECT_EQ(CPEntryScope::CountWaiting(), 0u);
}

TEST_F(EntryScope, AReleaseThatThrowsIsLoggedAndTheOthersStillRun)
{
    std::vector<std::string> done;
    {
        CPEntryScope call;
        CPEntryScope::ReleaseAfter([] { throw 7; });
        CPEntryScope::ReleaseAfter([&] { done.push_back("after"); });
    }
    EXPECT_EQ(done, std::vector<std::string>{"after"});
    ASSERT_EQ(services.logLines.size(), 1u);
    EXPECT_EQ(services.logLines[0], "a release after a call failed");
}

} // namespace
