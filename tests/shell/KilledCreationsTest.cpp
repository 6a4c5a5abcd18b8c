// Documents a process was making when it was killed, at each of its file-system calls in
// turn (tests/killsafety): a new account beside a new group, and the first-accounts
// assistant's whole group. The running program opens the group the kill left, then
// closes it: no hidden temporary of the kill stays beside the group or its accounts,
// those of an account whose creation never ended included.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/files/CPFileOperations.h"
#include "tests/killsafety/KillSpawn.h"
#include "tests/shell/ShellTestSupport.h"

#if defined(ZEB_FIRST_RUN_KILL_CHILD) && defined(ZEB_MAKE_KILL_CHILD)

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Hidden(const std::string& dir)
{
    std::vector<std::string> out;
    if (fs::is_directory(dir))
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string()[0] == '.')
                out.push_back(e.path().filename().string());
    return out;
}

class KilledCreations : public ShellTest {
protected:
    // The child run with that command, killed at its 1st, 2nd... call until it goes
    // through; after each kill the program opens the group left at group (when there is
    // one) and closes it, and nothing hidden stays in the folders given.
    long opened = 0;
    long EveryKill(const std::function<std::vector<std::string>(const std::string&)>& command,
                   const std::function<std::string(const std::string&)>& group,
                   const std::function<std::vector<std::string>(const std::string&)>& folders)
    {
        long kills = 0;
        for (long at = 1; at < 3000; ++at) {
            const std::string dir = folder.Path("run" + std::to_string(at));
            fs::create_directories(dir);
            const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
            const KillChildOutcome outcome = WaitKillChild(SpawnKillChild(command(dir), at, quiet));
            ::close(quiet);
            if (!outcome.killed) {
                EXPECT_EQ(outcome.code, 0) << "at call " << at;
                break;
            }
            ++kills;
            // A kill before the group is whole leaves none: its place is made anew.
            const std::string file = group(dir);
            if (CPGetFileContentType(CPFileSpecFromString(file)) == 'USR3') {
                ++opened;
                EXPECT_TRUE(app->OpenDocument(CPFileSpecFromString(file))) << "kill at call " << at;
                app->CloseGroup();
                for (const std::string& each : folders(dir))
                    EXPECT_EQ(Hidden(each), std::vector<std::string>{}) << each << ", kill at call " << at;
            }
            fs::remove_all(dir);
            if (HasFailure())
                break;
        }
        return kills;
    }
};

} // namespace

TEST_F(KilledCreations, NoTemporaryStaysBesideAGroupOnceTheProgramHasOpenedIt)
{
    Start();
    // "Famille" and its first account "Courant.zebcompte", killed anywhere.
    const long accountKills = EveryKill([](const std::string& dir) { return std::vector<std::string>{ZEB_FIRST_RUN_KILL_CHILD, dir}; },
                                        [](const std::string& dir) { return dir + "/Famille"; },
                                        [](const std::string& dir) { return std::vector<std::string>{dir}; });
    EXPECT_GT(accountKills, 20);
    EXPECT_GT(opened, 15);
    // The first-accounts assistant's "Mes comptes" with two accounts, killed anywhere.
    const long groupKills = EveryKill(
        [](const std::string& dir) { return std::vector<std::string>{ZEB_MAKE_KILL_CHILD, "first", dir + "/Mes comptes"}; },
        [](const std::string& dir) { return dir + "/Mes comptes/Mes comptes.zebgroupe"; },
        [](const std::string& dir) { return std::vector<std::string>{dir, dir + "/Mes comptes"}; });
    EXPECT_GT(groupKills, 50);
    EXPECT_GT(opened, 20);
}

#endif
