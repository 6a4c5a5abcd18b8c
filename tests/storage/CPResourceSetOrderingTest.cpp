#include <cstring>
#include <string>
#include <vector>

#include "core/collections/CPArray_T.h"
#include "storage/CPHierarchicResourceSet.h"
#include "storage/CPSortableResourceSet.h"
#include "storage/CPSortedResourceSet.h"
#include "tests/storage/StorageTestSupport.h"

namespace {

constexpr SInt32 kRecordSize = 4;

void AddNamed(CPResourceSet& set, ResID id, const char* name, SInt16 wanted = 0)
{
    Str255 n;
    StringToPString(name, n);
    const char bytes[kRecordSize] = {'a', 'b', 'c', 'd'};
    (void)wanted;
    set.Add(id, n, bytes, kRecordSize, nullptr);
}

std::vector<std::string> Names(CPResourceSet& set)
{
    std::vector<std::string> names;
    for (SInt16 p = 1; p <= set.Count(); ++p) {
        Str255 name;
        set.GetName(set.IdAt(p, true), name);
        names.push_back(StringWithPString(name));
    }
    return names;
}

// The rows of a tree: records as their names, sub-records as "  " + name, the
// separator as "--".
std::vector<std::string> Rows(CPResourceSet& set, CPResourceSet& subs)
{
    std::vector<std::string> rows;
    for (SInt16 p = 1; p <= set.CountAll(true); ++p) {
        bool isSub = false;
        const ResID id = set.IdAtFlat(p, true, &isSub);
        Str255 name;
        if (id == 0) {
            rows.push_back("--");
            continue;
        }
        (isSub ? subs : set).GetName(id, name);
        rows.push_back((isSub ? "  " : "") + StringWithPString(name));
    }
    return rows;
}

// The stored order of an index record: a big-endian 16-bit count, then 8-byte entries.
struct Stored {
    std::string name;
    std::vector<CPHierResourceItem> items;
    UInt32 size = 0;
};

Stored ReadStored(CPResourceSet& hier, ResID id)
{
    Stored s;
    if (!hier.Exists(id))
        return s;
    Str255 name;
    hier.GetName(id, name);
    s.name = StringWithPString(name);
    s.size = hier.GetSize(id);
    std::vector<unsigned char> bytes(s.size);
    CPDataEncoding context;
    hier.ReadRaw(id, context, bytes.data(), SInt32(bytes.size()));
    const UInt16 count = UInt16(bytes[0] << 8 | bytes[1]);
    for (UInt16 i = 0; i < count && 2u + 8u * (i + 1) <= bytes.size(); ++i) {
        const unsigned char* b = bytes.data() + 2 + 8 * i;
        s.items.push_back({SInt16(b[0] << 8 | b[1]), SInt16(b[2] << 8 | b[3]),
                           SInt32(UInt32(b[4]) << 24 | UInt32(b[5]) << 16 | UInt32(b[6]) << 8 | b[7])});
    }
    return s;
}

void StoreOrder(CPResourceSet& hier, ResID id, const std::vector<CPHierResourceItem>& items)
{
    CPHierResourceArray array;
    for (const auto& item : items)
        array.AddItem(item);
    ASSERT_TRUE(hier.WriteArray(id, PString("Ressources"), array));
}

// A typed set names itself; the stored order takes that name.
class CategoriesSet : public CPSortableResourceSet {
public:
    CategoriesSet(CPResourceStorage* storage, CPResourceSet* hier)
        : CPSortableResourceSet(storage, 'CATE', hier, CPStoredOrderID('CATE'), kRecordSize)
    {
    }
    void GetPluralName(StringPtr out) override { StringToPString("Catégories", out); }
};

class BudgetSet : public CPHierarchicResourceSet {
public:
    BudgetSet(CPResourceStorage* storage, CPResourceSet* hier)
        : CPHierarchicResourceSet(storage, 'PBDG', hier, CPStoredOrderID('PBDG'), kRecordSize)
    {
    }
    void GetPluralName(StringPtr out) override { StringToPString("Postes", out); }
};

class OrderingTest : public StorageTest {
protected:
    Document doc;
    std::unique_ptr<CPResourceSet> hier;

