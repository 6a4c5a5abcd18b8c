#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/files/CPFileStream.h"
#include "storage/CPStreamResourceStorage.h"
#include "tests/storage/StorageTestSupport.h"

namespace {

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

UInt32 U32(const std::string& bytes, size_t at)
{
    UInt32 v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

// A flat resource file open for reading and writing, with its storage.
class FlatFileTest : public StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        std::ofstream(Path("flat.res"), std::ios::binary).flush();
        file = std::make_unique<CPFileStream>(Spec("flat.res"));
        file->Open(kCPReadWritePermission);
    }
    void TearDown() override
    {
        file.reset();
        StorageTest::TearDown();
    }
    std::string Bytes() { return FileBytes(Path("flat.res")); }
    void Add(CPStreamResourceStorage& s, OSType type, ResID id, const std::string& data, const char* name = "")
    {
        s.Add(type, id, CPDataEncoding::Native(), PString(name), data.data(), UInt32(data.size()), nullptr);
    }
    std::string ReadBack(CPStreamResourceStorage& s, OSType type, ResID id)
    {
        std::string data(s.Size(type, id), '\0');
        CPDataEncoding context(2, 2, 2);
        data.resize(s.Read(type, id, context, data.data(), UInt32(data.size())));
        EXPECT_EQ(context, CPDataEncoding::Native());
        return data;
    }
    std::unique_ptr<CPFileStream> file;
};

class FixedStartStorage : public CPStreamResourceStorage {
public:
    FixedStartStorage(CPStream& stream, SInt16 start) : CPStreamResourceStorage(stream), mStart(start) {}

protected:
    SInt16 FirstIDCandidate() const override { return mStart; }

private:
    SInt16 mStart;
};

} // namespace

TEST_F(FlatFileTest, ANewFileHoldsTwentyBytes)
{
    CPStreamResourceStorage s(*file);
    std::string bytes = Bytes();
    ASSERT_EQ(bytes.size(), 20u);
    EXPECT_EQ(U32(bytes, 0), 1u);
    EXPECT_EQ(U32(bytes, 4), 0u);
    EXPECT_EQ(U32(bytes, 8), 28u);
    EXPECT_EQ(U32(bytes, 12), 0u);
    EXPECT_EQ(U32(bytes, 16), 132u);
    EXPECT_EQ(s.GetHeader().dataOffset, 20u);
    EXPECT_EQ(s.Count('TEST'), 0);
}

TEST_F(FlatFileTest, TheFirstRecordLandsAfterTheIndex)
{
    CPStreamResourceStorage s(*file);
    Add(s, 'TEST', 128, "0123456789", "Premier");
    std::string bytes = Bytes();
    ASSERT_EQ(bytes.size(), 170u);
    EXPECT_EQ(U32(bytes, 8), 160u);      // the data offset
    EXPECT_EQ(U32(bytes, 12), 1u);
    EXPECT_EQ(bytes.substr(160), "0123456789");
    CPStreamResIndex e = s.GetIndex().GetItem(1);
    EXPECT_EQ(e.marker, kCPStreamResMarker);
    EXPECT_EQ(+e.begin, 160u);
    EXPECT_EQ(+e.size, 10u);
    EXPECT_EQ(+e.blockSize, 10u);
    EXPECT_EQ(e.changed, 1);
    EXPECT_EQ(e.created, CPGetCurrentDate());
    EXPECT_EQ(ReadBack(s, 'TEST', 128), "0123456789");
}

