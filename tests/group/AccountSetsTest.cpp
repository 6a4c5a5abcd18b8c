#include <cstring>

#include "core/streams/CPHandleStream.h"
#include "tests/group/AccountsTestSupport.h"
#include "tests/storage/StorageTestSupport.h"

namespace {

// The accounts set and the schedule events cache over a storage in memory.
class AccountSetsTest : public ServicesTest {
protected:
    MemoryStorage storage;
    std::unique_ptr<CPResourceSet> hier;
    std::unique_ptr<ZEBUserComptesSet> comptes;
    std::unique_ptr<ZEBUserComptesEventsSet> events;

    AccountSetsTest() { Open(); }
    void Open()
    {
        hier = std::make_unique<CPResourceSet>(&storage, 'HIER', -1);
        comptes = CPMakeOrderedSet<ZEBUserComptesSet>(nullptr, &storage, hier.get());
        events = std::make_unique<ZEBUserComptesEventsSet>(nullptr, &storage, comptes.get());
    }
    void Close()
    {
        events.reset();
        comptes.reset();
        hier.reset();
    }
    void AddEntry(ResID id, const std::string& name)
    {
        UserCompte entry;
        PString n = P(name);
        comptes->AddRecord(id, n, entry, nullptr);
    }
    static ZEBUserEcheancierItem Item(UInt8 type, DataID data, double amount, const std::string& label)
    {
        ZEBUserEcheancierItem item;
        item.type = type;
        item.dataID = data;
        item.date = CPMakeDate(15, 3, 2024);
        item.montant = amount;
        P(label).CopyTo(item.libelle);
        item.extra = type == 2 ? -1 : 0;
        return item;
    }
    CPArray_T<ZEBUserEcheancierItem> TwoItems()
    {
        CPArray_T<ZEBUserEcheancierItem> items;
        items.AddItem(Item(1, 7, -120.5, "Loyer"));
        items.AddItem(Item(2, 0, -10, "Courant"));
        return items;
    }
    std::vector<ResID> EntriesInOrder()
    {
        std::vector<ResID> ids;
        for (SInt16 p = 1; p <= comptes->Count(); ++p)
            ids.push_back(comptes->IdAt(p));
        return ids;
    }
};

TEST_F(AccountSetsTest, AccountsSetNamesAndDefaults)
{
    Str255 text;
    comptes->GetPluralName(text);
    EXPECT_EQ(U(text), "Comptes");
    comptes->GetDefaultName(text);
    EXPECT_EQ(U(text), "Nouveau compte");
    UserCompte entry;
    entry.echeancier = 0;
    entry.alias = 5;
    comptes->InitRecord(0, entry);
    EXPECT_EQ(entry.echeancier, 1);
    EXPECT_EQ(entry.crypt, 1);
    EXPECT_EQ(entry.alias, 0);

    // Cancelling the entry dialog adds nothing.
    comptes->SetEditor([](StringPtr, UserCompte&) { return false; });
    comptes->GetDefaultName(text);
    EXPECT_FALSE(comptes->NewRecord(nullptr, text, nullptr));
    EXPECT_EQ(comptes->Count(), 0);
}

TEST_F(AccountSetsTest, ShortEntryReadsWithTheDefaultsBeyondIt)
{
    // 100 bytes of an entry as stored: history date, reference 9, flags cleared.
    std::vector<unsigned char> bytes(100, 0);
    bytes[5] = 9;
    storage.records.push_back({'CPTE', 128, "Ancien.zebcompte", bytes});
    UserCompte entry;
    comptes->InitRecord(128, entry);
    comptes->ReadRecord(128, entry);
    EXPECT_EQ(entry.alias, 9);
    EXPECT_EQ(entry.solde, 0);
    EXPECT_EQ(entry.echeancier, 1);   // beyond the stored bytes: the defaults
    EXPECT_EQ(entry.type, 1);
}

TEST_F(AccountSetsTest, TheUserOrderIsStoredWhenTheSetCloses)
{
    for (ResID id : {200, 201, 202})
        AddEntry(id, "Compte " + std::to_string(id));
    EXPECT_EQ(EntriesInOrder(), (std::vector<ResID>{200, 201, 202}));
    ASSERT_TRUE(comptes->Move(3, 1));
    EXPECT_EQ(EntriesInOrder(), (std::vector<ResID>{202, 200, 201}));
    Close();
    ASSERT_NE(storage.Find('HIER', 1000), nullptr);
    EXPECT_EQ(storage.NameOf('HIER', 1000), "Comptes");
    Open();
    EXPECT_EQ(EntriesInOrder(), (std::vector<ResID>{202, 200, 201}));

    // Without an order record: storage order, stored at the next close.
    storage.records.erase(std::remove_if(storage.records.begin(), storage.records.end(),
                                         [](const MemoryStorage::Record& r) { return r.type == 'HIER'; }),
                          storage.records.end());
    Close();
    storage.records.erase(std::remove_if(storage.records.begin(), storage.records.end(),
                                         [](const MemoryStorage::Record& r) { return r.type == 'HIER'; }),
                          storage.records.end());
    Open();
    EXPECT_EQ(EntriesInOrder(), (std::vector<ResID>{200, 201, 202}));
    Close();
    EXPECT_NE(storage.Find('HIER', 1000), nullptr);
}

TEST_F(AccountSetsTest, EventsRecordsAreAHeaderAndItems)
{
    AddEntry(200, "Courant.zebcompte");
    ZEBUserEcheancierHeader header;
    header.date = CPMakeDate(10, 2, 2024);
    ASSERT_TRUE(events->WriteOrAddWithItems(200, P("Courant"), header, TwoItems()));
    const MemoryStorage::Record* stored = storage.Find('CEVT', 200);
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->bytes.size(), 40u + 2 * 66u);
    EXPECT_EQ(std::vector<unsigned char>(stored->bytes.begin(), stored->bytes.begin() + 4),
              (std::vector<unsigned char>{0, 0, 0, 1}));   // big-endian version
    EXPECT_EQ(stored->bytes[40], 1);                       // first item's type
    EXPECT_EQ(stored->bytes[40 + 66], 2);

