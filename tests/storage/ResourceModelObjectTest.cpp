#include <gtest/gtest.h>

#include "storage/CPHierarchicResourceIndex.h"
#include "storage/CPResourceModelObject.h"
#include "storage/CPResourceSet_T.h"
#include "storage/CPResourceStructure.h"
#include "tests/storage/StorageTestSupport.h"

namespace {

#pragma pack(push, 2)
struct Rec {
    SInt16 count;
    double amount;
    UInt16 color[3];
    UInt8 flag;
    UInt8 pad;
};
#pragma pack(pop)
static_assert(sizeof(Rec) == 18);

// A set whose new records count 7, and which can refuse removals.
class RecSet : public CPResourceSet_T<Rec> {
public:
    RecSet(CPResourceStorage* storage, OSType type) : CPResourceSet_T<Rec>(storage, type) {}
    bool refuseRemoval = false;
    void InitRecord(ResID, Rec& r) override
    {
        r = Rec{};
        r.count = 7;
    }
    bool CanRemoveRecord(ResID) override { return !refuseRemoval; }
    void RecordToFormat(ResID, Rec& r, const CPDataEncoding& c) override { Swap(r, c); }
    void RecordFromFormat(ResID, Rec& r, const CPDataEncoding& c) override { Swap(r, c); }

private:
    static void Swap(Rec& r, const CPDataEncoding& c)
    {
        if (!c.NeedsSwap())
            return;
        r.count = SInt16(CPSwap16(UInt16(r.count)));
        UInt64 bits;
        double d = r.amount;
        std::memcpy(&bits, &d, 8);
        bits = CPSwap64(bits);
        std::memcpy(&d, &bits, 8);
        r.amount = d;
    }
};

// The descriptor of Rec over its set: the record argument is the id.
class RecStructure : public CPResourceStructure {
public:
    explicit RecStructure(CPResourceSet* set) : CPResourceStructure(5, set) {}
    void FieldInfo(SInt16 n, OSType& id, OSType& type, SInt32& offset, UInt32& size) const override
    {
        static const struct {
            OSType id, type;
            SInt32 offset;
            UInt32 size;
        } fields[] = {{'cnt ', 'shrt', 0, 2}, {'mont', 'num ', 2, 8}, {'colr', 'colr', 10, 6}, {'flag', 'bool', 16, 1}};
        if (n < 2 || n > 5)
            return CPResourceStructure::FieldInfo(n, id, type, offset, size);
        id = fields[n - 2].id;
        type = fields[n - 2].type;
        offset = fields[n - 2].offset;
        size = fields[n - 2].size;
    }
    void GetField(const void* record, SInt16 n, void* value, bool numeric) const override
    {
        if (n == 1)
            return CPResourceStructure::GetField(record, n, value, numeric);
        Rec r = ReadRec(record);
        CPDataStructure::GetField(&r, n, value, numeric);
    }
    void SetField(void* record, SInt16 n, const void* value) const override
    {
        if (n == 1)
            return CPResourceStructure::SetField(record, n, value);
        Rec r = ReadRec(record);
        CPDataStructure::SetField(&r, n, value);
        GetSet()->Write(*static_cast<const ResID*>(record), &r, sizeof r);
    }
    SInt32 RecordSize() const override { return sizeof(Rec); }

private:
    Rec ReadRec(const void* record) const
    {
        Rec r{};
        GetSet()->Read(*static_cast<const ResID*>(record), &r, sizeof r);
        return r;
    }
};

class ResourceModelObjectTest : public StorageTest {
protected:
    Document doc;
    std::unique_ptr<RecSet> set;
    std::unique_ptr<RecStructure> descriptor;
    ResID ids[5] = {};

