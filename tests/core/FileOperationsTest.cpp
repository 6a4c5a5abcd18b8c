#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/files/CPFileOperations.h"
#include "tests/core/TempFolder.h"
#include "tests/support/EnvScope.h"
#include "tests/support/ScriptedServices.h"

namespace {

class FileOperations : public ServicesTest {
protected:
    TempFolder dir;

    // A document: its data file and both side files.
    void WriteDocument(const std::string& name, const std::string& tag)
    {
        dir.Write(name, "data " + tag);
        dir.Write(name + ".rsrc", "rsrc " + tag);
        dir.Write(name + ".alias.rsrc", "alias " + tag);
    }
    void ExpectDocument(const std::string& name, const std::string& tag)
    {
        EXPECT_EQ("data " + tag, dir.Read(name)) << name;
        EXPECT_EQ("rsrc " + tag, dir.Read(name + ".rsrc")) << name;
        EXPECT_EQ("alias " + tag, dir.Read(name + ".alias.rsrc")) << name;
    }
    void ExpectNoDocument(const std::string& name)
    {
        EXPECT_FALSE(dir.Has(name)) << name;
        EXPECT_FALSE(dir.Has(name + ".rsrc")) << name;
        EXPECT_FALSE(dir.Has(name + ".alias.rsrc")) << name;
    }
    std::vector<std::string> Listing(const CPFileSpec& folder, bool folders = true)
    {
        std::vector<std::string> names;
        for (const CPFileSpec& s : CPListFolderEntries(folder, folders, false))
            names.emplace_back(CPFileSpecLastComponent(s));
        return names;
    }
};

} // namespace

TEST_F(FileOperations, ExistenceOfFilesAndFolders)
{
    dir.Write("f.txt", "x");
    std::filesystem::create_directory(dir.Path("sub"));
    EXPECT_TRUE(CPFileExists(dir.Spec("f.txt")));
    EXPECT_FALSE(CPFolderExists(dir.Spec("f.txt")));
    EXPECT_FALSE(CPFileExists(dir.Spec("sub")));
    EXPECT_TRUE(CPFolderExists(dir.Spec("sub")));
    EXPECT_FALSE(CPFileExists(dir.Spec("missing")));

    CPFileSpec sub;
    EXPECT_TRUE(CPGetSubfolder(dir.Spec(), P("sub"), sub));
    EXPECT_FALSE(CPGetSubfolder(dir.Spec(), P("other"), sub));
    EXPECT_TRUE(CPGetOrCreateSubfolder(dir.Spec(), P("other"), sub));
    EXPECT_TRUE(CPFolderExists(dir.Spec("other")));
    EXPECT_TRUE(CPCreateFolder(dir.Spec("a/b/c")));
    EXPECT_TRUE(CPCreateFolder(dir.Spec("a/b/c")));     // already there
    EXPECT_FALSE(CPCreateFolder(dir.Spec("f.txt/x")));
}

TEST_F(FileOperations, DeleteTakesTheSideFilesAndAnswersWhetherItRemoved)
{
    WriteDocument("Compte", "1");
    dir.Write("Other", "keep");
    EXPECT_TRUE(CPDeleteFile(dir.Spec("Compte")));
    ExpectNoDocument("Compte");
    EXPECT_TRUE(dir.Has("Other"));
    EXPECT_FALSE(CPDeleteFile(dir.Spec("Compte")));

    dir.Write("tree/a/b.txt", "x");
    EXPECT_TRUE(CPDeleteFolder(dir.Spec("tree")));
    EXPECT_FALSE(dir.Has("tree"));
}

