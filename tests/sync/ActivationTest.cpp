// Switching the synchronisation on and off, resending, and the check of the computer
// when a group opens, with the group document that owns its synchronizer.
#include <fstream>

#include "core/CPMachineIdentifier.h"
#include "sync/ZEBSyncGroupDocument.h"
#include "sync/ZEBSynchroiOSActivation.h"
#include "tests/sync/SyncTestSupport.h"

namespace fs = std::filesystem;

namespace {

// The application object as far as the synchronisation goes: its groups own their
// synchronizer.
class SyncContainer : public AccountsContainer {
protected:
    std::unique_ptr<ZEBUserPreferences> NewGroupDocument(const CPFileSpec& file) override
    {
        return std::make_unique<ZEBSyncGroupDocument>(this, file, GetGroupOwner());
    }
};

class ActivationTest : public ServicesTest {
protected:
    TempFolder home;
    EnvScope env{"HOME", home.Path()};
    TempFolder folder;
    std::unique_ptr<SyncContainer> container = std::make_unique<SyncContainer>();
    CPFileSpec groupFile = folder.Spec("Famille.zebgroupe");
    std::vector<ZEBSynchroiOSGroupeCompte> list;
    TempFolder machine;   // this computer's identifier comes from here

    // The identifier read from a machine-id file of the test, or from nothing at all.
    void SetMachineId(const char* id)
    {
        CPMachineIdentifierSources sources;
        sources.networkClassFolder = machine.Path("net");
        if (id) {
            std::ofstream(machine.Path("machine-id")) << id << "\n";
            sources.machineIDFiles.push_back(machine.Path("machine-id"));
        }
        CPSetMachineIdentifierSources(&sources);
    }

