#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

#include "core/CPMemory.h"
#include "core/files/CPFileSync.h"
#include "core/files/CPResourceManager.h"
#include "core/text/PString.h"
#include "tests/support/Fixtures.h"

namespace fs = std::filesystem;

namespace {

// The resource forks made by the platform's own Resource Manager.
std::string Fork(const std::string& name) { return FixturesDir() + "/resource-forks/" + name; }

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string Bytes(Handle h) { return h ? std::string(*h, GetHandleSize(h)) : std::string(); }

Handle MakeHandle(const std::string& bytes)
{
    Handle h = NewHandle(UInt32(bytes.size()));
    std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

PString P(const char* s) { return PString(s); }

std::string NameOf(Handle h)
{
    Str255 name;
    GetResInfo(h, nullptr, nullptr, name);
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

// One resource as seen through the API.
struct Res {
    ResType type;
    ResID id;
    std::string name;
    ResAttributes attrs;
    std::string data;
    bool operator==(const Res&) const = default;
};

std::vector<Res> AllResources()
{
    std::vector<Res> all;
    for (SInt16 t = 1; t <= Count1Types(); ++t) {
        ResType type;
        Get1IndType(&type, t);
        for (SInt16 i = 1; i <= Count1Resources(type); ++i) {
            Handle h = Get1IndResource(type, i);
            ResID id;
            ResType back;
            GetResInfo(h, &id, &back, nullptr);
            EXPECT_EQ(back, type);
            all.push_back({type, id, NameOf(h), GetResAttrs(h), Bytes(h)});
        }
    }
    return all;
}

UInt32 Be(const std::string& b, size_t o, int width)
{
    UInt32 v = 0;
    for (int i = 0; i < width; ++i)
        v = (v << 8) | UInt8(b.at(o + size_t(i)));
    return v;
}

// An independent check of the classic layout: header, map header copy, zero handles,
// every list inside the map, every data offset inside the data area. Returns the
// number of references.
int CheckClassicFork(const std::string& b)
{
    const UInt32 dataOff = Be(b, 0, 4), mapOff = Be(b, 4, 4), dataLen = Be(b, 8, 4), mapLen = Be(b, 12, 4);
    EXPECT_EQ(dataOff, 256u);
    EXPECT_EQ(mapOff, dataOff + dataLen);
    EXPECT_EQ(size_t(mapOff) + mapLen, b.size());
    EXPECT_EQ(b.substr(mapOff, 16), b.substr(0, 16));
    EXPECT_EQ(Be(b, mapOff + 16, 4), 0u);
    EXPECT_EQ(Be(b, mapOff + 24, 2), 28u);
    const UInt32 typeList = mapOff + 28, nameList = mapOff + Be(b, mapOff + 26, 2);
    const UInt32 types = (Be(b, typeList, 2) + 1) & 0xFFFF;
    int refs = 0;
    for (UInt32 t = 0; t < types; ++t) {
        const UInt32 e = typeList + 2 + 8 * t;
        const UInt32 count = Be(b, e + 4, 2) + 1;
        const UInt32 list = typeList + Be(b, e + 6, 2);
        EXPECT_LE(list + 12 * count, nameList);
        for (UInt32 i = 0; i < count; ++i, ++refs) {
            const UInt32 r = list + 12 * i;
            const UInt32 nameOff = Be(b, r + 2, 2);
            if (nameOff != 0xFFFF) {
                EXPECT_LT(nameList + nameOff, b.size());
                EXPECT_LE(nameList + nameOff + 1 + UInt8(b[nameList + nameOff]), b.size());
            }
            EXPECT_EQ(UInt8(b[r + 4]) & resChanged, 0);
            const UInt32 at = Be(b, r + 5, 3);
            EXPECT_LE(at + 4 + Be(b, dataOff + at, 4), dataLen);
            EXPECT_EQ(Be(b, r + 8, 4), 0u);
        }
    }
    return refs;
}

class CPResourceManagerTest : public ::testing::Test {
protected:
    std::string dir;
    long liveHandles = CPLiveHandleCount();

    void SetUp() override
    {
        char pattern[] = "/tmp/zeb-rm-XXXXXX";
        dir = ::mkdtemp(pattern);
    }
    void TearDown() override
    {
        EXPECT_EQ(CurResFile(), kResFileNotOpened) << "a test left a resource file open";
        fs::remove_all(dir);
        EXPECT_EQ(CPLiveHandleCount(), liveHandles);
    }

    std::string Copy(const std::string& fixture)
    {
        const std::string path = dir + "/" + fixture;
        fs::copy_file(Fork(fixture), path);
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        return path;
    }

    ResFileRefNum Open(const std::string& path, SInt8 perm = fsRdWrPerm)
    {
        ResFileRefNum ref = kResFileNotOpened;
        EXPECT_EQ(FSOpenResourceFile(path, perm, &ref), noErr) << path;
        return ref;
    }

    std::vector<std::string> FolderEntries()
    {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

const std::vector<Res> kTestfile = {
    {'STR ', 128, "", 0, "\x26The String, without name or attributes"},
    {'STR ', 129, "The Name", 0, "\x27The String, with name and no attributes"},
    {'STR ', 130, "", resProtected | resPreload, "\x2CThe String, without name but with attributes"},
    {'STR ', 131, "The Name with Attributes", resSysHeap, "\x29The String, with both name and attributes"},
};

} // namespace

TEST_F(CPResourceManagerTest, ReadsTheFixtureForks)
{
    ZEB_REQUIRE_FIXTURE("resource-forks");
    ResFileRefNum ref = Open(Fork("testfile.rsrc"), fsRdPerm);
    EXPECT_EQ(CurResFile(), ref);
    // The fixture has four resources (its notes also mention an id 4011 that it lacks).
    EXPECT_EQ(AllResources(), kTestfile);
    EXPECT_EQ(Get1Resource('STR ', 4011), nullptr);
    EXPECT_EQ(ResError(), resNotFound);
    EXPECT_EQ(GetResFileAttrs(ref) & mapReadOnly, mapReadOnly);

    ResID id = 0;
    GetResInfo(Get1NamedResource('STR ', P("the name WITH attributes")), &id, nullptr, nullptr);
    EXPECT_EQ(id, 131);
    EXPECT_EQ(Get1NamedResource('STR ', P("The Nam")), nullptr);
    EXPECT_EQ(Get1NamedResource('TEXT', P("The Name")), nullptr);
    CloseResFile(ref);
    EXPECT_EQ(ResError(), noErr);

    ref = Open(Fork("empty.rsrc"), fsRdPerm);
    EXPECT_EQ(Count1Types(), 0);
    EXPECT_EQ(Count1Resources('STR '), 0);
    EXPECT_EQ(Get1IndResource('STR ', 1), nullptr);
    CloseResFile(ref);

    ref = Open(Fork("unicode.textClipping.rsrc"), fsRdPerm);
    const std::vector<Res> all = AllResources();
    ASSERT_EQ(all.size(), 4u);
    const std::vector<std::pair<ResType, ResID>> keys = {{'utxt', 256}, {'utf8', 256}, {'TEXT', 256}, {'drag', 128}};
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(all[i].type, keys[i].first);
        EXPECT_EQ(all[i].id, keys[i].second);
        EXPECT_EQ(all[i].name, "");
        EXPECT_EQ(all[i].attrs, 0);
    }
    EXPECT_EQ(all[1].data, "Here is some text, including \xC3\x9C\xC3\xB1\xC3\xAF\xC3\xA7\xC3\xB8\xE2\x88\x82\xC3\xA9!");
    EXPECT_EQ(all[2].data, "Here is some text, including \x86\x96\x95\x8D\xBF\xB6\x8E!");
    EXPECT_EQ(all[0].data.size(), 74u);
    EXPECT_EQ(all[0].data.substr(0, 4), std::string("\0H\0e", 4));
    EXPECT_EQ(all[3].data.size(), 64u);
    CloseResFile(ref);
}

TEST_F(CPResourceManagerTest, FixturesSurviveARoundTrip)
{
    ZEB_REQUIRE_FIXTURE("resource-forks");
    for (const char* fixture : {"testfile.rsrc", "empty.rsrc", "unicode.textClipping.rsrc"}) {
        SCOPED_TRACE(fixture);
        ResFileRefNum src = Open(Fork(fixture), fsRdPerm);
        const std::vector<Res> original = AllResources();
        const ResFileAttributes attrs = GetResFileAttrs(src);

        const std::string copy = dir + "/copy-" + fixture;
        ASSERT_EQ(FSCreateResourceFile(copy), noErr);
        ResFileRefNum dst = Open(copy);
        for (const Res& r : original) {
            Handle h = MakeHandle(r.data);
            AddResource(h, r.type, r.id, P(r.name.c_str()));
            ASSERT_EQ(ResError(), noErr);
            SetResAttrs(h, r.attrs);
        }
        SetResFileAttrs(dst, attrs);
        CloseResFile(dst);
        ASSERT_EQ(ResError(), noErr);
        CloseResFile(src);

        const std::string bytes = ReadFile(copy);
        EXPECT_EQ(CheckClassicFork(bytes), int(original.size()));
        dst = Open(copy, fsRdPerm);
        EXPECT_EQ(AllResources(), original);
        EXPECT_EQ(GetResFileAttrs(dst), attrs);
        CloseResFile(dst);
    }
}

TEST_F(CPResourceManagerTest, RewriteInPlaceKeepsResourcesAndHeaderBytes)
{
    ZEB_REQUIRE_FIXTURE("resource-forks/testfile.rsrc");
    const std::string path = Copy("testfile.rsrc");
    const std::string before = ReadFile(path);
    ResFileRefNum ref = Open(path);

    // The fixture's map is marked read-only: changes are refused, not dropped later.
    Handle extra = MakeHandle("\x05extra");
    AddResource(extra, 'STR ', 4011, P("Extra"));
    EXPECT_EQ(ResError(), wrPermErr);
    EXPECT_EQ(Count1Resources('STR '), 4);

    SetResFileAttrs(ref, ResFileAttributes(GetResFileAttrs(ref) & ~mapReadOnly));
    AddResource(extra, 'STR ', 4011, P("Extra"));
    ASSERT_EQ(ResError(), noErr);
    CloseResFile(ref);
    ASSERT_EQ(ResError(), noErr);

    const std::string after = ReadFile(path);
    EXPECT_EQ(CheckClassicFork(after), 5);
    // Reserved and application bytes of the header are kept.
    EXPECT_EQ(after.substr(16, 240), before.substr(16, 240));
    ref = Open(path, fsRdPerm);
    std::vector<Res> expected = kTestfile;
    expected.push_back({'STR ', 4011, "Extra", 0, "\x05extra"});
    EXPECT_EQ(AllResources(), expected);
    EXPECT_EQ(GetResFileAttrs(ref) & mapReadOnly, 0);
    CloseResFile(ref);
}

TEST_F(CPResourceManagerTest, ChangesReachTheFileAtUpdateOrClose)
{
    const std::string path = dir + "/doc.rsrc";
    ASSERT_EQ(FSCreateResourceFile(path), noErr);
    EXPECT_EQ(FSCreateResourceFile(path), dupFNErr);
    EXPECT_EQ(CheckClassicFork(ReadFile(path)), 0);

    ResFileRefNum ref = Open(path);
    Handle a = MakeHandle("alpha");
    Handle b = MakeHandle("beta");
    Handle c = MakeHandle("");
    AddResource(a, 'CATE', 1, P("Loyer"));
    AddResource(b, 'CATE', -5, nullptr);
    AddResource(c, 'MODE', 300, P("Chèque"));
    EXPECT_EQ(ResError(), noErr);
    EXPECT_EQ(Count1Resources('CATE'), 2);
    EXPECT_EQ(Get1IndResource('CATE', 2), b);
    EXPECT_EQ(HomeResFile(c), ref);

    // Nothing reaches the disk before the update.
    EXPECT_EQ(CheckClassicFork(ReadFile(path)), 0);
    UpdateResFile(ref);
    EXPECT_EQ(ResError(), noErr);
    EXPECT_EQ(CheckClassicFork(ReadFile(path)), 3);

    // Data change, rename, removal.
    SetHandleSize(a, 8);
    std::memcpy(*a, "ALPHA-XL", 8);
    ChangedResource(a);
    WriteResource(a);
    SetResInfo(b, -5, P("Renommé"));
    RemoveResource(c);
    EXPECT_EQ(ResError(), noErr);
    DisposeHandle(c);
    EXPECT_EQ(Count1Types(), 1);
    CloseResFile(ref);
    EXPECT_EQ(ResError(), noErr);

    ref = Open(path);
    EXPECT_EQ(AllResources(), (std::vector<Res>{{'CATE', 1, "Loyer", 0, "ALPHA-XL"},
                                                {'CATE', -5, "Renommé", 0, "beta"}}));
    // A rename alone is written by the close.
    SetResInfo(Get1Resource('CATE', 1), 1, P("Loyer 2024"));
    CloseResFile(ref);
    ref = Open(path);
    EXPECT_EQ(NameOf(Get1Resource('CATE', 1)), "Loyer 2024");
    CloseResFile(ref);
}

// A write that would put the file's own bytes back is left out: the file is the same
// inode, untouched. A change, or a file another program touched, is written as before.
TEST_F(CPResourceManagerTest, UnchangedContentIsNotWrittenAgain)
{
    const std::string path = dir + "/same.rsrc";
    ASSERT_EQ(FSCreateResourceFile(path), noErr);
    ResFileRefNum ref = Open(path);
    Handle a = MakeHandle("alpha");
    AddResource(a, 'CATE', 1, P("Loyer"));
    UpdateResFile(ref);
    ASSERT_EQ(ResError(), noErr);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    // The same bytes again, marked changed: nothing is written.
    std::memcpy(*a, "alpha", 5);
    ChangedResource(a);
    WriteResource(a);
    UpdateResFile(ref);
    EXPECT_EQ(ResError(), noErr);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(GetResFileAttrs(ref) & mapChanged, 0);

    // Another program rewrote the file in place: our state is written back over it.
    const std::string ours = ReadFile(path);
    {
        std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(0);
        out.write("\x01", 1);
    }
    ChangedResource(a);
    UpdateResFile(ref);
    EXPECT_EQ(ResError(), noErr);
    EXPECT_EQ(ReadFile(path), ours);
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    // A real change reaches the file (of the same size: written over it in place).
    std::memcpy(*a, "ALPHA", 5);
    ChangedResource(a);
    UpdateResFile(ref);
    EXPECT_EQ(ResError(), noErr);
    EXPECT_NE(ReadFile(path), ours);
    EXPECT_EQ(ReadFile(path).size(), ours.size());
    CloseResFile(ref);
    ref = Open(path);
    EXPECT_EQ(Bytes(Get1Resource('CATE', 1)), "ALPHA");
    CloseResFile(ref);
}

// A rewrite of the same size is flushed to its journal, then written over the file in
// place: one flush, no rename, no folder flush but at the journal's creation; the journal
// goes once a whole file was renamed over the file, and at the close, the file flushed.
TEST_F(CPResourceManagerTest, SameSizeRewritesGoInPlaceAfterTheirJournal)
{
    const std::string path = dir + "/budget.rsrc";
    const std::string journal = dir + "/.budget.rsrc.journal";
    ASSERT_EQ(FSCreateResourceFile(path), noErr);
    ResFileRefNum ref = Open(path);
    Handle a = MakeHandle("alpha");
    AddResource(a, 'BUDG', 1, P("Janvier"));
    UpdateResFile(ref);
    ASSERT_EQ(ResError(), noErr);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    // {bytes, flushes}: the first with the journal's creation.
    const struct {
        const char* bytes;
        uint64_t flushes;
    } steps[] = {{"ALPHA", 2}, {"alphA", 1}, {"Alpha", 1}};
    for (const auto& step : steps) {
        std::memcpy(*a, step.bytes, 5);
        ChangedResource(a);
        const CPFileSyncCounts was = CPGetFileSyncCounts();
        UpdateResFile(ref);
        EXPECT_EQ(ResError(), noErr) << step.bytes;
        const CPFileSyncCounts now = CPGetFileSyncCounts();
        EXPECT_EQ(now.flushes - was.flushes, step.flushes) << step.bytes;
        EXPECT_EQ(now.renames, was.renames) << step.bytes;
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << step.bytes;
        EXPECT_NE(ReadFile(path).find(step.bytes), std::string::npos) << step.bytes;
        EXPECT_TRUE(fs::exists(journal)) << step.bytes;
    }
    // A change of size: the whole file renamed over it, then the journal's removal.
    SetHandleSize(a, 7);
    std::memcpy(*a, "alpha-2", 7);
    ChangedResource(a);
    CPFileSyncCounts was = CPGetFileSyncCounts();
    UpdateResFile(ref);
    EXPECT_EQ(ResError(), noErr);
    EXPECT_EQ(CPGetFileSyncCounts().flushes - was.flushes, 3u);
    EXPECT_EQ(CPGetFileSyncCounts().renames - was.renames, 1u);
    EXPECT_FALSE(fs::exists(journal));
    std::memcpy(*a, "ALPHA-2", 7);
    ChangedResource(a);
    UpdateResFile(ref);
    EXPECT_TRUE(fs::exists(journal));
    was = CPGetFileSyncCounts();
    CloseResFile(ref);
    EXPECT_EQ(CPGetFileSyncCounts().flushes - was.flushes, 2u);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"budget.rsrc"});
    ref = Open(path, fsRdPerm);
    EXPECT_EQ(Bytes(Get1Resource('BUDG', 1)), "ALPHA-2");
    CloseResFile(ref);
}

// A kill or a power cut after a journal's slot was flushed leaves the file torn or behind
// it: the opening reads the bytes of the latest whole slot, and writes them back when it
// may write. A slot cut short leaves the other one; a journal whose slots are all cut
// short, or that stands for another file, is left out (and removed).
TEST_F(CPResourceManagerTest, AJournalLeftByAKillIsPutBackAtOpening)
{
    const std::string path = dir + "/budget.rsrc";
    const std::string journal = dir + "/.budget.rsrc.journal";
    // The file after "alpha", then "ALPHA" and "BETA!" in place; the journal they left.
    std::string old, whole, kept;
    auto session = [&] {
        fs::remove(path);
        EXPECT_EQ(FSCreateResourceFile(path), noErr);
        ResFileRefNum ref = Open(path);
        Handle a = MakeHandle("alpha");
        AddResource(a, 'BUDG', 1, P("Janvier"));
        UpdateResFile(ref);
        old = ReadFile(path);
        for (const char* bytes : {"ALPHA", "BETA!"}) {
            std::memcpy(*a, bytes, 5);
            ChangedResource(a);
            UpdateResFile(ref);
        }
        kept = ReadFile(journal);
        whole = ReadFile(path);
        CloseResFile(ref);
    };
    auto overwrite = [&](const std::string& bytes) {   // in place: same inode, same size
        std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(0);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    };
    auto torn = [&] { return whole.substr(0, whole.size() / 2) + std::string(whole.size() - whole.size() / 2, '\x7f'); };

    // The file torn, the journal whole: a reading opening reads it and writes nothing.
    session();
    ASSERT_EQ(kept.size(), 2 * (68 + whole.size()));
    overwrite(torn());
    WriteFileBytes(journal, kept);
    ResFileRefNum ref = Open(path, fsRdPerm);
    EXPECT_EQ(Bytes(Get1Resource('BUDG', 1)), "BETA!");
    CloseResFile(ref);
    EXPECT_EQ(ReadFile(path), torn());
    EXPECT_TRUE(fs::exists(journal));

    // {journal, file, bytes read}: whole over a torn file; the latest slot (the second,
    // at the start) cut short; both cut short over a whole file; standing for a file
    // since replaced by another (another inode).
    struct Case {
        const char* what;
        std::function<void()> leave;
        const char* read;
    };
    const Case cases[] = {
        {"whole", [&] { overwrite(torn()); WriteFileBytes(journal, kept); }, "BETA!"},
        {"latest cut", [&] {
             overwrite(torn());
             std::string cut = kept;
             cut[68 + 300] ^= 1;
             WriteFileBytes(journal, cut);
         }, "ALPHA"},
        {"both cut", [&] {
             std::string cut = kept;
             cut[68 + 300] ^= 1;
             cut[68 + whole.size() + 68 + 300] ^= 1;
             WriteFileBytes(journal, cut);
         }, "BETA!"},
        {"another file", [&] {
             WriteFileBytes(dir + "/copy.rsrc", old);
             ASSERT_EQ(::rename((dir + "/copy.rsrc").c_str(), path.c_str()), 0);
             WriteFileBytes(journal, kept);
         }, "alpha"},
    };
    for (const Case& c : cases) {
        session();
        c.leave();
        ref = Open(path);
        EXPECT_EQ(Bytes(Get1Resource('BUDG', 1)), c.read) << c.what;
        EXPECT_FALSE(fs::exists(journal)) << c.what;
        CloseResFile(ref);
        ref = Open(path, fsRdPerm);   // the file itself whole now
        EXPECT_EQ(Bytes(Get1Resource('BUDG', 1)), c.read) << c.what;
        CloseResFile(ref);
    }
}

TEST_F(CPResourceManagerTest, RefusedCalls)
{
    const std::string path = dir + "/doc.rsrc";
    ASSERT_EQ(FSCreateResourceFile(path), noErr);
    ResFileRefNum ref = Open(path);
    Handle a = MakeHandle("one");
    AddResource(a, 'CATE', 7, P("Un"));

    // A second resource with an existing id is refused, not added.
    Handle dup = MakeHandle("two");
    AddResource(dup, 'CATE', 7, P("Deux"));
    EXPECT_EQ(ResError(), addResFailed);
    EXPECT_EQ(Count1Resources('CATE'), 1);
    // A handle that already is a resource, and no handle at all.
    AddResource(a, 'CATE', 8, nullptr);
    EXPECT_EQ(ResError(), addResFailed);
    AddResource(nullptr, 'CATE', 9, nullptr);
    EXPECT_EQ(ResError(), addResFailed);
    // An id change onto an existing id.
    AddResource(dup, 'CATE', 8, nullptr);
    SetResInfo(dup, 7, nullptr);
    EXPECT_EQ(ResError(), addResFailed);
    // Not a resource.
    Handle plain = MakeHandle("x");
    for (auto call : {+[](Handle h) { RemoveResource(h); }, +[](Handle h) { ChangedResource(h); },
                      +[](Handle h) { GetResInfo(h, nullptr, nullptr, nullptr); }}) {
        call(plain);
        EXPECT_NE(ResError(), noErr);
    }
    DisposeHandle(plain);
    // A protected resource keeps its name and place.
    SetResAttrs(a, resProtected);
    SetResInfo(a, 7, P("Autre"));
    EXPECT_EQ(ResError(), resAttrErr);
    RemoveResource(a);
    EXPECT_EQ(ResError(), rmvResFailed);
    EXPECT_EQ(NameOf(a), "Un");
    CloseResFile(ref);

    // Read-only opening refuses changes.
    ref = Open(path, fsRdPerm);
    Handle more = MakeHandle("more");
    AddResource(more, 'CATE', 20, nullptr);
    EXPECT_EQ(ResError(), wrPermErr);
    DisposeHandle(more);
    SetResInfo(Get1Resource('CATE', 8), 8, P("Huit"));
    EXPECT_EQ(ResError(), wrPermErr);
    CloseResFile(ref);
    EXPECT_EQ(ResError(), noErr);

    UseResFile(1234);
    EXPECT_EQ(ResError(), resFNotFound);
    CloseResFile(1234);
    EXPECT_EQ(ResError(), resFNotFound);
    EXPECT_EQ(Get1Resource('CATE', 8), nullptr);
    EXPECT_EQ(ResError(), resFNotFound);
}

TEST_F(CPResourceManagerTest, DamagedFilesAreRefused)
{
    ZEB_REQUIRE_FIXTURE("resource-forks/testfile.rsrc");
    const std::string good = ReadFile(Fork("testfile.rsrc"));
    auto patched = [&](size_t offset, std::string bytes) {
        std::string b = good;
        b.replace(offset, bytes.size(), bytes);
        return b;
    };
    const size_t map = 0x1B6, typeList = map + 28, firstRef = typeList + 0x0A;
    const struct {
        const char* what;
        std::string bytes;
        OSErr error;
    } cases[] = {
        {"empty file", "", eofErr},
        {"short header", good.substr(0, 10), mapReadErr},
        {"truncated map", good.substr(0, good.size() - 20), mapReadErr},
        {"map beyond the end", patched(4, std::string("\0\0\x10\0", 4)), mapReadErr},
        {"data length beyond the end", patched(8, std::string("\0\x01\0\0", 4)), mapReadErr},
        {"type count too large", patched(typeList, std::string("\0\x40", 2)), mapReadErr},
        {"reference count too large", patched(typeList + 6, std::string("\x30\0", 2)), mapReadErr},
        {"data offset outside the data", patched(firstRef + 5, std::string("\0\x10\0", 3)), mapReadErr},
        {"data length outside the data", patched(256, std::string("\0\0\x10\0", 4)), mapReadErr},
        {"name outside the map", patched(firstRef + 12 + 2, std::string("\x10\0", 2)), mapReadErr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir + "/bad.rsrc";
        WriteFileBytes(path, c.bytes);
        ResFileRefNum ref = 99;
        EXPECT_EQ(FSOpenResourceFile(path, fsRdWrPerm, &ref), c.error);
        EXPECT_EQ(ref, kResFileNotOpened);
        EXPECT_EQ(ReadFile(path), c.bytes);
    }
    ResFileRefNum ref;
    EXPECT_EQ(FSOpenResourceFile(dir + "/missing.rsrc", fsRdPerm, &ref), fnfErr);
    EXPECT_EQ(FSOpenResourceFile(dir, fsRdPerm, &ref), fnfErr);
}

TEST_F(CPResourceManagerTest, FailedWriteLeavesTheOldFileWhole)
{
    const std::string path = dir + "/doc.rsrc";
    ASSERT_EQ(FSCreateResourceFile(path), noErr);
    ResFileRefNum ref = Open(path);
    AddResource(MakeHandle(std::string(600, 'a')), 'DATA', 1, P("Premier"));
    UpdateResFile(ref);
    ASSERT_EQ(ResError(), noErr);
    const std::string before = ReadFile(path);
    const auto mode = fs::status(path).permissions();

    // The file system refuses files beyond 2000 bytes: the new map cannot be written.
    AddResource(MakeHandle(std::string(5000, 'b')), 'DATA', 2, nullptr);
    rlimit old;
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 2000;
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    UpdateResFile(ref);
    const OSErr failed = ResError();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_NE(failed, noErr);
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(fs::status(path).permissions(), mode);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"doc.rsrc"});  // no temporary left
    EXPECT_EQ(GetResFileAttrs(ref) & mapChanged, mapChanged);        // still to be written

