#include <cstring>
#include <functional>

#include "core/collections/CPArray_T.h"
#include "core/streams/CPHandleStream.h"
#include "storage/CPResourceSetIndex.h"
#include "tests/storage/StorageTestSupport.h"
#include "tests/support/TestText.h"

namespace {

constexpr OSType kType = 'CATE';

std::string NameOf(CPResourceSet& set, ResID id)
{
    Str255 name = {};
    set.GetName(id, name);
    return StringWithPString(name);
}

std::string BytesOf(CPResourceSet& set, ResID id)
{
    std::string bytes(set.GetSize(id), '\0');
    set.Read(id, bytes.data(), SInt32(bytes.size()));
    return bytes;
}

void AddNamed(CPResourceSet& set, ResID id, const std::string& utf8Name, const std::string& bytes)
{
    PString name = PString::FromUTF8(utf8Name);
    set.Add(id, name, bytes.data(), SInt32(bytes.size()), nullptr);
}

// 32-bit items converted with the context.
class SwappedInts : public CPArray_T<SInt32> {
public:
    using CPArray_T<SInt32>::SwapItemForWrite;
    using CPArray_T<SInt32>::SwapItemAfterRead;
    void SwapItemForWrite(SInt32& v, const CPDataEncoding& c) const override { v = CPSwapIfNeeded(v, c); }
    void SwapItemAfterRead(SInt32& v, const CPDataEncoding& c) const override { v = CPSwapIfNeeded(v, c); }
};

// An ordering that records what the set tells it and lets records move.
class RecordingIndex : public CPResourceSetIndex {
public:
    using CPResourceSetIndex::CPResourceSetIndex;
    std::vector<std::string> calls;
    void OnAdd(ResID id, ConstStr255Param, SInt16, SInt16* outPosition) override
    {
        calls.push_back("add " + std::to_string(id));
        if (outPosition)
            *outPosition = 42;
    }
    void OnRemove(ResID id) override { calls.push_back("remove " + std::to_string(id)); }
    bool CanMove(SInt16, SInt16) override { return true; }
    bool Move(SInt16 from, SInt16 to) override
    {
        calls.push_back("move " + std::to_string(from) + " " + std::to_string(to));
        return true;
    }
    bool CanSort() override { return true; }
    void Sort() override { calls.push_back("sort"); }
    ResID IdAt(SInt16 position) override { return GetSet()->IdAt(position, false); }
    SInt16 PositionOf(ResID) override { return 7; }
};

// A set whose records cannot be converted into one context.
class FailingSet : public CPResourceSet {
public:
    using CPResourceSet::CPResourceSet;
    ResID failOn = 0;
    void ToFormat(ResID id, void*, SInt32, const CPDataEncoding& context) override
    {
        if (id == failOn && context == CPDataEncoding::Windows())
            throw CPException(-4);
    }
};

class CPResourceSetTest : public StorageTest {
protected:
    Document doc;
    std::unique_ptr<CPResourceSet> set;
    std::unique_ptr<MessageLog> logOwner = std::make_unique<MessageLog>();
    MessageLog& log = *logOwner;

    void SetUp() override
    {
        StorageTest::SetUp();
        doc = Document::Create(Spec("Compte"));
        set = std::make_unique<CPResourceSet>(doc.storage.get(), kType, -1);
        set->AttachListener(&log);
    }
    void TearDown() override
    {
        set.reset();
        logOwner.reset();
        doc.Close();
        StorageTest::TearDown();
    }

    // Three records, as a stream in the context.
    void WriteThree(CPHandleStream& stream, const CPDataEncoding& context)
    {
        AddNamed(*set, 10, "Loyer", "loyer-bytes");
        AddNamed(*set, 20, "Électricité", std::string("\x00\x01\x02", 3));
        AddNamed(*set, 30, "Sans octets", "");
        set->WriteTo(stream, context);
        stream.SetPosition(0, kCPFromStart);
    }
};

} // namespace

