#include <cstring>

#include <gtest/gtest.h>

#include "core/files/CPFileOperations.h"
#include "core/files/CPFileSpec.h"
#include "tests/core/TempFolder.h"
#include "tests/support/ScriptedServices.h"

namespace {

CPFileSpec Spec(const std::string& path) { return CPFileSpecFromString(path); }

std::string Name(const CPFileSpec& spec, bool withExtension)
{
    Str255 name;
    CPGetFileName(spec, name, withExtension);
    return StringWithPString(name);
}

std::string Extension(const CPFileSpec& spec)
{
    Str255 ext;
    CPGetFileExtension(spec, ext);
    return StringWithPString(ext);
}

} // namespace

TEST(FileSpec, HoldsTheWordThenTheMacRomanPath)
{
    CPFileSpec spec = Spec("/tmp/Relevé.txt");
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&spec);
    EXPECT_EQ(0u, spec.word);
    EXPECT_EQ(std::strlen("/tmp/Relevé.txt") - 1, bytes[4]);   // é is one Mac Roman byte
    EXPECT_EQ(0x8E, bytes[4 + 11]);                              // é in Mac Roman
    EXPECT_EQ("/tmp/Relevé.txt", StringWithFileSpec(spec));
    EXPECT_EQ("/tmp/Relevé.txt", PString(spec).ToUTF8());
}

TEST(FileSpec, PathsThatDoNotFitAreRefusedNotEmptied)
{
    std::string fits = "/" + std::string(254, 'a');            // 255 characters
    std::string tooLong = "/" + std::string(255, 'a');         // 256
    struct Case {
        std::string path;
        bool ok;
    } cases[] = {
        {fits, true},
        {tooLong, false},
        {"/tmp/日本.txt", false},           // no Mac Roman form
        {"/tmp/cafe\xCC\x81", false},       // decomposed accent: no Mac Roman form
        {"/tmp/\xFF", false},               // not UTF-8
        {"", false},
        {"/tmp/café€.txt", true},
    };
    for (const Case& c : cases) {
        CPFileSpec spec = Spec("/untouched");
        EXPECT_EQ(c.ok, StringToFileSpec(c.path, spec)) << c.path;
        if (c.ok)
            EXPECT_EQ(c.path, StringWithFileSpec(spec));
        else
            EXPECT_EQ("/untouched", StringWithFileSpec(spec)) << c.path;
    }
    try {
        CPFileSpecFromString(tooLong);
        ADD_FAILURE() << "no exception";
    } catch (const CPException& e) {
        EXPECT_EQ(bdNamErr, e.GetCode());
        EXPECT_NE(std::string::npos, e.GetMessage().ToUTF8().find("255 caractères"));
    }
}

TEST(FileSpec, RelativePathsAndTrailingSlashes)
{
    EXPECT_EQ("/tmp/a", StringWithFileSpec(Spec("/tmp/a//")));
    EXPECT_EQ("/", StringWithFileSpec(Spec("/")));
    CPFileSpec relative = Spec("x.txt");
    EXPECT_EQ('/', StringWithFileSpec(relative)[0]);
    EXPECT_EQ("x.txt", Name(relative, true));
}

TEST(FileSpec, EqualityIsExactAndIncludesTheWord)
{
    CPFileSpec a = Spec("/tmp/Compte"), b = Spec("/tmp/compte"), c = Spec("/tmp/Compte");
    EXPECT_TRUE(CPEqualFileSpecs(a, c));
    EXPECT_FALSE(CPEqualFileSpecs(a, b));
    c.word = 1;
    EXPECT_FALSE(CPEqualFileSpecs(a, c));
    EXPECT_FALSE(CPEqualFileSpecs(Spec("/tmp/é"), Spec("/tmp/e")));
}

TEST(FileSpec, NamesAndExtensions)
{
    struct Case {
        const char* path;
        const char* name;
        const char* bare;
        const char* extension;
    } cases[] = {
        {"/d/a.b.c", "a.b.c", "a.b", "c"},
        {"/d/plain", "plain", "plain", "plain"},
        {"/d/ends.", "ends.", "ends", ""},
        {"/d/.profile", ".profile", "", "profile"},
        {"/d.x/file", "file", "file", "file"},
        {"/d/Relevé.CSV", "Relevé.CSV", "Relevé", "CSV"},
    };
    for (const Case& c : cases) {
        CPFileSpec spec = Spec(c.path);
        EXPECT_EQ(c.name, Name(spec, true)) << c.path;
        EXPECT_EQ(c.bare, Name(spec, false)) << c.path;
        EXPECT_EQ(c.extension, Extension(spec)) << c.path;
    }
}

