#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tests/core/TempFolder.h"
#include "core/CPException.h"
#include "tests/support/ScriptedServices.h"
#include "tools/StringLiteralConverter.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> Entries(const TempFolder& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(StringLiteralConverter, MessagesOuiNon)
{
    const std::string source = "Alert(\"Oui\");\rAsk(\"Non\");\r";
    StringLiteralConversion result = ConvertStringLiterals(source, "Messages");

    EXPECT_EQ(result.literals, 2);
    EXPECT_EQ(result.source,
              "Alert(kMessagesStrList, kMessages1ID));\rAsk(kMessagesStrList, kMessages2ID));\r");
    EXPECT_EQ(result.constants,
              "#pragma once\r\r\r"
              "#pragma mark kMessagesStrList\r\r"
              "#define\tkMessagesStrList\t\t\tX + 1\r"
              "#define kMessagesStrListName\t\t\t\"Messages\"\r"
              "#define\tkMessages1ID\t\t\t\t\t1\r"
              "#define\tkMessages1Str\t\t\t\t\t\"Oui\"\r"
              "#define\tkMessages2ID\t\t\t\t\t2\r"
              "#define\tkMessages2Str\t\t\t\t\t\"Non\"\r");
    EXPECT_EQ(result.resources,
              "#include \"Types.r\"\r\r\r\r"
              "resource 'STR#' (kMessagesStrList, kMessagesStrListName, purgeable)\r"
              "{\r"
              "\t{\r"
              "\t\tkMessages1Str,\r"
              "\t\tkMessages2Str\r"
              "\t}\r"
              "};\r");
}

TEST(StringLiteralConverter, NoLiteralsKeepsTheSource)
{
    const std::string source = "#include \"core/PString.h\"\nint x = 'a';\n";
    StringLiteralConversion result = ConvertStringLiterals(source, "Empty");
    EXPECT_EQ(result.literals, 0);
    EXPECT_EQ(result.source, source);
    EXPECT_EQ(result.resources,
              "#include \"Types.r\"\r\r\r\r"
              "resource 'STR#' (kEmptyStrList, kEmptyStrListName, purgeable)\r{\r\t{\r\t}\r};\r");
    EXPECT_EQ(result.constants.find("ID"), std::string::npos);
}

// One literal per case: the text the constants file gets, or what the source keeps.
struct LiteralCase {
    const char* what;
    std::string source;
    std::string newSource;
    std::string firstText;   // kT1Str's text; empty: no literal at all
};

void PrintTo(const LiteralCase& c, std::ostream* os) { *os << c.what; }

class LiteralCases : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(LiteralCases, Convert)
{
    const LiteralCase& c = GetParam();
    StringLiteralConversion result = ConvertStringLiterals(c.source, "T");
    EXPECT_EQ(result.source, c.newSource);
    const std::string key = "#define\tkT1Str\t\t\t\t\t\"";
    size_t at = result.constants.find(key);
    if (c.firstText.empty()) {
        EXPECT_EQ(at, std::string::npos);
        return;
    }
    ASSERT_NE(at, std::string::npos);
    size_t end = result.constants.find('\r', at);
    EXPECT_EQ(result.constants.substr(at + key.size(), end - at - key.size() - 1), c.firstText);
}

const std::string kRef = "kTStrList, kT1ID)";

INSTANTIATE_TEST_SUITE_P(
    Literals, LiteralCases,
    ::testing::Values(
        LiteralCase{"include line untouched", "#include \"a.h\"\nf(\"x\");\n", "#include \"a.h\"\nf(" + kRef + ");\n", "x"},
        LiteralCase{"include after CR LF", "f(\"x\");\r\n#include \"a.h\"\r\n", "f(" + kRef + ");\r\n#include \"a.h\"\r\n", "x"},
        LiteralCase{"indented hash is not a directive", " #x \"y\"", " #x " + kRef, "y"},
        LiteralCase{"length-prefix marker dropped", "f(\"\\pOui\")", "f(" + kRef + ")", "Oui"},
        LiteralCase{"leading p kept", "f(\"pomme\")", "f(" + kRef + ")", "pomme"},
        LiteralCase{"marker only at the start", "f(\"a\\pb\")", "f(" + kRef + ")", "a\\pb"},
        LiteralCase{"escaped quote stays", "f(\"dit \\\"oui\\\"\")", "f(" + kRef + ")", "dit \\\"oui\\\""},
        LiteralCase{"escaped backslash ends", "f(\"C:\\\\\");", "f(" + kRef + ");", "C:\\\\"},
        LiteralCase{"quote in a comment", "// \"a\"\n", "// " + kRef + "\n", "a"},
        LiteralCase{"quote in a character constant", "c = '\"'; d = '\"';", "c = '" + kRef + "';", "'; d = '"},
        LiteralCase{"open literal dropped", "f(\"never closed", "f(", ""},
        LiteralCase{"UTF-8 text kept", "f(\"Déjà\")", "f(" + kRef + ")", "Déjà"}),
    [](const ::testing::TestParamInfo<LiteralCase>& info) { return std::to_string(info.index); });

TEST(StringLiteralConverter, LongLiteralKeeps255Bytes)
{
    std::string text(300, 'a');
    StringLiteralConversion result = ConvertStringLiterals("f(\"" + text + "\");", "T");
    EXPECT_EQ(result.source, "f(kTStrList, kT1ID));");
    EXPECT_NE(result.constants.find("\"" + std::string(255, 'a') + "\"\r"), std::string::npos);
    EXPECT_EQ(result.constants.find(std::string(256, 'a')), std::string::npos);
}

