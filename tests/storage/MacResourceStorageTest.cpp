#include <algorithm>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>

#include <sys/resource.h>

#include "tests/storage/StorageTestSupport.h"
#include "tests/support/TestText.h"

namespace {

constexpr OSType kType = 'CATE';
const CPResTypeKey kKey = CPResTypeKey(kType);

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Add(CPResourceStorage& s, ResID id, const char* name, const std::string& bytes, SInt16* pos = nullptr)
{
    s.Add(kKey, id, CPDataEncoding::BigEndian(), PString::FromUTF8(name), bytes.data(), UInt32(bytes.size()), pos);
}

std::string ReadAll(CPResourceStorage& s, ResID id)
{
    std::string bytes(s.Size(kKey, id), '\0');
    CPDataEncoding context;
    EXPECT_EQ(s.Read(kKey, id, context, bytes.data(), UInt32(bytes.size())), bytes.size());
    EXPECT_EQ(context, CPDataEncoding::BigEndian());
    return bytes;
}

std::string NameOf(CPResourceStorage& s, ResID id)
{
    Str255 name = {};
    s.GetName(kKey, id, name);
    return StringWithPString(name);
}

// The code and message of the CPException body threw.
std::pair<SInt16, std::string> ExceptionOf(const std::function<void()>& body)
{
    try {
        body();
    } catch (const CPException& e) {
        return {e.GetCode(), e.GetMessage().ToUTF8()};
    } catch (...) {
        return {0, "other"};
    }
    return {0, "none"};
}

// What a fresh open of a copy of the side file holds: proves it is on disk.
std::vector<std::pair<ResID, std::string>> OnDisk(const std::string& sidePath, const std::string& scratch)
{
    std::filesystem::copy_file(sidePath, scratch, std::filesystem::copy_options::overwrite_existing);
    ResFileRefNum ref;
    EXPECT_EQ(FSOpenResourceFile(scratch, fsRdPerm, &ref), noErr);
    MacResourceStorage s(ref);
    std::vector<std::pair<ResID, std::string>> all;
    for (SInt16 i = 1; i <= s.Count(kKey); ++i) {
        const ResID id = s.IdAt(kKey, i);
        all.emplace_back(id, NameOf(s, id));
    }
    CloseResFile(ref);
    return all;
}

class MacResourceStorageTest : public StorageTest {};

} // namespace

TEST_F(MacResourceStorageTest, RecordsSurviveCloseAndReopen)
{
    const CPFileSpec spec = Spec("Compte");
    Document doc = Document::Create(spec);
    CPDataEncoding format;
    doc.storage->GetFormat(format);
    EXPECT_EQ(format, CPDataEncoding::BigEndian());
    EXPECT_EQ(doc.storage->OpenType(kType), kKey);

    const std::string bytes("\x00\x01\xFF\x80 loyer\x00", 10);
    SInt16 position = 0;
    Add(*doc.storage, 300, "Loyer", bytes, &position);
    EXPECT_EQ(position, 1);
    Add(*doc.storage, 301, "Électricité", "abc", &position);
    EXPECT_EQ(position, 2);
    doc.Close();

    doc = Document::Open(spec);
    EXPECT_EQ(doc.storage->Count(kKey), 2);
    EXPECT_EQ(ReadAll(*doc.storage, 300), bytes);
    EXPECT_EQ(NameOf(*doc.storage, 300), "Loyer");
    EXPECT_EQ(NameOf(*doc.storage, 301), "Électricité");
    EXPECT_EQ(doc.storage->IdByName(kKey, PString("loyer")), 300);
    EXPECT_TRUE(doc.storage->ExistsNamed(kKey, PString("Loyer")));
    EXPECT_FALSE(doc.storage->ExistsNamed(kKey, PString("Loyers")));
    EXPECT_EQ(doc.storage->IdAt(kKey, 2), 301);

    // Replace with another size, remove: on disk at once.
    doc.storage->Replace(kKey, 300, CPDataEncoding::BigEndian(), "longer bytes", 12);
    doc.storage->Remove(kKey, 301);
    EXPECT_EQ(OnDisk(Path("Compte.rsrc"), Path("scratch")), (std::vector<std::pair<ResID, std::string>>{{300, "Loyer"}}));
    doc.Close();
    doc = Document::Open(spec);
    EXPECT_EQ(ReadAll(*doc.storage, 300), "longer bytes");
    EXPECT_FALSE(doc.storage->Exists(kKey, 301));
    doc.Close();
}