TEST_F(FileOperations, CopyTakesTheSideFilesAndNeverReplaces)
{
    WriteDocument("Compte", "src");
    std::filesystem::create_directory(dir.Path("dst"));
    EXPECT_TRUE(CPCopyFile(dir.Spec("Compte"), dir.Spec("dst"), P("Copie")));
    ExpectDocument("Compte", "src");
    ExpectDocument("dst/Copie", "src");

    // An existing target, or a lone side file where the copy would go, stops the copy.
    WriteDocument("dst/Existing", "old");
    EXPECT_FALSE(CPCopyFile(dir.Spec("Compte"), dir.Spec("dst"), P("Existing")));
    ExpectDocument("dst/Existing", "old");
    dir.Write("dst/Orphan.rsrc", "orphan");
    EXPECT_FALSE(CPCopyFile(dir.Spec("Compte"), dir.Spec("dst"), P("Orphan")));
    EXPECT_FALSE(dir.Has("dst/Orphan"));
    EXPECT_EQ("orphan", dir.Read("dst/Orphan.rsrc"));

    EXPECT_FALSE(CPCopyFile(dir.Spec("missing"), dir.Spec("dst"), P("x")));
    EXPECT_FALSE(CPCopyFile(dir.Spec("dst"), dir.Spec(), P("folder-as-file")));
}

TEST_F(FileOperations, CopyKeepsTheModificationDate)
{
    dir.Write("a.txt", "x");
    struct timespec times[2] = {{1707566400, 0}, {1707566400, 0}};
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, dir.Path("a.txt").c_str(), times, 0));
    ASSERT_TRUE(CPCopyFile(dir.Spec("a.txt"), dir.Spec(), P("b.txt")));
    // 10/02/2024 12:00 UTC in seconds since 1904.
    EXPECT_EQ(1707566400u + 2082844800u, CPGetFileModificationDate(dir.Spec("b.txt")));
    EXPECT_EQ(0u, CPGetFileModificationDate(dir.Spec("missing")));
    EXPECT_NE(0u, CPGetFileCreationDate(dir.Spec("b.txt")));
}

TEST_F(FileOperations, RenameAndMoveTakeTheSideFilesAndNeverReplace)
{
    WriteDocument("Compte", "1");
    WriteDocument("Taken", "2");
    EXPECT_FALSE(CPRenameFile(dir.Spec("Compte"), P("Taken")));
    ExpectDocument("Compte", "1");
    ExpectDocument("Taken", "2");

    EXPECT_FALSE(CPRenameFile(dir.Spec("Compte"), P("../escape")));
    EXPECT_TRUE(CPRenameFile(dir.Spec("Compte"), P("Renommé")));
    ExpectNoDocument("Compte");
    ExpectDocument("Renommé", "1");

    std::filesystem::create_directory(dir.Path("into"));
    EXPECT_TRUE(CPMoveFileToFolder(dir.Spec("Renommé"), dir.Spec("into")));
    ExpectDocument("into/Renommé", "1");
    WriteDocument("Renommé", "3");
    EXPECT_FALSE(CPMoveFileToFolder(dir.Spec("Renommé"), dir.Spec("into")));
    ExpectDocument("into/Renommé", "1");

    dir.Write("folder/x", "x");
    EXPECT_TRUE(CPRenameFolder(dir.Spec("folder"), P("dossier")));
    EXPECT_EQ("x", dir.Read("dossier/x"));
    EXPECT_FALSE(CPRenameFolder(dir.Spec("Taken"), P("y")));   // not a folder
}

TEST_F(FileOperations, ReplaceGivesTheTargetTheSourceAndItsSideFiles)
{
    WriteDocument("Target", "old");
    dir.Write("Source", "data new");
    dir.Write("Source.rsrc", "rsrc new");
    EXPECT_TRUE(CPReplaceFile(dir.Spec("Target"), dir.Spec("Source")));
    EXPECT_EQ("data new", dir.Read("Target"));
    EXPECT_EQ("rsrc new", dir.Read("Target.rsrc"));
    EXPECT_FALSE(dir.Has("Target.alias.rsrc"));    // the old one would not belong
    ExpectNoDocument("Source");
    EXPECT_FALSE(CPReplaceFile(dir.Spec("Target"), dir.Spec("Source")));
}