    UpdateResFile(ref);
    EXPECT_EQ(ResError(), noErr);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"doc.rsrc"});
    CloseResFile(ref);
    ref = Open(path, fsRdPerm);
    EXPECT_EQ(Count1Resources('DATA'), 2);
    CloseResFile(ref);
}

TEST_F(CPResourceManagerTest, WritesKeepModeAndFollowLinks)
{
    const std::string path = dir + "/doc.rsrc";
    ASSERT_EQ(FSCreateResourceFile(path), noErr);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const std::string link = dir + "/link.rsrc";
    fs::create_symlink(path, link);

    ResFileRefNum ref = Open(link);
    AddResource(MakeHandle("x"), 'DATA', 1, nullptr);
    CloseResFile(ref);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(CheckClassicFork(ReadFile(path)), 1);
}

TEST_F(CPResourceManagerTest, FormatLimitsAreRefusedNotWrapped)
{
    const std::string path = dir + "/doc.rsrc";
    ASSERT_EQ(FSCreateResourceFile(path), noErr);
    ResFileRefNum ref = Open(path);
    // A resource that ends past the 24-bit data offsets leaves no room for another.
    Handle big = NewHandle(0xFFFFFF);
    AddResource(big, 'DATA', 1, nullptr);
    EXPECT_EQ(ResError(), noErr);
    Handle next = MakeHandle("n");
    AddResource(next, 'DATA', 2, nullptr);
    EXPECT_EQ(ResError(), addResFailed);
    DisposeHandle(next);
    RemoveResource(big);
    DisposeHandle(big);
    CloseResFile(ref);
    EXPECT_EQ(ResError(), noErr);
}