TEST_F(MacResourceStorageTest, RenameReachesTheFileAtOnce)
{
    Document doc = Document::Create(Spec("Compte"));
    Add(*doc.storage, 5, "Essence", "x");
    doc.storage->Rename(kKey, 5, PString("Carburant"));
    EXPECT_EQ(OnDisk(Path("Compte.rsrc"), Path("scratch")),
              (std::vector<std::pair<ResID, std::string>>{{5, "Carburant"}}));
    doc.Close();
    doc = Document::Open(Spec("Compte"));
    EXPECT_EQ(NameOf(*doc.storage, 5), "Carburant");
    doc.Close();
}

TEST_F(MacResourceStorageTest, UniqueIdsAreNeverZeroNorTaken)
{
    Document doc = Document::Create(Spec("Compte"));
    Add(*doc.storage, 32767, "Dernier", "x");
    Add(*doc.storage, 1, "Un", "x");
    ResFileRefNum saved = CurResFile();
    UseResFile(ResFileRefNum(doc.storage->GetRefNum()));
    CPSetUniqueIDCursor(32767);   // the generator's next answers would be 32767, then 0
    UseResFile(saved);
    const ResID id = doc.storage->UniqueID(kKey);
    EXPECT_NE(id, 0);
    EXPECT_NE(id, 32767);
    EXPECT_NE(id, 1);
    EXPECT_FALSE(doc.storage->Exists(kKey, id));
    doc.Close();
}

TEST_F(MacResourceStorageTest, AnExistingIdIsRefusedNotDuplicated)
{
    Document doc = Document::Create(Spec("Compte"));
    Add(*doc.storage, 7, "Loyer", "first");
    EXPECT_EQ(BareCode([&] { Add(*doc.storage, 7, "Autre", "second"); }), kCPAlreadyExistsError);
    EXPECT_EQ(doc.storage->Count(kKey), 1);
    EXPECT_EQ(ReadAll(*doc.storage, 7), "first");
    EXPECT_EQ(NameOf(*doc.storage, 7), "Loyer");
    doc.Close();
}

TEST_F(MacResourceStorageTest, AnAddTheFileRefusesIsNotTakenForDone)
{
    const CPFileSpec spec = Spec("Compte");
    Document doc = Document::Create(spec);
    Add(*doc.storage, 1, "Un", "1");
    doc.Close();

    // Opened for reading only: the Resource Manager refuses the change.
    doc = Document::Open(spec, kCPReadPermission);
    auto [code, message] = ExceptionOf([&] { Add(*doc.storage, 2, "Deux", "2"); });
    EXPECT_EQ(code, wrPermErr);
    EXPECT_EQ(message, "Une erreur de ressource est intervenue\u00A0!");
    EXPECT_FALSE(doc.storage->Exists(kKey, 2));
    doc.Close();

    // The file cannot be written (the file system refuses its size): nothing is kept.
    doc = Document::Open(spec);
    const std::string before = ReadFile(Path("Compte.rsrc"));
    rlimit old;
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 1000;
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    const auto failed = ExceptionOf([&] { Add(*doc.storage, 3, "Trois", std::string(4000, 'x')); });
    const auto failedReplace = ExceptionOf([&] {
        doc.storage->Replace(kKey, 1, CPDataEncoding::BigEndian(), std::string(4000, 'y').data(), 4000);
    });
    const auto failedRename = ExceptionOf([&] { doc.storage->Rename(kKey, 1, PString(std::string(200, 'n').c_str())); });
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_NE(failed.first, 0);
    EXPECT_NE(failedReplace.first, 0);
    EXPECT_EQ(failedRename.first, 0);  // small enough to be written
    EXPECT_FALSE(doc.storage->Exists(kKey, 3));
    EXPECT_EQ(ReadAll(*doc.storage, 1), "1");
    doc.storage->Rename(kKey, 1, PString("Un"));
    EXPECT_EQ(ReadFile(Path("Compte.rsrc")), before);
    doc.Close();
}