    ZEBUserEcheancierHeader readHeader;
    CPArray_T<ZEBUserEcheancierItem> items;
    ASSERT_TRUE(events->SafeReadWithItems(200, readHeader, items));
    EXPECT_EQ(readHeader.version, 1);
    EXPECT_EQ(readHeader.date, CPMakeDate(10, 2, 2024));
    ASSERT_EQ(items.GetCount(), 2u);
    EXPECT_EQ(+items.GetItem(1).montant, -120.5);
    EXPECT_EQ(items.GetItem(1).dataID, 7u);
    EXPECT_EQ(U(items.GetItem(1).libelle), "Loyer");
    EXPECT_EQ(+items.GetItem(2).extra, -1);
    EXPECT_FALSE(events->SafeReadWithItems(0, readHeader, items));
    EXPECT_FALSE(events->SafeReadWithItems(999, readHeader, items));

    // The header alone, the items staying.
    readHeader.date = CPMakeDate(11, 2, 2024);
    events->WriteHeader(200, readHeader);
    EXPECT_EQ(storage.Find('CEVT', 200)->bytes.size(), 40u + 2 * 66u);
    events->ReadItems(200, items);
    EXPECT_EQ(items.GetCount(), 2u);
    // The items alone, the header staying.
    CPArray_T<ZEBUserEcheancierItem> one;
    one.AddItem(Item(1, 9, 5, "Salaire"));
    ASSERT_TRUE(events->WriteItems(200, P("Courant"), one));
    events->ReadHeader(200, readHeader);
    EXPECT_EQ(readHeader.date, CPMakeDate(11, 2, 2024));
    EXPECT_EQ(storage.Find('CEVT', 200)->bytes.size(), 40u + 66u);

