#include <cstring>
#include <string>
#include <vector>

#include "core/CPHandle.h"
#include "core/streams/CPHandleStream.h"
#include "core/text/CPMacRoman.h"
#include "core/streams/CPTabCrStream.h"
#include "storage/CPImExStructure.h"
#include "storage/CPResourceStructure.h"
#include "tests/storage/StorageTestSupport.h"

namespace {

#pragma pack(push, 2)
struct Cat {
    SInt16 kind;
    double goal;
    SInt16 color;
};
#pragma pack(pop)
static_assert(sizeof(Cat) == 12);
static_assert(offsetof(Cat, goal) == 2);

// A set that remembers which record each AddFor copied.
class CatSet : public CPResourceSet {
public:
    explicit CatSet(CPResourceStorage* storage) : CPResourceSet(storage, 'CATE', sizeof(Cat)) {}
    void GetPluralName(StringPtr out) override { StringToPString("Catégories", out); }
    void AddFor(ResID copiedId, ResID id, StringPtr name, const void* bytes, SInt32 size, SInt16* pos) override
    {
        copied.push_back(copiedId);
        CPResourceSet::AddFor(copiedId, id, name, bytes, size, pos);
    }
    std::vector<ResID> copied;
};

// The descriptor of Cat records kept in a set: fields are read from and written back
// to the set through the record's id.
class CatStructure : public CPResourceStructure {
public:
    explicit CatStructure(CPResourceSet* set) : CPResourceStructure(4, set) {}
    void FieldName(SInt16 n, StringPtr name) const override
    {
        static const char* kNames[] = {"Nom", "Type", "Objectif", "Couleur"};
        name[0] = 0;
        if (n >= 1 && n <= 4)
            StringToPString(kNames[n - 1], name);
    }
    void FieldInfo(SInt16 n, OSType& id, OSType& type, SInt32& offset, UInt32& size) const override
    {
        switch (n) {
        case 2: id = 'type'; type = 'shrt'; offset = 0; size = 2; return;
        case 3: id = 'objt'; type = 'num '; offset = 2; size = 8; return;
        case 4: id = 'colr'; type = 'shrt'; offset = 10; size = 2; return;
        default: CPResourceStructure::FieldInfo(n, id, type, offset, size);
        }
    }
    void GetField(const void* record, SInt16 n, void* value, bool numeric) const override
    {
        if (n == 1)
            return CPResourceStructure::GetField(record, n, value, numeric);
        Cat c{};
        GetSet()->Read(Id(record), &c, sizeof c);
        CPDataStructure::GetField(&c, n, value, numeric);
    }
    void SetField(void* record, SInt16 n, const void* value) const override
    {
        if (n == 1)
            return CPResourceStructure::SetField(record, n, value);
        Cat c{};
        GetSet()->Read(Id(record), &c, sizeof c);
        CPDataStructure::SetField(&c, n, value);
        GetSet()->Write(Id(record), &c, sizeof c);
    }

private:
    static ResID Id(const void* record)
    {
        ResID id;
        std::memcpy(&id, record, 2);
        return id;
    }
};

// A layout chosen by hand, as a column dialog gives it: one field name per column
// ("" for a column that carries nothing).
class ChosenLayout : public CPImExStructure {
public:
    ChosenLayout(std::vector<std::string> columns, bool names) : CPImExStructure(names), mColumns(std::move(columns)) {}
    SInt16 GetColumnCount() const override { return SInt16(mColumns.size()); }
    void GetColumnName(SInt16 column, StringPtr name, bool& used) const override
    {
        name[0] = 0;
        used = column >= 1 && column <= GetColumnCount();
        if (used)
            StringToPString(mColumns[column - 1], name);
    }
    bool FindColumn(ConstStr255Param name, SInt16& column, bool& used) const override
    {
        for (size_t i = 0; i < mColumns.size(); ++i)
            if (StringWithPString(name) == mColumns[i] && !mColumns[i].empty()) {
                column = SInt16(i + 1);
                used = true;
                return true;
            }
        used = false;
        return false;
    }

private:
    std::vector<std::string> mColumns;
};

std::string Contents(const CPHandleStream& s)
{
    Handle h = s.GetHandle();
    return h ? std::string(*h, CPGetHandleSize(h)) : std::string();
}

class SetServicesTest : public StorageTest {
protected:
    Document doc;
    std::unique_ptr<CatSet> cats;

