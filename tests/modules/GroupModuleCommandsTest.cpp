// A group module: the status display commands (1900 to 1902 switch one flag each, 1903
// shows all three and leaves its mark as the caller had it), and the accounts it applies
// to (those it includes, open and not closing, in the list's order).
#include <vector>

#include "group/ZEBUserAccounts.h"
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

// A module that records the accounts it was applied to.
class ApplyingModule : public ZEBUserModule {
public:
    ApplyingModule(ZEBUserPreferences* group, UInt8 number) : ZEBUserModule(group, number, 1010) {}
    OSType GetKind() override { return 'eBil'; }
    void ApplyToAccount(ZEBGroupAccount* account) override { applied.push_back(account); }
    std::vector<ZEBGroupAccount*> applied;
};

TEST_F(GroupModuleCommandsTest, AModuleAppliesToTheOpenAccountsItIncludesInTheListsOrder)
{
    std::vector<SInt16> positions;
    for (const char* name : {"Courant", "Joint", "Livret", "Titres", "Espèces"})
        positions.push_back(AddAccountFile(name));
    ASSERT_EQ(positions, (std::vector<SInt16>{1, 2, 3, 4, 5}));
    // Open: 1, 2, 4 and 5; in the report: all but 2 and 3.
    std::vector<ZEBGroupAccount*> open(positions.size() + 1, nullptr);
    for (SInt16 p : {SInt16(1), SInt16(2), SInt16(4), SInt16(5)}) {
        open[size_t(p)] = A().OpenAccount(p);
        ASSERT_NE(open[size_t(p)], nullptr);
    }
    ASSERT_TRUE(G().SetModuleFlag(2, kUserModuleBilan, false));
    ASSERT_TRUE(G().SetModuleFlag(3, kUserModuleBilan, false));
    ApplyingModule module(&G(), kUserModuleBilan);
    module.ForEachOpenAccount();
    EXPECT_EQ(module.applied, (std::vector<ZEBGroupAccount*>{open[1], open[4], open[5]}));
    // The same accounts as the module's i-th included one, asked one by one.
    std::vector<SInt16> included;
    for (SInt16 i = 1; i <= module.CountAccounts(); ++i) {
        SInt16 position = 0;
        ASSERT_TRUE(module.GetAccountAt(i, position));
        included.push_back(position);
    }
    EXPECT_EQ(included, (std::vector<SInt16>{1, 4, 5}));
    EXPECT_EQ(G().GetModuleAccountPositions(kUserModuleBilan), included);
    // An account closed and one put back in: applied as they are now.
    Close(AsCompte(open[4]));
    ASSERT_TRUE(G().SetModuleFlag(2, kUserModuleBilan, true));
    module.applied.clear();
    module.ForEachOpenAccount();
    EXPECT_EQ(module.applied, (std::vector<ZEBGroupAccount*>{open[1], open[2], open[5]}));
}

}  // namespace