TEST_F(FlatFileTest, RecordsLiveOnInTheFile)
{
    {
        CPStreamResourceStorage s(*file);
        Add(s, 'TEST', 10, "dix", "Dix");
        Add(s, 'TEST', -5, "moins cinq", "Moins cinq");
        Add(s, 'ABCD', 3, "autre");
        Add(s, 'TEST', 3, "trois", "Trois");
        s.Rename('TEST', 3, PString("Tr\x8Es"));   // "Trés"
    }
    CPStreamResourceStorage s(*file);
    EXPECT_EQ(s.Count('TEST'), 3);
    EXPECT_EQ(s.Count('ABCD'), 1);
    const ResID order[] = {-5, 3, 10};   // by id as a signed number
    for (SInt16 i = 1; i <= 3; ++i)
        EXPECT_EQ(s.IdAt('TEST', i), order[i - 1]);
    EXPECT_EQ(ReadBack(s, 'TEST', -5), "moins cinq");
    EXPECT_EQ(ReadBack(s, 'ABCD', 3), "autre");
    Str255 name;
    EXPECT_EQ(PString(s.GetName('TEST', 3, name)), PString("Tr\x8Es"));
    EXPECT_EQ(s.IdByName('TEST', PString("TRES")), 3);
    EXPECT_TRUE(s.ExistsNamed('TEST', PString("dix")));
    EXPECT_FALSE(s.ExistsNamed('ABCD', PString("dix")));
    EXPECT_TRUE(s.Exists('TEST', 10));
    EXPECT_FALSE(s.Exists('TEST', 11));
    char two[2];
    CPDataEncoding context;
    EXPECT_EQ(s.Read('TEST', 10, context, two, 2), 2u);
    EXPECT_EQ(std::string(two, 2), "di");
}

TEST_F(FlatFileTest, AFreedBlockIsReused)
{
    CPStreamResourceStorage s(*file);
    Add(s, 'TEST', 1, "premier enregistrement");   // 22 bytes
    Add(s, 'TEST', 2, "second");
    UInt32 firstBegin = s.GetIndex().GetItem(1).begin;
    size_t length = Bytes().size();
    s.Remove('TEST', 1);
    CPStreamResIndex freed = s.GetIndex().GetItem(1);
    EXPECT_EQ(freed.type, 0u);
    EXPECT_EQ(+freed.size, 0u);
    EXPECT_EQ(+freed.blockSize, 22u);
    EXPECT_EQ(s.Count('TEST'), 1);

    Add(s, 'TEST', 3, "plus court");
    EXPECT_EQ(Bytes().size(), length);   // nothing appended
    EXPECT_EQ(s.GetIndex().GetCount(), 2u);
    CPStreamResIndex reused = s.GetIndex().GetItem(2);
    EXPECT_EQ(reused.id, 3);
    EXPECT_EQ(+reused.begin, firstBegin);
    EXPECT_EQ(+reused.size, 10u);
    EXPECT_EQ(+reused.blockSize, 22u);   // the block keeps the old record's size
    EXPECT_EQ(ReadBack(s, 'TEST', 3), "plus court");
    EXPECT_EQ(ReadBack(s, 'TEST', 2), "second");
}

TEST_F(FlatFileTest, ARecordThatGrowsLeavesItsBlockFree)
{
    CPStreamResourceStorage s(*file);
    Add(s, 'TEST', 1, "court");
    Add(s, 'TEST', 2, "x");
    s.Replace('TEST', 1, CPDataEncoding::Native(), "abc", 3);   // in place
    EXPECT_EQ(ReadBack(s, 'TEST', 1), "abc");
    EXPECT_EQ(s.GetIndex().GetCount(), 2u);

    s.Replace('TEST', 1, CPDataEncoding::Native(), "beaucoup plus long", 18);
    ASSERT_EQ(s.GetIndex().GetCount(), 3u);
    CPStreamResIndex freed = s.GetIndex().GetItem(1);
    EXPECT_EQ(freed.type, 0u);
    EXPECT_EQ(+freed.size, 3u);   // the old record's size (its block moved past the grown index)
    EXPECT_EQ(ReadBack(s, 'TEST', 1), "beaucoup plus long");

    // The next record that fits takes the free block; a grown record takes a free
    // block it fits in and hands its own over.
    Add(s, 'TEST', 3, "yz");
    EXPECT_EQ(s.GetIndex().GetCount(), 3u);
    Add(s, 'TEST', 4, "0123456789012345678901234567890");
    s.Remove('TEST', 4);
    UInt32 big = s.GetIndex().GetItem(1).begin;
    s.Replace('TEST', 2, CPDataEncoding::Native(), "grandi", 6);
    EXPECT_EQ(s.GetIndex().GetItem(1).type, 0u);
    EXPECT_EQ(+s.GetIndex().GetItem(1).blockSize, 1u);   // record 2's old block
    EXPECT_EQ(+s.GetIndex().GetItem(s.GetIndex().GetCount() - 1).begin, big);
    for (auto [id, text] : {std::pair<ResID, const char*>{1, "beaucoup plus long"}, {2, "grandi"}, {3, "yz"}})
        EXPECT_EQ(ReadBack(s, 'TEST', id), text);

    CPStreamResourceStorage again(*file);
    EXPECT_EQ(ReadBack(again, 'TEST', 2), "grandi");
    EXPECT_EQ(again.Count('TEST'), 3);
}

