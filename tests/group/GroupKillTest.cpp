// A group closed by a process that is killed at each of its file-system calls in turn
// (tests/killsafety): after every kill the group opens with its display settings and
// every record it had, and the temporaries the kill left are gone.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "account/ZEBCompte.h"
#include "core/files/CPResourceManager.h"
#include "core/files/CPTemporaryFiles.h"
#include "core/files/CPTemporaryFolder.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserPostesSet.h"
#include "group/ZEBUserTotaux.h"
#include "records/Poste.h"
#include "records/Categorie.h"
#include "records/prefs/ZEBCompteEcheancierPrefs.h"
#include "shell/AccountsContainer.h"
#include "tests/group/GroupTestSupport.h"

extern char** environ;

namespace {

// The child's end: killed, or its exit code.
struct Outcome {
    bool killed = false;
    int code = -1;
};

pid_t StartChild(const std::string& group, long killAt, const char* program = ZEB_KILL_CHILD,
                 const std::string& place = "")
{
    std::vector<std::string> env = {std::string("LD_PRELOAD=") + ZEB_KILL_SHIM, "ZEB_KILL_AT=" + std::to_string(killAt),
                                    "TZ=Europe/Paris",
                                    // A sanitizer build's runtime would refuse the shim preloaded before it.
                                    "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string child = program;
    std::string path = group;
    std::string target = place;
    char* argv[] = {child.data(), path.data(), place.empty() ? nullptr : target.data(), nullptr};
    pid_t pid = 0;
    return posix_spawn(&pid, child.c_str(), nullptr, nullptr, argv, envp.data()) == 0 ? pid : -1;
}

Outcome WaitChild(pid_t pid)
{
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return {};
    Outcome o;
    o.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}

// Every (type, id) of a resource file.
std::set<std::pair<OSType, ResID>> ResourceKeys(const std::string& path)
{
    std::set<std::pair<OSType, ResID>> keys;
    ResFileRefNum ref = kResFileNotOpened;
    if (FSOpenResourceFile(path, fsRdPerm, &ref) != noErr)
        return keys;
    const ResFileRefNum previous = CurResFile();
    UseResFile(ref);
    for (SInt16 t = 1; t <= Count1Types(); ++t) {
        ResType type = 0;
        Get1IndType(&type, t);
        for (SInt16 i = 1; i <= Count1Resources(type); ++i) {
            if (Handle h = Get1IndResource(type, i)) {
                ResID id = 0;
                ResType got = 0;
                Str255 name;
                GetResInfo(h, &id, &got, name);
                keys.insert({type, id});
            }
        }
    }
    CloseResFile(ref);
    UseResFile(previous);
    return keys;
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
    std::string data, side;

    // The group before the child: 3 decimals and two categories.
    void MakeGroup(const std::string& name = "Famille")
    {
        AccountsContainer container;
        ASSERT_TRUE(container.OpenGroupFile(folder.Spec(name), false));
        ZEBUserPreferences& group = *container.Group();
        group.SetDecimals(3);
        for (const char* n : {"Loyer", "Courses"}) {
            Categorie c{};
            PString cat = PString::FromUTF8(n);
            group.GetCategories()->AddRecord(group.GetCategories()->UniqueID(), cat, c, nullptr);
        }
        container.CloseGroup();
        data = folder.Read(name);
        side = folder.Read(name + ".rsrc");
    }
    // The group as it was before the child, alone in its own folder.
    std::string Restore(const std::string& sub)
    {
        const std::string dir = folder.Path(sub);
        std::filesystem::remove_all(dir);
        folder.Write(sub + "/Famille", data);
        folder.Write(sub + "/Famille.rsrc", side);
        chmod((dir + "/Famille").c_str(), 0600);
        chmod((dir + "/Famille.rsrc").c_str(), 0600);
        return dir + "/Famille";
    }
    // A full opening: the display settings, the categories, the temporaries removed.
    void CheckByOpening(const std::string& path, bool completed, long at)
    {
        AccountsContainer container;
        ASSERT_TRUE(container.OpenGroupFile(CPFileSpecFromString(path), false)) << "kill at call " << at;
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
        EXPECT_TRUE(HiddenFiles(std::filesystem::path(path).parent_path().string()).empty()) << "kill at call " << at;
        container.CloseGroup();
    }
};

TEST_F(GroupKillTest, EveryKillDuringTheCloseLeavesTheGroupWhole)
{
    MakeGroup();
    ASSERT_EQ(data.size(), 912u);
    const std::set<std::pair<OSType, ResID>> before = ResourceKeys(folder.Path("Famille.rsrc"));
    ASSERT_FALSE(before.empty());

    // What a close that went through wrote.
    const std::string whole = Restore("whole");
    ASSERT_EQ(WaitChild(StartChild(whole, 0)).code, 0);
    const std::string after = folder.Read("whole/Famille");
    ASSERT_NE(after, data);

    // The child killed at its 1st, 2nd... call of the close, four at a time, until one
    // goes through. Each kill leaves the data file as it was or as the close wrote it,
    // and every resource the group had.
    constexpr int kParallel = 4;
    long kills = 0;
    bool completed = false;
    for (long first = 1; first < 5000 && !completed; first += kParallel) {
        pid_t pids[kParallel];
        std::string paths[kParallel];
        for (int k = 0; k < kParallel; ++k) {
            paths[k] = Restore("k" + std::to_string(k));
            pids[k] = StartChild(paths[k], first + k);
        }
        for (int k = 0; k < kParallel; ++k) {
            const long at = first + k;
            const Outcome o = WaitChild(pids[k]);
            ASSERT_TRUE(o.killed || o.code == 0) << "child failed at call " << at << " (code " << o.code << ")";
            const std::string bytes = folder.Read("k" + std::to_string(k) + "/Famille");
            EXPECT_TRUE(bytes == data || bytes == after) << "kill at call " << at << ": " << bytes.size() << " bytes";
            const std::set<std::pair<OSType, ResID>> keys = ResourceKeys(paths[k] + ".rsrc");
            EXPECT_TRUE(std::includes(keys.begin(), keys.end(), before.begin(), before.end()))
                << "kill at call " << at;
            if (o.killed)
                ++kills;
            else
                completed = true;
            // A full opening now and then, and after the close that went through.
            if (!o.killed || at % 16 == 0)
                CheckByOpening(paths[k], !o.killed, at);
        }
    }
    EXPECT_TRUE(completed);
    EXPECT_GT(kills, 20);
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

// "Sauvegarder…" killed at each file-system call of the copy: after every kill the place
// holds no copy at all or a whole one whose group opens its own accounts, and the next
// copy removes what the kill left beside it.
class GroupCopyKillTest : public GroupKillTest {
protected:
    const std::vector<std::string> kAccounts = {"Courant.zebcompte", "Livret.zebcompte"};
    std::map<std::string, std::string> source;   // file name -> bytes

    void MakeSource()
    {
        std::filesystem::create_directories(folder.Path("src"));
        {
            AccountsContainer container;
            ASSERT_TRUE(container.OpenGroupFile(folder.Spec("src/Famille"), false));
            int n = 0;
            for (const std::string& name : kAccounts) {
                ZEBCompte* account = nullptr;
                ASSERT_TRUE(container.CreateAccountFile(folder.Spec("src/" + name), false, false, account));
                for (int i = 0; i < 3 + n; ++i) {
                    Operation op;
                    Operation::Init(op);
                    op.montant = -5.0 * (i + 1);
                    op.date = CPMakeDate(SInt16(i + 1), 2, 2024);
                    UInt32 id = 0;
                    account->AddOperation(op, id);
                }
                container.CloseAccount(account);
                container.Group()->AddAccount(folder.Spec("src/" + name), 0);
                ++n;
            }
            container.CloseGroup();
        }
        for (const auto& e : std::filesystem::directory_iterator(folder.Path("src")))
            source[e.path().filename().string()] = folder.Read("src/" + e.path().filename().string());
    }
    // A fresh source for a child in its own folder; the group file's path.
    std::string RestoreSource(const std::string& sub)
    {
        std::filesystem::remove_all(folder.Path(sub));
        for (const auto& [name, bytes] : source) {
            folder.Write(sub + "/" + name, bytes);
            chmod(folder.Path(sub + "/" + name).c_str(), 0600);
        }
        std::filesystem::create_directories(folder.Path(sub + "/dest"));
        return folder.Path(sub + "/Famille");
    }
    // The copy at place opens with its own accounts and their operations.
    void CheckCopy(const std::string& place, long at)
    {
        std::vector<std::string> expected = {"Famille", "Famille.rsrc"};
        for (const std::string& a : kAccounts) {
            expected.push_back(a);
            expected.push_back(a + ".rsrc");
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(VisibleFiles(place), expected) << "kill at call " << at;
        AccountsContainer container;
        ASSERT_TRUE(container.OpenGroupFile(CPFileSpecFromString(place + "/Famille"), false)) << "kill at call " << at;
        ZEBUserPreferences& group = *container.Group();
        ASSERT_EQ(group.CountAccounts(), 2) << "kill at call " << at;
        for (SInt16 p = 1; p <= 2; ++p) {
            CPFileSpec file;
            ASSERT_TRUE(group.ResolveAccountFile(p, file, false)) << "kill at call " << at;
            EXPECT_EQ(std::filesystem::path(StringWithFileSpec(file)).parent_path().string(), place)
                << "kill at call " << at << ": the copy's account is the copy's";
            auto* account = dynamic_cast<ZEBCompte*>(group.OpenAccount(p));
            ASSERT_NE(account, nullptr) << "kill at call " << at;
            EXPECT_EQ(account->CountOperations(), 2 + p) << "kill at call " << at;
        }
        container.CloseAllAccounts();
        container.CloseGroup();
    }
};

TEST_F(GroupCopyKillTest, EveryKillDuringACopyLeavesNoCopyOrAWholeOne)
{
    MakeSource();
    ASSERT_EQ(source.size(), 6u);
    const std::string copyName = "2024-02-10 Famille";

    constexpr int kParallel = 4;
    long kills = 0;
    bool completed = false;
    for (long first = 1; first < 5000 && !completed; first += kParallel) {
        pid_t pids[kParallel];
        std::string groups[kParallel];
        for (int k = 0; k < kParallel; ++k) {
            groups[k] = RestoreSource("c" + std::to_string(k));
            pids[k] = StartChild(groups[k], first + k, ZEB_COPY_KILL_CHILD,
                                 folder.Path("c" + std::to_string(k) + "/dest/" + copyName));
        }
        for (int k = 0; k < kParallel; ++k) {
            const long at = first + k;
            const Outcome o = WaitChild(pids[k]);
            ASSERT_TRUE(o.killed || o.code == 0) << "child failed at call " << at << " (code " << o.code << ")";
            const std::string dest = folder.Path("c" + std::to_string(k) + "/dest");
            const std::vector<std::string> visible = VisibleFiles(dest);
            if (visible.empty()) {
                EXPECT_TRUE(o.killed) << "the copy went through and left nothing";
            } else {
                EXPECT_EQ(visible, std::vector<std::string>{copyName}) << "kill at call " << at;
                CheckCopy(dest + "/" + copyName, at);
            }
            if (o.killed)
                ++kills;
            else
                completed = true;
            // The next copy into the same place removes what the kill left beside it.
            if (o.killed && at % 8 == 0) {
                AccountsContainer container;
                ASSERT_TRUE(container.OpenGroupFile(CPFileSpecFromString(groups[k]), false));
                container.Group()->WriteGroupCopy(CPFileSpecFromString(dest + "/" + copyName), false);
                container.CloseGroup();
                EXPECT_TRUE(HiddenFiles(dest).empty()) << "kill at call " << at;
                CheckCopy(dest + "/" + copyName, at);
            }
        }
    }
    EXPECT_TRUE(completed);
    EXPECT_GT(kills, 20);
}

TEST(TemporaryFolders, OnlyUnbuiltFoldersOfTheirNameAreRemoved)
{
    TempFolder folder;
    EXPECT_TRUE(CPTemporaryFolder::IsTemporaryName(".2024-02-10 Famille.copie-a1B2c3"));
    EXPECT_FALSE(CPTemporaryFolder::IsTemporaryName("2024-02-10 Famille.copie-a1B2c3"));
    EXPECT_FALSE(CPTemporaryFolder::IsTemporaryName(".Famille.copie-a1B2"));
    EXPECT_FALSE(CPTemporaryFolder::IsTemporaryName(".Famille.a1B2c3"));
    std::filesystem::create_directories(folder.Path(".Ancienne.copie-Zz09Qq/sous"));
    folder.Write(".Ancienne.copie-Zz09Qq/sous/Compte", "moitié");
    folder.Write(".Famille.copie-fichie", "a file of that name stays");
    {
        CPTemporaryFolder building(folder.Path("Copie"));
        folder.Write(std::filesystem::path(building.Path()).filename().string() + "/Famille", "groupe");
        // Being built: kept; the stale one goes.
        EXPECT_EQ(CPTemporaryFolder::RemoveStale(folder.Path()), 1);
        EXPECT_TRUE(std::filesystem::exists(building.Path()));
        building.Publish(false);
    }
    EXPECT_EQ(folder.Read("Copie/Famille"), "groupe");
    std::vector<std::string> hidden = HiddenFiles(folder.Path());
    EXPECT_EQ(hidden, (std::vector<std::string>{".Famille.copie-fichie"}));
    // Replacing: the former folder goes in the same step; not replacing, the place is kept.
    {
        CPTemporaryFolder building(folder.Path("Copie"));
        folder.Write(std::filesystem::path(building.Path()).filename().string() + "/Nouveau", "n");
        building.Publish(true);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path("Copie/Famille")));
    EXPECT_EQ(folder.Read("Copie/Nouveau"), "n");
    {
        CPTemporaryFolder building(folder.Path("Copie"));
        EXPECT_THROW(building.Publish(false), CPException);
    }
    EXPECT_EQ(folder.Read("Copie/Nouveau"), "n");
    EXPECT_EQ(HiddenFiles(folder.Path()), (std::vector<std::string>{".Famille.copie-fichie"}));
}

// A hidden folder's documents published one by one into its parent: a name taken is
// refused or replaced whole; published as pending, they stay only once kept, else the
// folder's destructor, or after a kill the next RemoveStale asked what is kept, takes
// them away again (only those still the ones moved there).
TEST(TemporaryFolders, DocumentsArePublishedIntoTheParentWholeOrTakenBack)
{
    TempFolder folder;
    auto build = [&](CPTemporaryFolder& building, const std::string& name, const std::string& bytes) {
        const std::string inside = std::filesystem::path(building.Path()).filename().string();
        folder.Write(inside + "/" + name, bytes);
        folder.Write(inside + "/" + name + ".rsrc", bytes + " (ressources)");
    };
    folder.Write("Copie.rsrc", "seul, sans son document");
    {
        CPTemporaryFolder building(folder.Path("Copie"));
        build(building, "Copie", "un");
        building.PublishDocuments(false);
    }
    EXPECT_EQ(folder.Read("Copie"), "un");
    EXPECT_EQ(folder.Read("Copie.rsrc"), "un (ressources)");
    EXPECT_EQ(HiddenFiles(folder.Path()), std::vector<std::string>{});
    {
        CPTemporaryFolder building(folder.Path("Copie"));
        build(building, "Copie", "deux");
        EXPECT_THROW(building.PublishDocuments(false), CPException);
        EXPECT_EQ(folder.Read("Copie"), "un");
        building.PublishDocuments(true);
    }
    EXPECT_EQ(folder.Read("Copie"), "deux");
    EXPECT_EQ(folder.Read("Copie.rsrc"), "deux (ressources)");
    {
        CPTemporaryFolder building(folder.Path("Groupe"));
        build(building, "A", "a");
        build(building, "A 2", "a2");
        building.PublishDocuments(false, true);
        EXPECT_EQ(folder.Read("A 2.rsrc"), "a2 (ressources)");
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path("A")));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("A 2.rsrc")));
    {
        CPTemporaryFolder building(folder.Path("Groupe"));
        build(building, "A", "a");
        building.PublishDocuments(false, true);
        building.Keep();
    }
    EXPECT_EQ(folder.Read("A"), "a");
    EXPECT_EQ(HiddenFiles(folder.Path()), std::vector<std::string>{});