TEST_F(FileOperations, ListingShowsDocumentsWithoutTheirSideFilesInNameOrder)
{
    WriteDocument("b-doc", "1");
    dir.Write("Zeta", "x");
    dir.Write("alpha", "x");
    dir.Write(".hidden", "x");
    dir.Write("lone.rsrc", "orphan side file");
    std::filesystem::create_directory(dir.Path("Folder"));
    dir.Write("日本", "no Mac Roman name");

    EXPECT_EQ((std::vector<std::string>{".hidden", "Folder", "Zeta", "alpha", "b-doc", "lone.rsrc"}),
              Listing(dir.Spec()));
    EXPECT_EQ((std::vector<std::string>{".hidden", "Zeta", "alpha", "b-doc", "lone.rsrc"}),
              Listing(dir.Spec(), false));
    ASSERT_FALSE(services.logLines.empty());
    EXPECT_NE(std::string::npos, services.logLines.back().find("日本"));

    CPArray_T<CPFileSpec> specs;
    specs.AddItem(dir.Spec("stale entry"));
    CPListFolder(dir.Spec(), specs, false, true);
    ASSERT_EQ(5u, specs.GetCount());
    EXPECT_EQ("Zeta", CPFileSpecLastComponent(specs.GetItem(2)));   // capitals first
    EXPECT_EQ("alpha", CPFileSpecLastComponent(specs.GetItem(3)));

    CPFileSpec item;
    bool isFolder = false;
    EXPECT_TRUE(CPGetFolderItem(dir.Spec(), 2, item, isFolder));
    EXPECT_TRUE(isFolder);
    EXPECT_FALSE(CPGetFolderItem(dir.Spec(), 0, item, isFolder));
    EXPECT_FALSE(CPGetFolderItem(dir.Spec(), 7, item, isFolder));
    EXPECT_TRUE(CPGetNthFile(dir.Spec(), 2, item));
    EXPECT_EQ("Zeta", CPFileSpecLastComponent(item));
    EXPECT_TRUE(CPGetNthSubfolder(dir.Spec(), 1, item));
    EXPECT_EQ("Folder", CPFileSpecLastComponent(item));
    EXPECT_FALSE(CPGetNthSubfolder(dir.Spec(), 2, item));
    EXPECT_FALSE(CPIsFileVisible(dir.Spec(".hidden")));
    EXPECT_TRUE(CPIsFileVisible(dir.Spec("Zeta")));
}

TEST_F(FileOperations, CopyFolderCopiesDocumentsWholeAndFoldersDeep)
{
    WriteDocument("src/Compte", "1");
    dir.Write("src/sub/deep.txt", "deep");
    ASSERT_TRUE(CPCopyFolder(dir.Spec("src"), dir.Spec(), P("copy")));
    ExpectDocument("copy/Compte", "1");
    EXPECT_EQ("deep", dir.Read("copy/sub/deep.txt"));

    // Into itself: the new folder is not copied again.
    ASSERT_TRUE(CPCopyFolder(dir.Spec("src"), dir.Spec("src"), P("self")));
    ExpectDocument("src/self/Compte", "1");
    EXPECT_FALSE(dir.Has("src/self/self"));

    EXPECT_TRUE(CPEmptyFolder(dir.Spec("src")));
    EXPECT_TRUE(Listing(dir.Spec("src")).empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path("src")));
}

TEST_F(FileOperations, TypesComeFromTheContentThenTheExtension)
{
    static const unsigned char accountHead[] = {0xA5, 0xB1, 0xC9, 0x1D, 0x01, 0x00};
    dir.Write("account-no-extension", std::string(reinterpret_cast<const char*>(accountHead), 6) + std::string(506, '\0'));
    dir.Write("group-no-extension", std::string(912, '\0'));
    dir.Write("group-no-extension.rsrc", EmptyResourceMap());
    dir.Write("plain-912", std::string(912, '\0'));                       // no side file
    dir.Write("operation-slot", "\xA5\xB1\xC9\x1D\x02");               // not a header record
    for (const char* name : {"a.txt", "a.pdf", "a.PDF", "a.zebgroupe", "a.zebcompte", "a.TXT", "a"})
        dir.Write(name, "x");

    struct Case {
        const char* name;
        OSType type;
        OSType creator;
    } cases[] = {
        {"account-no-extension", 'CPT3', 'Zeb3'}, {"group-no-extension", 'USR3', 'Zeb3'},
        {"plain-912", 0, 0},                      {"operation-slot", 0, 0},
        {"a.txt", 'TEXT', 0},                     {"a.pdf", 'PDF ', 0},
        {"a.PDF", 0, 0},                          {"a.zebgroupe", 'USR3', 0},
        {"a.zebcompte", 'CPT3', 0},               {"a.TXT", 0, 0},
        {"a", 0, 0},                              {"missing.txt", 'TEXT', 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.type, CPGetFileTypeOrKind(dir.Spec(c.name))) << c.name;
        EXPECT_EQ(c.creator, CPGetFileCreator(dir.Spec(c.name))) << c.name;
    }
}

