#include <fstream>

#include "tests/storage/StorageTestSupport.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

SInt16 CodeOf(const std::function<void()>& body)
{
    try {
        body();
    } catch (const CPException& e) {
        return e.GetCode();
    }
    return 0;
}

// Adds one record to the document's resources and closes them.
void AddRecord(const CPFileSpec& spec, ResID id, const char* name)
{
    Document doc = Document::Open(spec);
    doc.storage->Add('DATA', id, CPDataEncoding::BigEndian(), PString(name), name, 3, nullptr);
    doc.Close();
}

std::vector<ResID> Ids(const CPFileSpec& spec)
{
    Document doc = Document::Open(spec, kCPReadPermission);
    std::vector<ResID> ids;
    for (SInt16 i = 1; i <= doc.storage->Count('DATA'); ++i)
        ids.push_back(doc.storage->IdAt('DATA', i));
    doc.Close();
    return ids;
}

class CMacFileStreamTest : public StorageTest {};

} // namespace

TEST_F(CMacFileStreamTest, ADocumentKeepsItsResourcesInItsSideFile)
{
    const CPFileSpec spec = Spec("Mon compte");
    CMacFileStream file(spec);
    EXPECT_FALSE(file.HasResourceFork(false));
    file.CreateResourceFile(true);
    EXPECT_EQ(ReadFile(Path("Mon compte")), "");
    EXPECT_TRUE(fs::exists(Path("Mon compte.rsrc")));
    EXPECT_TRUE(file.HasResourceFork(false));
    EXPECT_TRUE(file.HasResourceFork(true));
    EXPECT_FALSE(file.UsesSideFile(nullptr));
    EXPECT_EQ(CodeOf([&] { file.CreateResourceFile(true); }), dupFNErr);

    EXPECT_EQ(file.GetResRefNum(), kResFileNotOpened);
    const SInt32 ref = file.OpenResourceFork(kCPReadWritePermission);
    EXPECT_NE(ref, kResFileNotOpened);
    EXPECT_EQ(file.GetResRefNum(), ref);
    EXPECT_EQ(CPGetResFilePath(ResFileRefNum(ref)), Path("Mon compte.rsrc"));
    file.CloseResourceFork();
    EXPECT_EQ(file.GetResRefNum(), kResFileNotOpened);
    EXPECT_EQ(CodeOf([&] { file.CloseResourceFork(); }), 1);

    // The data file is the stream's own business.
    file.Open(kCPReadWritePermission);
    UInt32 count = 5;
    file.Write("12345", count);
    file.Close();
    AddRecord(spec, 1, "un");
    EXPECT_EQ(ReadFile(Path("Mon compte")), "12345");
    EXPECT_EQ(Ids(spec), std::vector<ResID>{1});

    // A stream destroyed with its resources open closes them (and writes them).
    {
        CMacFileStream other(spec);
        MacResourceStorage storage(other.OpenResourceFork(kCPReadWritePermission));
        storage.Add('DATA', 2, CPDataEncoding::BigEndian(), PString("deux"), "two", 3, nullptr);
    }
    EXPECT_EQ(CurResFile(), kResFileNotOpened);
    EXPECT_EQ(Ids(spec), (std::vector<ResID>{1, 2}));
}

TEST_F(CMacFileStreamTest, OpeningFailures)
{
    CMacFileStream missing(Spec("Absent"));
    EXPECT_EQ(CodeOf([&] { missing.OpenResourceFork(kCPReadPermission); }), kCPFileNotResolvedError);
    EXPECT_EQ(missing.GetResRefNum(), kResFileNotOpened);

    WriteFile(Path("Sans ressources"), "data");
    CMacFileStream bare(Spec("Sans ressources"));
    EXPECT_FALSE(bare.HasResourceFork(true));
    EXPECT_EQ(CodeOf([&] { bare.OpenResourceFork(kCPReadPermission); }), fnfErr);
    EXPECT_EQ(bare.GetResRefNum(), kResFileNotOpened);

    WriteFile(Path("Abîmé"), "");
    WriteFile(Path("Abîmé.rsrc"), "not a resource map at all");
    CMacFileStream damaged(Spec("Abîmé"));
    EXPECT_EQ(CodeOf([&] { damaged.OpenResourceFork(kCPReadWritePermission); }), mapReadErr);

    CMacFileStream nowhere(CPFileSpecFromString(dir + "/no/folder/doc"));
    EXPECT_EQ(CodeOf([&] { nowhere.CreateResourceFile(true); }), kCPNoParentFolderError);
}

