#include <filesystem>

#include <gtest/gtest.h>

#include "storage/CPFileReferenceData.h"
#include "tests/core/TempFolder.h"
#include "tests/support/ScriptedServices.h"

namespace {

TEST(NormalizePath, Table)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"/a/b/c", "/a/b/c"},       {"/a//b/./c/", "/a/b/c"},   {"/a/b/../c", "/a/c"},
        {"/../../etc/passwd", "/etc/passwd"}, {"/", "/"},        {"a/./b", "a/b"},
        {"../x", "../x"},           {"a/../../x", "../x"},      {"a/..", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPNormalizePath(c.in), c.out) << c.in;
}

TEST(PathIsInside, OnlyStrictlyBelowTheFolder)
{
    std::string rest;
    EXPECT_TRUE(CPPathIsInside("/docs", "/docs/a/b.pdf", rest));
    EXPECT_EQ(rest, "a/b.pdf");
    EXPECT_FALSE(CPPathIsInside("/docs", "/docs", rest));
    EXPECT_FALSE(CPPathIsInside("/docs", "/docsother/b.pdf", rest));
    EXPECT_FALSE(CPPathIsInside("/docs", "relative/b.pdf", rest));
    EXPECT_TRUE(CPPathIsInside("/", "/etc/x", rest));
    EXPECT_EQ(rest, "etc/x");
}

TEST(FileReferenceData, InsideIsRelativeOutsideAbsolute)
{
    CPFileReferenceData in = CPFileReferenceData::Make("/home/u/Comptes", "/home/u/Comptes/pj/facture.pdf");
    EXPECT_EQ(in.form, CPFileReferenceData::kRelative);
    EXPECT_EQ(in.basePath, "/home/u/Comptes");
    EXPECT_EQ(in.relativePath, "pj/facture.pdf");
    EXPECT_EQ(in.absolutePath, "/home/u/Comptes/pj/facture.pdf");

    // A path that only looks inside before normalisation is outside.
    CPFileReferenceData out = CPFileReferenceData::Make("/home/u/Comptes", "/home/u/Comptes/../secret.txt");
    EXPECT_EQ(out.form, CPFileReferenceData::kAbsolute);
    EXPECT_EQ(out.absolutePath, "/home/u/secret.txt");
    EXPECT_TRUE(out.relativePath.empty());

    CPFileReferenceData none = CPFileReferenceData::Make("", "/tmp/x");
    EXPECT_EQ(none.form, CPFileReferenceData::kAbsolute);
}

TEST(FileReferenceData, EncodeDecodeRoundTripAndLayout)
{
    CPFileReferenceData d = CPFileReferenceData::Make("/b", "/b/é.pdf");
    std::string bytes = d.Encode();
    ASSERT_GE(bytes.size(), 14u);
    EXPECT_EQ(bytes.substr(0, 4), "ZFRF");
    EXPECT_EQ(bytes[4], 0);
    EXPECT_EQ(bytes[5], 1);   // version, big-endian
    EXPECT_EQ(bytes[6], 1);   // relative form
    EXPECT_EQ(bytes.substr(8, 2), std::string("\0\x02", 2));
    EXPECT_EQ(bytes.substr(10, 2), "/b");

    CPFileReferenceData back;
    ASSERT_TRUE(CPFileReferenceData::Decode(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back, d);
    // Trailing bytes of a later writer are ignored.
    std::string longer = bytes + "more";
    ASSERT_TRUE(CPFileReferenceData::Decode(longer.data(), longer.size(), back));
    EXPECT_EQ(back, d);
}

TEST(FileReferenceData, DecodeRefusesDamagedBytes)
{
    std::string good = CPFileReferenceData::Make("/b", "/b/x").Encode();
    std::string badMarker = good;
    badMarker[0] = 'X';
    std::string laterVersion = good;
    laterVersion[5] = 2;
    std::string badForm = good;
    badForm[6] = 7;
    std::string truncated = good.substr(0, good.size() - 1);
    std::string withZero = CPFileReferenceData::Make("", std::string("/b/x\0y", 6)).Encode();
    CPFileReferenceData out;
    out.absolutePath = "unchanged";
    for (const std::string* b : {&badMarker, &laterVersion, &badForm, &truncated, &withZero})
        EXPECT_FALSE(CPFileReferenceData::Decode(b->data(), b->size(), out));
    EXPECT_FALSE(CPFileReferenceData::Decode(nullptr, 0, out));
    EXPECT_EQ(out.absolutePath, "unchanged");
}

TEST(FileReferenceData, RelativeFormClimbingOutIsNotJoinedToTheBase)
{
    // Stored bytes made by hand: relative "../../etc/passwd", absolute "/safe/x".
    CPFileReferenceData forged;
    forged.form = CPFileReferenceData::kRelative;
    forged.basePath = "/docs";
    forged.relativePath = "../../etc/passwd";
    forged.absolutePath = "/safe/x";
    CPFileReferenceData back;
    std::string bytes = forged.Encode();
    ASSERT_TRUE(CPFileReferenceData::Decode(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back.Candidates("/docs"), std::vector<std::string>{"/safe/x"});

    forged.relativePath = "/etc/passwd";
    EXPECT_EQ(forged.Candidates("/docs"), std::vector<std::string>{"/safe/x"});
    forged.relativePath = "a/../../x";
    EXPECT_EQ(forged.Candidates("/docs"), std::vector<std::string>{"/safe/x"});
    forged.relativePath = "a/./b/../c";
    EXPECT_EQ(forged.Candidates("/moved/"), (std::vector<std::string>{"/moved/a/c", "/safe/x"}));
}

TEST(FileReferenceData, FindsTheFileAfterTheWholeFolderMoves)
{
    TempFolder tmp;
    tmp.Write("Comptes/Mon compte", "doc");
    tmp.Write("Comptes/pj/facture.pdf", "pdf");
    CPFileSpec doc = tmp.Spec("Comptes/Mon compte");
    CPFileReferenceData d = CPFileReferenceData::Make(&doc, tmp.Spec("Comptes/pj/facture.pdf"));
    ASSERT_EQ(d.form, CPFileReferenceData::kRelative);
    EXPECT_EQ(d.relativePath, "pj/facture.pdf");

    std::filesystem::rename(tmp.Path("Comptes"), tmp.Path("Ailleurs"));
    CPFileSpec movedDoc = tmp.Spec("Ailleurs/Mon compte");
    CPFileSpec found;
    ASSERT_TRUE(d.Find(&movedDoc, found));
    EXPECT_EQ(StringWithFileSpec(found), tmp.Path("Ailleurs/pj/facture.pdf"));
    // Without a base the old absolute path is gone.
    EXPECT_FALSE(d.Find(nullptr, found));
}

TEST(FileReferenceData, FolderBaseAndDocumentMovedAlone)
{
    TempFolder tmp;
    tmp.Write("Comptes/pj.txt", "x");
    CPFileSpec folder = tmp.Spec("Comptes");
    CPFileReferenceData d = CPFileReferenceData::Make(&folder, tmp.Spec("Comptes/pj.txt"));
    EXPECT_EQ(d.form, CPFileReferenceData::kRelative);
    EXPECT_EQ(d.relativePath, "pj.txt");
    // The document now lives elsewhere: the absolute path still finds the file.
    tmp.Write("Autre/doc", "d");
    CPFileSpec otherDoc = tmp.Spec("Autre/doc");
    CPFileSpec found;
    ASSERT_TRUE(d.Find(&otherDoc, found));
    EXPECT_EQ(StringWithFileSpec(found), tmp.Path("Comptes/pj.txt"));
}

}  // namespace