TEST_F(CPResourceManagerTest, UniqueIdsAndTheChainOfFiles)
{
    const std::string first = dir + "/first.rsrc", second = dir + "/second.rsrc";
    ASSERT_EQ(FSCreateResourceFile(first), noErr);
    ASSERT_EQ(FSCreateResourceFile(second), noErr);
    ResFileRefNum one = Open(first);
    AddResource(MakeHandle("1"), 'TYPE', 128, nullptr);
    AddResource(MakeHandle("1"), 'TYPE', 130, nullptr);
    EXPECT_EQ(Unique1ID('TYPE'), 129);
    EXPECT_EQ(Unique1ID('TYPE'), 131);
    EXPECT_EQ(Unique1ID('OTHR'), 132);
    AddResource(MakeHandle("1"), 'TYPE', 32767, nullptr);
    CPSetUniqueIDCursor(32767);
    EXPECT_EQ(Unique1ID('TYPE'), 0);  // the generator passes through 0
    EXPECT_EQ(Unique1ID('TYPE'), 1);

    ResFileRefNum two = Open(second);
    EXPECT_EQ(CurResFile(), two);
    AddResource(MakeHandle("2"), 'TYPE', 5, P("Deux"));
    EXPECT_EQ(Get1Resource('TYPE', 128), nullptr);       // this file only
    Handle fromFirst = GetResource('TYPE', 128);        // down the chain
    ASSERT_NE(fromFirst, nullptr);
    EXPECT_EQ(HomeResFile(fromFirst), one);
    UseResFile(one);
    EXPECT_EQ(GetResource('TYPE', 5), nullptr);          // later files are not searched
    EXPECT_EQ(GetNamedResource('TYPE', P("deux")), nullptr);
    UseResFile(two);
    EXPECT_NE(GetNamedResource('TYPE', P("deux")), nullptr);

    // A second open of the same file gives the same reference and needs its own close.
    ResFileRefNum again = Open(first);
    EXPECT_EQ(again, one);
    CloseResFile(again);
    EXPECT_EQ(Count1Resources('TYPE'), 3);
    CloseResFile(one);
    EXPECT_EQ(CurResFile(), two);
    CloseResFile(two);
    EXPECT_EQ(CurResFile(), kResFileNotOpened);

    // Detached handles are the caller's; the file keeps its copy.
    one = Open(first);
    Handle h = Get1Resource('TYPE', 128);
    DetachResource(h);
    EXPECT_EQ(HomeResFile(h), kResFileNotOpened);
    EXPECT_EQ(Bytes(Get1Resource('TYPE', 128)), "1");
    DisposeHandle(h);
    CloseResFile(one);
}

