// The account's named preference records ('PREF'), converted by id, and its stored
// orders ('HIER'), never converted.
#include <cstring>
#include <numeric>

#include "account/sets/ZEBComptePreferencesSet.h"
#include "records/ZEBCompteDefaultValues.h"
#include "records/prefs/ZEBComptePrefs.h"
#include "storage/CPSortableResourceIndex.h"
#include "tests/account/AccountSetsSupport.h"

namespace {

class PreferencesSetTest : public AccountSetsTest {
protected:
    ZEBComptePreferencesSet prefs{&compte, &storage};

    std::vector<unsigned char> Stored(ResID id) { return storage.Find('PREF', id)->bytes; }
    void WriteBytes(ResID id, const std::vector<unsigned char>& bytes)
    {
        prefs.WriteOrAdd(id, PString::FromUTF8("Réglages"), bytes.data(), SInt32(bytes.size()));
    }
};

std::vector<unsigned char> Pattern(size_t size)
{
    std::vector<unsigned char> bytes(size);
    std::iota(bytes.begin(), bytes.end(), 1);
    return bytes;
}

} // namespace

TEST_F(PreferencesSetTest, RecordsAreConvertedByTheStructureOfTheirId)
{
    ZEBCompteDefaultValues values;
    values.mode = 0x0102;
    values.categorie = 0x0304;
    values.affectation = 7;
    ASSERT_TRUE(prefs.WriteOrAdd(kComptePrefDefaultValues, PString("Valeurs"), &values, sizeof values));
    const auto stored = Stored(kComptePrefDefaultValues);
    ASSERT_EQ(stored.size(), 14u);
    EXPECT_EQ(stored[2], 0x01);
    EXPECT_EQ(stored[3], 0x02);
    EXPECT_EQ(stored[4], 0x03);
    EXPECT_EQ(stored[12], 0x00);
    EXPECT_EQ(stored[13], 0x07);
    ZEBCompteDefaultValues back;
    prefs.Read(kComptePrefDefaultValues, &back, sizeof back);
    EXPECT_EQ(std::memcmp(&back, &values, sizeof values), 0);

    // Every id of the table is converted by its own structure, without a signal.
    const SInt16 ids[] = {900,  901,  904,  905,  1000, 1001, 1002, 1005, 1006, 1009, 1011, 1014,
                          1019, 1038, 1039, 1044, 1067, 1076, 1078, 1079, 1081, 1084, 1085};
    for (SInt16 id : ids) {
        SCOPED_TRACE(id);
        const UInt32 size = ZEBComptePrefs::RecordSize(id);
        ASSERT_GT(size, 0u);
        const auto bytes = Pattern(size);
        WriteBytes(id, bytes);
        auto expected = bytes;
        ZEBComptePrefs::ToFormat(id, expected.data(), size, CPDataEncoding::BigEndian());
        EXPECT_EQ(Stored(id), expected);
        std::vector<unsigned char> read(size, 0);
        prefs.Read(id, read.data(), SInt32(size));
        auto back = expected;
        ZEBComptePrefs::FromFormat(id, back.data(), size, CPDataEncoding::BigEndian());
        EXPECT_EQ(read, back);
    }
    // The data viewers' sort column is swapped.
    EXPECT_EQ(Stored(1085)[0], 2);
    EXPECT_EQ(Stored(1085)[1], 1);
    EXPECT_EQ(services.beeps, 0);
}

TEST_F(PreferencesSetTest, UnknownIdsBeepAndKeepMemoryOrder)
{
    const SInt16 ids[] = {902, 903, 10005, 10040, 10041, 899, 1, 1003, 1077, 1082, 10043, 30000};
    for (SInt16 id : ids) {
        SCOPED_TRACE(id);
        services.beeps = 0;
        const std::vector<unsigned char> bytes = {1, 2, 3, 4};
        WriteBytes(id, bytes);
        EXPECT_EQ(services.beeps, 1);
        EXPECT_EQ(Stored(id), bytes);
        unsigned char read[4] = {};
        prefs.Read(id, read, 4);
        EXPECT_EQ(services.beeps, 2);
        EXPECT_EQ(std::vector<unsigned char>(read, read + 4), bytes);
    }
}