TEST_F(MacResourceStorageTest, MissingRecords)
{
    Document doc = Document::Create(Spec("Compte"));
    MacResourceStorage& s = *doc.storage;
    Str255 name;
    CPCopyPString(PString("inchange"), name);
    s.GetName(kKey, 9, name);
    EXPECT_EQ(Name(name), "inchange");
    char buffer[4];
    CPDataEncoding context;
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"Size", [&] { s.Size(kKey, 9); }},
        {"Read", [&] { s.Read(kKey, 9, context, buffer, 4); }},
        {"IdByName", [&] { s.IdByName(kKey, PString("Absent")); }},
        {"Replace", [&] { s.Replace(kKey, 9, context, "x", 1); }},
        {"Rename", [&] { s.Rename(kKey, 9, PString("x")); }},
    };
    for (const auto& [what, body] : cases)
        EXPECT_EQ(BareCode(body), kCPNotFoundError) << what;
    EXPECT_EQ(ExceptionOf([&] { s.Remove(kKey, 9); }).first, resNotFound);
    EXPECT_EQ(ExceptionOf([&] { s.IdAt(kKey, 1); }).first, 1);
    EXPECT_FALSE(s.Exists(kKey, 9));

    // A storage whose file is not open fails instead of using another file.
    MacResourceStorage closed(kResFileNotOpened);
    EXPECT_FALSE(closed.Exists(kKey, 9));
    EXPECT_EQ(closed.Count(kKey), 0);
    EXPECT_EQ(ExceptionOf([&] { closed.Size(kKey, 9); }).first, resFNotFound);
    EXPECT_EQ(ExceptionOf([&] { closed.UniqueID(kKey); }).first, resFNotFound);
    EXPECT_NE(ExceptionOf([&] { Add(closed, 1, "x", "x"); }).first, 0);
    EXPECT_EQ(s.Count(kKey), 0);
    doc.Close();
}

TEST_F(MacResourceStorageTest, ShortBuffersAndTheIdZeroRecord)
{
    // A file with a record of id 0 (an old fault): opening the type drops it.
    const std::string side = Path("Compte.rsrc");
    std::ofstream(Path("Compte")).close();
    ASSERT_EQ(FSCreateResourceFile(side), noErr);
    ResFileRefNum ref;
    ASSERT_EQ(FSOpenResourceFile(side, fsRdWrPerm, &ref), noErr);
    for (ResID id : {0, 4}) {
        Handle h = NewHandle(6);
        std::memcpy(*h, "abcdef", 6);
        AddResource(h, kType, id, nullptr);
    }
    CloseResFile(ref);

    Document doc = Document::Open(Spec("Compte"));
    EXPECT_TRUE(doc.storage->Exists(kKey, 0));
    doc.storage->OpenType(kType);
    EXPECT_FALSE(doc.storage->Exists(kKey, 0));
    EXPECT_EQ(doc.storage->Count(kKey), 1);

    char small[4] = {'.', '.', '.', '.'};
    CPDataEncoding context;
    EXPECT_EQ(doc.storage->Read(kKey, 4, context, small, 3), 3u);
    EXPECT_EQ(std::string(small, 4), "abc.");
    doc.Close();
}