    void SetUp() override
    {
        StorageTest::SetUp();
        doc = Document::Create(Spec("Compte"));
        cats = std::make_unique<CatSet>(doc.storage.get());
    }
    void TearDown() override
    {
        cats.reset();
        doc.Close();
        StorageTest::TearDown();
    }

    ResID AddCat(CPResourceSet& set, const char* name, SInt16 kind, double goal, ResID id = 0)
    {
        if (id == 0)
            id = set.UniqueID();
        Cat c{kind, goal, 7};
        Str255 n;
        StringToPString(name, n);
        set.Add(id, n, &c, sizeof c, nullptr);
        return id;
    }
    Cat Get(CPResourceSet& set, const char* name)
    {
        Cat c{};
        ResID id = 0;
        EXPECT_TRUE(set.SafeReadNamed(PString::FromUTF8(name), &id, &c, sizeof c)) << name;
        return c;
    }
    std::vector<std::string> Names(CPResourceSet& set)
    {
        std::vector<std::string> names;
        for (SInt16 p = 1; p <= set.Count(); ++p) {
            Str255 n;
            set.GetName(set.IdAt(p, true), n);
            names.push_back(StringWithPString(n));
        }
        return names;
    }
    void Fill(CPHandleStream& s, const std::string& utf8)
    {
        std::string mac;
        ASSERT_TRUE(CPUTF8ToMacRoman(utf8, mac));
        CPStreamWriteBytes(s, mac.data(), UInt32(mac.size()));
        s.SetPosition(0, kCPFromStart);
    }
};

} // namespace

TEST_F(SetServicesTest, ResourceDescriptorReadsAndWritesThroughTheSet)
{
    const ResID id = AddCat(*cats, "Loyer", 2, 650.5);
    const CatStructure d(cats.get());
    EXPECT_EQ(d.RecordSize(), SInt32(sizeof(Cat)));
    ResID record = id;
    Str255 text;
    d.FieldToText(&record, 1, text);
    EXPECT_EQ(StringWithPString(text), "Loyer");
    d.FieldToText(&record, 3, text);
    EXPECT_EQ(StringWithPString(text), "650,5");

    StringToPString("Logement", text);
    d.TextToField(&record, 1, text);
    StringToPString("700,25", text);
    d.TextToField(&record, 3, text);
    EXPECT_EQ(+Get(*cats, "Logement").goal, 700.25);

    // The base descriptor names field 1 from list 274; other fields are unknown to it.
    const CPResourceStructure plain(3, cats.get());
    plain.FieldName(1, text);
    EXPECT_EQ(StringWithPString(text), "Nom");
    OSType fid = 0, type = 0;
    SInt32 offset = 0;
    UInt32 size = 0;
    plain.FieldInfo(1, fid, type, offset, size);
    EXPECT_EQ(fid, OSType('name'));
    EXPECT_EQ(offset, -1);
    EXPECT_EQ(size, 256u);

    // The stream form carries the name through the set.
    CPHandleStream stream;
    d.WriteRecord(&record, stream, CPDataEncoding::BigEndian());
    const ResID other = AddCat(*cats, "Autre", 0, 0);
    ResID target = other;
    stream.SetPosition(0, kCPFromStart);
    d.ReadRecord(stream, &target, CPDataEncoding::BigEndian());
    d.FieldToText(&target, 1, text);
    EXPECT_EQ(StringWithPString(text), "Logement 1");
    EXPECT_EQ(+Get(*cats, "Logement 1").goal, 700.25);
}

TEST_F(SetServicesTest, ResourceIdFromName)
{
    const ResID loyer = AddCat(*cats, "Loyer", 1, 0);
    const CatStructure d(cats.get());
    ResID id = 99;
    d.ResourceIdFromName(*cats, PString("Loyer"), id, true, nullptr);
    EXPECT_EQ(id, loyer);
    d.ResourceIdFromName(*cats, PString(""), id, true, nullptr);
    EXPECT_EQ(id, 0);
    d.ResourceIdFromName(*cats, PString("Essence"), id, false, nullptr);
    EXPECT_EQ(id, 0);
    const Cat defaults{4, 12.5, 3};
    d.ResourceIdFromName(*cats, PString("Essence"), id, true, &defaults);
    ASSERT_NE(id, 0);
    EXPECT_EQ(Get(*cats, "Essence").kind, 4);
    Str255 name;
    d.ResourceName(*cats, id, name);
    EXPECT_EQ(StringWithPString(name), "Essence");
    d.ResourceName(*cats, 4321, name);
    EXPECT_EQ(name[0], 0);
}