TEST_F(PreferencesSetTest, ArrayRecordsAreLeftAloneWithoutSignal)
{
    for (SInt16 id : {1083, 10000, 10004, 10023, 10039, 10042}) {
        SCOPED_TRACE(id);
        const std::vector<unsigned char> bytes = {0, 2, 0, 1, 0, 2};
        WriteBytes(id, bytes);
        EXPECT_EQ(Stored(id), bytes);
        unsigned char read[6] = {};
        prefs.Read(id, read, 6);
        EXPECT_EQ(std::vector<unsigned char>(read, read + 6), bytes);
    }
    EXPECT_EQ(services.beeps, 0);
}

TEST_F(PreferencesSetTest, NativeStorageIsNeverConverted)
{
    MemoryStorage native(CPDataEncoding::Native());
    FakeCompte owner(&native);
    ZEBComptePreferencesSet set(&owner, &native);
    ZEBCompteDefaultValues values;
    values.mode = 0x0102;
    ASSERT_TRUE(set.WriteOrAdd(901, PString("Valeurs"), &values, sizeof values));
    EXPECT_EQ(std::memcmp(native.Find('PREF', 901)->bytes.data(), &values, sizeof values), 0);
    const unsigned char bytes[] = {1, 2, 3, 4};
    ASSERT_TRUE(set.WriteOrAdd(902, PString("Autre"), bytes, 4));
    unsigned char read[4] = {};
    set.Read(902, read, 4);
    EXPECT_EQ(services.beeps, 0);
}

TEST_F(PreferencesSetTest, ShortRecordKeepsTheCallersBytesBeyondIt)
{
    // An older default-values record of 4 bytes: side, status and the mode.
    const unsigned char old[] = {1, 2, 0x01, 0x02};
    storage.Add(CPResTypeKey('PREF'), 901, CPDataEncoding::BigEndian(), PString("Valeurs"), old, 4, nullptr);
    ZEBCompteDefaultValues values;
    values.categorie = 77;
    values.mois = kDefaultMonthCurrent;
    prefs.Read(901, &values, sizeof values);
    EXPECT_EQ(values.debCred, 1);
    EXPECT_EQ(values.status, 2);
    EXPECT_EQ(values.mode, 0x0102);
    EXPECT_EQ(values.categorie, 77);
    EXPECT_EQ(values.mois, kDefaultMonthCurrent);
    EXPECT_EQ(services.beeps, 0);
}

TEST_F(PreferencesSetTest, RecordsMayShareNames)
{
    const unsigned char bytes[] = {0, 0};
    PString name("Internet");
    prefs.Add(1002, name, bytes, 2, nullptr);
    prefs.Add(1019, name, bytes, 2, nullptr);
    EXPECT_EQ(storage.NameOf('PREF', 1002), "Internet");
    EXPECT_EQ(storage.NameOf('PREF', 1019), "Internet");
}

TEST_F(PreferencesSetTest, StoredOrdersKeepTheirOwnByteOrder)
{
    CPHierResourceArray order;
    order.AddItem({kCPHierRecord, 0x0102, 0});
    order.AddItem({kCPHierRecord, 0x0304, 0});
    ASSERT_TRUE(compte.hier->WriteArray(1001, PString::FromUTF8("Catégories"), order));
    ASSERT_TRUE(compte.hier->WriteArray(1013, PString::FromUTF8("Catégories"), order));
    const std::vector<unsigned char> expected = {0, 2, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 3, 4, 0, 0, 0, 0};
    EXPECT_EQ(storage.Find('HIER', 1001)->bytes, expected);
    EXPECT_EQ(storage.NameOf('HIER', 1013), "Catégories");
    CPHierResourceArray back;
    ASSERT_TRUE(compte.hier->ReadArray(1001, back));
    ASSERT_EQ(back.GetCount(), 2u);
    EXPECT_EQ(back.GetItem(2).id, 0x0304);
    EXPECT_EQ(services.beeps, 0);
}