TEST_F(CPResourceManagerTest, CreateResourceFork)
{
    const std::string data = dir + "/data";
    WriteFileBytes(data, "already here");
    EXPECT_EQ(FSCreateResourceFork(data), errFSForkExists);
    EXPECT_EQ(ReadFile(data), "already here");

    const std::string empty = dir + "/empty";
    WriteFileBytes(empty, "");
    EXPECT_EQ(FSCreateResourceFork(empty), noErr);
    EXPECT_EQ(CheckClassicFork(ReadFile(empty)), 0);
    EXPECT_EQ(FSCreateResourceFork(dir + "/new"), noErr);
    EXPECT_EQ(ReadFile(dir + "/new"), ReadFile(empty));
    EXPECT_EQ(FSCreateResourceFork(dir + "/no/such/folder"), fnfErr);
}

TEST_F(CPResourceManagerTest, AnOpenFileFollowsItsFile)
{
    const std::string a = dir + "/a.rsrc", b = dir + "/b.rsrc";
    ASSERT_EQ(FSCreateResourceFile(a), noErr);
    ResFileRefNum ref = Open(a);
    AddResource(MakeHandle("1"), 'DATA', 1, nullptr);
    UpdateResFile(ref);
    fs::rename(a, b);
    EXPECT_EQ(CPGetResFilePath(ref), b);
    AddResource(MakeHandle("2"), 'DATA', 2, nullptr);
    CloseResFile(ref);
    EXPECT_EQ(ResError(), noErr);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"b.rsrc"});
    EXPECT_EQ(CheckClassicFork(ReadFile(b)), 2);

    // A deleted file is not brought back under its old name.
    ref = Open(b);
    fs::remove(b);
    AddResource(MakeHandle("3"), 'DATA', 3, nullptr);
    UpdateResFile(ref);
    EXPECT_EQ(ResError(), fnfErr);
    CloseResFile(ref);
    EXPECT_EQ(ResError(), fnfErr);
    EXPECT_TRUE(FolderEntries().empty());
}

