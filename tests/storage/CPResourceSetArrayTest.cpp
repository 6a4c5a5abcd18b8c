// Sets of header-and-items records, and typed sets with a stored order.

#include <cstring>

#include "core/streams/CPHandleStream.h"
#include "storage/CPResourceSetArray_T.h"
#include "tests/storage/StorageTestSupport.h"

namespace {

#pragma pack(push, 2)
struct Head {
    SInt32 version;
    SInt16 count;

    Head() { Init(*this); }
    static void Init(Head& h)
    {
        h.version = 7;
        h.count = -1;
    }
    static void ToFormat(Head& h, const CPDataEncoding& c)
    {
        h.version = CPSwapIfNeeded(h.version, c);
        h.count = CPSwapIfNeeded(h.count, c);
    }
    static void FromFormat(Head& h, const CPDataEncoding& c) { ToFormat(h, c); }
};

struct Month {
    SInt16 month;
    SInt32 amount;

    Month() = default;
    Month(SInt16 m, SInt32 a) : month(m), amount(a) {}
    static void ToFormat(Month& m, const CPDataEncoding& c)
    {
        m.month = CPSwapIfNeeded(m.month, c);
        m.amount = CPSwapIfNeeded(m.amount, c);
    }
    static void FromFormat(Month& m, const CPDataEncoding& c) { ToFormat(m, c); }
};
#pragma pack(pop)
static_assert(sizeof(Head) == 6 && sizeof(Month) == 6);

using MonthsSet = CPResourceSetArray_T<Head, Month>;

CPArray_T<Month> Months(std::initializer_list<Month> items)
{
    CPArray_T<Month> array;
    for (const Month& m : items)
        array.AddItem(m);
    return array;
}

std::string Stored(MacResourceStorage& storage, ResID id)
{
    std::string bytes(storage.Size('MNTH', id), '\0');
    CPDataEncoding context;
    storage.Read('MNTH', id, context, bytes.data(), UInt32(bytes.size()));
    std::string hex;
    for (unsigned char c : bytes) {
        static const char* d = "0123456789ABCDEF";
        hex += d[c >> 4];
        hex += d[c & 15];
    }
    return hex;
}

class ResourceSetArrayTest : public StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        doc = Document::Create(Spec("doc"));
    }
    void TearDown() override
    {
        doc.Close();
        StorageTest::TearDown();
    }
    Document doc;
};

} // namespace

TEST_F(ResourceSetArrayTest, HeaderAndItemsAreStoredWholeAndConvertedOneByOne)
{
    MonthsSet set(doc.storage.get(), 'MNTH');
    Head head;
    head.count = 2;
    PString name("Maison");
    set.AddWithItems(4, name, head, Months({{1, 100}, {2, -3}}), nullptr);
    EXPECT_EQ(Stored(*doc.storage, 4), "000000070002" "0001" "00000064" "0002" "FFFFFFFD");

    Head read;
    CPArray_T<Month> items;
    set.ReadWithItems(4, read, items);
    EXPECT_EQ(read.count, 2);
    ASSERT_EQ(items.GetCount(), 2u);
    EXPECT_EQ(+items.GetItem(2).amount, -3);

    // The header alone, then the items alone: each keeps the other part.
    head.version = 9;
    set.WriteHeader(4, head);
    ASSERT_TRUE(set.WriteItems(4, name, Months({{5, 1}})));
    EXPECT_EQ(Stored(*doc.storage, 4), "000000090002" "0005" "00000001");
}

