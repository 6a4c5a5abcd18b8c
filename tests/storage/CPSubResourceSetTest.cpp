#include <cstring>
#include <string>
#include <vector>

#include "core/streams/CPHandleStream.h"
#include "storage/CPSortableResourceSet.h"
#include "storage/CPSortedResourceSet.h"
#include "storage/CPSubResourceSet.h"
#include "tests/storage/StorageTestSupport.h"
#include "tests/support/TestText.h"

namespace {

#pragma pack(push, 2)
struct Cat {
    SInt16 kind;  // 1 expense, 2 income
    SInt16 color;
};
#pragma pack(pop)

constexpr SInt16 kExpense = 1;
constexpr SInt16 kIncome = 2;

// The expense categories of a set.
class ExpenseView : public CPSubResourceSet {
public:
    using CPSubResourceSet::CPSubResourceSet;
    bool Matches(ConstStr255Param, const void* bytes, SInt32 size) override
    {
        Cat c{};
        std::memcpy(&c, bytes, std::min<size_t>(size_t(size), sizeof c));
        return c.kind == kExpense;
    }
};

// A base set whose record dialog accepts and makes new records income.
class DialogSet : public CPSortedResourceSet {
public:
    explicit DialogSet(CPResourceStorage* storage) : CPSortedResourceSet(storage, 'CATE', sizeof(Cat)) {}
    bool EditRecordDialog(StringPtr, void* bytes, SInt32) override
    {
        if (editTo != 0)
            static_cast<Cat*>(bytes)->kind = editTo;
        return true;
    }
    void InitNewRecord(ResID, void* bytes) override { static_cast<Cat*>(bytes)->kind = kIncome; }
    SInt16 editTo = 0;
};

class SubResourceSetTest : public StorageTest {
protected:
    Document doc;
    std::unique_ptr<DialogSet> base;

    void SetUp() override
    {
        StorageTest::SetUp();
        doc = Document::Create(Spec("Compte"));
        base = CPMakeOrderedSet<DialogSet>(doc.storage.get());
    }
    void TearDown() override
    {
        base.reset();
        doc.Close();
        StorageTest::TearDown();
    }
    ResID Add(CPResourceSet& set, const char* name, SInt16 kind, ResID id = 0)
    {
        if (id == 0)
            id = set.UniqueID();
        const Cat c{kind, 0};
        Str255 n;
        StringToPString(name, n);
        set.Add(id, n, &c, sizeof c, nullptr);
        return id;
    }
    void SetKind(ResID id, SInt16 kind)
    {
        const Cat c{kind, 0};
        base->Write(id, &c, sizeof c);
    }
    std::vector<std::string> Names(CPResourceSet& set)
    {
        std::vector<std::string> names;
        for (SInt16 p = 1; p <= set.Count(); ++p) {
            Str255 n;
            set.NameAt(p, n);
            names.push_back(StringWithPString(n));
        }
        return names;
    }
};

} // namespace

TEST_F(SubResourceSetTest, AnEmptyViewHoldsNothing)
{
    ExpenseView view(base.get());
    EXPECT_EQ(view.Count(), 0);
    EXPECT_EQ(BareCode([&] { view.IdAt(1); }), 1);
    EXPECT_EQ(BareCode([&] { view.PositionOf(5); }), 1);
    EXPECT_EQ(BareCode([&] { view.IdByName(PString("Loyer")); }), 1);
}

TEST_F(SubResourceSetTest, TheViewListsAndFindsItsRecords)
{
    const ResID loyer = Add(*base, "Loyer", kExpense);
    Add(*base, "Salaire", kIncome);
    const ResID zoe = Add(*base, "Zoé", kExpense);
    ExpenseView view(base.get());
    EXPECT_EQ(Names(view), (std::vector<std::string>{"Loyer", "Zoé"}));
    EXPECT_TRUE(view.Exists(loyer));
    EXPECT_FALSE(view.Exists(base->IdByName(PString("Salaire"))));
    EXPECT_TRUE(view.ExistsNamed(PString::FromUTF8("ZOE")));
    EXPECT_EQ(view.IdByName(PString("LOYER")), loyer);
    EXPECT_EQ(view.PositionOf(zoe), 2);
    EXPECT_FALSE(view.ExistsNamed(PString("Salaire")));
    // Writing a view writes the whole base set.
    CPHandleStream a, b;
    view.WriteTo(a, CPDataEncoding::Native());
    base->WriteTo(b, CPDataEncoding::Native());
    EXPECT_EQ(a.GetLength(), b.GetLength());
}