TEST_F(CPResourceSetTest, NamesOfTheSet)
{
    Str255 text;
    set->GetPluralName(text);
    EXPECT_EQ(StringWithPString(text), "Ressources");
    set->GetUndefinedName(text);
    EXPECT_EQ(StringWithPString(text), "Non défini");
    set->GetDefaultName(text);
    EXPECT_EQ(StringWithPString(text), "Sans-nom");
    EXPECT_EQ(set->GetRecordSize(), 0);
    EXPECT_EQ(set->GetRecordSizeRaw(), -1);
    EXPECT_EQ(set->GetType(), kType);
    EXPECT_EQ(set->GetTypeKey(), CPResTypeKey(kType));
}

TEST_F(CPResourceSetTest, ClashingNamesGetANumber)
{
    std::vector<std::string> names;
    for (int i = 0; i < 11; ++i) {
        PString name("Loyer");
        set->Add(set->UniqueID(), name, "x", 1, nullptr);
        names.push_back(name.ToStdString());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Loyer", "Loyer 1", "Loyer 2", "Loyer 3", "Loyer 4", "Loyer 5",
                                               "Loyer 6", "Loyer 7", "Loyer 8", "Loyer 9", "Loyer 10"}));

    PString longName(std::string(255, 'a').c_str());
    set->Add(100, longName, "x", 1, nullptr);
    EXPECT_EQ(longName.GetLength(), 255);
    PString again(std::string(255, 'a').c_str());
    set->Add(101, again, "x", 1, nullptr);
    EXPECT_EQ(again.ToStdString(), std::string(250, 'a') + " 1");
    EXPECT_EQ(NameOf(*set, 101), std::string(250, 'a') + " 1");
}

TEST_F(CPResourceSetTest, AddReadWriteRenameRemoveAndTheirMessages)
{
    SInt16 position = -1;
    PString name("Essence");
    set->Add(5, name, "abc", 3, &position);
    EXPECT_EQ(position, 0);   // no index
    EXPECT_TRUE(set->IsDirty());
    set->SetDirty(false);

    set->Write(5, "abcdef", 6);
    EXPECT_EQ(BytesOf(*set, 5), "abcdef");
    PString same("Essence");
    set->Rename(5, same);                  // its own name: kept, still announced
    EXPECT_EQ(same.ToStdString(), "Essence");
    AddNamed(*set, 6, "Gazole", "g");
    PString clash("gazole");
    set->Rename(5, clash);
    EXPECT_EQ(clash.ToStdString(), "gazole 1");
    EXPECT_EQ(NameOf(*set, 5), "gazole 1");
    EXPECT_TRUE(set->IsDirty());
    EXPECT_EQ(set->PositionOf(6), 2);
    set->Remove(6);
    EXPECT_EQ(BareCode([&] { set->PositionOf(6); }), kCPNotFoundError);

    EXPECT_EQ(log.messages, (std::vector<Message>{{4, 5}, {5, 5}, {6, 5}, {4, 6}, {6, 5}, {7, 6}, {8, 2, 6}}));
}

TEST_F(CPResourceSetTest, FailedAddsAreRefusedAndAnnounceNothing)
{
    RecordingIndex index(set.get());
    set->SetIndex(&index);
    AddNamed(*set, 5, "Un", "1");
    set->SetDirty(false);
    log.messages.clear();
    index.calls.clear();

    // An existing id: the bare code 2, the record and the ordering as they were.
    PString name("Deux");
    EXPECT_EQ(BareCode([&] { set->Add(5, name, "2", 1, nullptr); }), kCPAlreadyExistsError);
    EXPECT_EQ(BytesOf(*set, 5), "1");
    EXPECT_EQ(NameOf(*set, 5), "Un");
    EXPECT_TRUE(index.calls.empty());

    // The store refuses (opened for reading only): the ordering forgets it again.
    set.reset();
    doc.Close();
    doc = Document::Open(Spec("Compte"), kCPReadPermission);
    set = std::make_unique<CPResourceSet>(doc.storage.get(), kType, -1);
    set->AttachListener(&log);
    RecordingIndex readOnly(set.get());
    set->SetIndex(&readOnly);
    EXPECT_THROW(set->Add(6, name, "2", 1, nullptr), CPException);
    EXPECT_EQ(readOnly.calls, (std::vector<std::string>{"add 6", "remove 6"}));
    EXPECT_FALSE(set->Exists(6));
    EXPECT_FALSE(set->IsDirty());
    EXPECT_TRUE(log.messages.empty());
    // WriteOrAdd reports it.
    EXPECT_FALSE(set->WriteOrAdd(6, name, "2", 1));
    set->SetIndex(nullptr);
}