    // Written again under another name: renamed.
    ASSERT_TRUE(events->WriteOrAddWithItems(200, P("Compte courant"), header, one));
    EXPECT_EQ(storage.NameOf('CEVT', 200), "Compte courant");
}

TEST_F(AccountSetsTest, ShortEventsRecordReadsOverTheDefaultHeader)
{
    AddEntry(200, "Courant.zebcompte");
    // 8 bytes: a version of 2 and a date; the reserved fields come from the default.
    storage.records.push_back({'CEVT', 200, "Courant", {0, 0, 0, 2, 0xAB, 0xCD, 0, 0}});
    ZEBUserEcheancierHeader header;
    header.reserved[3] = 77;
    CPArray_T<ZEBUserEcheancierItem> items;
    items.AddItem(Item(1, 1, 1, "x"));
    ASSERT_TRUE(events->SafeReadWithItems(200, header, items));
    EXPECT_EQ(header.reserved[3], 0);
    EXPECT_EQ(header.version, 2);
    EXPECT_EQ(header.date, 0xABCD0000u);
    EXPECT_EQ(items.GetCount(), 0u);
}

TEST_F(AccountSetsTest, EventsFollowTheAccountsSet)
{
    AddEntry(200, "Courant.zebcompte");
    AddEntry(201, "Livret.zebcompte");
    ZEBUserEcheancierHeader header;
    ASSERT_TRUE(events->WriteOrAddWithItems(200, P("Courant"), header, TwoItems()));
    ASSERT_TRUE(events->WriteOrAddWithItems(201, P("Livret"), header, TwoItems()));
    // A record left by an entry removed meanwhile goes at the next message.
    storage.records.push_back({'CEVT', 300, "Disparu", std::vector<unsigned char>(40, 0)});

    MessageLog log;
    events->AttachListener(&log);
    PString name = P("Compte courant.zebcompte");
    comptes->Rename(200, name);
    EXPECT_FALSE(events->Exists(300));
    EXPECT_TRUE(events->Exists(200));
    EXPECT_TRUE(events->Exists(201));
    EXPECT_EQ(storage.NameOf('CEVT', 200), "Courant");   // not renamed with the entry
    log.messages.clear();

    ASSERT_TRUE(comptes->Move(2, 1));
    EXPECT_TRUE(log.messages.empty());
    comptes->Remove(201);
    EXPECT_FALSE(events->Exists(201));
    EXPECT_TRUE(events->Exists(200));
    EXPECT_EQ(log.Codes(), (std::vector<SInt32>{7, 8}));
}

TEST_F(AccountSetsTest, CopyingTheCacheCarriesWholeRecords)
{
    AddEntry(200, "Courant.zebcompte");
    ZEBUserEcheancierHeader header;
    header.date = CPMakeDate(10, 2, 2024);
    ASSERT_TRUE(events->WriteOrAddWithItems(200, P("Courant"), header, TwoItems()));

    MemoryStorage other(CPDataEncoding::Native());
    CPResourceSet otherHier(&other, 'HIER', -1);
    auto otherComptes = CPMakeOrderedSet<ZEBUserComptesSet>(nullptr, &other, &otherHier);
    UserCompte entry;
    PString name = P("Courant.zebcompte");
    otherComptes->AddRecord(200, name, entry, nullptr);
    ZEBUserComptesEventsSet otherEvents(nullptr, &other, otherComptes.get());
    events->CopyTo(otherEvents, true);

    ZEBUserEcheancierHeader copiedHeader;
    CPArray_T<ZEBUserEcheancierItem> items;
    ASSERT_TRUE(otherEvents.SafeReadWithItems(200, copiedHeader, items));
    EXPECT_EQ(copiedHeader.date, CPMakeDate(10, 2, 2024));
    ASSERT_EQ(items.GetCount(), 2u);
    EXPECT_EQ(+items.GetItem(1).montant, -120.5);
    EXPECT_EQ(U(items.GetItem(2).libelle), "Courant");
    EXPECT_EQ(other.NameOf('CEVT', 200), "Courant");
}

} // namespace
