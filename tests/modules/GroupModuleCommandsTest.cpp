// The status display commands of a group module: 1900 to 1902 switch one flag each,
// 1903 shows all three and leaves its mark as the caller had it.
#include "modules/base/ZEBUserModule.h"
#include "tests/group/AccountsTestSupport.h"

namespace {

class StatusModule : public ZEBUserModule {
public:
    explicit StatusModule(ZEBUserPreferences* group) : ZEBUserModule(group, 8, 1010) {}
    OSType GetKind() override { return 'eBud'; }
    bool ShowsPlanned() override { return mPlanned; }
    bool ShowsCommitted() override { return mCommitted; }
    bool ShowsReconciled() override { return mReconciled; }
    void SetStatusDisplay(bool planned, bool committed, bool reconciled) override
    {
        mPlanned = planned, mCommitted = committed, mReconciled = reconciled;
        ZEBUserModule::SetStatusDisplay(planned, committed, reconciled);
    }

private:
    bool mPlanned = true, mCommitted = true, mReconciled = true;
};

using GroupModuleCommandsTest = AccountsGroupTest;

TEST_F(GroupModuleCommandsTest, StatusCommandsSwitchOneFlagAndShowAllLeavesItsMark)
{
    StatusModule module(&G());
    const auto state = [&](CPCommand command, bool markBefore) {
        bool enabled = false, marked = markBefore;
        EXPECT_TRUE(module.GetCommandState(command, enabled, marked)) << command;
        return std::make_pair(enabled, marked);
    };
    EXPECT_EQ(state(1900, false), std::make_pair(true, true));
    EXPECT_EQ(state(1903, true), std::make_pair(false, true));   // all shown
    EXPECT_EQ(state(18, true), std::make_pair(true, true));

    ASSERT_TRUE(module.RunCommand(1901));
    EXPECT_FALSE(module.ShowsCommitted());
    EXPECT_TRUE(module.ShowsPlanned());
    EXPECT_EQ(state(1901, true), std::make_pair(true, false));
    EXPECT_EQ(state(1903, true), std::make_pair(true, true));
    EXPECT_EQ(state(1903, false), std::make_pair(true, false));

    ASSERT_TRUE(module.RunCommand(1902));
    ASSERT_TRUE(module.RunCommand(1903));
    EXPECT_TRUE(module.ShowsCommitted() && module.ShowsReconciled() && module.ShowsPlanned());
}

}  // namespace
