// A file's replacement written while its bytes are made: the same bytes whatever the
// pieces, the old file until the commit, nothing left behind.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "core/files/CPAtomicFileWriter.h"
#include "core/files/CPFileSync.h"
#include "tests/core/TempFolder.h"

namespace fs = std::filesystem;

namespace {

std::string Bytes(size_t size, unsigned seed)
{
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i)
        s[i] = char('a' + (i * 7 + seed + i / 4096) % 26);
    return s;
}

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The test's folder, and one on another file system when there is one.
std::vector<std::string> Folders(const TempFolder& home)
{
    std::vector<std::string> folders = {home.Path()};
    char pattern[] = "/dev/shm/zeb-writer-XXXXXX";
    if (fs::is_directory("/dev/shm") && ::mkdtemp(pattern))
        folders.push_back(pattern);
    return folders;
}

} // namespace

TEST(CPAtomicFileWriter, GivesTheBytesWhateverThePieces)
{
    TempFolder home;
    for (const std::string& folder : Folders(home)) {
        const std::string path = folder + "/fichier.plist";
        // Sizes around the blocks and the pieces the thread writes; pieces of every length.
        for (size_t size : {size_t(0), size_t(1), size_t(4095), size_t(4096), size_t(1) << 20, (size_t(1) << 20) + 1,
                            (size_t(5) << 20) + 4097, (size_t(9) << 20) - 3}) {
            for (size_t step : {size_t(1000), size_t(4096), size_t(3) << 20}) {
                if (size > (size_t(2) << 20) && step < 4096)
                    continue;
                const std::string bytes = Bytes(size, unsigned(step));
                CPAtomicFileWriter writer;
                ASSERT_TRUE(writer.Start(path)) << folder;
                for (size_t at = 0; at < size; at += step)
                    writer.Append(std::string_view(bytes).substr(at, step));
                EXPECT_EQ(writer.Size(), size);
                std::string error;
                ASSERT_TRUE(writer.Commit(path, &error)) << error;
                EXPECT_TRUE(Read(path) == bytes) << folder << " " << size << " " << step;
                EXPECT_EQ(Names(folder), std::vector<std::string>{"fichier.plist"}) << folder;
            }
        }
    }
    for (size_t i = 1; i < Folders(home).size(); ++i)
        fs::remove_all(Folders(home)[i]);
}

// One durable commit whatever the size: the file and its folder are flushed at the
// commit, and the bytes written while they come are not flushed on their way.
TEST(CPAtomicFileWriter, ItsFileIsFlushedOnceWhateverItsSize)
{
    TempFolder home;
    const std::string path = home.Path("events.plist");
    std::vector<uint64_t> flushes;
    for (size_t size : {size_t(64) << 10, size_t(8) << 20, size_t(24) << 20}) {
        const std::string bytes = Bytes(size, 3);
        const CPFileSyncCounts before = CPGetFileSyncCounts();
        CPAtomicFileWriter writer;
        ASSERT_TRUE(writer.Start(path));
        for (size_t at = 0; at < size; at += size_t(256) << 10)
            writer.Append(std::string_view(bytes).substr(at, size_t(256) << 10));
        ASSERT_TRUE(writer.Commit(path));
        flushes.push_back(CPGetFileSyncCounts().flushes - before.flushes);
        EXPECT_TRUE(Read(path) == bytes) << size;
    }
    EXPECT_GE(flushes[0], 1u);
    EXPECT_EQ(flushes[1], flushes[0]);
    EXPECT_EQ(flushes[2], flushes[0]);
}

TEST(CPAtomicFileWriter, TheOldFileStaysUntilTheCommitAndAfterAnAbandon)
{
    TempFolder home;
    const std::string path = home.Path("events.plist");
    home.Write("events.plist", "ancien");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    {
        CPAtomicFileWriter writer;
        ASSERT_TRUE(writer.Start(path));
        writer.Append(Bytes(3 << 20, 1));
        EXPECT_EQ(Read(path), "ancien");
        EXPECT_EQ(Names(home.Path()).size(), 2u);   // the hidden temporary beside it
        writer.Abandon();
        EXPECT_EQ(Read(path), "ancien");
        EXPECT_EQ(Names(home.Path()), std::vector<std::string>{"events.plist"});
    }
    {
        CPAtomicFileWriter writer;   // ended without a commit
        ASSERT_TRUE(writer.Start(path));
        writer.Append("nouveau");
    }
    EXPECT_EQ(Read(path), "ancien");
    EXPECT_EQ(Names(home.Path()), std::vector<std::string>{"events.plist"});
    // The new file keeps the old one's permissions.
    CPAtomicFileWriter writer;
    ASSERT_TRUE(writer.Start(path));
    writer.Append("nouveau");
    ASSERT_TRUE(writer.Commit(path));
    EXPECT_EQ(Read(path), "nouveau");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0640));
    EXPECT_EQ(Names(home.Path()), std::vector<std::string>{"events.plist"});
}

TEST(CPAtomicFileWriter, FailuresAreToldAndLeaveNothing)
{
    TempFolder home;
    std::string error;
    CPAtomicFileWriter writer;
    EXPECT_FALSE(writer.Start(home.Path("absent/events.plist"), &error));
    EXPECT_NE(error.find("création impossible"), std::string::npos) << error;
    EXPECT_FALSE(writer.Commit(home.Path("events.plist"), &error));

    // A commit elsewhere than the folder it started in is refused.
    fs::create_directories(home.Path("autre"));
    ASSERT_TRUE(writer.Start(home.Path("events.plist")));
    writer.Append("texte");
    EXPECT_FALSE(writer.Commit(home.Path("autre/events.plist"), &error));
    EXPECT_NE(error.find("remplacement impossible"), std::string::npos) << error;
    EXPECT_EQ(Names(home.Path()), std::vector<std::string>{"autre"});
    EXPECT_TRUE(fs::is_empty(home.Path("autre")));

    // Bytes given after the end was asked for: the file would not be whole.
    ASSERT_TRUE(writer.Start(home.Path("events.plist")));
    writer.Append("début");
    writer.Finish();
    writer.Append("suite");
    EXPECT_FALSE(writer.Commit(home.Path("events.plist"), &error));
    EXPECT_NE(error.find("écriture impossible"), std::string::npos) << error;
    EXPECT_EQ(Names(home.Path()), std::vector<std::string>{"autre"});

    // A rename that cannot be made (a folder in the way) keeps the folder and removes the
    // temporary.
    fs::create_directories(home.Path("dossier/dedans"));
    ASSERT_TRUE(writer.Start(home.Path("dossier")));
    writer.Append(Bytes(2 << 20, 3));
    EXPECT_FALSE(writer.Commit(home.Path("dossier"), &error));
    EXPECT_NE(error.find("remplacement impossible"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(home.Path("dossier/dedans")));
    EXPECT_EQ(Names(home.Path()), (std::vector<std::string>{"autre", "dossier"}));
}