    // What a kill leaves: the folder with its record, the documents moved out.
    const std::string left = folder.Path("gauche");
    std::filesystem::create_directories(left);
    const pid_t child = ::fork();
    if (child == 0) {
        CPTemporaryFolder building(left + "/Groupe");
        folder.Write("gauche/" + std::filesystem::path(building.Path()).filename().string() + "/B", "b");
        folder.Write("gauche/" + std::filesystem::path(building.Path()).filename().string() + "/B.rsrc", "br");
        folder.Write("gauche/" + std::filesystem::path(building.Path()).filename().string() + "/C", "c");
        building.PublishDocuments(false, true);
        ::_exit(0 * ::raise(SIGKILL));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(std::filesystem::exists(left + "/B"));
    // Without a caller that can tell, it stays as it is.
    EXPECT_EQ(CPTemporaryFolder::RemoveStale(left), 0);
    EXPECT_EQ(HiddenFiles(left).size(), 1u);
    // A document changed since is not taken away.
    std::filesystem::remove(left + "/C");
    folder.Write("gauche/C", "un autre C");
    std::vector<std::string> asked;
    EXPECT_EQ(CPTemporaryFolder::RemoveStale(left, [&](const std::string& document) {
                  asked.push_back(std::filesystem::path(document).filename().string());
                  return false;
              }),
              1);
    EXPECT_EQ(asked, std::vector<std::string>{"B"});
    EXPECT_FALSE(std::filesystem::exists(left + "/B"));
    EXPECT_FALSE(std::filesystem::exists(left + "/B.rsrc"));
    EXPECT_EQ(folder.Read("gauche/C"), "un autre C");
    EXPECT_EQ(HiddenFiles(left), std::vector<std::string>{});
}

// The accounts of a group closed together (their schedules stored in one write of the
// group's resource file), then the group, by a process killed at each file-system call
// of the close in turn: after every kill the group opens with both accounts, each with
// every operation it had been given, and the group's resources are all there.
class GroupAccountsKillTest : public GroupKillTest {
protected:
    const std::vector<std::string> kFiles = {"Famille", "Famille.rsrc", "Courant.zebcompte",
                                             "Courant.zebcompte.rsrc", "Livret.zebcompte",
                                             "Livret.zebcompte.rsrc"};
    std::map<std::string, std::string> saved;   // file name -> bytes

