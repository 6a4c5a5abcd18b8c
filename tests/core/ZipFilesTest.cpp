#include <string>
#include <vector>

#include <sys/stat.h>
#include <zip.h>

#include <gtest/gtest.h>

#include "core/files/CPFileOperations.h"
#include "tests/core/TempFolder.h"
#include "tests/support/ScriptedServices.h"

namespace {

struct Entry {
    std::string name;
    std::string data;
    mode_t unixType = 0;     // S_IFLNK for a link entry
};

void MakeZip(const std::string& path, const std::vector<Entry>& entries)
{
    int error = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(nullptr, za);
    for (const Entry& e : entries) {
        zip_source_t* src = zip_source_buffer(za, e.data.data(), e.data.size(), 0);
        zip_int64_t index = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << e.name;
        if (e.unixType)
            zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(e.unixType | 0777) << 16);
    }
    ASSERT_EQ(0, zip_close(za));
}

class ZipFiles : public ServicesTest {
protected:
    TempFolder dir;
    void SetUp() override { std::filesystem::create_directory(dir.Path("dest")); }
    std::vector<std::string> Names(const std::string& folder)
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path(folder)))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

} // namespace

TEST_F(ZipFiles, ExtractCopiesTheFirstFileAndRemovesItsFolder)
{
    MakeZip(dir.Path("releve.zip"), {{"b.csv", "second"}, {"a.csv", "first"}, {"sub/c.csv", "deep"}});
    std::filesystem::create_directory(dir.Path("releve.zip_1"));
    std::filesystem::create_directory(dir.Path("releve.zip_2"));
    CPFileSpec out;
    ASSERT_TRUE(CPExtractZipInto(dir.Spec("releve.zip"), dir.Spec("dest"), out));
    EXPECT_EQ(dir.Path("dest/a.csv"), StringWithFileSpec(out));
    EXPECT_EQ("first", dir.Read("dest/a.csv"));
    EXPECT_EQ((std::vector<std::string>{"dest", "releve.zip", "releve.zip_1", "releve.zip_2"}), Names(""));
    EXPECT_EQ((std::vector<std::string>{"a.csv"}), Names("dest"));

    // Beside the archive.
    ASSERT_TRUE(CPExtractZipFile(dir.Spec("releve.zip"), out));
    EXPECT_EQ(dir.Path("a.csv"), StringWithFileSpec(out));
}

TEST_F(ZipFiles, EntriesThatChooseUnsafeNamesRefuseTheArchive)
{
    std::string big(kCPZipMaxEntrySize + 1, '\0');
    std::vector<Entry> bad = {
        {"../evil.txt", "x"},
        {dir.Path("abs-evil.txt"), "x"},
        {"sub/../../evil.txt", "x"},
        {"..\\evil.txt", "x"},
        {"C:\\evil.txt", "x"},
        {"link", "/etc/passwd", S_IFLNK},
        {"big.bin", big},
    };
    for (const Entry& e : bad) {
        MakeZip(dir.Path("bank.zip"), {{"ok.csv", "fine"}, e});
        services.logLines.clear();
        CPFileSpec out = dir.Spec("untouched");
        EXPECT_FALSE(CPExtractZipInto(dir.Spec("bank.zip"), dir.Spec("dest"), out)) << e.name;
        EXPECT_EQ(dir.Path("untouched"), StringWithFileSpec(out));
        EXPECT_EQ((std::vector<std::string>{"bank.zip", "dest"}), Names("")) << e.name;
        EXPECT_TRUE(Names("dest").empty()) << e.name;
        EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/../evil.txt"));
        ASSERT_FALSE(services.logLines.empty()) << e.name;
        EXPECT_NE(std::string::npos, services.logLines.back().find("refused")) << e.name;

        EXPECT_FALSE(CPUnzipFile(dir.Spec("bank.zip"), dir.Spec("dest"))) << e.name;
        EXPECT_TRUE(Names("dest").empty()) << e.name;
    }
}

TEST_F(ZipFiles, TooManyEntriesAndDamagedArchivesAreRefused)
{
    std::vector<Entry> many;
    for (UInt64 i = 0; i <= kCPZipMaxEntries; ++i)
        many.push_back({"f" + std::to_string(i), ""});
    MakeZip(dir.Path("many.zip"), many);
    CPFileSpec out;
    EXPECT_FALSE(CPExtractZipInto(dir.Spec("many.zip"), dir.Spec("dest"), out));
    dir.Write("fake.zip", "PK\x03\x04 not really");
    EXPECT_FALSE(CPExtractZipInto(dir.Spec("fake.zip"), dir.Spec("dest"), out));
    EXPECT_FALSE(CPExtractZipInto(dir.Spec("missing.zip"), dir.Spec("dest"), out));
    EXPECT_EQ((std::vector<std::string>{"dest", "fake.zip", "many.zip"}), Names(""));
}