TEST_F(FlatFileTest, MissingAndDuplicateRecords)
{
    CPStreamResourceStorage s(*file);
    Add(s, 'TEST', 1, "un");
    Str255 name = {3, 'a', 'b', 'c'};
    CPDataEncoding context;
    char buffer[4];
    const std::pair<const char*, std::function<void()>> missing[] = {
        {"Remove", [&] { s.Remove('TEST', 2); }},
        {"Size", [&] { s.Size('TEST', 2); }},
        {"Read", [&] { s.Read('TEST', 2, context, buffer, 4); }},
        {"GetName", [&] { s.GetName('TEST', 2, name); }},
        {"IdByName", [&] { s.IdByName('TEST', PString("deux")); }},
        {"IdAt", [&] { s.IdAt('TEST', 2); }},
        {"IdAt 0", [&] { s.IdAt('TEST', 0); }},
        {"Replace", [&] { s.Replace('TEST', 2, context, "x", 1); }},
        {"Rename", [&] { s.Rename('TEST', 2, PString("x")); }},
        {"other type", [&] { s.Size('ABCD', 1); }},
    };
    for (const auto& [what, call] : missing) {
        try {
            call();
            ADD_FAILURE() << what << " did not throw";
        } catch (SInt16 code) {
            EXPECT_EQ(code, kCPNotFoundError) << what;
        }
    }
    try {
        Add(s, 'TEST', 1, "encore");
        ADD_FAILURE() << "a second record 1";
    } catch (SInt16 code) {
        EXPECT_EQ(code, kCPAlreadyExistsError);
    }
    EXPECT_EQ(ReadBack(s, 'TEST', 1), "un");
    s.GetName('TEST', 0, name);
    EXPECT_EQ(name[0], 0);
}

TEST_F(FlatFileTest, NamesAreKeptOnTheirFirstNinetyNineCharacters)
{
    CPStreamResourceStorage s(*file);
    std::string longName(120, 'n');
    Add(s, 'TEST', 1, "x", longName.c_str());
    Str255 name;
    s.GetName('TEST', 1, name);
    EXPECT_EQ(name[0], 99);
    std::string other = std::string(99, 'N') + "autre fin";
    EXPECT_TRUE(s.ExistsNamed('TEST', PString(other.c_str())));
    EXPECT_EQ(s.IdByName('TEST', PString(other.c_str())), 1);
}

TEST_F(FlatFileTest, UniqueIDsStepOverUsedIdsAndZero)
{
    CPStreamResourceStorage base(*file);
    Add(base, 'TEST', 1, "a");
    Add(base, 'TEST', 32767, "b");
    Add(base, 'TEST', -32768, "c");
    Add(base, 'TEST', -1, "d");
    struct Case {
        SInt16 start;
        ResID expected;
    };
    const Case cases[] = {{0, 2}, {-1, 2}, {1, 2}, {32767, -32767}, {40, 40}, {-200, -200}};
    for (const Case& c : cases) {
        FixedStartStorage s(*file, c.start);
        EXPECT_EQ(s.UniqueID('TEST'), c.expected) << c.start;
    }
    for (int i = 0; i < 5; ++i) {
        ResID id = base.UniqueID('TEST');
        EXPECT_NE(id, 0);
        EXPECT_FALSE(base.Exists('TEST', id));
    }
}