TEST_F(CPResourceSetTest, TheIndexOrdersMovesAndSorts)
{
    // Without an index nothing moves or sorts, and nothing is announced.
    AddNamed(*set, 1, "B", "b");
    AddNamed(*set, 2, "A", "a");
    log.messages.clear();
    EXPECT_FALSE(set->CanMove(1, 2));
    set->Move(1, 2);
    set->Sort();
    EXPECT_TRUE(log.messages.empty());
    EXPECT_FALSE(set->IsSorted());

    RecordingIndex index(set.get());
    set->SetIndex(&index);
    SInt16 position = 0;
    PString name("C");
    set->Add(3, name, "c", 1, &position);
    EXPECT_EQ(position, 42);
    set->Move(1, 3);
    set->Sort();
    set->RemoveAt(3, 3);
    EXPECT_EQ(set->PositionOf(2), 7);
    EXPECT_EQ(index.calls, (std::vector<std::string>{"add 3", "move 1 3", "sort", "remove 3"}));
    EXPECT_EQ(log.messages, (std::vector<Message>{{4, 3}, {11, 1, 3}, {12}, {7, 3}, {8, 3, 3}}));
    set->SetIndex(nullptr);

    // The base's flat views follow the set's own order.
    EXPECT_EQ(set->CountAll(true), 2);
    bool isSub = true;
    EXPECT_EQ(set->IdAtFlat(2, true, &isSub), 2);
    EXPECT_FALSE(isSub);
    EXPECT_EQ(BareCode([&] { set->SubAt(1, 1); }), kCPNotFoundError);
}

TEST_F(CPResourceSetTest, StreamIntoAnEmptySetThenIntoItself)
{
    CPHandleStream stream;
    WriteThree(stream, CPDataEncoding::BigEndian());
    EXPECT_TRUE(set->IsDirty());

    Document other = Document::Create(Spec("Autre"));
    {
        CPResourceSet target(other.storage.get(), kType, -1);
        MessageLog received;
        target.AttachListener(&received);
        target.ReadFrom(stream, CPDataEncoding::BigEndian());
        EXPECT_EQ(received.Codes(), (std::vector<SInt32>{2, 4, 4, 4, 3}));
        EXPECT_EQ(target.Count(), 3);
        for (ResID id : {10, 20, 30}) {
            EXPECT_EQ(NameOf(target, id), NameOf(*set, id));
            EXPECT_EQ(BytesOf(target, id), BytesOf(*set, id));
        }
    }
    other.Close();

    log.messages.clear();
    stream.SetPosition(0, kCPFromStart);
    set->ReadFrom(stream, CPDataEncoding::BigEndian());
    EXPECT_EQ(log.Codes(), (std::vector<SInt32>{2, 6, 5, 6, 5, 6, 5, 3}));
    EXPECT_EQ(set->Count(), 3);
    EXPECT_EQ(NameOf(*set, 10), "Loyer");
}

TEST_F(CPResourceSetTest, StreamFormBytes)
{
    AddNamed(*set, 0x0102, "Thé", "xyz");
    CPHandleStream stream;
    set->WriteTo(stream, CPDataEncoding::Windows());
    const std::string expected("\x01\0\0\0" "\x01\0" "\0\0\0\0" "\x03\0\0\0" "\x02\x01" "\x03Th\xE9" "xyz", 23);
    Handle h = stream.GetHandle();
    EXPECT_EQ(std::string(*h, GetHandleSize(h)), expected);

    CPHandleStream big;
    set->WriteTo(big, CPDataEncoding::BigEndian());
    h = big.GetHandle();
    EXPECT_EQ(std::string(*h, GetHandleSize(h)),
              std::string("\0\0\0\x01" "\0\x01" "\0\0\0\0" "\0\0\0\x03" "\x01\x02" "\x03Th\x8E" "xyz", 23));
}

