#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "storage/CPAliasResourceSet.h"
#include "storage/CPFileReference.h"
#include "storage/CPFileReferenceData.h"
#include "tests/storage/StorageTestSupport.h"

namespace {

namespace fs = std::filesystem;

class FileReferenceTest : public StorageTest, public ::testing::WithParamInterface<SInt32> {
protected:
    SInt32 version = kCPFileReferenceAlias;

    void Touch(const std::string& name, const std::string& bytes = "x")
    {
        fs::create_directories(fs::path(Path(name)).parent_path());
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    // The stored bytes of a variable-size record type.
    std::string Bytes(CPResourceStorage& storage, OSType type, ResID id)
    {
        CPResourceSet set(&storage, type, -1);
        if (!set.Exists(id))
            return {};
        std::string bytes(set.GetSize(id), '\0');
        set.Read(id, bytes.data(), SInt32(bytes.size()));
        return bytes;
    }
    SInt16 Count(CPResourceStorage& storage, OSType type)
    {
        CPResourceSet set(&storage, type, -1);
        return set.Count();
    }
};

class BothVersions : public FileReferenceTest {
protected:
    void SetUp() override
    {
        FileReferenceTest::SetUp();
        version = GetParam();
    }
};

TEST_P(BothVersions, FileInsideTheFolderIsFoundAfterTheWholeFolderMoves)
{
    Touch("Comptes/pj/facture.pdf");
    Document doc = Document::Create(Spec("Comptes/Mon compte"));
    CPFileSpec base = Spec("Comptes/Mon compte");
    ResID id = 0;
    ASSERT_TRUE(AddFileReference(&base, Spec("Comptes/pj/facture.pdf"), *doc.storage, id, version));
    EXPECT_NE(id, 0);
    EXPECT_TRUE(FileReferenceExists(*doc.storage, id, version));
    doc.Close();

    fs::rename(Path("Comptes"), Path("Déplacé"));
    CPFileSpec movedBase = Spec("Déplacé/Mon compte");
    Document moved = Document::Open(movedBase);
    CPFileSpec found;
    ASSERT_TRUE(ResolveFileReference(*moved.storage, id, false, nullptr, nullptr, 0, &movedBase, found, version));
    EXPECT_EQ(StringWithFileSpec(found), Path("Déplacé/pj/facture.pdf"));
    EXPECT_TRUE(services.desktopRequests.empty());   // found, and nothing opened
    moved.Close();
}

TEST_P(BothVersions, FileOutsideIsKeptByItsFullPath)
{
    Touch("Ailleurs/scan.png");
    Touch("Comptes/autre");
    Document doc = Document::Create(Spec("Comptes/Mon compte"));
    CPFileSpec base = Spec("Comptes/Mon compte");
    CPFileReference ref(*doc.storage, version);
    ASSERT_TRUE(ref.Store(&base, Spec("Ailleurs/scan.png")));
    const ResID id = ref.GetId();
    EXPECT_NE(id, 0);
    EXPECT_TRUE(ref.Exists());
    // Storing again rewrites the same reference.
    ASSERT_TRUE(ref.Store(&base, Spec("Ailleurs/scan.png")));
    EXPECT_EQ(ref.GetId(), id);

    const OSType type = version == kCPFileReferenceURL ? kCPFileURLType : kCPAliasDataType;
    ResID dataId = id;
    if (version == kCPFileReferenceAlias) {
        CPAliasResourceSet set(doc.storage.get());
        CPAliasResource record;
        set.ReadRecord(id, record);
        dataId = record.aliasId;
    }
    std::string bytes = Bytes(*doc.storage, type, dataId);
    CPFileReferenceData data;
    ASSERT_TRUE(CPFileReferenceData::Decode(bytes.data(), bytes.size(), data));
    EXPECT_EQ(data.form, CPFileReferenceData::kAbsolute);
    EXPECT_EQ(data.absolutePath, Path("Ailleurs/scan.png"));
    EXPECT_EQ(Count(*doc.storage, type), 1);

    CPFileSpec found;
    EXPECT_TRUE(ref.Resolve(nullptr, nullptr, 0, &base, found));
    EXPECT_EQ(StringWithFileSpec(found), Path("Ailleurs/scan.png"));
    ref.Remove();
    EXPECT_EQ(ref.GetId(), 0);
    EXPECT_FALSE(FileReferenceExists(*doc.storage, id, version));
    EXPECT_EQ(Count(*doc.storage, type), 0);
    doc.Close();
}

TEST_P(BothVersions, AFolderBaseIsTheBaseFolderItself)
{
    Touch("Docs/a/b.txt");
    Document doc = Document::Create(Spec("store"));
    CPFileSpec folder = Spec("Docs");
    ResID id = 0;
    ASSERT_TRUE(AddFileReference(&folder, Spec("Docs/a/b.txt"), *doc.storage, id, version));
    fs::rename(Path("Docs"), Path("Docs2"));
    CPFileSpec folder2 = Spec("Docs2"), found;
    ASSERT_TRUE(ResolveFileReference(*doc.storage, id, false, nullptr, nullptr, 0, &folder2, found, version));
    EXPECT_EQ(StringWithFileSpec(found), Path("Docs2/a/b.txt"));
    doc.Close();
}

TEST_P(BothVersions, UpdateFollowsTheFileToItsNewPlace)
{
    Touch("Comptes/old.txt");
    Document doc = Document::Create(Spec("Comptes/doc"));
    CPFileSpec base = Spec("Comptes/doc");
    ResID id = 0;
    ASSERT_TRUE(AddFileReference(&base, Spec("Comptes/old.txt"), *doc.storage, id, version));
    fs::rename(Path("Comptes/old.txt"), Path("Comptes/new.txt"));
    CPFileSpec found;
    EXPECT_FALSE(ResolveFileReference(*doc.storage, id, false, nullptr, nullptr, 0, &base, found, version));
    ASSERT_TRUE(UpdateFileReference(*doc.storage, id, &base, Spec("Comptes/new.txt"), version));
    ASSERT_TRUE(ResolveFileReference(*doc.storage, id, false, nullptr, nullptr, 0, &base, found, version));
    EXPECT_EQ(StringWithFileSpec(found), Path("Comptes/new.txt"));
    EXPECT_FALSE(UpdateFileReference(*doc.storage, ResID(id + 7), &base, Spec("Comptes/new.txt"), version));
    EXPECT_FALSE(FileReferenceExists(*doc.storage, ResID(id + 7), version));
    doc.Close();
}

INSTANTIATE_TEST_SUITE_P(Versions, BothVersions, ::testing::Values(kCPFileReferenceAlias, kCPFileReferenceURL));

TEST_F(FileReferenceTest, UrlReferenceToADeletedFileWithoutAskingLeavesTheRecord)
{
    Touch("Comptes/gone.pdf");
    Document doc = Document::Create(Spec("Comptes/doc"));
    CPFileSpec base = Spec("Comptes/doc");
    ResID id = 0;
    ASSERT_TRUE(AddFileReference(&base, Spec("Comptes/gone.pdf"), *doc.storage, id, kCPFileReferenceURL));
    const std::string before = Bytes(*doc.storage, kCPFileURLType, id);
    fs::remove(Path("Comptes/gone.pdf"));
    CPFileSpec found;
    EXPECT_FALSE(ResolveFileReference(*doc.storage, id, false, nullptr, nullptr, 0, &base, found, kCPFileReferenceURL));
    EXPECT_EQ(Bytes(*doc.storage, kCPFileURLType, id), before);
    doc.Close();
}

TEST_F(FileReferenceTest, UrlReferenceAsksTheUserWhereTheFileIs)
{
    Touch("Comptes/gone.pdf");
    Touch("Retrouvé/gone.pdf");
    Document doc = Document::Create(Spec("Comptes/doc"));
    CPFileSpec base = Spec("Comptes/doc");
    ResID id = 0;
    ASSERT_TRUE(AddFileReference(&base, Spec("Comptes/gone.pdf"), *doc.storage, id, kCPFileReferenceURL));
    const std::string before = Bytes(*doc.storage, kCPFileURLType, id);
    fs::remove(Path("Comptes/gone.pdf"));

    // Refused: false, no panel.
    services.ExpectAsk("Impossible de trouver le ficher gone.pdf, cliquez sur OK et indiquez où il se trouve.", false);
    CPFileSpec out;
    EXPECT_FALSE(ResolveFileReference(*doc.storage, id, true, nullptr, nullptr, 0, &base, out, kCPFileReferenceURL));

    // Accepted: the panel's file, without a type filter; the record stays as it was.
    services.ExpectAsk("le ficher gone.pdf", true).ExpectOpenFile(Path("Retrouvé/gone.pdf"));
    ASSERT_TRUE(ResolveFileReference(*doc.storage, id, true, nullptr, nullptr, 0, &base, out, kCPFileReferenceURL));
    EXPECT_EQ(StringWithFileSpec(out), Path("Retrouvé/gone.pdf"));
    EXPECT_TRUE(services.lastPanel.types.empty());
    EXPECT_EQ(Bytes(*doc.storage, kCPFileURLType, id), before);
    doc.Close();
}

TEST_F(FileReferenceTest, AliasReferenceAsksWithTheCallersPromptAndKeepsTheChoice)
{
    Touch("Comptes/note.txt");
    Touch("Ici/note.txt");
    Document doc = Document::Create(Spec("Comptes/doc"));
    CPFileSpec base = Spec("Comptes/doc");
    CPFileReference ref(*doc.storage, kCPFileReferenceAlias);
    ASSERT_TRUE(ref.Store(&base, Spec("Comptes/note.txt")));
    fs::remove(Path("Comptes/note.txt"));

    PString prompt = PString::FromUTF8("Où est la note ?");
    services.ExpectAsk("Où est la note ?", false);
    CPFileSpec out;
    EXPECT_FALSE(ref.Resolve(prompt, nullptr, 0, &base, out));

    services.ExpectAsk("Où est la note ?", true).ExpectOpenFile(Path("Ici/note.txt"));
    ASSERT_TRUE(ref.Resolve(prompt, nullptr, 0, &base, out));
    EXPECT_EQ(StringWithFileSpec(out), Path("Ici/note.txt"));
    // Without types, the panel offers the type kept in the record ("txt" is 'TEXT').
    EXPECT_EQ(services.lastPanel.types, std::vector<OSType>{'TEXT'});
    EXPECT_EQ(services.lastPanel.startFolder, Path("Comptes"));
    // The choice was stored: found now without asking, still one 'alis' record.
    CPFileSpec again;
    ASSERT_TRUE(ResolveFileReference(*doc.storage, ref.GetId(), false, nullptr, nullptr, 0, &base, again,
                                     kCPFileReferenceAlias));
    EXPECT_EQ(StringWithFileSpec(again), Path("Ici/note.txt"));
    EXPECT_EQ(Count(*doc.storage, kCPAliasDataType), 1);
    doc.Close();
}

TEST_F(FileReferenceTest, AliasRecordLayoutAndForeignByteOrder)
{
    Touch("Comptes/a.txt");
    Touch("Comptes/b.txt");
    Document doc = Document::Create(Spec("Comptes/doc"));
    CPFileSpec base = Spec("Comptes/doc");
    ResID first = 0, second = 0;
    ASSERT_TRUE(AddFileReference(&base, Spec("Comptes/a.txt"), *doc.storage, first, kCPFileReferenceAlias));
    ASSERT_TRUE(AddFileReference(&base, Spec("Comptes/b.txt"), *doc.storage, second, kCPFileReferenceAlias));
    // Rewriting a reference reuses its 'alis' record.
    ASSERT_TRUE(WriteFileReference(&base, Spec("Comptes/b.txt"), *doc.storage, second, kCPFileReferenceAlias));
    EXPECT_EQ(Count(*doc.storage, kCPAliasDataType), 2);
    doc.Close();

    Document again = Document::Open(base);
    {
    CPAliasResourceSet set(again.storage.get());
    CPAliasResource record;
    set.ReadRecord(second, record);
    EXPECT_EQ(record.hasAlias, 1);
    EXPECT_EQ(+record.type, OSType('TEXT'));
    for (UInt8 b : record.reserved)
        ASSERT_EQ(b, 0);
    CPResourceSet aliases(again.storage.get(), kCPAliasDataType, -1);
    EXPECT_TRUE(aliases.Exists(record.aliasId));
    Str255 name = {0};
    EXPECT_EQ(Name(set.GetName(second, name)), "b.txt");
    // The stored bytes are big-endian: the id at offset 80 reads back swapped.
    CPDataEncoding context;
    CPAliasResource raw;
    ASSERT_EQ(set.ReadRawRecord(second, context, raw), 82u);
    EXPECT_TRUE(context.NeedsSwap());
    EXPECT_EQ(raw.aliasId, ResID(CPSwap16(UInt16(record.aliasId))));
    EXPECT_EQ(+raw.type, +record.type);   // codes are not swapped
    }
    again.Close();
}

TEST_F(FileReferenceTest, RemovingAnAliasReferenceRemovesBothRecords)
{
    Touch("Comptes/a.txt");
    Document doc = Document::Create(Spec("Comptes/doc"));
    CPFileSpec base = Spec("Comptes/doc");
    ResID id = 0;
    ASSERT_TRUE(AddFileReference(&base, Spec("Comptes/a.txt"), *doc.storage, id, kCPFileReferenceAlias));
    EXPECT_EQ(Count(*doc.storage, kCPAliasResourceType), 1);
    EXPECT_EQ(Count(*doc.storage, kCPAliasDataType), 1);
    RemoveFileReference(*doc.storage, id, kCPFileReferenceAlias);
    EXPECT_EQ(Count(*doc.storage, kCPAliasResourceType), 0);
    EXPECT_EQ(Count(*doc.storage, kCPAliasDataType), 0);
    RemoveFileReference(*doc.storage, id, kCPFileReferenceAlias);   // gone already: nothing
    doc.Close();
}

TEST_F(FileReferenceTest, AliasSetConvertsOnlyTheAliasId)
{
    Document doc = Document::Create(Spec("doc"));
    {
    CPAliasResourceSet set(doc.storage.get());
    CPAliasResource r;
    set.InitRecord(1, r);
    for (size_t i = 0; i < sizeof r; ++i)
        ASSERT_EQ(reinterpret_cast<const UInt8*>(&r)[i], 0);
    r.creator = 'Zeb3';
    r.type = 'CPT3';
    r.hasAlias = 1;
    r.aliasId = 0x0102;
    CPAliasResource c = r;
    set.ToFormat(1, &c, sizeof c, CPDataEncoding::BigEndian());
    EXPECT_EQ(c.aliasId, 0x0201);
    EXPECT_EQ(+c.creator, +r.creator);
    EXPECT_EQ(+c.type, +r.type);
    set.FromFormat(1, &c, sizeof c, CPDataEncoding::BigEndian());
    EXPECT_EQ(std::memcmp(&c, &r, sizeof r), 0);
    set.ToFormat(1, &c, sizeof c, CPDataEncoding::Native());
    EXPECT_EQ(c.aliasId, 0x0102);
    // A short conversion converts a full copy and gives back only the bytes asked for.
    unsigned char shortBytes[81];
    std::memcpy(shortBytes, &r, sizeof shortBytes);
    set.ToFormat(1, shortBytes, 81, CPDataEncoding::BigEndian());
    // The copy's missing last byte is 0: its id 0x0002 swaps to 0x0200, whose first
    // byte in memory (little-endian) is 0x00.
    EXPECT_EQ(shortBytes[80], 0x00);
    EXPECT_EQ(std::memcmp(shortBytes, &r, 80), 0);
    }
    doc.Close();
}

TEST_F(FileReferenceTest, ForgedReferenceClimbingOutOfItsBaseIsNotFollowed)
{
    Touch("secret.txt");   // beside the folder, reachable by "../secret.txt"
    Touch("Comptes/autre");
    Document doc = Document::Create(Spec("Comptes/doc"));
    CPFileSpec base = Spec("Comptes/doc");
    {
    CPFileReferenceData forged;
    forged.form = CPFileReferenceData::kRelative;
    forged.basePath = Path("Comptes");
    forged.relativePath = "../secret.txt";
    forged.absolutePath = Path("Comptes/absent.txt");
    std::string bytes = forged.Encode();
    CPResourceSet set(doc.storage.get(), kCPFileURLType, -1);
    Str255 name = {0};
    CPSetPString(name, "x");
    set.Add(5, name, bytes.data(), SInt32(bytes.size()), nullptr);
    CPFileSpec found;
    EXPECT_FALSE(ResolveFileReference(*doc.storage, 5, false, nullptr, nullptr, 0, &base, found, kCPFileReferenceURL));
    EXPECT_TRUE(CPIsEmptyFileSpec(found));
    // The absolute form is used as it stands once it names the file.
    forged.absolutePath = Path("Comptes/../secret.txt");
    bytes = forged.Encode();
    set.Write(5, bytes.data(), SInt32(bytes.size()));
    ASSERT_TRUE(ResolveFileReference(*doc.storage, 5, false, nullptr, nullptr, 0, &base, found, kCPFileReferenceURL));
    EXPECT_EQ(StringWithFileSpec(found), Path("secret.txt"));
    }
    doc.Close();
}

TEST_F(FileReferenceTest, DamagedUrlRecordCountsAsMissing)
{
    Document doc = Document::Create(Spec("doc"));
    {
    CPResourceSet set(doc.storage.get(), kCPFileURLType, -1);
    Str255 name = {0};
    CPSetPString(name, "x");
    set.Add(3, name, "garbage", 7, nullptr);
    CPFileSpec found;
    CPFileSpec base = Spec("doc");
    EXPECT_FALSE(ResolveFileReference(*doc.storage, 3, false, nullptr, nullptr, 0, &base, found, kCPFileReferenceURL));
    EXPECT_FALSE(ResolveFileReference(*doc.storage, 0, false, nullptr, nullptr, 0, &base, found, kCPFileReferenceURL));
    }
    doc.Close();
}

}  // namespace