TEST_F(SubResourceSetTest, MessagesInTheViewsPositions)
{
    const ResID loyer = Add(*base, "Loyer", kExpense);
    const ResID salaire = Add(*base, "Salaire", kIncome);
    ExpenseView view(base.get());
    ASSERT_EQ(view.Count(), 1);
    MessageLog log;
    view.AttachListener(&log);

    // An addition the view does not hold says nothing.
    Add(*base, "Prime", kIncome);
    EXPECT_TRUE(log.messages.empty());
    // One it holds: 4 with the id; its view position follows.
    const ResID cafe = Add(*base, "Café", kExpense);
    EXPECT_EQ(log.messages, (std::vector<Message>{{4, cafe}}));
    EXPECT_EQ(view.PositionOf(cafe), 1);
    log.messages.clear();

    // Renames: inside 6, outside nothing.
    Str255 n;
    StringToPString("Loyer maison", n);
    base->Rename(loyer, n);
    StringToPString("Paie", n);
    base->Rename(salaire, n);
    EXPECT_EQ(log.messages, (std::vector<Message>{{6, loyer}}));
    log.messages.clear();

    // A record that stops passing leaves with its former position; one that starts
    // passing comes in.
    SetKind(loyer, kIncome);
    EXPECT_EQ(log.messages, (std::vector<Message>{{8, 2, loyer}}));
    EXPECT_EQ(view.Count(), 1);
    log.messages.clear();
    SetKind(salaire, kExpense);
    EXPECT_EQ(log.messages, (std::vector<Message>{{4, salaire}}));
    EXPECT_EQ(Names(view), (std::vector<std::string>{"Café", "Paie"}));
    log.messages.clear();

    // A removal: 7 then 8 in the view's positions; one outside says nothing.
    base->Remove(salaire);
    base->Remove(loyer);
    EXPECT_EQ(log.messages, (std::vector<Message>{{7, salaire}, {8, 2, salaire}}));
    log.messages.clear();

    // Series and list changes.
    base->BeginChanges();
    base->EndChanges();
    base->BeginListChanges();
    base->EndListChanges();
    EXPECT_EQ(log.messages, (std::vector<Message>{{2}, {3}}));
}

TEST_F(SubResourceSetTest, ARemovalAfterOtherBaseChangesNamesTheRightRow)
{
    const ResID b = Add(*base, "b", kExpense);
    Add(*base, "c", kIncome);
    const ResID d = Add(*base, "d", kExpense);
    ExpenseView view(base.get());
    EXPECT_EQ(Names(view), (std::vector<std::string>{"b", "d"}));
    MessageLog log;
    view.AttachListener(&log);

    // "a" goes first in the sorted base: every base position moves down one.
    const ResID a = Add(*base, "a", kIncome);
    // Removing "a" (base position 1, the old position of "b") must not remove "b".
    base->Remove(a);
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(Names(view), (std::vector<std::string>{"b", "d"}));

    Add(*base, "a", kIncome);
    base->Remove(d);
    EXPECT_EQ(log.messages, (std::vector<Message>{{7, d}, {8, 2, d}}));
    base->Remove(b);
    EXPECT_EQ(log.messages.back(), (Message{8, 1, b}));
    EXPECT_EQ(view.Count(), 0);
}

TEST_F(SubResourceSetTest, MovesAndSortsOfTheBaseAreSortsOfTheView)
{
    base.reset();
    CPResourceSet hier(doc.storage.get(), 'HIER', -1);
    auto sortable = CPMakeOrderedSet<CPSortableResourceSet>(doc.storage.get(), 'CATE', &hier, 1001, SInt32(sizeof(Cat)));
    Add(*sortable, "B", kExpense);
    Add(*sortable, "A", kExpense);
    Add(*sortable, "X", kIncome);
    ExpenseView view(sortable.get());
    EXPECT_EQ(Names(view), (std::vector<std::string>{"B", "A"}));
    MessageLog log;
    view.AttachListener(&log);
    EXPECT_TRUE(view.Move(1, 3));  // through the view: the base set moves
    EXPECT_EQ(Names(view), (std::vector<std::string>{"A", "B"}));
    sortable->Sort();
    EXPECT_EQ(log.messages, (std::vector<Message>{{12}, {12}}));
    log.StopListeningToAll();
    sortable->DetachIndex();
}

TEST_F(SubResourceSetTest, NewAndEditedRecordsThroughTheView)
{
    Add(*base, "Loyer", kExpense);
    ExpenseView view(base.get());
    Str255 name;
    StringToPString("Nouvelle", name);
    ResID id = 0;
    SInt16 position = 0;
    // The default record (income) does not pass: added to the base, then code 1.
    EXPECT_EQ(BareCode([&] { view.NewRecord(&id, name, &position); }), 1);
    EXPECT_EQ(base->Count(), 2);
    EXPECT_EQ(view.Count(), 1);

    base->editTo = kExpense;
    StringToPString("Autre", name);
    ASSERT_TRUE(view.NewRecord(&id, name, &position));
    EXPECT_EQ(position, 1);  // "Autre" before "Loyer"
    base->editTo = kIncome;
    ASSERT_TRUE(view.EditRecord(id, name, &position));
    EXPECT_EQ(position, 0);
    EXPECT_EQ(Names(view), (std::vector<std::string>{"Loyer"}));

    base->editTo = kExpense;
    const ResID loyer = view.IdAt(1);
    StringToPString("Loyer", name);
    ResID copy = 0;
    ASSERT_TRUE(view.DuplicateRecord(loyer, name, true, &copy, &position));
    EXPECT_EQ(StringWithPString(name), "Loyer 1");
    EXPECT_EQ(position, 2);
}