// However the header alone is written (the typed write a record's dialog ends with, a
// header-sized or -1 Write, WriteOrAdd), the items stored after it stay.
TEST_F(ResourceSetArrayTest, TheHeaderWrittenAloneKeepsTheItems)
{
    MonthsSet set(doc.storage.get(), 'MNTH');
    PString name("Maison");
    set.AddWithItems(4, name, Head(), Months({{1, 100}, {2, -3}}), nullptr);
    Head head;
    head.version = 9;
    set.WriteRecord(4, head);
    EXPECT_EQ(Stored(*doc.storage, 4), "00000009FFFF" "0001" "00000064" "0002" "FFFFFFFD");
    head.version = 10;
    set.Write(4, &head, -1);
    head.count = 3;
    set.Write(4, &head, SInt32(sizeof head));
    EXPECT_EQ(Stored(*doc.storage, 4), "0000000A0003" "0001" "00000064" "0002" "FFFFFFFD");
    head.version = 11;
    PString other("Logement");
    ASSERT_TRUE(set.WriteOrAdd(4, other.Data(), &head, SInt32(sizeof head)));
    EXPECT_EQ(Stored(*doc.storage, 4), "0000000B0003" "0001" "00000064" "0002" "FFFFFFFD");
    Str255 stored = {};
    set.GetName(4, stored);
    EXPECT_EQ(PString(stored).ToUTF8(), "Logement");
    // Written whole with no items, a record keeps none.
    set.WriteWithItems(4, head, Months({}));
    EXPECT_EQ(Stored(*doc.storage, 4), "0000000B0003");
    set.WriteWithItems(4, head, Months({{1, 100}}));
    ASSERT_TRUE(set.WriteItems(4, other.Data(), Months({})));
    EXPECT_EQ(Stored(*doc.storage, 4), "0000000B0003");
    // A record without items, or with less than one, takes the header alone.
    set.AddWithItems(5, name, Head(), Months({}), nullptr);
    set.WriteRecord(5, head);
    EXPECT_EQ(Stored(*doc.storage, 5), "0000000B0003");
    const unsigned char partial[8] = {0, 0, 0, 1, 0, 2, 0, 7};
    doc.storage->Add('MNTH', 6, CPDataEncoding::BigEndian(), PString("Bout"), partial, 8, nullptr);
    set.WriteRecord(6, head);
    EXPECT_EQ(Stored(*doc.storage, 6), "0000000B0003");
}

TEST_F(ResourceSetArrayTest, ShortRecordsReadAsTheDefaultHeaderOverlaidWithoutItems)
{
    MonthsSet set(doc.storage.get(), 'MNTH');
    const unsigned char bytes[3] = {0, 0, 0};
    doc.storage->Add('MNTH', 8, CPDataEncoding::BigEndian(), PString("Court"), bytes, 3, nullptr);
    Head head;
    CPArray_T<Month> items;
    items.AddItem(Month{1, 1});
    ASSERT_TRUE(set.SafeReadWithItems(8, head, items));
    EXPECT_EQ(head.version & 0xFFFFFF00, 0);   // its first three bytes from the record
    EXPECT_EQ(head.count, -1);                   // the rest from the defaults
    EXPECT_EQ(items.GetCount(), 0u);
    EXPECT_FALSE(set.SafeReadWithItems(0, head, items));
    EXPECT_FALSE(set.SafeReadWithItems(9, head, items));

    // A new record given only items takes the default header.
    PString name("Neuf");
    ASSERT_TRUE(set.WriteItems(10, name, Months({{3, 3}})));
    EXPECT_EQ(Stored(*doc.storage, 10), "00000007FFFF" "0003" "00000003");
}

TEST_F(ResourceSetArrayTest, StreamFormCarriesWholeRecords)
{
    MonthsSet from(doc.storage.get(), 'MNTH');
    PString name("Maison");
    from.AddWithItems(4, name, Head(), Months({{1, 100}, {2, 200}, {3, 300}}), nullptr);
    Document other = Document::Create(Spec("other"));
    {
        MonthsSet to(other.storage.get(), 'MNTH');
        from.CopyTo(to, false);
        Head head;
        CPArray_T<Month> items;
        to.ReadWithItems(4, head, items);
        EXPECT_EQ(items.GetCount(), 3u);
        EXPECT_EQ(+items.GetItem(3).amount, 300);
    }
    other.Close();
}

TEST_F(ResourceSetArrayTest, TypedSortableSetStoresItsOrderInTheIndexSet)
{
    CPResourceSet indexes(doc.storage.get(), 'HIER', -1);
    {
        auto set = CPMakeOrderedSet<CPSortableResourceSet_T<Head>>(doc.storage.get(), 'DEVI', &indexes, 1005);
        for (ResID id : {1, 2, 3}) {
            PString name(id == 1 ? "Un" : id == 2 ? "Deux" : "Trois");
            set->AddRecord(id, name, Head(), nullptr);
        }
        ASSERT_TRUE(set->Move(3, 1));
        set->DetachIndex();
    }
    EXPECT_TRUE(indexes.Exists(1005));
    auto set = CPMakeOrderedSet<CPSortableResourceSet_T<Head>>(doc.storage.get(), 'DEVI', &indexes, 1005);
    EXPECT_EQ(set->IdAt(1), 3);
    EXPECT_EQ(set->IdAt(2), 1);
    auto sorted = CPMakeOrderedSet<CPSortedResourceSet_T<Head>>(doc.storage.get(), 'DEVI');
    EXPECT_EQ(sorted->IdAt(1), 2);   // "Deux", "Trois", "Un"
    EXPECT_EQ(sorted->IdAt(3), 1);
}