TEST_F(FlatFileTest, ALaterVersionIsEmptyAndNeverOverwritten)
{
    {
        CPStreamResourceStorage s(*file);
        Add(s, 'TEST', 1, "donnees");
    }
    std::string bytes = Bytes();
    bytes[0] = 2;
    file->SetPosition(0, kCPFromStart);
    CPStreamWriteBytes(*file, bytes.data(), UInt32(bytes.size()));

    CPStreamResourceStorage s(*file);
    EXPECT_TRUE(s.IsReadOnly());
    EXPECT_EQ(s.Count('TEST'), 0);
    EXPECT_FALSE(s.Exists('TEST', 1));
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"Add", [&] { Add(s, 'TEST', 2, "x"); }},
        {"Remove", [&] { s.Remove('TEST', 1); }},
        {"Replace", [&] { s.Replace('TEST', 1, CPDataEncoding::Native(), "x", 1); }},
        {"Rename", [&] { s.Rename('TEST', 1, PString("x")); }},
    };
    for (const auto& [what, call] : changes) {
        try {
            call();
            ADD_FAILURE() << what << " changed a later version";
        } catch (SInt16 code) {
            EXPECT_EQ(code, kCPStreamVersionError) << what;
        }
    }
    EXPECT_EQ(Bytes(), bytes);
}

TEST_F(FlatFileTest, EmptyRecordsKeepTheDataAreaPastTheIndex)
{
    CPStreamResourceStorage s(*file);
    Add(s, 'TEST', 1, "");
    Add(s, 'TEST', 2, "abc");
    Add(s, 'TEST', 3, "");
    UInt32 indexEnd = 12 + 16 + 132 * 3;
    for (UInt32 i = 1; i <= s.GetIndex().GetCount(); ++i)
        EXPECT_GE(+s.GetIndex().GetItem(i).begin, indexEnd) << i;
    EXPECT_GE(s.GetHeader().dataOffset, indexEnd);
    EXPECT_EQ(ReadBack(s, 'TEST', 2), "abc");
    EXPECT_EQ(ReadBack(s, 'TEST', 1), "");
}

TEST_F(FlatFileTest, TheIndexDescribesItself)
{
    CPStreamResourceStorage s(*file);
    Add(s, 'TEST', 7, std::string("\x05\x00zz", 4), "Sept");
    s.Remove('TEST', 7);
    Add(s, 'TEST', 8, std::string("\x2A\x00", 2), "Huit");
    std::string text = s.DescribeIndex();
    EXPECT_NE(text.find("Version :\t1\n"), std::string::npos);
    EXPECT_NE(text.find("Index Size :\t1\n"), std::string::npos);
    EXPECT_NE(text.find("No\tMarker\tType\tID\tBegin\tSize\tBlocSize\tEnd\tChanged\tVal1\tName\n"), std::string::npos);
    EXPECT_NE(text.find("1\t?\tTEST\t8\t160\t2\t4\t164\tY\t42\tHuit\n"), std::string::npos) << text;
}

// --- Damaged files -------------------------------------------------------------------

namespace {

// A header, an index of the entries given and 64 data bytes after it.
std::string FlatFile(std::vector<CPStreamResIndex> entries)
{
    const UInt32 indexEnd = 12 + 8 + UInt32(entries.size()) * 132;
    std::string bytes(indexEnd + 64, '\0');
    const SInt32 header[3] = {1, 0, SInt32(indexEnd)};
    std::memcpy(bytes.data(), header, 12);
    const UInt32 counts[2] = {UInt32(entries.size()), 132};
    std::memcpy(bytes.data() + 12, counts, 8);
    for (size_t i = 0; i < entries.size(); ++i)
        std::memcpy(bytes.data() + 20 + i * 132, &entries[i], 132);
    return bytes;
}

CPStreamResIndex Entry(OSType type, SInt16 id, UInt32 begin, UInt32 size, const std::string& name = "")
{
    CPStreamResIndex e{};
    e.marker = kCPStreamResMarker;
    e.type = type;
    e.id = id;
    e.name[0] = UInt8(name.size());
    std::memcpy(e.name + 1, name.data(), name.size());
    e.begin = begin;
    e.size = size;
    e.blockSize = size;
    return e;
}

} // namespace