    ActivationTest()
    {
        SetMachineId("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
        services.SetNow(2026, 12, 28);
        fs::create_directories(home.Path("Dropbox"));
        EXPECT_TRUE(container->OpenGroupFile(groupFile));
        ZEBCompte* account = nullptr;
        EXPECT_TRUE(container->CreateAccountFile(folder.Spec("Courant.zebcompte"), false, false, account));
        container->CloseAccount(account);
        const SInt16 position = G()->GetAccounts().AddAccount(folder.Spec("Courant.zebcompte"), 0);
        ResID id = 0;
        G()->GetAccountIdAt(position, id);
        ZEBSynchroiOSGroupeCompte item;
        item.id = SInt16(id);
        item.name = PString("Courant");
        item.shortName = PString("Courant");
        list.push_back(item);
    }
    void TearDown() override
    {
        container.reset();
        CPSetMachineIdentifierSources(nullptr);
        ServicesTest::TearDown();
    }
    ZEBUserPreferences* G() { return container->Group(); }
    std::string GroupFolder()
    {
        ZEBUserSynchroiOSPrefs prefs;
        G()->GetSynchroiOSPrefs(prefs);
        return home.Path("Dropbox/ZEB Money/Synchro/Groupes/" + U8(prefs.groupe));
    }
    bool On()
    {
        ZEBUserSynchroiOSPrefs prefs;
        G()->GetSynchroiOSPrefs(prefs);
        return prefs.on;
    }
    void Reopen()
    {
        container->CloseAllAccounts();
        container->CloseGroup();
        ASSERT_TRUE(container->OpenGroupFile(groupFile));
    }
    void Start()
    {
        services.ExpectAlert("La synchronisation est active.");
        ASSERT_TRUE(ZEBSyncStart(G(), list, 12, true));
    }
};

} // namespace

TEST_F(ActivationTest, StartingMakesTheSynchronizerTheFilesAndSwitchesOn)
{
    EXPECT_FALSE(G()->IsPhoneSyncActive());
    Start();
    EXPECT_TRUE(On());
    EXPECT_TRUE(G()->IsPhoneSyncActive());
    EXPECT_TRUE(fs::exists(GroupFolder() + "/data.plist"));
    EXPECT_TRUE(fs::exists(GroupFolder() + "/Synchros/synchros.plist"));
    CPPlistRef groupe = CPPlistReadFile(GroupFolder() + "/groupe.plist");
    ASSERT_TRUE(groupe);
    EXPECT_EQ(groupe->Get("months")->IntegerValue(), 12);
    EXPECT_EQ(groupe->Get("accounts")->Count(), 1u);
    EXPECT_EQ(groupe->Get("station")->Text(), CPGetMachineAddressString());

    // Changes of an open account now become events.
    ZEBCompte* account = dynamic_cast<ZEBCompte*>(G()->GetAccounts().OpenAccount(1));
    ASSERT_TRUE(account);
    Operation op;
    Operation::Init(op);
    CPSetPString(op.libelle, "Pain");
    op.date = CPMakeDate(27, 12, 2026);
    UInt32 id = 0;
    account->AddOperation(op, id);
    CPPlistRef events = CPPlistReadFile(GroupFolder() + "/events.plist");
    ASSERT_TRUE(events);
    EXPECT_EQ(events->Get("events")->Count(), 1u);

    // A second start changes nothing.
    services.ExpectAlert("La synchronisation est déjà active !");
    EXPECT_FALSE(ZEBSyncStart(G(), {}, 3, false));
    EXPECT_EQ(CPPlistReadFile(GroupFolder() + "/groupe.plist")->Get("months")->IntegerValue(), 12);

    // Switched off through the settings: the synchronizer goes.
    ZEBUserSynchroiOSPrefs prefs;
    G()->GetSynchroiOSPrefs(prefs);
    prefs.on = false;
    G()->SetSynchroiOSPrefs(prefs);
    EXPECT_FALSE(G()->IsPhoneSyncActive());
    bool enabled = true, marked = false;
    G()->GetCommandState(2033, enabled, marked);
    EXPECT_FALSE(enabled);
}

TEST_F(ActivationTest, ResendingWithoutASynchronizerWritesNothing)
{
    services.ExpectAlert("La synchronisation n'est pas active !");
    EXPECT_FALSE(ZEBSyncSendData(G(), list, 12, true));
    EXPECT_FALSE(fs::exists(home.Path("Dropbox/ZEB Money")));

    Start();
    services.ExpectAlert("Les données ont été envoyées.");
    EXPECT_TRUE(ZEBSyncSendData(G(), list, 6, true));
    EXPECT_EQ(CPPlistReadFile(GroupFolder() + "/groupe.plist")->Get("months")->IntegerValue(), 6);
}

TEST_F(ActivationTest, AnEmptyAccountListKeepsTheGroupsNameAndStation)
{
    ASSERT_TRUE(ZEBSyncWriteGroupInfo(G()));
    ASSERT_TRUE(ZEBSyncWriteAccountList(G(), 12, {}, true));
    CPPlistRef groupe = CPPlistReadFile(GroupFolder() + "/groupe.plist");
    ASSERT_TRUE(groupe);
    EXPECT_EQ(groupe->Get("accounts")->Count(), 0u);
    EXPECT_EQ(groupe->Get("name")->Text(), "Famille.zebgroupe");
    ASSERT_TRUE(groupe->Get("station"));
}

TEST_F(ActivationTest, AGroupSynchronisedFromAnotherComputerAsksOnceWhenItOpens)
{
    if (CPGetMachineAddressString().empty())
        GTEST_SKIP() << "no identifier on this machine";
    Start();
    const std::string folderPath = GroupFolder();
    Reopen();
    EXPECT_TRUE(G()->IsPhoneSyncActive());   // same computer: nothing asked

    // Another computer wrote the station.
    container->CloseAllAccounts();
    container->CloseGroup();
    CPPlistRef groupe = CPPlistReadFile(folderPath + "/groupe.plist");
    groupe->Set("station", CPPlistObject::NewString("0123456789ab"));
    ASSERT_TRUE(CPPlistWriteFile(folderPath + "/groupe.plist", *groupe));
    services.ExpectAsk("Confirmez-vous le changemement d'ordinateur ?", false);
    ASSERT_TRUE(container->OpenGroupFile(groupFile));
    EXPECT_FALSE(G()->IsPhoneSyncActive());

    container->CloseAllAccounts();
    container->CloseGroup();
    services.ExpectAsk("Confirmez-vous le changemement d'ordinateur ?", true);
    ASSERT_TRUE(container->OpenGroupFile(groupFile));
    EXPECT_TRUE(G()->IsPhoneSyncActive());
}

TEST_F(ActivationTest, AComputerWithoutIdentifierOpensTheGroupWithItsSynchronizerAndAsksNothing)
{
    Start();
    CPPlistRef groupe = CPPlistReadFile(GroupFolder() + "/groupe.plist");
    ASSERT_TRUE(groupe && groupe->Get("station"));
    EXPECT_EQ(groupe->Get("station")->Text(), CPDeriveMachineIdentifier("machine-id:0f1e2d3c4b5a69788796a5b4c3d2e1f0"));

    SetMachineId(nullptr);
    ASSERT_EQ(CPGetMachineAddressString(), "");
    Reopen();   // an unexpected question fails the test
    EXPECT_TRUE(G()->IsPhoneSyncActive());

    // Closing wrote the station it could read: none. Another computer's identifier asks.
    container->CloseAllAccounts();
    container->CloseGroup();
    SetMachineId("99999999999999999999999999999999");
    services.ExpectAsk("Confirmez-vous le changemement d'ordinateur ?", false);
    ASSERT_TRUE(container->OpenGroupFile(groupFile));
    EXPECT_FALSE(G()->IsPhoneSyncActive());
}

TEST_F(ActivationTest, StoppingRemovesOnlyAnExistingFolderAndCreatesNone)
{
    EXPECT_TRUE(ZEBSyncStop(G()));
    EXPECT_FALSE(fs::exists(home.Path("Dropbox/ZEB Money")));
    Start();
    const std::string path = GroupFolder();
    ASSERT_TRUE(fs::exists(path));
    ZEBUserSynchroiOSPrefs prefs;
    G()->GetSynchroiOSPrefs(prefs);
    prefs.on = false;
    G()->SetSynchroiOSPrefs(prefs);
    EXPECT_TRUE(ZEBSyncStop(G()));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(fs::exists(home.Path("Dropbox/ZEB Money/Synchro/Groupes")));
}
