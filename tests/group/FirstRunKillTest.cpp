// The first run of a new group (the group made, its first account made and added, its
// first operation, both closed) by a process killed at each of its file-system calls in
// turn (tests/killsafety): after every kill the folder holds no group or a whole one
// that opens; an account there opens whole; every step that had returned is there; and
// the accounts list's figures are the account's.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "account/ZEBCompte.h"
#include "group/ZEBUserAccounts.h"
#include "shell/AccountsContainer.h"
#include "tests/group/GroupTestSupport.h"
#include "tests/killsafety/KillSpawn.h"

namespace {

struct FirstRun {
    pid_t pid = -1;
    std::string folder, acks;
};

FirstRun StartFirstRun(const std::string& folder, long killAt)
{
    FirstRun run{-1, folder, folder + ".acks"};
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const int out = ::open(run.acks.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    run.pid = SpawnKillChild({ZEB_FIRST_RUN_KILL_CHILD, folder}, killAt, out);
    if (out >= 0)
        ::close(out);
    return run;
}

bool Has(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

class FirstRunKillTest : public ServicesTest {
protected:
    TempFolder folder;

    // What a kill after the steps acknowledged left in dir.
    void Check(const std::string& dir, const std::string& acked, long at)
    {
        const std::vector<std::string> files = VisibleFiles(dir);
        const bool groupFile = Has(files, "Famille");
        EXPECT_TRUE(groupFile || acked.empty()) << "kill at call " << at << ": the group made is gone";
        if (!groupFile) {
            // No group: at most a side file that the next creation removes.
            for (const std::string& f : files)
                EXPECT_TRUE(f == "Famille.rsrc") << "kill at call " << at << ": " << f << " without a group";
            return;
        }
        ASSERT_TRUE(Has(files, "Famille.rsrc")) << "kill at call " << at;
        EXPECT_EQ(std::filesystem::file_size(dir + "/Famille"), 912u) << "kill at call " << at;
        const bool accountFile = Has(files, "Courant.zebcompte");
        EXPECT_TRUE(accountFile || acked.size() < 2) << "kill at call " << at << ": the account made is gone";

        AccountsContainer container;
        ASSERT_TRUE(container.OpenGroupFile(CPFileSpecFromString(dir + "/Famille"), false)) << "kill at call " << at;
        ZEBUserPreferences& group = *container.Group();
        const SInt16 count = group.CountAccounts();
        EXPECT_TRUE(count == 1 || (count == 0 && acked.size() < 2)) << "kill at call " << at << ": " << count;
        if (count == 1 && accountFile) {
            UserCompte entry;
            ASSERT_TRUE(group.ReadAccountEntry(1, entry)) << "kill at call " << at;
            auto* account = dynamic_cast<ZEBCompte*>(group.OpenAccount(1));
            ASSERT_NE(account, nullptr) << "kill at call " << at;
            const int operations = account->CountOperations();
            EXPECT_TRUE(operations == 1 || (operations == 0 && acked.size() < 3))
                << "kill at call " << at << ": " << operations << " operations";
            // The list's figures, read before the account opened, are the account's.
            EXPECT_EQ(entry.sums.pointe, operations == 1 ? 1234.56 : 0.0) << "kill at call " << at;
            EXPECT_EQ(account->GetTotal().pointe, operations == 1 ? 1234.56 : 0.0) << "kill at call " << at;
        } else if (accountFile) {
            // Made and not added yet: it opens, empty.
            ZEBCompte* account = nullptr;
            ASSERT_TRUE(container.OpenAccountFile(CPFileSpecFromString(dir + "/Courant.zebcompte"), account))
                << "kill at call " << at;
            EXPECT_EQ(account->CountOperations(), 0) << "kill at call " << at;
        }
        container.CloseAllAccounts();
        container.CloseGroup();
    }
};

TEST_F(FirstRunKillTest, EveryKillDuringTheFirstRunLeavesNoGroupOrAWholeOne)
{
    constexpr int kParallel = 4;
    long kills = 0;
    bool completed = false;
    for (long first = 1; first < 5000 && !completed; first += kParallel) {
        FirstRun runs[kParallel];
        for (int k = 0; k < kParallel; ++k)
            runs[k] = StartFirstRun(folder.Path("r" + std::to_string(k)), first + k);
        for (int k = 0; k < kParallel; ++k) {
            const long at = first + k;
            ASSERT_GT(runs[k].pid, 0);
            const KillChildOutcome outcome = WaitKillChild(runs[k].pid);
            const bool killed = outcome.killed;
            ASSERT_TRUE(killed || outcome.code == 0) << "child failed at call " << at << " (exit " << outcome.code << ")";
            const std::string acked = folder.Read("r" + std::to_string(k) + ".acks");
            Check(runs[k].folder, acked, at);
            if (killed)
                ++kills;
            else
                completed = true;
        }
    }
    EXPECT_TRUE(completed);
    EXPECT_GT(kills, 50);
}