    void SetUp() override
    {
        StorageTest::SetUp();
        doc = Document::Create(Spec("doc"));
        set = std::make_unique<RecSet>(doc.storage.get(), 'TEST');
        descriptor = std::make_unique<RecStructure>(set.get());
        const char* names[] = {"A", "B", "C", "D", "E"};
        for (int i = 0; i < 5; ++i) {
            Rec r{};
            r.count = SInt16(i + 1);
            r.amount = 10.5 * (i + 1);
            Str255 name;
            CPSetPString(name, names[i]);
            ids[i] = set->UniqueID();
            set->AddRecord(ids[i], name, r, nullptr);
        }
    }
    void TearDown() override
    {
        descriptor.reset();
        set.reset();
        doc.Close();
        StorageTest::TearDown();
    }
    CPResourceModelObject ById(ResID id) { return CPResourceModelObject(nullptr, *set, id, descriptor.get(), 'Test'); }
};

TEST_F(ResourceModelObjectTest, IdZeroIsTheSlotOfANewRecord)
{
    CPResourceModelObject none = ById(0);
    CPModelValue v;
    ASSERT_TRUE(none.GetProperty(kCPPropertyName, v));
    EXPECT_EQ(v.AsText(), PString::FromUTF8("Non défini"));
    SInt32 index = 0;
    ASSERT_TRUE(none.GetIndex(index));
    EXPECT_EQ(index, 6);
    EXPECT_EQ(none.Property(kCPPropertyIndex).AsText(), PString("6"));
    EXPECT_EQ(none.Property(kCPPropertyId).AsText(), PString("0"));
    EXPECT_FALSE(none.GetProperty('mont', v));
    EXPECT_FALSE(none.SetProperty('mont', CPModelValue::Number(1)));
    EXPECT_FALSE(none.Delete());

    for (SInt16 position : {SInt16(0), SInt16(6), SInt16(-1)}) {
        CPResourceModelObject at(nullptr, *set, CPAtPosition{position}, descriptor.get(), 'Test');
        EXPECT_EQ(at.GetRecordId(), 0) << position;
    }
    CPResourceModelObject missing(nullptr, *set, PString("Z").Data(), descriptor.get(), 'Test');
    EXPECT_EQ(missing.GetRecordId(), 0);
}

TEST_F(ResourceModelObjectTest, ByPositionByNameAndFields)
{
    CPResourceModelObject third(nullptr, *set, CPAtPosition{3}, descriptor.get(), 'Test');
    EXPECT_EQ(third.GetRecordId(), ids[2]);
    EXPECT_EQ(third.GetClassCode(), OSType('Test'));
    CPResourceModelObject named(nullptr, *set, PString("D").Data(), descriptor.get(), 'Test');
    EXPECT_EQ(named.GetRecordId(), ids[3]);
    SInt32 index = 0;
    ASSERT_TRUE(named.GetIndex(index));
    EXPECT_EQ(index, 4);

    CPModelValue v;
    ASSERT_TRUE(third.GetProperty('cnt ', v));
    EXPECT_EQ(v.GetKind(), CPModelValue::Kind::Integer);
    EXPECT_EQ(v.AsText(), PString("3"));
    ASSERT_TRUE(third.GetProperty('mont', v));
    EXPECT_EQ(v.AsText(), PString("31,50"));
    ASSERT_TRUE(third.GetProperty('flag', v));
    EXPECT_EQ(v.AsText(), PString("Non"));
    ASSERT_TRUE(third.GetProperty('name', v));
    EXPECT_EQ(v.AsText(), PString("C"));
    EXPECT_FALSE(third.GetProperty('colr', v));   // a colour is no property
    EXPECT_FALSE(third.GetProperty('zzzz', v));
    EXPECT_FALSE(third.SetProperty('colr', CPModelValue::Integer(1)));
    CPModelObjectPtr object;
    EXPECT_FALSE(third.GetPropertyObject('mont', object));
}

TEST_F(ResourceModelObjectTest, WritesGoToTheSetAndOtherObjectsSeeThem)
{
    CPResourceModelObject a = ById(ids[1]);
    CPResourceModelObject b = ById(ids[1]);
    EXPECT_TRUE(a.SetProperty('cnt ', CPModelValue::Integer(42)));
    EXPECT_TRUE(a.SetProperty('flag', CPModelValue::Boolean(true)));
    EXPECT_TRUE(a.SetProperty('mont', CPModelValue::Text(PString("12,25"))));
    EXPECT_EQ(b.Property('cnt ').AsText(), PString("42"));
    EXPECT_EQ(b.Property('flag').AsText(), PString("Oui"));
    Rec r{};
    set->ReadRecord(ids[1], r);
    EXPECT_EQ(r.count, 42);
    EXPECT_EQ(r.flag, 1);
    EXPECT_DOUBLE_EQ(double(r.amount), 12.25);
    EXPECT_FALSE(a.SetProperty('cnt ', CPModelValue::Integer(40000)));
    set->ReadRecord(ids[1], r);
    EXPECT_EQ(r.count, 42);
}

TEST_F(ResourceModelObjectTest, RenamingMakesTheNameUniqueButKeepsItsOwn)
{
    CPResourceModelObject a = ById(ids[0]);
    EXPECT_TRUE(a.SetProperty(kCPPropertyName, CPModelValue::Text(PString("B"))));
    EXPECT_EQ(a.PropertyText(kCPPropertyName), PString("B 1"));
    EXPECT_TRUE(a.SetProperty(kCPPropertyName, CPModelValue::Text(PString("B 1"))));
    EXPECT_EQ(a.PropertyText(kCPPropertyName), PString("B 1"));
    EXPECT_TRUE(a.SetProperty(kCPPropertyName, CPModelValue::Text(PString::FromUTF8("Épargne"))));
    Str255 name = {0};
    EXPECT_EQ(Name(set->GetName(ids[0], name)), std::string("\x83pargne"));   // Mac Roman É
}

TEST_F(ResourceModelObjectTest, DeleteOnlyWhatTheSetAllows)
{
    CPResourceModelObject c = ById(ids[2]);
    set->refuseRemoval = true;
    EXPECT_FALSE(c.Delete());
    EXPECT_TRUE(set->Exists(ids[2]));
    set->refuseRemoval = false;
    EXPECT_TRUE(c.Delete());
    EXPECT_FALSE(set->Exists(ids[2]));
    EXPECT_EQ(set->Count(), 4);
    // Over a deleted record: only the base properties answer.
    EXPECT_FALSE(c.Delete());
    CPModelValue v;
    EXPECT_FALSE(c.GetProperty('cnt ', v));
    ASSERT_TRUE(c.GetProperty(kCPPropertyName, v));
    EXPECT_EQ(v.AsText(), PString());
    EXPECT_EQ(c.Property(kCPPropertyId).AsText(), CPIntToString(ids[2]));
    SInt32 index = 0;
    EXPECT_FALSE(c.GetIndex(index));
    EXPECT_FALSE(c.SetProperty(kCPPropertyName, CPModelValue::Text(PString("X"))));
}

TEST_F(ResourceModelObjectTest, NewRecordsTakeTheDefaultsAndAUniqueName)
{
    CPResourceModelObject first(nullptr, *set, kCPNewRecord, descriptor.get(), 'Test');
    CPResourceModelObject second(nullptr, *set, kCPNewRecord, descriptor.get(), 'Test');
    EXPECT_EQ(set->Count(), 7);
    EXPECT_NE(first.GetRecordId(), 0);
    EXPECT_EQ(first.PropertyText(kCPPropertyName), PString("Sans-nom"));
    EXPECT_EQ(second.PropertyText(kCPPropertyName), PString("Sans-nom 1"));
    EXPECT_EQ(first.Property('cnt ').AsText(), PString("7"));
}

class SubResourceModelObjectTest : public StorageTest {};

TEST_F(SubResourceModelObjectTest, FiltersUnderTheirFilterSet)
{
    Document doc = Document::Create(Spec("doc"));
    {
        CPResourceSet hier(doc.storage.get(), 'HIER', -1);
        CPResourceSet sets(doc.storage.get(), 'FLTS', 2);
        CPResourceSet filters(doc.storage.get(), 'FLTR', 2);
        auto add = [](CPResourceSet& s, const char* n) {
            Str255 name;
            CPSetPString(name, n);
            SInt16 zero = 0;
            ResID id = s.UniqueID();
            s.Add(id, name, &zero, 2, nullptr);
            return id;
        };
        ResID s1 = add(sets, "Dépenses"), s2 = add(sets, "Revenus");
        ResID f1 = add(filters, "Loyer"), f2 = add(filters, "Courses"), f3 = add(filters, "Salaire");
        CPHierarchicResourceIndex index(&sets, &hier, 1);
        sets.SetIndex(&index);
        sets.SetSubSet(&filters, 0);
        ASSERT_TRUE(sets.MoveSubRecord(f1, s1));
        ASSERT_TRUE(sets.MoveSubRecord(f2, s1));
        ASSERT_TRUE(sets.MoveSubRecord(f3, s2));
        CPResourceStructure nameOnly(1, &filters);

        CPSubResourceModelObject second(nullptr, sets, s1, filters, CPAtPosition{2}, &nameOnly, 'Filt');
        EXPECT_EQ(second.GetRecordId(), f2);
        SInt16 n = 0;
        ASSERT_TRUE(second.GetSubIndex(n));
        EXPECT_EQ(n, 2);
        CPSubResourceModelObject third(nullptr, sets, s1, filters, CPAtPosition{3}, &nameOnly, 'Filt');
        EXPECT_EQ(third.GetRecordId(), 0);
        CPSubResourceModelObject byName(nullptr, sets, s1, filters, PString("Loyer").Data(), &nameOnly, 'Filt');
        EXPECT_EQ(byName.GetRecordId(), f1);
        // A filter of another filter set does not answer to its name here.
        CPSubResourceModelObject other(nullptr, sets, s1, filters, PString("Salaire").Data(), &nameOnly, 'Filt');
        EXPECT_EQ(other.GetRecordId(), 0);

        CPSubResourceModelObject added(nullptr, sets, s2, filters, kCPNewRecord, &nameOnly, 'Filt');
        EXPECT_EQ(sets.CountSub(s2), 2);
        ASSERT_TRUE(added.GetSubIndex(n));
        EXPECT_EQ(n, 2);
        EXPECT_EQ(added.PropertyText(kCPPropertyName), PString("Sans-nom"));
        index.Close();
        sets.SetIndex(nullptr);
    }
    doc.Close();
}

}  // namespace