namespace {

void Put(std::string& b, size_t o, UInt32 v, int width)
{
    for (int i = width - 1; i >= 0; --i, v >>= 8)
        b.at(o + size_t(i)) = char(v & 0xFF);
}

// A hand-made fork: each type lists its references (id, data offset); the data area is
// blocks of the given sizes laid end to end, and the name list (namesRoom bytes) follows
// the reference lists. Counts may be forced to lie, as a damaged or hostile file would.
struct CraftedType {
    ResType type;
    std::vector<std::pair<ResID, UInt32>> refs;   // id, offset in the data area
    int claimedCount = -1;                        // -1: the real count
};

std::string CraftFork(const std::vector<UInt32>& blockSizes, const std::vector<CraftedType>& types,
                      size_t namesRoom = 0)
{
    std::string data;
    for (UInt32 size : blockSizes) {
        std::string block(4 + size, 'd');
        Put(block, 0, size, 4);
        data += block;
    }
    size_t refCount = 0;
    for (const auto& t : types)
        refCount += t.refs.size();
    const size_t typeListLen = 2 + 8 * types.size();
    const size_t nameList = 28 + typeListLen + 12 * refCount;
    const size_t mapLen = nameList + namesRoom;
    std::string b(256 + data.size() + mapLen, '\0');
    Put(b, 0, 256, 4);
    Put(b, 4, UInt32(256 + data.size()), 4);
    Put(b, 8, UInt32(data.size()), 4);
    Put(b, 12, UInt32(mapLen), 4);
    b.replace(256, data.size(), data);
    const size_t map = 256 + data.size();
    Put(b, map + 24, 28, 2);
    Put(b, map + 26, UInt32(nameList), 2);
    Put(b, map + 28, UInt32(types.size() - 1), 2);
    size_t list = typeListLen;
    for (size_t t = 0; t < types.size(); ++t) {
        const size_t e = map + 28 + 2 + 8 * t;
        Put(b, e, types[t].type, 4);
        const int count = types[t].claimedCount >= 0 ? types[t].claimedCount : int(types[t].refs.size());
        Put(b, e + 4, UInt32(count - 1), 2);
        Put(b, e + 6, UInt32(list), 2);
        for (const auto& [id, at] : types[t].refs) {
            const size_t r = map + 28 + list;
            Put(b, r, UInt16(id), 2);
            Put(b, r + 2, 0xFFFF, 2);
            Put(b, r + 5, at, 3);
            list += 12;
        }
    }
    return b;
}

} // namespace

