// The temporary name of a shared file being rewritten.
#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

#include "sync/ZEBStackSynchroiOSTempFile.h"
#include "tests/core/TempFolder.h"

namespace fs = std::filesystem;

TEST(SyncTempFile, TheFileCarriesTheTemporaryNameForTheScopeOnly)
{
    TempFolder folder;
    folder.Write("events_01.plist", "ancien");
    {
        ZEBStackSynchroiOSTempFile guard(nullptr, folder.Spec("events_01.plist"));
        EXPECT_EQ(StringWithFileSpec(guard.GetTemporaryFile()), folder.Path("temp01-events_01.plist"));
        EXPECT_FALSE(folder.Has("events_01.plist"));
        EXPECT_EQ(folder.Read("temp01-events_01.plist"), "ancien");
        folder.Write("temp01-events_01.plist", "nouveau");
    }
    EXPECT_FALSE(folder.Has("temp01-events_01.plist"));
    EXPECT_EQ(folder.Read("events_01.plist"), "nouveau");
}

TEST(SyncTempFile, WithoutTheFileTheOwnersTemporaryFileGetsTheNameAlsoOnAnException)
{
    TempFolder folder;
    try {
        ZEBStackSynchroiOSTempFile guard(nullptr, folder.Spec("events_01.plist"));
        EXPECT_FALSE(folder.Has("temp01-events_01.plist"));
        folder.Write("temp01-events_01.plist", "écrit");
        throw std::runtime_error("interrompu");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(folder.Has("temp01-events_01.plist"));
    EXPECT_EQ(folder.Read("events_01.plist"), "écrit");

    // Nothing written, nothing appears.
    {
        ZEBStackSynchroiOSTempFile guard(nullptr, folder.Spec("vide.plist"));
    }
    EXPECT_FALSE(folder.Has("vide.plist"));
}

TEST(SyncTempFile, AFolderMovesAsideToo)
{
    TempFolder folder;
    fs::create_directories(folder.Path("Archives/a"));
    {
        ZEBStackSynchroiOSTempFile guard(nullptr, folder.Spec("Archives"));
        EXPECT_TRUE(fs::is_directory(folder.Path("temp01-Archives/a")));
        EXPECT_FALSE(folder.Has("Archives"));
    }
    EXPECT_TRUE(fs::is_directory(folder.Path("Archives/a")));
}