TEST_F(SetServicesTest, DuplicateGetsTheNextFreeNameAndSaysWhatItCopied)
{
    const ResID essence = AddCat(*cats, "Essence", 3, 80);
    Str255 name;
    StringToPString("Essence", name);
    ResID copy = 0;
    ASSERT_TRUE(cats->DuplicateRecord(essence, name, false, &copy, nullptr));
    EXPECT_NE(copy, essence);
    EXPECT_EQ(StringWithPString(name), "Essence 1");
    EXPECT_EQ(cats->copied, (std::vector<ResID>{essence}));
    EXPECT_EQ(+Get(*cats, "Essence 1").goal, 80);
    // With the question, a refused dialog (the base has none) stores nothing.
    EXPECT_FALSE(cats->DuplicateRecord(essence, name, true, &copy, nullptr));
    EXPECT_EQ(cats->Count(), 2);
}

TEST_F(SetServicesTest, MergeIntoAddsMissingNamesThenDuplicatesOrReplaces)
{
    AddCat(*cats, "Loyer", 1, 500);
    AddCat(*cats, "Essence", 2, 80);
    CPResourceSet other(doc.storage.get(), 'AFFE', sizeof(Cat));
    AddCat(other, "Loyer", 9, 1);

    cats->MergeInto(other, false, false);
    EXPECT_EQ(Names(other), (std::vector<std::string>{"Loyer", "Essence"}));
    EXPECT_EQ(Get(other, "Loyer").kind, 9);

    cats->MergeInto(other, false, true);
    EXPECT_EQ(other.Count(), 2);
    EXPECT_EQ(Get(other, "Loyer").kind, 1);

    cats->MergeInto(other, true, false);
    EXPECT_EQ(Names(other), (std::vector<std::string>{"Loyer", "Essence", "Loyer 1", "Essence 1"}));
}

TEST_F(SetServicesTest, ExportThenImportIntoAnEmptySet)
{
    AddCat(*cats, "Loyer", 1, 650.5);
    AddCat(*cats, "Électricité", 2, -42.25);
    const CatStructure d(cats.get());
    const CPImExStructure layout(&d, true);
    CPHandleStream out;
    CPTabCrStream tab(out);
    cats->ExportAll(tab, d, layout);
    std::string expected;
    ASSERT_TRUE(CPUTF8ToMacRoman("Nom\tType\tObjectif\tCouleur\r\nLoyer\t1\t650,5\t7\r\nÉlectricité\t2\t-42,25\t7\r\n",
                                 expected));
    EXPECT_EQ(Contents(out), expected);

    CPResourceSet other(doc.storage.get(), 'AFFE', sizeof(Cat));
    const CatStructure od(&other);
    out.SetPosition(0, kCPFromStart);
    CPTabCrStream in(out);
    other.Import(in, od, CPImExStructure(&od, true), true, false);
    EXPECT_EQ(Names(other), (std::vector<std::string>{"Loyer", "Électricité"}));
    EXPECT_EQ(+Get(other, "Électricité").goal, -42.25);
    EXPECT_EQ(Get(other, "Électricité").color, 7);
}

TEST_F(SetServicesTest, ImportByNameUpdatesOnlyTheLayoutsFields)
{
    AddCat(*cats, "Loyer", 1, 650);
    const CatStructure d(cats.get());
    CPHandleStream text;
    // LF line ends, a column that feeds nothing, a blank last line.
    Fill(text, "Objectif\tX\tNom\n900\tignoré\tloyer\n12,5\t\tCinéma\n\n");
    CPTabCrStream in(text);
    cats->Import(in, d, ChosenLayout({"Objectif", "", "Nom"}, true), true, false);
    EXPECT_EQ(Names(*cats), (std::vector<std::string>{"Loyer", "Cinéma"}));
    const Cat loyer = Get(*cats, "Loyer");
    EXPECT_EQ(+loyer.goal, 900);
    EXPECT_EQ(loyer.kind, 1);
    EXPECT_EQ(loyer.color, 7);
    const Cat cinema = Get(*cats, "Cinéma");
    EXPECT_EQ(+cinema.goal, 12.5);
    EXPECT_EQ(cinema.kind, 0);
    EXPECT_EQ(cinema.color, 0);
}