    void MakeGroupWithAccounts()
    {
        AccountsContainer container;
        ASSERT_TRUE(container.OpenGroupFile(folder.Spec("Famille"), false));
        for (const char* name : {"Courant.zebcompte", "Livret.zebcompte"}) {
            ZEBCompte* account = nullptr;
            ASSERT_TRUE(container.CreateAccountFile(folder.Spec(name), false, false, account));
            ZEBCompteEcheancierPrefs settings;
            settings.hasSeuilOpNegatif = 1;
            settings.seuilOpNegatif = 100.0;
            account->SetScheduleSettings(settings);
            for (int i = 0; i < 3; ++i) {
                Operation op;
                Operation::Init(op);
                op.montant = -150.0 * (i + 1);
                op.date = CPMakeDate(SInt16(i + 1), 2, 2024);
                UInt32 id = 0;
                account->AddOperation(op, id);
            }
            container.Group()->AddAccount(folder.Spec(name), 0);
            container.CloseAccount(account);
        }
        for (SInt16 p = 1; p <= 2; ++p)
            container.Group()->SetModuleFlag(p, 9, true);
        for (SInt16 p = 1; p <= 2; ++p)
            ASSERT_NE(container.Group()->OpenAccount(p), nullptr);
        container.CloseAllAccounts();
        container.CloseGroup();
        for (const std::string& name : kFiles)
            saved[name] = folder.Read(name);
    }
    void RestoreFiles()
    {
        for (const auto& [name, bytes] : saved) {
            folder.Write(name, bytes);
            chmod(folder.Path(name).c_str(), 0600);
        }
    }
    // The group opens with both accounts, each with its four operations.
    void CheckAccounts(long at)
    {
        AccountsContainer container;
        ASSERT_TRUE(container.OpenGroupFile(folder.Spec("Famille"), false)) << "kill at call " << at;
        ZEBUserPreferences& group = *container.Group();
        ASSERT_EQ(group.CountAccounts(), 2) << "kill at call " << at;
        for (SInt16 p = 1; p <= 2; ++p) {
            auto* account = dynamic_cast<ZEBCompte*>(group.OpenAccount(p));
            ASSERT_NE(account, nullptr) << "kill at call " << at;
            EXPECT_EQ(account->CountOperations(), 4) << "account " << p << ", kill at call " << at;
        }
        container.CloseAllAccounts();
        container.CloseGroup();
        EXPECT_TRUE(HiddenFiles(folder.Path()).empty()) << "kill at call " << at;
    }
};

TEST_F(GroupAccountsKillTest, EveryKillDuringTheCloseOfTheAccountsLosesNothing)
{
    MakeGroupWithAccounts();
    const std::set<std::pair<OSType, ResID>> before = ResourceKeys(folder.Path("Famille.rsrc"));
    ASSERT_FALSE(before.empty());
    long kills = 0;
    bool completed = false;
    for (long at = 1; at < 3000 && !completed; ++at) {
        RestoreFiles();
        const Outcome o = WaitChild(StartChild(folder.Path("Famille"), at, ZEB_ACCOUNTS_KILL_CHILD));
        ASSERT_TRUE(o.killed || o.code == 0) << "child failed at call " << at << " (code " << o.code << ")";
        const std::set<std::pair<OSType, ResID>> keys = ResourceKeys(folder.Path("Famille.rsrc"));
        EXPECT_TRUE(std::includes(keys.begin(), keys.end(), before.begin(), before.end())) << "kill at call " << at;
        if (o.killed) {
            ++kills;
        } else {
            completed = true;
            // The close that went through stored the new schedules.
            EXPECT_NE(folder.Read("Famille.rsrc"), saved["Famille.rsrc"]);
        }
        if (!o.killed || at % 8 == 0)
            CheckAccounts(at);
    }
    EXPECT_TRUE(completed);
    EXPECT_GT(kills, 10);
}

// The budget's stores (one batch each, of the same size: written over the group's
// resource file in place after their journal) by a process killed at each file-system
// call in turn: after every kill the group opens with its twelve months all from one
// store, never older than the last store that had answered, and no journal left.
class GroupBudgetKillTest : public GroupKillTest {
protected:
    std::map<std::string, std::string> saved;   // file name -> bytes