TEST_F(CMacFileStreamTest, AnOrphanSideFileIsUsed)
{
    // Resources whose data file is gone are still opened from the side file.
    const CPFileSpec spec = Spec("Compte");
    CMacFileStream(spec).CreateResourceFile(true);
    AddRecord(spec, 3, "trois");
    fs::remove(Path("Compte"));
    CMacFileStream file(spec);
    EXPECT_TRUE(file.UsesSideFile(nullptr));
    EXPECT_FALSE(file.HasResourceFork(false));
    MacResourceStorage storage(file.OpenResourceFork(kCPReadPermission));
    EXPECT_TRUE(storage.Exists('DATA', 3));
    file.CloseResourceFork();
}

TEST_F(CMacFileStreamTest, CreateResourceForkKeepsWhatIsThere)
{
    WriteFile(Path("Data"), "already");
    CMacFileStream data(Spec("Data"));
    data.CreateResourceFork(false);
    EXPECT_EQ(ReadFile(Path("Data")), "already");

    data.CreateResourceFork(true);
    EXPECT_TRUE(data.HasResourceFork(true));
    AddRecord(Spec("Data"), 4, "quatre");
    data.CreateResourceFork(true);
    EXPECT_EQ(Ids(Spec("Data")), std::vector<ResID>{4});

    // A resource map in the data file itself.
    CMacFileStream flat(Spec("Plat"));
    flat.CreateResourceFile(false);
    EXPECT_EQ(ReadFile(Path("Plat")).size(), 286u);
    EXPECT_FALSE(fs::exists(Path("Plat.rsrc")));
    const SInt32 ref = flat.OpenResourceFile(kCPReadPermission, false);
    EXPECT_NE(ref, kResFileNotOpened);
    CloseResFile(ResFileRefNum(ref));
}

TEST_F(CMacFileStreamTest, CopyingForks)
{
    const CPFileSpec spec = Spec("Source");
    CMacFileStream source(spec);
    source.CreateResourceFile(true);
    AddRecord(spec, 1, "un");
    source.Open(kCPReadWritePermission);
    UInt32 count = 4;
    source.Write("data", count);
    source.Close();

    // Into a new document: its side file receives the map.
    source.CopyForkTo(Spec("Copie"), true, true);
    EXPECT_EQ(ReadFile(Path("Copie.rsrc")), ReadFile(Path("Source.rsrc")));
    EXPECT_EQ(Ids(Spec("Copie")), std::vector<ResID>{1});

    // The data fork over a longer one leaves no tail.
    WriteFile(Path("Longue"), "a much longer data fork");
    source.CopyDataForkTo(Spec("Longue"));
    EXPECT_EQ(ReadFile(Path("Longue")), "data");
    source.CopyDataForkTo(Spec("Nouvelle"));
    EXPECT_EQ(ReadFile(Path("Nouvelle")), "data");

    // Raw access to the side file.
    CMacFileStream raw(spec);
    raw.OpenResourceForkAsStream(kCPReadPermission);
    EXPECT_EQ(raw.GetLength(), ReadFile(Path("Source.rsrc")).size());
    raw.Close();
}

TEST_F(CMacFileStreamTest, FlatteningUnderAnotherName)
{
    const CPFileSpec spec = Spec("Compte");
    CMacFileStream file(spec);
    file.CreateResourceFile(true);
    AddRecord(spec, 8, "huit");
    const std::string map = ReadFile(Path("Compte.rsrc"));

    // The default side file is where resources live already: nothing to do.
    file.FlattenFile(nullptr);
    file.UnflattenFile(nullptr);
    EXPECT_EQ(ReadFile(Path("Compte.rsrc")), map);

    file.FlattenFile(PString("Compte.ressources"));
    EXPECT_FALSE(fs::exists(Path("Compte.rsrc")));
    EXPECT_EQ(ReadFile(Path("Compte.ressources")), map);
    EXPECT_TRUE(file.UsesSideFile(PString("Compte.ressources")));
    file.UnflattenFile(PString("Compte.ressources"));
    EXPECT_FALSE(fs::exists(Path("Compte.ressources")));
    EXPECT_EQ(Ids(spec), std::vector<ResID>{8});

    // The start-up walk over a data folder changes nothing on this platform.
    fs::create_directory(Path("sub"));
    CMacFileStream(Spec("sub/Autre")).CreateResourceFile(true);
    const OSType types[] = {'USR3', 'CPT3'};
    CMacFileStream(CPFileSpecFromString(dir)).UnflattenFolder(2, types);
    EXPECT_TRUE(fs::exists(Path("sub/Autre.rsrc")));
    EXPECT_EQ(ReadFile(Path("Compte.rsrc")), map);
}