TEST_F(SetServicesTest, ImportAsksOnceAndANoKeepsExistingRecords)
{
    AddCat(*cats, "Loyer", 1, 650);
    AddCat(*cats, "Essence", 2, 80);
    const CatStructure d(cats.get());
    CPHandleStream text;
    Fill(text, "Nom\tObjectif\r\nLoyer\t1\r\nEssence\t2\r\nCinéma\t3\r\n");
    CPTabCrStream in(text);
    services.ExpectAsk("Des données identiques existent déjà", false);
    const ChosenLayout layout({"Nom", "Objectif"}, true);
    cats->Import(in, d, layout, true, true);
    EXPECT_EQ(+Get(*cats, "Loyer").goal, 650);
    EXPECT_EQ(+Get(*cats, "Essence").goal, 80);
    EXPECT_EQ(+Get(*cats, "Cinéma").goal, 3);

    // Without update, existing records are left and nothing is asked.
    text.SetPosition(0, kCPFromStart);
    cats->Import(in, d, layout, false, true);
    EXPECT_EQ(cats->Count(), 3);
    EXPECT_EQ(+Get(*cats, "Loyer").goal, 650);
}

TEST_F(SetServicesTest, ImportFailures)
{
    AddCat(*cats, "Loyer", 1, 650);
    const CatStructure d(cats.get());
    CPHandleStream text;
    // The default layout: columns in field order.
    Fill(text, "Nom\tType\tObjectif\r\nLoyer\t5\tbeaucoup\r\n");
    CPTabCrStream in(text);

    // No name column: refused before any change.
    services.ExpectAlert("Vous devez obligatoirement importer la rubrique Nom !");
    cats->Import(in, d, ChosenLayout({"", "Type", "Objectif"}, true), true, false);
    EXPECT_EQ(Get(*cats, "Loyer").kind, 1);

    // A cell that does not go in is reported; the next cells still go in.
    text.SetPosition(0, kCPFromStart);
    services.ExpectAlert("Impossible d'importer beaucoup dans Objectif");
    cats->Import(in, d, CPImExStructure(&d, true), true, false);
    EXPECT_EQ(+Get(*cats, "Loyer").goal, 650);
    EXPECT_EQ(Get(*cats, "Loyer").kind, 5);
}

namespace {
class PositionalSet : public CatSet {
public:
    using CatSet::CatSet;
    bool ImportByPosition() override { return true; }
};
} // namespace

TEST_F(SetServicesTest, ImportByPositionUpdatesInOrderAndCreatesNothing)
{
    cats.reset();
    PositionalSet set(doc.storage.get());
    AddCat(set, "A", 1, 1);
    AddCat(set, "B", 2, 2);
    const CatStructure d(&set);
    CPHandleStream text;
    Fill(text, "Type\tObjectif\r\n10\t100\r\n20\t200\r\n30\t300\r\n");
    CPTabCrStream in(text);
    set.Import(in, d, ChosenLayout({"Type", "Objectif"}, true), false, false);
    EXPECT_EQ(set.Count(), 2);
    EXPECT_EQ(+Get(set, "A").goal, 100);
    EXPECT_EQ(Get(set, "B").kind, 20);
}

TEST_F(SetServicesTest, ExportOfChosenColumnsAndIds)
{
    const ResID a = AddCat(*cats, "A", 1, 1);
    AddCat(*cats, "B", 2, 2);
    const ResID c = AddCat(*cats, "C", 3, 3);
    const CatStructure d(cats.get());
    CPHandleStream out;
    CPTabCrStream tab(out, true);
    cats->Export(tab, {c, a}, d, ChosenLayout({"Couleur", "", "Nom", "Inconnu"}, true));
    EXPECT_EQ(Contents(out), "Couleur\t\tNom\t\r7\t\tC\t\r7\t\tA\t\r");
}

TEST_F(SetServicesTest, PlatformDataInAndOut)
{
    CPResourceSet files(doc.storage.get(), 'FSPC', -1);
    const CPData data{1, 2, 3, 250};
    EXPECT_TRUE(files.WriteData(128, PString("Relevé"), data));
    EXPECT_EQ(files.ReadData(128), std::optional<CPData>(data));
    EXPECT_EQ(files.ReadData(129), std::nullopt);
    EXPECT_EQ(files.ReadData(0), std::nullopt);
    EXPECT_TRUE(files.WriteData(128, PString("Relevé"), CPData{9}));
    EXPECT_EQ(files.ReadData(128), std::optional<CPData>(CPData{9}));
}