    void MakeBudgetGroup()
    {
        AccountsContainer container;
        ASSERT_TRUE(container.OpenGroupFile(folder.Spec("Famille"), false));
        ZEBUserPreferences& group = *container.Group();
        Str255 name = {};
        PString::FromUTF8("Vacances").CopyTo(name);
        group.GetPostes()->AddWithItems(group.GetPostes()->UniqueID(), name, Poste(), CPArray_T<BudgetItem>(),
                                        nullptr);
        const ResID item = group.GetPostes()->IdAt(1);
        for (SInt16 m = 1; m <= 12; ++m)
            group.GetTotaux()->SetBudgetAmount(item, m, 2024, -100.0);
        container.CloseGroup();
        for (const char* file : {"Famille", "Famille.rsrc"})
            saved[file] = folder.Read(file);
    }
    void RestoreFiles()
    {
        for (const std::string& hidden : HiddenFiles(folder.Path()))
            std::filesystem::remove(folder.Path(hidden));
        for (const auto& [file, bytes] : saved) {
            std::filesystem::remove(folder.Path(file));
            folder.Write(file, bytes);
            chmod(folder.Path(file).c_str(), 0600);
        }
    }
    // The child with its standard output in the file "acks"; the stores that answered.
    int RunChild(long at, Outcome& outcome)
    {
        const std::string acks = folder.Path("acks");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, acks.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<std::string> env = {std::string("LD_PRELOAD=") + ZEB_KILL_SHIM,
                                        "ZEB_KILL_AT=" + std::to_string(at), "TZ=Europe/Paris",
                                        "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string child = ZEB_BUDGET_KILL_CHILD, path = folder.Path("Famille");
        char* argv[] = {child.data(), path.data(), nullptr};
        pid_t pid = -1;
        if (posix_spawn(&pid, child.c_str(), &actions, nullptr, argv, envp.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        outcome = WaitChild(pid);
        const std::string said = folder.Read("acks");
        std::filesystem::remove(acks);
        return said.find('2') != std::string::npos ? 2 : said.find('1') != std::string::npos ? 1 : 0;
    }
    // The twelve months after a full opening (every month of one store), or {} when they
    // differ.
    std::optional<double> Months(long at)
    {
        AccountsContainer container;
        EXPECT_TRUE(container.OpenGroupFile(folder.Spec("Famille"), false)) << "kill at call " << at;
        if (!container.Group())
            return std::nullopt;
        ZEBUserPreferences& group = *container.Group();
        EXPECT_EQ(group.GetPostes()->Count(), 1) << "kill at call " << at;
        const ResID item = group.GetPostes()->IdAt(1);
        std::optional<double> all;
        for (SInt16 m = 1; m <= 12; ++m) {
            const double amount = group.GetTotaux()->GetBudgetAmount(item, m, 2024);
            if (all && *all != amount) {
                ADD_FAILURE() << "kill at call " << at << ": month " << m << " holds " << amount << ", not " << *all;
                return std::nullopt;
            }
            all = amount;
        }
        EXPECT_TRUE(HiddenFiles(folder.Path()).empty()) << "kill at call " << at;
        container.CloseGroup();
        return all;
    }
};

TEST_F(GroupBudgetKillTest, EveryKillDuringTheStoresKeepsWhatAnswered)
{
    MakeBudgetGroup();
    long kills = 0;
    bool completed = false;
    for (long at = 1; at < 400 && !completed; ++at) {
        RestoreFiles();
        Outcome o;
        const int answered = RunChild(at, o);
        ASSERT_TRUE(o.killed || o.code == 0) << "child failed at call " << at << " (code " << o.code << ")";
        const std::optional<double> months = Months(at);
        ASSERT_TRUE(months.has_value()) << "kill at call " << at;
        const double since = answered == 2 ? -300.0 : answered == 1 ? -200.0 : -100.0;
        EXPECT_TRUE(*months == since || (*months < since && *months >= -300.0))
            << "kill at call " << at << ": " << *months << " after " << answered << " stores answered";
        if (o.killed)
            ++kills;
        else
            completed = true;
    }
    EXPECT_TRUE(completed);
    EXPECT_GT(kills, 10);
}