    void SetUp() override
    {
        StorageTest::SetUp();
        doc = Document::Create(Spec("Compte"));
        hier = std::make_unique<CPResourceSet>(doc.storage.get(), kCPStoredOrdersType, -1);
    }
    void TearDown() override
    {
        hier.reset();
        doc.Close();
        StorageTest::TearDown();
    }
};

} // namespace

TEST_F(OrderingTest, SortedSetListsByNameAndRefusesMovesAndSorts)
{
    MessageLog log;
    CPSortedResourceSet raw(doc.storage.get(), 'FLTR', kRecordSize);
    AddNamed(raw, 10, "b");
    AddNamed(raw, 11, "a");
    AddNamed(raw, 12, "c");
    raw.AttachIndex();
    EXPECT_EQ(Names(raw), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(raw.PositionOf(12), 3);

    raw.AttachListener(&log);
    EXPECT_FALSE(raw.CanMove(1, 3));
    EXPECT_FALSE(raw.Move(1, 3));
    raw.Sort();
    EXPECT_TRUE(log.messages.empty());

    // Arrivals with equal names keep their order; a new name goes to its place.
    AddNamed(raw, 13, "b");
    AddNamed(raw, 14, "aa");
    EXPECT_EQ(raw.IdAt(3, true), 10);
    EXPECT_EQ(raw.IdAt(4, true), 13);
    EXPECT_EQ(raw.IdAt(2, true), 14);
    // A renamed record keeps its place until a rebuild.
    Str255 z;
    StringToPString("z", z);
    raw.Rename(11, z);
    EXPECT_EQ(raw.IdAt(1, true), 11);
    raw.GetOrdering()->Rebuild(nullptr, 0);
    EXPECT_EQ(raw.IdAt(5, true), 11);
    raw.Remove(13);
    EXPECT_EQ(Names(raw), (std::vector<std::string>{"aa", "b", "c", "z"}));
    log.StopListeningToAll();
}

TEST_F(OrderingTest, AbsentOrderListsInStorageOrderAndIsSavedUnderTheSetsName)
{
    {
        auto cats = CPMakeOrderedSet<CategoriesSet>(doc.storage.get(), hier.get());
        AddNamed(*cats, 20, "Loyer");
        AddNamed(*cats, 21, "Essence");
        AddNamed(*cats, 22, "Alimentation");
        EXPECT_EQ(Names(*cats), (std::vector<std::string>{"Loyer", "Essence", "Alimentation"}));
        EXPECT_FALSE(hier->Exists(1001));
        cats->SaveIndex();
        const Stored s = ReadStored(*hier, 1001);
        EXPECT_EQ(s.name, "Catégories");
        EXPECT_EQ(s.size, 2u + 3u * 8u);
        ASSERT_EQ(s.items.size(), 3u);
        EXPECT_EQ(s.items[2].id, 22);
        EXPECT_EQ(s.items[2].kind, 0);
    }
    // A set that goes without being detached still saves, under the name it last saw.
    hier->Remove(1001);
    {
        CategoriesSet cats(doc.storage.get(), hier.get());
        cats.AttachIndex();
    }
    EXPECT_EQ(ReadStored(*hier, 1001).name, "Catégories");
    EXPECT_EQ(ReadStored(*hier, 1001).items.size(), 3u);
}

TEST_F(OrderingTest, StoredOrderDropsDeletedRecordsAndAppendsNewOnes)
{
    MessageLog log;
    {
        CPResourceSet plain(doc.storage.get(), 'CATE', kRecordSize);
        AddNamed(plain, 30, "A");
        AddNamed(plain, 31, "B");
        AddNamed(plain, 32, "C");
    }
    StoreOrder(*hier, 1001, {{0, 32, 0}, {0, 99, 0}, {0, 30, 0}});
    auto cats = CPMakeOrderedSet<CategoriesSet>(doc.storage.get(), hier.get());
    EXPECT_EQ(Names(*cats), (std::vector<std::string>{"C", "A", "B"}));

    // Moves and sorts are the user's; a bad position beeps and gives 0.
    cats->AttachListener(&log);
    EXPECT_TRUE(cats->Move(3, 1));
    EXPECT_EQ(Names(*cats), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(log.messages, (std::vector<Message>{{11, 3, 1}}));
    EXPECT_TRUE(cats->IsDirty());
    EXPECT_FALSE(cats->Move(2, 2));
    EXPECT_EQ(cats->IdAt(0, true), 0);
    EXPECT_EQ(services.beeps, 1);
    cats->Sort();
    EXPECT_EQ(Names(*cats), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(log.messages.back(), (Message{12}));
    log.StopListeningToAll();

    // A wanted position places a new record; DetachIndex stores the order.
    Str255 name;
    StringToPString("D", name);
    const char bytes[kRecordSize] = {};
    SInt16 position = 0;
    cats->GetOrdering()->OnAdd(40, name, 2, &position);
    EXPECT_EQ(position, 2);
    cats->Add(40, name, bytes, kRecordSize, &position);
    EXPECT_EQ(position, 2);
    cats->DetachIndex();
    const Stored s = ReadStored(*hier, 1001);
    ASSERT_EQ(s.items.size(), 4u);
    EXPECT_EQ(s.items[1].id, 40);
    EXPECT_EQ(Names(*cats), (std::vector<std::string>{"A", "B", "C", "D"}));  // storage order again
}

TEST_F(OrderingTest, HierarchyWithSubRecords)
{
    MessageLog log;
    CPResourceSet cats(doc.storage.get(), 'CATE', kRecordSize);
    AddNamed(cats, 50, "Loyer");
    AddNamed(cats, 51, "Essence");
    AddNamed(cats, 52, "Cinéma");
    BudgetSet budget(doc.storage.get(), hier.get());
    AddNamed(budget, 60, "Maison");
    AddNamed(budget, 61, "Loisirs");
    // The stored tree: Maison holds Loyer, Loisirs holds Cinéma; Essence has no parent.
    StoreOrder(*hier, 1003, {{0, 60, 0}, {1, 50, 0}, {0, 61, 0}, {1, 52, 0}, {0, 0, 0}, {1, 51, 0}});
    budget.AttachIndex();
    budget.SetSubSet(&cats, 0);
    EXPECT_EQ(Rows(budget, cats), (std::vector<std::string>{"Maison", "  Loyer", "Loisirs", "  Cinéma", "--",
                                                             "  Essence"}));
    EXPECT_EQ(budget.Count(), 2);
    EXPECT_EQ(budget.CountAll(false), 2);
    EXPECT_EQ(budget.CountAll(true), 6);
    EXPECT_EQ(budget.CountSub(61), 1);
    EXPECT_EQ(budget.SubAt(61, 1), 52);
    EXPECT_EQ(budget.CountSub(0), 1);
    EXPECT_EQ(budget.PositionOf(61), 2);
    EXPECT_EQ(budget.PositionOfFlat(61, true), 3);
    EXPECT_FALSE(budget.CanSort());
    ResID parent = 0;
    EXPECT_TRUE(budget.FindParent(52, &parent));
    EXPECT_EQ(parent, 61);

    // A new record goes just before the separator.
    AddNamed(budget, 62, "Voiture");
    EXPECT_EQ(budget.PositionOfFlat(62, true), 5);

    // Refused moves beep, change nothing and say nothing.
    budget.AttachListener(&log);
    const std::vector<std::string> before = Rows(budget, cats);
    EXPECT_FALSE(budget.Move(2, 1));   // a sub-record to the top
    EXPECT_FALSE(budget.Move(6, 2));   // the separator
    EXPECT_EQ(services.beeps, 2);
    EXPECT_EQ(Rows(budget, cats), before);
    EXPECT_TRUE(log.messages.empty());

    // A record sent to the last row stops before the separator.
    EXPECT_TRUE(budget.Move(1, 8));
    EXPECT_EQ(Rows(budget, cats), (std::vector<std::string>{"  Loyer", "Loisirs", "  Cinéma", "Voiture", "Maison",
                                                             "--", "  Essence"}));
    EXPECT_EQ(log.messages, (std::vector<Message>{{11, 1, 8}}));
    log.StopListeningToAll();

    // A sub-record to another parent: after that parent's last sub-record.
    EXPECT_TRUE(budget.MoveSubRecord(51, 62));
    EXPECT_EQ(budget.SubAt(62, 1), 51);
    EXPECT_TRUE(budget.MoveSubRecord(52, 0));
    EXPECT_EQ(budget.CountSub(0), 1);
    EXPECT_EQ(budget.SubAt(0, 1), 52);
    EXPECT_FALSE(budget.MoveSubRecord(52, 999));

    // The stored tree keeps only records and their sub-records.
    budget.DetachIndex();
    const Stored s = ReadStored(*hier, 1003);
    EXPECT_EQ(s.name, "Postes");
    std::vector<std::pair<SInt16, SInt16>> entries;
    for (const auto& item : s.items)
        entries.emplace_back(item.kind, item.id);
    // Leading Loyer lost its parent with the move; Loisirs, Voiture with Essence, Maison.
    EXPECT_EQ(entries, (std::vector<std::pair<SInt16, SInt16>>{{1, 50}, {0, 61}, {0, 62}, {1, 51}, {0, 60}}));
    EXPECT_EQ(s.items[3].extra, 0);
}

TEST_F(OrderingTest, HierarchyRebuildCleansTheStoredTree)
{
    CPResourceSet cats(doc.storage.get(), 'CATE', kRecordSize);
    AddNamed(cats, 50, "Loyer");
    AddNamed(cats, 51, "Essence");
    BudgetSet budget(doc.storage.get(), hier.get());
    AddNamed(budget, 60, "Maison");
    // Leading sub-record, a gone record with its sub-record, a gone sub-record, an
    // unknown kind, a separator in the middle.
    StoreOrder(*hier, 1003, {{1, 51, 0}, {0, 77, 0}, {1, 50, 0}, {0, 60, 0}, {1, 88, 0}, {3, 5, 0}, {1, 51, 0}});
    budget.AttachIndex();
    budget.SetSubSet(&cats, 0);
    EXPECT_EQ(Rows(budget, cats), (std::vector<std::string>{"Maison", "  Essence", "--", "  Loyer"}));
    const CPHierResourceArray& order = budget.GetOrdering()->GetOrder();
    EXPECT_EQ(order.GetItem(2).extra, kCPHierSubExtra);
}

TEST_F(OrderingTest, HierarchyWithoutSubSetIsASortableOrder)
{
    BudgetSet budget(doc.storage.get(), hier.get());
    AddNamed(budget, 60, "b");
    AddNamed(budget, 61, "a");
    budget.AttachIndex();
    EXPECT_TRUE(budget.CanSort());
    budget.Sort();
    EXPECT_EQ(Names(budget), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(budget.CountAll(true), 2);
    bool isSub = true;
    EXPECT_EQ(budget.IdAtFlat(2, true, &isSub), 60);
    EXPECT_FALSE(isSub);
    budget.DetachIndex();
    EXPECT_EQ(ReadStored(*hier, 1003).name, "Postes");
    EXPECT_EQ(ReadStored(*hier, 1003).items.size(), 2u);
}

TEST(CPStoredOrderID, KnownTypes)
{
    EXPECT_EQ(CPStoredOrderID('CATE'), 1001);
    EXPECT_EQ(CPStoredOrderID('AFFE'), 1023);
    EXPECT_EQ(CPStoredOrderID('FLTR'), 0);
}

TEST_F(OrderingTest, HierarchyWithAnEntryTwiceIsRebuilt)
{
    CPResourceSet cats(doc.storage.get(), 'CATE', kRecordSize);
    AddNamed(cats, 50, "Loyer");
    BudgetSet budget(doc.storage.get(), hier.get());
    AddNamed(budget, 60, "Maison");
    AddNamed(budget, 61, "Loisirs");
    // As many entries as records, sub-records and separator, but Maison twice and
    // Loisirs missing: every position must still name a record.
    StoreOrder(*hier, 1003, {{0, 60, 0}, {1, 50, 0}, {0, 60, 0}, {0, 0, 0}});
    budget.SetSubSet(&cats, 0);
    budget.AttachIndex();
    ASSERT_EQ(budget.Count(), 2);
    EXPECT_EQ(budget.IdAt(1, true), 60);
    EXPECT_EQ(budget.IdAt(2, true), 61);
    EXPECT_EQ(Rows(budget, cats), (std::vector<std::string>{"Maison", "  Loyer", "Loisirs", "--"}));
}