TEST_F(ZipFiles, AnExistingFileBesideIsNeitherReplacedNorTakenForTheExtractedOne)
{
    MakeZip(dir.Path("releve.zip"), {{"releve.csv", "new"}});
    dir.Write("dest/releve.csv", "the user's own file");
    CPFileSpec out;
    EXPECT_FALSE(CPExtractZipInto(dir.Spec("releve.zip"), dir.Spec("dest"), out));
    EXPECT_EQ("the user's own file", dir.Read("dest/releve.csv"));
}

TEST_F(ZipFiles, NamesWithoutMacRomanFormAreMadeSafe)
{
    MakeZip(dir.Path("x.zip"), {{"日本-relevé.csv", "data"}});
    CPFileSpec out;
    ASSERT_TRUE(CPExtractZipInto(dir.Spec("x.zip"), dir.Spec("dest"), out));
    EXPECT_EQ(dir.Path("dest/__-relevé.csv"), StringWithFileSpec(out));
}

TEST_F(ZipFiles, UnzipKeepsFoldersAndNeverReplaces)
{
    MakeZip(dir.Path("a.zip"), {{"top.txt", "1"}, {"d/", ""}, {"d/e/deep.txt", "2"}});
    ASSERT_TRUE(CPUnzipFile(dir.Spec("a.zip"), dir.Spec("dest")));
    EXPECT_EQ("1", dir.Read("dest/top.txt"));
    EXPECT_EQ("2", dir.Read("dest/d/e/deep.txt"));

    dir.Write("dest2/top.txt", "mine");
    EXPECT_FALSE(CPUnzipFile(dir.Spec("a.zip"), dir.Spec("dest2")));
    EXPECT_EQ("mine", dir.Read("dest2/top.txt"));
}

TEST_F(ZipFiles, OneEntryIsWrittenAtomicallyUnderTheGivenName)
{
    MakeZip(dir.Path("a.zip"), {{"in/data.txt", "content"}, {"link", "/etc/passwd", S_IFLNK}});
    dir.Write("dest/out.txt", "old");
    EXPECT_TRUE(CPExtractFileFromZip(dir.Spec("a.zip"), P("in/data.txt"), dir.Spec("dest"), P("out.txt")));
    EXPECT_EQ("content", dir.Read("dest/out.txt"));
    EXPECT_EQ((std::vector<std::string>{"out.txt"}), Names("dest"));
    EXPECT_FALSE(CPExtractFileFromZip(dir.Spec("a.zip"), P("missing"), dir.Spec("dest"), P("x")));
    EXPECT_FALSE(CPExtractFileFromZip(dir.Spec("a.zip"), P("link"), dir.Spec("dest"), P("x")));
    EXPECT_FALSE(CPExtractFileFromZip(dir.Spec("a.zip"), P("in/data.txt"), dir.Spec("dest"), P("../x")));
    EXPECT_EQ((std::vector<std::string>{"out.txt"}), Names("dest"));

    std::string bytes;
    EXPECT_TRUE(CPReadZipEntry(dir.Spec("a.zip"), "in/data.txt", bytes));
    EXPECT_EQ("content", bytes);
}

TEST_F(ZipFiles, ZipFolderStoresEveryFileUnderItsOwnName)
{
    dir.Write("src/a.txt", "A");
    dir.Write("src/sub/b.txt", "B");
    std::filesystem::create_symlink("/etc/passwd", dir.Path("src/link"));
    ASSERT_TRUE(CPZipFolder(dir.Spec("src"), dir.Spec("src"), P("all.zip")));   // not itself inside
    std::string bytes;
    EXPECT_TRUE(CPReadZipEntry(dir.Spec("src/all.zip"), "a.txt", bytes));
    EXPECT_EQ("A", bytes);
    EXPECT_TRUE(CPReadZipEntry(dir.Spec("src/all.zip"), "b.txt", bytes));
    EXPECT_EQ("B", bytes);
    EXPECT_FALSE(CPReadZipEntry(dir.Spec("src/all.zip"), "link", bytes));
    EXPECT_FALSE(CPReadZipEntry(dir.Spec("src/all.zip"), "all.zip", bytes));

    dir.Write("src/sub/a.txt", "clash");
    EXPECT_FALSE(CPZipFolder(dir.Spec("src"), dir.Spec("dest"), P("clash.zip")));
    EXPECT_FALSE(dir.Has("dest/clash.zip"));
}