TEST_F(CPResourceSetTest, ANewerStreamIsRefusedBeforeAnyChange)
{
    CPHandleStream stream;
    WriteThree(stream, CPDataEncoding::Native());
    const std::string version2("\x02\0\0\0", 4);
    UInt32 count = 4;
    stream.Write(version2.data(), count);
    stream.SetPosition(0, kCPFromStart);

    Document other = Document::Create(Spec("Autre"));
    {
        CPResourceSet target(other.storage.get(), kType, -1);
        MessageLog received;
        target.AttachListener(&received);
        EXPECT_EQ(BareCode([&] { target.ReadFrom(stream, CPDataEncoding::Native()); }), kCPStreamVersionError);
        EXPECT_TRUE(received.messages.empty());
        EXPECT_EQ(target.Count(), 0);
    }
    other.Close();
}

TEST_F(CPResourceSetTest, AFailureInsideTheRecordsClosesTheSeriesAndIsReported)
{
    CPHandleStream stream;
    WriteThree(stream, CPDataEncoding::Native());
    // Cut in the middle of the second record.
    stream.SetLength(stream.GetLength() - 20);

    Document other = Document::Create(Spec("Autre"));
    {
        CPResourceSet target(other.storage.get(), kType, -1);
        MessageLog received;
        target.AttachListener(&received);
        EXPECT_THROW(target.ReadFrom(stream, CPDataEncoding::Native()), CPException);
        EXPECT_EQ(received.Codes(), (std::vector<SInt32>{2, 4, 3}));
        EXPECT_TRUE(target.Exists(10));   // what was read stays
        EXPECT_FALSE(target.Exists(20));
    }
    other.Close();

    // Writing: a record that cannot be converted stops the writing with its failure.
    FailingSet failing(doc.storage.get(), kType, -1);
    failing.failOn = 20;
    CPHandleStream out;
    EXPECT_THROW(failing.WriteTo(out, CPDataEncoding::Windows()), CPException);
    EXPECT_TRUE(failing.IsDirty());
}

TEST_F(CPResourceSetTest, CopyToWithoutBroadcasting)
{
    AddNamed(*set, 1, "Un", "1");
    AddNamed(*set, 2, "Deux", "2");
    Document other = Document::Create(Spec("Autre"));
    {
        CPResourceSet target(other.storage.get(), kType, -1);
        MessageLog received;
        target.AttachListener(&received);
        set->CopyTo(target, false);
        EXPECT_TRUE(received.messages.empty());
        EXPECT_TRUE(target.IsBroadcastEnabled());
        EXPECT_EQ(BytesOf(target, 2), "2");
        set->CopyTo(target, true);
        EXPECT_EQ(received.Codes(), (std::vector<SInt32>{2, 6, 5, 6, 5, 3}));
    }
    other.Close();
}

TEST_F(CPResourceSetTest, SafeAndConvenienceAccess)
{
    AddNamed(*set, 3, "Essence", "plein");
    char buffer[8] = {};
    EXPECT_FALSE(set->SafeRead(0, buffer, 8));
    EXPECT_FALSE(set->SafeRead(4, buffer, 8));
    EXPECT_TRUE(set->SafeRead(3, buffer, 5));
    EXPECT_EQ(std::string(buffer, 5), "plein");
    ResID id = 0;
    EXPECT_TRUE(set->SafeReadNamed(PString("ESSENCE"), &id, buffer, 5));
    EXPECT_EQ(id, 3);
    EXPECT_FALSE(set->SafeReadNamed(PString(""), &id, buffer, 5));

    // A name that differs only in case keeps the stored one.
    EXPECT_TRUE(set->WriteOrAdd(3, PString("ESSENCE"), "vide", 4));
    EXPECT_EQ(NameOf(*set, 3), "Essence");
    EXPECT_EQ(BytesOf(*set, 3), "vide");
    EXPECT_TRUE(set->WriteOrAdd(3, PString("Carburant"), "vide", 4));
    EXPECT_EQ(NameOf(*set, 3), "Carburant");
    EXPECT_TRUE(set->WriteOrAdd(4, PString("Neuf"), "n", 1));
    EXPECT_EQ(NameOf(*set, 4), "Neuf");

    Handle h = nullptr;
    EXPECT_TRUE(set->ReadHandle(3, &h));
    EXPECT_EQ(std::string(*h, GetHandleSize(h)), "vide");
    EXPECT_FALSE(set->ReadHandle(99, &h));
    DisposeHandle(h);

    // Arrays in the store's byte order.
    SwappedInts values;
    values.AddItem(1);
    values.AddItem(0x01020304);
    EXPECT_TRUE(set->WriteArray(50, PString("Valeurs"), values));
    CPDataEncoding context;
    char raw[10];
    EXPECT_EQ(set->ReadRaw(50, context, raw, 10), 10u);
    EXPECT_EQ(std::string(raw, 10), std::string("\0\x02\0\0\0\x01\x01\x02\x03\x04", 10));
    SwappedInts back;
    EXPECT_TRUE(set->ReadArray(50, back));
    ASSERT_EQ(back.GetCount(), 2u);
    EXPECT_EQ(back.GetItem(2), 0x01020304);
    EXPECT_FALSE(set->ReadArray(51, back));
    EXPECT_EQ(back.GetCount(), 0u);
}

