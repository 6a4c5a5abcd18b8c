// A group closed by a process that is killed at each of its file-system calls in turn
// (tests/killsafety): after every kill the group opens with its display settings and
// every record it had, and the temporaries the kill left are gone.
#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>

#include <set>

#include "core/CPTemporaryFiles.h"
#include "group/ZEBUserCategoriesSet.h"
#include "records/Categorie.h"
#include "tests/group/AccountsContainer.h"
#include "tests/group/GroupTestSupport.h"

extern char** environ;

namespace {

// The child's end: killed, or its exit code.
struct Outcome {
    bool killed = false;
    int code = -1;
};

Outcome RunChild(const std::string& group, long killAt)
{
    std::vector<std::string> env = {std::string("LD_PRELOAD=") + ZEB_KILL_SHIM, "ZEB_KILL_AT=" + std::to_string(killAt),
                                    "TZ=Europe/Paris"};
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = ZEB_KILL_CHILD;
    std::string path = group;
    char* argv[] = {program.data(), path.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return {};
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return {};
    Outcome o;
    o.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}

std::set<std::string> Categories(ZEBUserPreferences& group)
{
    std::set<std::string> names;
    ZEBUserCategoriesSet* set = group.GetCategories();
    for (SInt16 p = 1; p <= set->Count(); ++p) {
        Str255 name = {};
        set->GetName(set->IdAt(p, true), name);
        names.insert(StringWithPString(name));
    }
    return names;
}

std::vector<std::string> HiddenFiles(const std::string& folder)
{
    std::vector<std::string> out;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* e = readdir(dir))
            if (e->d_name[0] == '.' && std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                out.push_back(e->d_name);
        closedir(dir);
    }
    return out;
}

} // namespace

class GroupKillTest : public ServicesTest {
protected:
    TempFolder folder;
    std::string path = folder.Path("Famille");
    std::string data, side;

    // The group before the child: 3 decimals and two categories.
    void MakeGroup()
    {
        AccountsContainer container;
        ASSERT_TRUE(container.OpenGroupFile(folder.Spec("Famille"), false));
        ZEBUserPreferences& group = *container.Group();
        group.SetDecimals(3);
        for (const char* n : {"Loyer", "Courses"}) {
            Categorie c{};
            PString name = PString::FromUTF8(n);
            group.GetCategories()->AddRecord(group.GetCategories()->UniqueID(), name, c, nullptr);
        }
        container.CloseGroup();
        data = folder.Read("Famille");
        side = folder.Read("Famille.rsrc");
    }
    void Restore()
    {
        for (const std::string& name : HiddenFiles(folder.Path()))
            std::remove(folder.Path(name).c_str());
        folder.Write("Famille", data);
        folder.Write("Famille.rsrc", side);
        chmod(path.c_str(), 0600);
        chmod((path + ".rsrc").c_str(), 0600);
    }
};

TEST_F(GroupKillTest, EveryKillDuringTheCloseLeavesTheGroupWhole)
{
    MakeGroup();
    ASSERT_EQ(data.size(), 912u);
    long kills = 0;
    bool completed = false;
    for (long at = 1; at < 2000 && !completed; ++at) {
        Restore();
        const Outcome o = RunChild(path, at);
        ASSERT_TRUE(o.killed || o.code == 0) << "child failed at call " << at << " (code " << o.code << ")";
        completed = !o.killed;
        if (o.killed)
            ++kills;

        // Whatever the kill left: a whole data file, the old settings or the new ones, and
        // every category the group had.
        EXPECT_EQ(folder.Read("Famille").size(), 912u) << "kill at call " << at;
        {
            AccountsContainer container;
            ASSERT_TRUE(container.OpenGroupFile(folder.Spec("Famille"), false)) << "kill at call " << at;
            ZEBUserPreferences& group = *container.Group();
            const std::set<std::string> names = Categories(group);
            EXPECT_TRUE(names.count("Loyer") && names.count("Courses")) << "kill at call " << at;
            if (completed) {
                EXPECT_EQ(group.GetDecimals(), 1);
                EXPECT_TRUE(names.count("Nouvelle"));
            } else {
                EXPECT_TRUE(group.GetDecimals() == 3 || group.GetDecimals() == 1)
                    << "kill at call " << at << ": " << group.GetDecimals() << " decimals";
            }
            // The opening removed what the killed rewrite left.
            EXPECT_TRUE(HiddenFiles(folder.Path()).empty()) << "kill at call " << at;
            container.CloseGroup();
        }
    }
    EXPECT_TRUE(completed);
    EXPECT_GT(kills, 5);
}

TEST_F(GroupKillTest, OpeningRemovesOnlyItsOwnTemporaries)
{
    MakeGroup();
    folder.Write(".Famille.a1B2c3", "partial data");
    folder.Write(".Famille.rsrc.Zz09Qq", "partial map");
    folder.Write(".Famille.rsrc.toolong1", "not a temporary: other suffix");
    folder.Write(".Autre.rsrc.a1B2c3", "another document's");
    folder.Write(".Famille", "hidden file of the same name");
    {
        AccountsContainer container;
        ASSERT_TRUE(container.OpenGroupFile(folder.Spec("Famille"), false));
        container.CloseGroup();
    }
    std::vector<std::string> left = HiddenFiles(folder.Path());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".Autre.rsrc.a1B2c3", ".Famille", ".Famille.rsrc.toolong1"}));
    EXPECT_EQ(folder.Read("Famille").size(), 912u);
}

TEST(TemporaryFiles, NamesOfTheTemporariesOfAFile)
{
    EXPECT_TRUE(CPIsTemporaryOf(".Famille.AbC123", "Famille"));
    EXPECT_TRUE(CPIsTemporaryOf(".Famille.rsrc.000000", "Famille.rsrc"));
    EXPECT_FALSE(CPIsTemporaryOf(".Famille.AbC12", "Famille"));
    EXPECT_FALSE(CPIsTemporaryOf(".Famille.AbC12-", "Famille"));
    EXPECT_FALSE(CPIsTemporaryOf("Famille.AbC123", "Famille"));
    EXPECT_FALSE(CPIsTemporaryOf(".Famille.rsrc.AbC123", "Famille"));
    const std::string pattern = CPTemporaryPatternFor("/tmp/d/Famille");
    EXPECT_EQ(pattern, "/tmp/d/.Famille.XXXXXX");
    // A long name is cut to 200 bytes, never inside a character.
    std::string longName;
    for (int i = 0; i < 120; ++i)
        longName += "é";
    const std::string cut = CPTemporaryPatternFor("/x/" + longName);
    EXPECT_EQ(cut, "/x/." + longName.substr(0, 200) + ".XXXXXX");
    EXPECT_TRUE(CPIsTemporaryOf("." + longName.substr(0, 200) + ".q1w2e3", longName));
}
