// The identifier maps of id.plist and the accounts named by the phones.
#include <fstream>
#include <string>
#include <vector>

#include "sync/ZEBSynchroiOSSynchronizer.h"
#include "tests/sync/SyncTestSupport.h"

namespace fs = std::filesystem;

namespace {

class IdentifierMapsTest : public SyncGroupTest {
protected:
    std::unique_ptr<ZEBSynchroiOSSynchronizer> sync = std::make_unique<ZEBSynchroiOSSynchronizer>(G());
    // The group's synchronizer goes before the group.
    void TearDown() override
    {
        sync.reset();
        SyncGroupTest::TearDown();
    }
    std::string IdFile() { return GroupFolder() + "/id.plist"; }
    std::string Log()
    {
        std::ifstream in(GroupFolder() + "/log.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void Reload() { sync = std::make_unique<ZEBSynchroiOSSynchronizer>(G()); }
};

} // namespace

TEST_F(IdentifierMapsTest, DesktopIdsAreLocalIdsAndOthersAreLookedUp)
{
    const std::pair<SInt64, bool> cases[] = {
        {999999, true}, {-999999, true}, {0, true}, {1000000, false}, {-1000000, false},
    };
    for (const auto& [distant, direct] : cases) {
        SInt64 local = 42;
        EXPECT_EQ(sync->DistantToLocal(0, "oper", distant, local), direct) << distant;
        EXPECT_EQ(local, direct ? distant : 42) << distant;
    }
    // The first lookup made an empty table in memory only.
    EXPECT_FALSE(fs::exists(IdFile()));

    ASSERT_TRUE(sync->StoreIDs("devi", 1000001, 5));
    SInt16 devise = 0;
    ASSERT_TRUE(sync->DistantToLocal("devi", 1000001, devise));
    EXPECT_EQ(devise, 5);
    const CPPlistRef expected = Dict({{"localToDistant", Dict({{"5", Int(1000001)}})},
                                      {"distantToLocal", Dict({{"1000001", Int(5)}})}});
    CPPlistRef stored = ReadPlist(IdFile());
    ASSERT_TRUE(stored && stored->Get("0") && stored->Get("0")->Get("devi"));
    EXPECT_EQ(CPPlistToXML(*stored->Get("0")->Get("devi")), CPPlistToXML(*expected));

    // Read again by a new synchronizer.
    Reload();
    SInt64 distant = 0;
    EXPECT_TRUE(sync->LocalToDistant("devi", 5, distant));
    EXPECT_EQ(distant, 1000001);
    EXPECT_FALSE(sync->LocalToDistant("devi", 6, distant));
    EXPECT_EQ(distant, 6);
    // Another scope holds nothing of it.
    EXPECT_FALSE(sync->LocalToDistant(3, "devi", 5, distant));

    ASSERT_TRUE(sync->RemoveIDs("devi", 1000001, 5));
    EXPECT_FALSE(sync->DistantToLocal("devi", 1000001, devise));
    Reload();
    EXPECT_FALSE(sync->DistantToLocal("devi", 1000001, devise));
}

// Objects whose names share their length and first bytes keep their own maps, asked
// for by names from any text, kept or not.
TEST_F(IdentifierMapsTest, ObjectsOfNamesAlikeKeepTheirOwnMaps)
{
    const std::vector<std::string> names = {"operation1", "operation2", "operatio", "oper", "ssop", "operati",
                                            "operatiX", "cate", "affe", "mode", "auto"};
    for (size_t i = 0; i < names.size(); ++i)
        ASSERT_TRUE(sync->StoreIDs(names[i].c_str(), SInt64(1000000 + i), 7)) << names[i];
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < names.size(); ++i) {
            const std::string name = names[i];   // another text than the one stored
            SInt64 distant = 0;
            EXPECT_TRUE(sync->LocalToDistant(name.c_str(), 7, distant)) << name;
            EXPECT_EQ(distant, SInt64(1000000 + i)) << name;
        }
    SInt64 distant = 0;
    EXPECT_FALSE(sync->LocalToDistant("operation3", 7, distant));
    EXPECT_EQ(distant, 7);
}

TEST_F(IdentifierMapsTest, ALocalIdThatDoesNotFitIsRefusedNeverCut)
{
    ASSERT_TRUE(sync->StoreIDs("cate", 2000000, 70000));
    SInt16 small = 9;
    EXPECT_FALSE(sync->DistantToLocal("cate", 2000000, small));
    EXPECT_EQ(small, 9);
    SInt16 direct = 9;
    EXPECT_FALSE(sync->DistantToLocal(0, "cate", 40000, direct));   // a desktop id no 16-bit field holds
    SInt32 wide = 0;
    EXPECT_TRUE(sync->DistantToLocal(0, "cate", 2000000, wide));
    EXPECT_EQ(wide, 70000);
}

TEST_F(IdentifierMapsTest, AFailedSaveLeavesMemoryAsTheFileIs)
{
    ASSERT_TRUE(sync->StoreIDs(2, "oper", 5000000, 17));
    // id.plist can no longer be replaced: a folder is in its way.
    fs::remove(IdFile());
    fs::create_directories(IdFile() + "/plein");
    EXPECT_FALSE(sync->StoreIDs(2, "oper", 6000000, 18));
    EXPECT_FALSE(sync->RemoveIDs(2, "oper", 5000000, 17));
    SInt64 local = 0, distant = 0;
    EXPECT_FALSE(sync->DistantToLocal(2, "oper", 6000000, local));
    EXPECT_FALSE(sync->LocalToDistant(2, "oper", 18, distant));
    EXPECT_TRUE(sync->DistantToLocal(2, "oper", 5000000, local));
    EXPECT_EQ(local, 17);
}

TEST_F(IdentifierMapsTest, SubOperationKeysHoldTheOperationAndANumberUpTo99)
{
    SInt64 key = 0;
    ASSERT_TRUE(sync->SousOperationKey(517, 3, key));
    EXPECT_EQ(key, 51703);
    UInt32 number = 0;
    EXPECT_TRUE(sync->SousOperationNumber(2, "ssop", 51703, 517, number));
    EXPECT_EQ(number, 3u);
    EXPECT_FALSE(sync->SousOperationNumber(2, "ssop", 51703, 518, number));   // another operation's
    EXPECT_FALSE(sync->SousOperationNumber(2, "ssop", 51700, 517, number));   // number 0

    // Operations past 21474836 keep their keys: 64-bit, written in decimal.
    ASSERT_TRUE(sync->SousOperationKey(4000000001u, 99, key));
    EXPECT_EQ(key, 400000000199LL);
    ASSERT_TRUE(sync->StoreIDs(2, "ssop", 7000000, key));
    Reload();
    EXPECT_TRUE(sync->SousOperationNumber(2, "ssop", 7000000, 4000000001u, number));
    EXPECT_EQ(number, 99u);
    EXPECT_NE(XMLOf(IdFile()).find("<key>400000000199</key>"), std::string::npos);

    EXPECT_FALSE(sync->SousOperationKey(517, 100, key));
    EXPECT_NE(Log().find("Sous-opération 100 de l'opération 517"), std::string::npos);
}

TEST_F(IdentifierMapsTest, ADamagedIdFileIsKeptAsideAndTheMapsStartAgain)
{
    CPFileSpec spec{};
    ZEBSyncIDFile(G(), spec);
    home.Write(IdFile().substr(home.Path().size() + 1), "bplist00 abîmé");
    SInt64 local = 0;
    EXPECT_FALSE(sync->DistantToLocal(0, "devi", 1000001, local));
    EXPECT_TRUE(fs::exists(IdFile() + ".bak"));
    EXPECT_NE(Log().find("id.plist.bak"), std::string::npos);
    ASSERT_TRUE(sync->StoreIDs("devi", 1000001, 4));
    EXPECT_TRUE(sync->DistantToLocal(0, "devi", 1000001, local));
}

TEST_F(IdentifierMapsTest, AccountsNamedByThePhoneAreFoundAndOpened)
{
    const ResID joint = IdAt(jointPosition);
    SInt16 local = 0;
    ZEBCompte* account = nullptr;
    // A desktop id: the entry itself; the closed account is opened.
    ASSERT_TRUE(sync->GetCompte(joint, local));
    EXPECT_EQ(local, joint);
    ASSERT_TRUE(sync->GetCompte(joint, local, account));
    ASSERT_NE(account, nullptr);
    Str255 name = {};
    account->GetName(name);
    EXPECT_EQ(U8(name), "Compte joint");

    // An unmapped phone id is logged; a mapped one whose entry is gone is not.
    EXPECT_FALSE(sync->GetCompte(3000000, local));
    EXPECT_NE(Log().find("Impossible de trouver l'ID local 3000000 de cpte !"), std::string::npos);
    ASSERT_TRUE(sync->StoreIDs("cpte", 3000001, 999));
    const std::string logBefore = Log();
    EXPECT_FALSE(sync->GetCompte(3000001, local));
    EXPECT_EQ(Log(), logBefore);

    // An entry whose document cannot be opened answers false.
    container->CloseAccount(account);
    fs::remove(folder.Path("Compte joint.zebcompte"));
    account = reinterpret_cast<ZEBCompte*>(1);
    EXPECT_FALSE(sync->GetCompte(joint, local, account));
    EXPECT_EQ(account, nullptr);
}

TEST_F(IdentifierMapsTest, OnlyListedAccountsAreSynchronisedAndTheLogIsTheGroupFolders)
{
    EXPECT_TRUE(sync->IsCompteSynchronized(courant));
    EXPECT_FALSE(sync->IsCompteSynchronized(titres));   // an open securities account
    EXPECT_TRUE(sync->IsListeningTo(courant));
    EXPECT_FALSE(sync->IsListeningTo(titres));
    ResID id = 0;
    ASSERT_TRUE(sync->GetCompteID(courant, id));
    EXPECT_EQ(id, IdAt(courantPosition));

    sync->Log(PString::FromUTF8("Synchronisation en entrée."));
    EXPECT_NE(Log().find("\tSynchronisation en entrée.\r"), std::string::npos);

    CPPropertyList plist;
    CPPlistRef root;
    ASSERT_TRUE(ZEBSyncOpenGeolocFile(sync.get(), plist, root));
    EXPECT_EQ(root->Count(), 0u);
}

TEST_F(IdentifierMapsTest, ABatchOfChangesSavesOnceAtItsEndAndFollowsTheFileWhenThatFails)
{
    {
        ZEBSyncIDChanges batch(sync.get());
        ASSERT_TRUE(sync->StoreIDs(2, "oper", 5000001, 11));
        {
            ZEBSyncIDChanges inner(sync.get());
            ASSERT_TRUE(sync->StoreIDs(2, "oper", 5000002, 13));
        }
        EXPECT_FALSE(fs::exists(IdFile()));   // not yet
    }
    Reload();
    SInt64 local = 0;
    EXPECT_TRUE(sync->DistantToLocal(2, "oper", 5000001, local));
    EXPECT_TRUE(sync->DistantToLocal(2, "oper", 5000002, local));

    // The end's save fails: the table is the file's again.
    sync->BeginIDChanges();
    ASSERT_TRUE(sync->StoreIDs(2, "oper", 5000003, 15));
    const std::string kept = home.Read(IdFile().substr(home.Path().size() + 1));
    fs::remove(IdFile());
    fs::create_directories(IdFile() + "/plein");
    EXPECT_FALSE(sync->EndIDChanges());
    fs::remove_all(IdFile());
    home.Write(IdFile().substr(home.Path().size() + 1), kept);
    EXPECT_FALSE(sync->DistantToLocal(2, "oper", 5000003, local));
    EXPECT_TRUE(sync->DistantToLocal(2, "oper", 5000001, local));
}
