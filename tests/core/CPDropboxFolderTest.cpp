#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/text/CPDataEncoding.h"
#include "core/files/CPDropboxFolder.h"
#include "core/files/CPFileSpec.h"
#include "tests/core/TempFolder.h"

namespace {

std::string Base64(const std::string& bytes)
{
    std::vector<char> out(CPBase64EncodedSize(UInt32(bytes.size())));
    CPBase64Encode(bytes.data(), UInt32(bytes.size()), out.data());
    return out.data();
}

// A home folder of its own for each test.
class DropboxFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* home = std::getenv("HOME");
        mSavedHome = home ? home : "";
        ::setenv("HOME", home_.Path().c_str(), 1);
    }
    void TearDown() override { ::setenv("HOME", mSavedHome.c_str(), 1); }

    std::string Found(bool& answer)
    {
        CPFileSpec out{};
        answer = CPGetDropboxFolder(out);
        return StringWithFileSpec(out);
    }
    TempFolder home_;

private:
    std::string mSavedHome;
};

} // namespace

TEST_F(DropboxFolderTest, TheConfiguredFolderIsTakenEvenWhenMissing)
{
    std::string path = home_.Path("Données/Dropbox (Perso)");
    for (const std::string& ends : {std::string("\n"), std::string("\r\n"), std::string("\r")}) {
        home_.Write(".dropbox/host.db", "6d2a1c9f0e" + ends + Base64(path) + ends);
        bool answer = false;
        EXPECT_EQ(Found(answer), path);
        EXPECT_TRUE(answer);
    }
}

TEST_F(DropboxFolderTest, WithoutAUsableConfigurationTheDefaultFolderIsTriedInBothSpellings)
{
    const std::string unusable[] = {
        "",                               // no host.db at all
        "6d2a1c9f0e\n\n",                 // an empty second line
        "6d2a1c9f0e",                     // one line, no line end
        "6d2a1c9f0e\n",                   // the line end is the end of the file
        "6d2a\t1c9f\n" + Base64("/x"),    // the first field does not end the line
        "6d2a1c9f0e\n!!!!\n",             // not Base64
    };
    for (const std::string& hostDB : unusable) {
        std::filesystem::remove_all(home_.Path(".dropbox"));
        std::filesystem::remove_all(home_.Path("Dropbox"));
        std::filesystem::remove_all(home_.Path("DropBox"));
        if (!hostDB.empty())
            home_.Write(".dropbox/host.db", hostDB);
        bool answer = true;
        EXPECT_EQ(Found(answer), home_.Path("DropBox")) << hostDB;
        EXPECT_FALSE(answer) << hostDB;

        std::filesystem::create_directories(home_.Path("DropBox"));
        EXPECT_EQ(Found(answer), home_.Path("DropBox")) << hostDB;
        EXPECT_TRUE(answer) << hostDB;

        std::filesystem::create_directories(home_.Path("Dropbox"));
        EXPECT_EQ(Found(answer), home_.Path("Dropbox")) << hostDB;
        EXPECT_TRUE(answer) << hostDB;
    }
}

TEST_F(DropboxFolderTest, TheCurrentConfigurationComesFirstPersonalThenBusiness)
{
    const std::string personal = home_.Path("Dropbox (Personnel)");
    const std::string business = home_.Path("Dropbox (Société)");
    const std::string old = home_.Path("Ancien");
    home_.Write(".dropbox/host.db", "6d2a1c9f0e\n" + Base64(old) + "\n");
    struct Case {
        std::string json;
        std::string expected;
    };
    const Case cases[] = {
        {R"({"personal": {"path": ")" + personal + R"(", "host": 1}, "business": {"path": ")" + business + R"("}})",
         personal},
        {R"({"business": {"path": ")" + business + R"("}})", business},
        {R"({"personal": {"path": 12}, "business": {"path": ")" + business + R"("}})", business},
        {R"({"personal": {"path": "relatif/Dropbox"}})", old},   // not an absolute path
        {R"({"personal": {"path": ")" + personal, old},          // not JSON: the older file
        {R"(["personal"])", old},
    };
    for (const Case& c : cases) {
        home_.Write(".dropbox/info.json", c.json);
        bool answer = false;
        EXPECT_EQ(Found(answer), c.expected) << c.json;
        EXPECT_TRUE(answer) << c.json;
    }
}