TEST_F(CPResourceManagerTest, HostileMapsAreRefusedAtOpening)
{
    // Four thousand references to one 1 MiB block: a 1 MiB file asking for 4 GB.
    CraftedType shared{'DATA', {}};
    for (ResID id = 1; id <= 4000; ++id)
        shared.refs.push_back({id, 0});
    // 'AUTO' claims 4 references for one, 'DEVI' 33 for two: their lists run into the next.
    const CraftedType autoTooMany{'AUTO', {{1, 0}}, 4};
    const CraftedType deviTooMany{'DEVI', {{1, 8}, {2, 16}}, 33};
    const CraftedType next{'CATE', {{1, 24}}};
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"references sharing one block", CraftFork({1u << 20}, {shared})},
        {"two references to one block", CraftFork({4, 4}, {{'DATA', {{1, 0}, {2, 0}}}})},
        {"a reference inside another's data", CraftFork({12}, {{'DATA', {{1, 0}, {2, 4}}}})},
        {"an id twice in a type", CraftFork({4, 4}, {{'DATA', {{7, 0}, {7, 8}}}})},
        {"an id twice across two entries of a type",
         CraftFork({4, 4}, {{'DATA', {{7, 0}}}, {'DATA', {{7, 8}}}})},
        // A type listed twice is refused whatever its lists hold.
        {"a type listed twice", CraftFork({4, 4}, {{'DATA', {{7, 0}}}, {'DATA', {{8, 8}}}})},
        {"a type listed twice, apart",
         CraftFork({4, 4, 4}, {{'DATA', {{7, 0}}}, {'CATE', {{1, 8}}}, {'DATA', {{8, 16}}}})},
        {"'AUTO' running into the next list", CraftFork({4, 4, 4, 4}, {autoTooMany, {'DEVI', {{1, 8}, {2, 16}}}, next}, 600)},
        {"'DEVI' running into the next list", CraftFork({4, 4, 4, 4}, {{'AUTO', {{1, 0}}}, deviTooMany, next}, 600)},
        {"the last list running into the names", CraftFork({4, 4}, {{'AUTO', {{1, 0}}}, {'CATE', {{1, 8}}, 3}}, 600)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir + "/hostile.rsrc";
        WriteFileBytes(path, c.bytes);
        ResFileRefNum ref = 99;
        EXPECT_EQ(FSOpenResourceFile(path, fsRdWrPerm, &ref), mapReadErr);
        EXPECT_EQ(ref, kResFileNotOpened);
        EXPECT_EQ(ReadFile(path), c.bytes);
    }

    // The same layouts told truthfully open, data and ids intact.
    const std::string path = dir + "/honest.rsrc";
    WriteFileBytes(path, CraftFork({4, 4, 4, 4}, {{'AUTO', {{1, 0}}}, {'DEVI', {{1, 8}, {2, 16}}}, next}, 600));
    ResFileRefNum ref = Open(path, fsRdPerm);
    EXPECT_EQ(Count1Types(), 3);
    EXPECT_EQ(Count1Resources('DEVI'), 2);
    EXPECT_EQ(Bytes(Get1Resource('DEVI', 2)), "dddd");
    CloseResFile(ref);
}