TEST_F(MacResourceStorageTest, APatcherAnswersAsItsStore)
{
    Document doc = Document::Create(Spec("Compte"));
    CPResourceStoragePatcher patcher(doc.storage.get());
    EXPECT_EQ(patcher.OpenType(kType), kKey);
    SInt16 position = 0;
    Add(patcher, 10, "Dix", "dix", &position);
    EXPECT_EQ(position, 1);
    Add(*doc.storage, 11, "Onze", "onze");
    CPDataEncoding a, b;
    patcher.GetFormat(a);
    doc.storage->GetFormat(b);
    EXPECT_EQ(a, b);
    EXPECT_EQ(patcher.Count(kKey), doc.storage->Count(kKey));
    EXPECT_EQ(patcher.IdAt(kKey, 2), 11);
    EXPECT_EQ(patcher.IdByName(kKey, PString("onze")), 11);
    EXPECT_EQ(ReadAll(patcher, 11), "onze");
    EXPECT_EQ(NameOf(patcher, 10), "Dix");
    EXPECT_EQ(BareCode([&] { patcher.Size(kKey, 99); }), kCPNotFoundError);
    patcher.Rename(kKey, 10, PString("Dix bis"));
    patcher.Replace(kKey, 10, a, "DIX", 3);
    EXPECT_EQ(ReadAll(*doc.storage, 10), "DIX");
    EXPECT_EQ(NameOf(*doc.storage, 10), "Dix bis");
    patcher.Remove(kKey, 11);
    EXPECT_FALSE(doc.storage->Exists(kKey, 11));
    EXPECT_NE(patcher.UniqueID(kKey), 0);
    doc.Close();
}

namespace {

// The same changes, of every kind, on a document: adds, replaces of either size, a
// rename, a removal, a record added then removed, one replaced twice.
void SomeChanges(CPResourceStorage& s)
{
    Add(s, 20, "Vingt", "20");
    s.Replace(kKey, 1, CPDataEncoding::BigEndian(), "un, plus long", 13);
    s.Rename(kKey, 2, PString("Deux bis"));
    s.Remove(kKey, 3);
    Add(s, 21, "Passager", "21");
    s.Remove(kKey, 21);
    s.Replace(kKey, 20, CPDataEncoding::BigEndian(), "", 0);
    s.Replace(kKey, 20, CPDataEncoding::BigEndian(), "vingt", 5);
}

Document ThreeRecords(const CPFileSpec& spec)
{
    Document doc = Document::Create(spec);
    Add(*doc.storage, 1, "Un", "1");
    Add(*doc.storage, 2, "Deux", "22");
    Add(*doc.storage, 3, "Trois", "333");
    return doc;
}

std::vector<std::string> Records(CPResourceStorage& s)
{
    std::vector<std::string> all;
    for (SInt16 i = 1; i <= s.Count(kKey); ++i) {
        const ResID id = s.IdAt(kKey, i);
        all.push_back(std::to_string(id) + " " + NameOf(s, id) + " " + ReadAll(s, id));
    }
    return all;
}

} // namespace

TEST_F(MacResourceStorageTest, ABatchWritesOnceAtItsOutermostEndTheBytesOfTheChangesOneByOne)
{
    Document plain = ThreeRecords(Spec("Seul"));
    SomeChanges(*plain.storage);
    Document batched = ThreeRecords(Spec("Lot"));
    const std::string before = ReadFile(Path("Lot.rsrc"));
    {
        CPResourceStorageBatch outer(batched.storage.get());
        batched.storage->BeginBatch();   // nested: its end writes nothing
        SomeChanges(*batched.storage);
        batched.storage->EndBatch();
        EXPECT_TRUE(batched.storage->InBatch());
        EXPECT_EQ(ReadFile(Path("Lot.rsrc")), before);
        // The store answers with the batch's changes meanwhile.
        EXPECT_EQ(Records(*batched.storage), Records(*plain.storage));
        outer.End();
    }
    EXPECT_FALSE(batched.storage->InBatch());
    EXPECT_EQ(ReadFile(Path("Lot.rsrc")), ReadFile(Path("Seul.rsrc")));
    // An end without a batch, and an empty batch, write nothing.
    batched.storage->EndBatch();
    { CPResourceStorageBatch empty(batched.storage.get()); }
    CPResourceStorageBatch none(nullptr);
    none.End();
    plain.Close();
    batched.Close();
    batched = Document::Open(Spec("Lot"));
    EXPECT_EQ(Records(*batched.storage),
              (std::vector<std::string>{"1 Un un, plus long", "2 Deux bis 22", "20 Vingt vingt"}));
    batched.Close();
}