TEST_F(FileOperations, OtherApplicationsGoThroughTheServices)
{
    dir.Write("a.pdf", "x");
    EXPECT_TRUE(CPOpenFile(dir.Spec("a.pdf")));
    EXPECT_TRUE(CPOpenFolder(dir.Spec()));
    CPRevealInFinder(dir.Spec("a.pdf"));
    ASSERT_EQ(3u, services.desktopRequests.size());
    EXPECT_EQ(CPDesktopAction::OpenFile, services.desktopRequests[0].first);
    EXPECT_EQ(dir.Path("a.pdf"), services.desktopRequests[0].second);
    EXPECT_EQ(CPDesktopAction::OpenFolder, services.desktopRequests[1].first);
    EXPECT_EQ(CPDesktopAction::Reveal, services.desktopRequests[2].first);
    services.desktopAnswer = false;
    EXPECT_FALSE(CPOpenFile(dir.Spec("a.pdf")));
}

TEST_F(FileOperations, StandardFoldersFollowXdg)
{
    EnvScope home("HOME", dir.Path("home"));
    EnvScope config("XDG_CONFIG_HOME", dir.Path("config"));
    EnvScope data("XDG_DATA_HOME", dir.Path("data"));
    EnvScope cache("XDG_CACHE_HOME", dir.Path("cache"));
    dir.Write("config/user-dirs.dirs", "# comment\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");

    CPFileSpec out;
    ASSERT_TRUE(CPGetHomeFolder(out));
    EXPECT_EQ(dir.Path("home"), StringWithFileSpec(out));
    ASSERT_TRUE(CPGetDesktopFolder(out));
    EXPECT_EQ(dir.Path("home/Bureau"), StringWithFileSpec(out));
    ASSERT_TRUE(CPGetDocumentsFolder(out));
    EXPECT_EQ(dir.Path("home/Documents"), StringWithFileSpec(out));
    ASSERT_TRUE(CPGetApplicationSupportFolder(out));
    EXPECT_EQ(dir.Path("data"), StringWithFileSpec(out));
    ASSERT_TRUE(CPGetCachesFolder(out));
    EXPECT_EQ(dir.Path("cache/" + services.bundleIdentifier), StringWithFileSpec(out));
    EXPECT_FALSE(dir.Has("cache"));                                   // not made
    ASSERT_TRUE(CPGetPreferencesFolder(out));
    EXPECT_EQ(dir.Path("config"), StringWithFileSpec(out));
    ASSERT_TRUE(CPGetAppDataFolder(out, false));                      // made all the same
    EXPECT_EQ(dir.Path("data/" + services.bundleIdentifier), StringWithFileSpec(out));
    EXPECT_TRUE(CPFolderExists(out));
    ASSERT_TRUE(CPGetBundleFolder(out));
    EXPECT_TRUE(CPFolderExists(out));

    services.bundleIdentifier = "";
    EXPECT_FALSE(CPGetCachesFolder(out));
    EXPECT_FALSE(CPGetAppDataFolder(out, true));
}

TEST_F(FileOperations, TemporaryFolderIsPrivate)
{
    EnvScope tmp("TMPDIR", dir.Path());
    CPFileSpec out;
    ASSERT_TRUE(CPGetTemporaryFolder(out));
    std::string path = StringWithFileSpec(out);
    EXPECT_EQ(dir.Path("zeb-" + std::to_string(::getuid())), path);
    struct stat st;
    ASSERT_EQ(0, ::lstat(path.c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 0777);
    ASSERT_TRUE(CPGetTemporaryFolder(out));                           // again: the same

    // Opened to others, or a link in its place: refused.
    ::chmod(path.c_str(), 0777);
    EXPECT_FALSE(CPGetTemporaryFolder(out));
    std::filesystem::remove(path);
    std::filesystem::create_directory(dir.Path("elsewhere"));
    std::filesystem::create_directory_symlink(dir.Path("elsewhere"), path);
    EXPECT_FALSE(CPGetTemporaryFolder(out));
}