TEST_F(CPResourceManagerTest, WriterAndReaderShareTheSizeLimit)
{
    const std::string path = dir + "/doc.rsrc";
    ASSERT_EQ(FSCreateResourceFile(path), noErr);
    ResFileRefNum ref = Open(path);
    AddResource(MakeHandle("petit"), 'DATA', 1, nullptr);
    UpdateResFile(ref);
    ASSERT_EQ(ResError(), noErr);
    const std::string before = ReadFile(path);

    // Added at 65 MiB: refused at once.
    Handle huge = NewHandle(65u << 20);
    ASSERT_NE(huge, nullptr);
    AddResource(huge, 'DATA', 2, nullptr);
    EXPECT_EQ(ResError(), addResFailed);
    EXPECT_EQ(Count1Resources('DATA'), 1);
    DisposeHandle(huge);

    // Grown to 65 MiB after the add: the write is refused and the file stays as it was.
    Handle grows = MakeHandle("x");
    AddResource(grows, 'DATA', 3, nullptr);
    ASSERT_EQ(ResError(), noErr);
    SetHandleSize(grows, 65u << 20);
    ASSERT_EQ(GetHandleSize(grows), 65u << 20);
    ChangedResource(grows);
    UpdateResFile(ref);
    EXPECT_EQ(ResError(), addResFailed);
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"doc.rsrc"});

    // Back under the limit, the same file is written and read again.
    SetHandleSize(grows, 60u << 20);
    CloseResFile(ref);
    EXPECT_EQ(ResError(), noErr);
    ref = Open(path, fsRdPerm);
    EXPECT_EQ(GetHandleSize(Get1Resource('DATA', 3)), 60u << 20);
    CloseResFile(ref);
}