TEST_F(FlatFileTest, ANameLengthPastTheRecordIsCutAtNinetyNine)
{
    // The fuzzed file: one entry whose name byte says 255 for the 99 characters the
    // entry holds; the bytes after them belong to the next fields.
    std::string bytes;
    for (const char* hex = "01000000000000009800000001000000840000003175b9fd0000000000000000455441430100ff"; *hex;
         hex += 2)
        bytes += char(std::stoi(std::string(hex, 2), nullptr, 16));
    bytes += std::string(99, 'A') + std::string(14, '\0');
    ASSERT_EQ(bytes.size(), 152u);
    std::ofstream(Path("flat.res"), std::ios::binary | std::ios::trunc) << bytes;
    CPStreamResourceStorage s(*file);
    ASSERT_FALSE(s.IsDamaged());
    Str255 name = {};
    s.GetName('CATE', 1, name);
    EXPECT_EQ(PString(name), PString(std::string(99, 'A').c_str()));
    EXPECT_TRUE(s.ExistsNamed('CATE', PString(std::string(99, 'a').c_str())));
    EXPECT_EQ(s.IdByName('CATE', PString(std::string(120, 'A').c_str())), 1);
    EXPECT_NE(s.DescribeIndex().find(std::string(99, 'A') + "\n"), std::string::npos);
}

TEST_F(FlatFileTest, ADamagedIndexIsShownEmptyAndRefusesChanges)
{
    const UInt32 data = 12 + 8 + 2 * 132;
    const std::vector<std::pair<const char*, std::vector<CPStreamResIndex>>> cases = {
        {"out of order", {Entry('TEST', 2, data, 4), Entry('TEST', 1, data + 4, 4)}},
        {"a key twice", {Entry('TEST', 1, data, 4), Entry('TEST', 1, data + 4, 4)}},
        {"a block past the end", {Entry('TEST', 1, data, 4), Entry('TEST', 2, data + 4, 0xFFFFFF00)}},
        {"a block over the index", {Entry('TEST', 1, 12, 4), Entry('TEST', 2, data, 4)}},
        {"a record larger than its block", {Entry('TEST', 1, data, 4), [&] {
             CPStreamResIndex e = Entry('TEST', 2, data + 4, 8);
             e.blockSize = 2;
             return e;
         }()}},
    };
    for (const auto& [what, entries] : cases) {
        const std::string bytes = FlatFile(entries);
        std::ofstream(Path("flat.res"), std::ios::binary | std::ios::trunc) << bytes;
        CPStreamResourceStorage s(*file);
        EXPECT_TRUE(s.IsDamaged()) << what;
        EXPECT_EQ(s.Count('TEST'), 0) << what;
        try {
            Add(s, 'TEST', 3, "nouveau");
            ADD_FAILURE() << what << ": a change was accepted";
        } catch (SInt16 code) {
            EXPECT_EQ(code, kCPStreamVersionError) << what;
        }
        EXPECT_EQ(Bytes(), bytes) << what << ": the file changed";
    }
    // The same entries in order are read as they are.
    std::ofstream(Path("flat.res"), std::ios::binary | std::ios::trunc)
        << FlatFile({Entry('TEST', 1, data, 4, "Un"), Entry('TEST', 2, data + 4, 4)});
    CPStreamResourceStorage sound(*file);
    EXPECT_FALSE(sound.IsDamaged());
    EXPECT_EQ(sound.Count('TEST'), 2);
    Add(sound, 'TEST', 3, "nouveau");
    EXPECT_EQ(ReadBack(sound, 'TEST', 3), "nouveau");
}
