// Under the usual umask 022 the synchronisation's folders in the cloud folder are made
// 0700 and its files (the group's information, the log) 0600: they are the user's money.
#include <sys/stat.h>

#include "sync/ZEBSynchroiOSFiles.h"
#include "sync/ZEBUserSynchronizer.h"
#include "tests/sync/SyncTestSupport.h"

namespace {

class ModesSynchronizer : public ZEBUserSynchronizer {
public:
    ModesSynchronizer(ZEBUserPreferences* group, std::string path) : ZEBUserSynchronizer(group), mPath(std::move(path))
    {
    }
    bool GetLogFile(CPFileSpec& out) override { return StringToFileSpec(mPath, out); }

private:
    std::string mPath;
};

class SyncFileModesTest : public SyncGroupTest {
protected:
    void SetUp() override { mask = ::umask(022); }
    void TearDown() override
    {
        ::umask(mask);
        SyncGroupTest::TearDown();
    }
    mode_t mask = 022;
};

mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

} // namespace

TEST_F(SyncFileModesTest, TheSynchronisationsFoldersAndFilesAreTheOwnersAlone)
{
    CPFileSpec spec{};
    ASSERT_TRUE(ZEBSyncGroupFolder(G(), spec, true));
    ASSERT_TRUE(ZEBSyncWriteGroupInfo(G()));
    ModesSynchronizer sync(G(), StringWithFileSpec(spec) + "/log.txt");
    sync.Log(PString::FromUTF8("Synchronisation en entrée."));
    int files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(Cloud("ZEB Money"))) {
        EXPECT_EQ(ModeOf(e.path().string()), e.is_directory() ? 0700u : 0600u) << e.path();
        files += e.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(ModeOf(Cloud("ZEB Money")), 0700u);
    EXPECT_GE(files, 2);
}