TEST(FileSpec, HasExtensionIgnoresCaseAndDiacritics)
{
    EXPECT_TRUE(CPFileHasExtensionPString(Spec("/d/x.TXT"), P("txt")));
    EXPECT_TRUE(CPFileHasExtensionPString(Spec("/d/x.relevé"), P("RELEVE")));
    EXPECT_FALSE(CPFileHasExtensionPString(Spec("/d/txt"), P("txt")));     // no dot
    EXPECT_TRUE(CPFileHasExtensionPString(Spec("/d/.txt"), P("txt")));
    EXPECT_FALSE(CPFileHasExtensionPString(Spec("/d/xtxt"), P("txt")));
    EXPECT_TRUE(CPFileHasExtension(Spec("/d/x.Zip"), P(".zip"), false));
    EXPECT_FALSE(CPFileHasExtension(Spec("/d/x.Zip"), P(".zip"), true));
}

TEST(FileSpec, BuildersRefuseWhatDoesNotFit)
{
    std::string folder = "/" + std::string(250, 'f');
    CPFileSpec base = Spec(folder);
    CPFileSpec out = Spec("/before");
    EXPECT_THROW(CPMakeFileSpec(base, P("toolong"), out), CPException);
    EXPECT_THROW(CPGetSubfolder(base, P("toolong"), out), CPException);
    EXPECT_FALSE(CPGetOrCreateSubfolder(base, P("toolong"), out));
    EXPECT_EQ("/before", StringWithFileSpec(out));

    CPFileSpec file = Spec(folder + "/abc");
    EXPECT_FALSE(CPSetFileName(file, P("abcdef")));
    EXPECT_EQ(folder + "/abc", StringWithFileSpec(file));
    EXPECT_TRUE(CPSetFileName(file, P("xyz")));
    EXPECT_EQ(folder + "/xyz", StringWithFileSpec(file));
    EXPECT_FALSE(CPAppendToFileSpec(file, P(".rsrc")));
    EXPECT_EQ(folder + "/xyz", StringWithFileSpec(file));
    CPFileSpec side;
    EXPECT_FALSE(CPGetResourceSideFile(file, side));

    CPFileSpec empty;
    EXPECT_THROW(CPMakeFileSpec(empty, P("a"), out), CPException);
    EXPECT_FALSE(CPSetFileName(empty, P("a")));
}

TEST(FileSpec, ParentFolderAndPathText)
{
    TempFolder dir;
    CPFileSpec parent;
    EXPECT_TRUE(CPGetParentFolder(dir.Spec("missing.txt"), parent));
    EXPECT_TRUE(CPEqualFileSpecs(dir.Spec(), parent));
    EXPECT_FALSE(CPGetParentFolder(dir.Spec("no/such"), parent));
    EXPECT_EQ(dir.Path("no"), StringWithFileSpec(parent));
    EXPECT_TRUE(CPGetParentFolder(Spec("/tmp"), parent));
    EXPECT_EQ("/", StringWithFileSpec(parent));
    EXPECT_FALSE(CPGetParentFolder(Spec("/"), parent));

    CPFileSpec made;
    EXPECT_FALSE(CPMakeFileSpec(dir.Spec(), P("a.txt"), made));
    EXPECT_EQ(dir.Path("a.txt"), StringWithFileSpec(made));
    dir.Write("a.txt", "x");
    EXPECT_TRUE(CPMakeFileSpec(dir.Spec(), P("a.txt"), made));

    Str255 path;
    EXPECT_TRUE(CPGetFilePath(made, path, false));
    EXPECT_EQ(dir.Path("a.txt"), StringWithPString(path));
    CPFileSpec back;
    EXPECT_TRUE(CPPathToFileSpec(path, back));
    EXPECT_TRUE(CPEqualFileSpecs(made, back));
    EXPECT_FALSE(CPPathToFileSpec(P(""), back));
}