TEST_F(MacResourceStorageTest, ABatchTheFileRefusesLeavesFileAndStoreAsBefore)
{
    Document doc = ThreeRecords(Spec("Compte"));
    const std::string before = ReadFile(Path("Compte.rsrc"));
    const std::vector<std::string> records = Records(*doc.storage);
    rlimit old;
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 1000;
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    const auto failed = ExceptionOf([&] {
        CPResourceStorageBatch batch(doc.storage.get());
        SomeChanges(*doc.storage);
        doc.storage->Replace(kKey, 2, CPDataEncoding::BigEndian(), std::string(4000, 'y').data(), 4000);
        ::setrlimit(RLIMIT_FSIZE, &small);
        batch.End();
    });
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_NE(failed.first, 0);
    EXPECT_EQ(failed.second, "Une erreur de ressource est intervenue\u00A0!");
    EXPECT_FALSE(doc.storage->InBatch());
    EXPECT_EQ(ReadFile(Path("Compte.rsrc")), before);
    // Every change of the batch undone: the removed record back, the added ones gone.
    std::vector<std::string> now = Records(*doc.storage);
    std::sort(now.begin(), now.end());
    EXPECT_EQ(now, records);
    // The store goes on: the next change is written whole.
    doc.storage->Rename(kKey, 1, PString("Un bis"));
    doc.Close();
    doc = Document::Open(Spec("Compte"));
    now = Records(*doc.storage);
    std::sort(now.begin(), now.end());
    EXPECT_EQ(now, (std::vector<std::string>{"1 Un bis 1", "2 Deux 22", "3 Trois 333"}));
    doc.Close();
}

TEST_F(MacResourceStorageTest, AFailureInsideABatchKeepsWhatTheCallsBeforeItDid)
{
    Document doc = ThreeRecords(Spec("Compte"));
    EXPECT_EQ(BareCode([&] {
        CPResourceStorageBatch batch(doc.storage.get());
        Add(*doc.storage, 20, "Vingt", "20");
        Add(*doc.storage, 20, "Encore", "x");   // exists: thrown, the batch ends on the way out
    }), kCPAlreadyExistsError);
    EXPECT_FALSE(doc.storage->InBatch());
    // On disk, as the calls one by one would have left it.
    EXPECT_EQ(OnDisk(Path("Compte.rsrc"), Path("scratch")),
              (std::vector<std::pair<ResID, std::string>>{{1, "Un"}, {2, "Deux"}, {3, "Trois"}, {20, "Vingt"}}));
    // Through a patcher, the same batch.
    CPResourceStoragePatcher patcher(doc.storage.get());
    patcher.BeginBatch();
    EXPECT_TRUE(doc.storage->InBatch());
    patcher.Remove(kKey, 20);
    patcher.EndBatch();
    EXPECT_FALSE(doc.storage->InBatch());
    EXPECT_EQ(OnDisk(Path("Compte.rsrc"), Path("scratch")),
              (std::vector<std::pair<ResID, std::string>>{{1, "Un"}, {2, "Deux"}, {3, "Trois"}}));
    doc.Close();
}