TEST(StringLiteralConverter, Names)
{
    std::string base;
    EXPECT_TRUE(GetSourceBaseName("Messages.cpp", base));
    EXPECT_EQ(base, "Messages");
    EXPECT_FALSE(GetSourceBaseName(".cpp", base));
    EXPECT_FALSE(GetSourceBaseName("Messages.h", base));
    EXPECT_FALSE(GetSourceBaseName("Messages.cpp~", base));

    EXPECT_EQ(OldSourceName("Messages.cpp"), "Messages.cpp (old)");
    // A long name is shortened so that the suffix stays whole: the old name never
    // equals the source's own name.
    const std::string longName = "AVeryLongSourceFileNameHere.cpp";   // 31 characters
    EXPECT_EQ(OldSourceName(longName), "AVeryLongSourceFileNameHe (old)");
    EXPECT_EQ(OldSourceName("ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ.cpp"), "ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ (old)");
}

class StringLiteralFileTest : public ServicesTest {
protected:
    TempFolder folder;
    const std::string original = "#include \"core/PString.h\"\n\nvoid F()\n{\n    Alert(\"Oui\");\n    Ask(\"Non\");\n}\n";
};

TEST_F(StringLiteralFileTest, RewritesTheSourceAndWritesBesideIt)
{
    folder.Write("Messages.cpp", original);
    fs::permissions(folder.Path("Messages.cpp"), fs::perms(0640));
    folder.Write("Messages.r", "previous description");

    ConvertStringLiteralFile(folder.Path("Messages.cpp"));

    EXPECT_EQ(Entries(folder),
              (std::set<std::string>{"Messages.cpp", "Messages.cpp (old)", "Messages.r", "Messages.r.h"}));
    EXPECT_EQ(folder.Read("Messages.cpp (old)"), original);
    StringLiteralConversion expected = ConvertStringLiterals(original, "Messages");
    EXPECT_EQ(folder.Read("Messages.cpp"), expected.source);
    EXPECT_EQ(folder.Read("Messages.r"), expected.resources);
    EXPECT_EQ(folder.Read("Messages.r.h"), expected.constants);
    EXPECT_NE(folder.Read("Messages.cpp").find("#include \"core/PString.h\"\n"), std::string::npos);
    EXPECT_EQ(fs::status(folder.Path("Messages.cpp")).permissions() & fs::perms::all, fs::perms(0640));
}

TEST_F(StringLiteralFileTest, RefusesWithoutTouchingAnything)
{
    folder.Write("Messages.cpp", original);
    folder.Write("Notes.txt", original);
    fs::create_directory(folder.Path("Dossier.cpp"));
    fs::create_symlink(folder.Path("Messages.cpp"), folder.Path("Lien.cpp"));
    folder.Write("Autre.cpp", original);
    folder.Write("Autre.cpp (old)", "kept");
    const std::set<std::string> before = Entries(folder);

    for (const char* name : {"Notes.txt", "Dossier.cpp", "Lien.cpp", "Absent.cpp", "Autre.cpp"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(ConvertStringLiteralFile(folder.Path(name)), CPException);
        EXPECT_EQ(Entries(folder), before);
    }
    EXPECT_THROW(ConvertStringLiteralFile(""), CPException);
    EXPECT_EQ(folder.Read("Messages.cpp"), original);
    EXPECT_EQ(folder.Read("Autre.cpp"), original);
    EXPECT_EQ(folder.Read("Autre.cpp (old)"), "kept");

    try {
        ConvertStringLiteralFile(folder.Path("Autre.cpp"));
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetCode(), dupFNErr);
        EXPECT_EQ(e.GetMessage().ToUTF8(), "Le fichier « Autre.cpp (old) » existe déjà.");
    }
}

// A new file that cannot take its place (a folder holds its name) undoes the "(old)"
// name and leaves no temporary file: the source can be converted again once mended.
TEST_F(StringLiteralFileTest, FailedInstallKeepsTheOriginalAlone)
{
    folder.Write("Messages.cpp", original);
    fs::create_directory(folder.Path("Messages.r.h"));
    folder.Write("Messages.r.h/inside", "x");
    const std::set<std::string> before = Entries(folder);

    EXPECT_THROW(ConvertStringLiteralFile(folder.Path("Messages.cpp")), CPException);
    EXPECT_EQ(Entries(folder), before);
    EXPECT_EQ(folder.Read("Messages.cpp"), original);

    fs::remove_all(folder.Path("Messages.r.h"));
    ConvertStringLiteralFile(folder.Path("Messages.cpp"));
    EXPECT_EQ(folder.Read("Messages.cpp (old)"), original);
}

TEST_F(StringLiteralFileTest, PanelLoopSkipsOtherFilesUntilCancel)
{
    folder.Write("Messages.cpp", original);
    folder.Write("Notes.txt", original);
    services.ExpectOpenFile(folder.Path("Notes.txt"));
    services.ExpectOpenFile(folder.Path("Messages.cpp"));
    services.ExpectOpenFile("", false);

    ConvertStringLists();

    EXPECT_EQ(folder.Read("Notes.txt"), original);
    EXPECT_EQ(folder.Read("Messages.cpp (old)"), original);
    EXPECT_TRUE(folder.Has("Messages.r.h"));
    ASSERT_EQ(services.lastPanel.types.size(), 1u);
    EXPECT_EQ(services.lastPanel.types[0], OSType('TEXT'));
}

} // namespace