TEST_F(CPResourceSetTest, MergeAndCopyRecords)
{
    AddNamed(*set, 1, "Loyer", "mine");
    AddNamed(*set, 2, "Essence", "mine");
    Document other = Document::Create(Spec("Autre"));
    {
        CPResourceSet target(other.storage.get(), kType, -1);
        AddNamed(target, 7, "Loyer", "theirs");
        set->MergeInto(target, false, false);
        EXPECT_EQ(target.Count(), 2);
        EXPECT_EQ(BytesOf(target, 7), "theirs");
        EXPECT_EQ(BytesOf(target, target.IdByName(PString("Essence"))), "mine");

        set->MergeInto(target, false, true);
        EXPECT_EQ(BytesOf(target, 7), "mine");
        EXPECT_EQ(target.Count(), 2);
        set->MergeInto(target, true, false);
        EXPECT_EQ(target.Count(), 4);
        EXPECT_TRUE(target.ExistsNamed(PString("Loyer 1")));

        set->CopyRecordTo(1, target);
        EXPECT_EQ(NameOf(target, 1), "Loyer 2");
    }
    other.Close();
}

TEST_F(CPResourceSetTest, UserOperationsOfTheBase)
{
    AddNamed(*set, 3, "Essence", "plein");
    // No dialog in the base: nothing is created or edited.
    ResID id = 0;
    PString name("Nouveau");
    EXPECT_FALSE(set->NewRecord(&id, name, nullptr));
    EXPECT_EQ(set->Count(), 1);
    EXPECT_FALSE(set->EditRecord(3, nullptr, nullptr));
    // Duplicating without asking needs no dialog.
    PString copyName("Essence");
    ResID copy = 0;
    EXPECT_TRUE(set->DuplicateRecord(3, copyName, false, &copy, nullptr));
    EXPECT_EQ(NameOf(*set, copy), "Essence 1");
    EXPECT_EQ(BytesOf(*set, copy), "plein");

    services.ExpectAskText("Veuillez indiquer le nom", "Gazole");
    PString renamed("Essence");
    EXPECT_TRUE(set->RenameRecord(3, renamed));
    EXPECT_EQ(NameOf(*set, 3), "Gazole");
    services.ExpectAskText("Veuillez indiquer le nom", "x", false);
    EXPECT_FALSE(set->RenameRecord(3, renamed));
    EXPECT_FALSE(set->RenameRecord(99, renamed));
}

namespace {

// A set whose records exist but do not read.
class UnreadableSet : public CPResourceSet {
public:
    using CPResourceSet::CPResourceSet;
    bool SafeRead(ResID, void*, SInt32) override { return false; }
};

} // namespace

TEST_F(CPResourceSetTest, AFailedReadHandsOutNothing)
{
    AddNamed(*set, 3, "Essence", "plein");
    UnreadableSet unreadable(doc.storage.get(), kType, -1);
    Handle h = nullptr;
    EXPECT_FALSE(unreadable.ReadHandle(3, &h));
    EXPECT_EQ(h, nullptr);
    // A handle given keeps its size and bytes.
    h = NewHandle(2);
    std::memcpy(*h, "ab", 2);
    EXPECT_FALSE(unreadable.ReadHandle(3, &h));
    ASSERT_EQ(GetHandleSize(h), 2u);
    EXPECT_EQ(std::string(*h, 2), "ab");
    DisposeHandle(h);
}
