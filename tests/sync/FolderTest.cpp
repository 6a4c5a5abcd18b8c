// The synchronisation tree: the id, the folders, groupe.plist, synchros.plist, the
// account list, and the names taken from shared files.
#include <regex>

#include "core/CPMachineIdentifier.h"
#include "sync/ZEBSynchroiOSFiles.h"
#include "sync/ZEBUserSynchronizer.h"
#include "tests/sync/SyncTestSupport.h"

namespace fs = std::filesystem;

namespace {

class LoggingSynchronizer : public ZEBUserSynchronizer {
public:
    LoggingSynchronizer(ZEBUserPreferences* group, std::string path)
        : ZEBUserSynchronizer(group), mPath(std::move(path))
    {
    }
    bool GetLogFile(CPFileSpec& out) override { return StringToFileSpec(mPath, out); }

private:
    std::string mPath;
};

class FolderTest : public SyncGroupTest {
protected:
    std::string MakeGroupFolder()
    {
        CPFileSpec spec{};
        EXPECT_TRUE(ZEBSyncGroupFolder(G(), spec, true));
        return StringWithFileSpec(spec);
    }
    std::string GroupeFile() { return GroupFolder() + "/groupe.plist"; }
    std::string SynchrosFile() { return GroupFolder() + "/Synchros/synchros.plist"; }
    std::vector<ZEBSynchroiOSSynchro> Peers(bool excludeDesktop, bool* read = nullptr)
    {
        std::vector<ZEBSynchroiOSSynchro> peers;
        const bool ok = ZEBSyncReadPeers(G(), peers, excludeDesktop);
        if (read)
            *read = ok;
        return peers;
    }
    static std::string Describe(const std::vector<ZEBSynchroiOSSynchro>& peers)
    {
        std::string out;
        for (const ZEBSynchroiOSSynchro& p : peers)
            out += U8(p.key) + ":" + std::to_string(p.id) + ":" + U8(p.name) + ":" + std::to_string(p.status) + " ";
        return out;
    }
};

} // namespace

TEST_F(FolderTest, TheGroupFolderIsNamedByAnIdMadeOnceFromTheGroupFilesName)
{
    CPFileSpec none{};
    EXPECT_FALSE(ZEBSyncGroupFolder(G(), none, false));
    EXPECT_FALSE(fs::exists(Cloud("ZEB Money")));

    const std::string path = MakeGroupFolder();
    ZEBUserSynchroiOSPrefs prefs;
    G()->GetSynchroiOSPrefs(prefs);
    const std::string id = U8(prefs.groupe);
    EXPECT_TRUE(std::regex_match(id, std::regex("Comptes de la famille Dup-[A-Y]{5}"))) << id;
    EXPECT_EQ(path, Cloud("ZEB Money/Synchro/Groupes/" + id));
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_FALSE(prefs.on);

    CPFileSpec again{};
    ASSERT_TRUE(ZEBSyncGroupFolder(G(), again, false));
    EXPECT_EQ(StringWithFileSpec(again), path);
    ASSERT_TRUE(ZEBSyncGroupFolder(G(), again, true));
    EXPECT_EQ(StringWithFileSpec(again), path);
}

TEST_F(FolderTest, TheSynchrosFolderStartsWithTheDesktopAloneAndIsLeftAloneAfterwards)
{
    CPFileSpec synchros{};
    ASSERT_TRUE(ZEBSyncSynchrosFolder(G(), synchros, true));
    EXPECT_TRUE(fs::is_directory(GroupFolder() + "/Synchros/Desktop"));
    const CPPlistRef expected = Dict({{"Desktop", Dict({{"name", Str("")}, {"id", Int(1)}, {"status", Int(1)}})}});
    EXPECT_EQ(XMLOf(SynchrosFile()), CPPlistToXML(*expected));

    // The phone added itself; asking again changes nothing.
    CPPlistRef withPhone = ReadPlist(SynchrosFile());
    withPhone->Set("iPhone-A1", Dict({{"name", Str("iPhone de Paul")}, {"id", Int(2)}, {"status", Int(2)}}));
    WritePlist(SynchrosFile(), withPhone);
    ASSERT_TRUE(ZEBSyncSynchrosFolder(G(), synchros, true));
    EXPECT_EQ(XMLOf(SynchrosFile()), CPPlistToXML(*withPhone));

    // A "Desktop" folder already there leaves a missing synchros.plist missing.
    fs::remove(SynchrosFile());
    ASSERT_TRUE(ZEBSyncSynchrosFolder(G(), synchros, true));
    EXPECT_FALSE(fs::exists(SynchrosFile()));
}

TEST_F(FolderTest, WithoutGroupePlistTheAccountsAreAllButTheOpenSecuritiesAccount)
{
    std::vector<ZEBSynchroiOSGroupeCompte> accounts;
    SInt16 months = -1;
    bool shortNames = false;
    EXPECT_FALSE(ZEBSyncReadAccountList(G(), months, accounts, shortNames));
    EXPECT_EQ(months, -1);   // untouched

    ZEBSyncDefaultAccountList(G(), accounts);
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0].id, IdAt(courantPosition));
    EXPECT_EQ(U8(accounts[0].name), "Courant");
    EXPECT_EQ(U8(accounts[0].shortName), "Courant");
    EXPECT_EQ(accounts[1].id, IdAt(jointPosition));
    EXPECT_EQ(U8(accounts[1].name), "Compte joint");
    EXPECT_EQ(U8(accounts[1].shortName), "Joint");
    EXPECT_TRUE(ZEBSyncIsCompteListed(G(), IdAt(jointPosition)));
    EXPECT_FALSE(ZEBSyncIsCompteListed(G(), IdAt(titresPosition)));

    // A closed securities account is listed.
    container->CloseAccount(titres);
    titres = nullptr;
    ZEBSyncDefaultAccountList(G(), accounts);
    EXPECT_EQ(accounts.size(), 3u);
}

TEST_F(FolderTest, ShortNamesDropEveryCompteAndStartWithACapital)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Compte courant", "Courant"},        {"compte COMPTE épargne", "épargne"}, {"Mon compte livret", "Mon livret"},
        {"Comptes", "Comptes"},               {"CCompte compte x", "Cx"},           {"livret A", "Livret A"},
        {"Compte ", ""},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(ZEBSyncShortName(PString::FromUTF8(name)).ToUTF8(), expected) << name;
}

TEST_F(FolderTest, TheAccountListIsReadFromGroupePlistWithItsDefaults)
{
    MakeGroupFolder();
    const ResID joint = IdAt(jointPosition);
    CPPlistRef accounts = CPPlistObject::NewArray();
    accounts->Append(Dict({{"id", Int(joint)}, {"name", Str("Compte joint")}, {"shortname", Str("Joint")}}));
    accounts->Append(Dict({{"id", Int(70000)}, {"name", Str("Hors limites")}}));   // no 16-bit id
    accounts->Append(Dict({{"name", Str("Sans id")}}));
    WritePlist(GroupeFile(), Dict({{"accounts", accounts}}));
    std::vector<ZEBSynchroiOSGroupeCompte> list;
    SInt16 months = 0;
    bool shortNames = false;
    ASSERT_TRUE(ZEBSyncReadAccountList(G(), months, list, shortNames));
    EXPECT_EQ(months, 12);
    EXPECT_TRUE(shortNames);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, joint);
    EXPECT_EQ(U8(list[0].shortName), "Joint");
    EXPECT_EQ(list[1].id, 0);
    EXPECT_EQ(U8(list[1].name), "Sans id");
    EXPECT_TRUE(ZEBSyncIsCompteListed(G(), joint));
    EXPECT_FALSE(ZEBSyncIsCompteListed(G(), IdAt(courantPosition)));

    WritePlist(GroupeFile(), Dict({{"months", Int(6)}, {"shortNames", Bool(false)}, {"accounts", accounts}}));
    ASSERT_TRUE(ZEBSyncReadAccountList(G(), months, list, shortNames));
    EXPECT_EQ(months, 6);
    EXPECT_FALSE(shortNames);

    // Without "accounts" the default list serves, and no output changes.
    WritePlist(GroupeFile(), Dict({{"months", Int(3)}, {"shortNames", Bool(true)}}));
    EXPECT_FALSE(ZEBSyncReadAccountList(G(), months, list, shortNames));
    EXPECT_EQ(months, 6);
    EXPECT_FALSE(shortNames);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_TRUE(ZEBSyncIsCompteListed(G(), IdAt(courantPosition)));
}

TEST_F(FolderTest, WritingTheGroupInformationKeepsTheOtherKeys)
{
    MakeGroupFolder();
    CPPlistRef accounts = CPPlistObject::NewArray();
    accounts->Append(Dict({{"id", Int(3)}, {"name", Str("Courant")}, {"shortname", Str("Courant")}}));
    WritePlist(GroupeFile(),
               Dict({{"name", Str("ancien")}, {"months", Int(24)}, {"shortNames", Bool(false)}, {"accounts", accounts}}));
    ASSERT_TRUE(ZEBSyncWriteGroupInfo(G()));
    CPPlistRef root = ReadPlist(GroupeFile());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Get("name")->Text(), kGroupFile);
    EXPECT_EQ(root->Get("station")->Text(), CPGetMachineAddressString());
    EXPECT_EQ(root->Get("months")->IntegerValue(), 24);
    EXPECT_FALSE(root->Get("shortNames")->BoolValue());
    EXPECT_EQ(CPPlistToXML(*root->Get("accounts")), CPPlistToXML(*accounts));
}

TEST_F(FolderTest, AnUnreadableGroupePlistIsKeptAsideLoggedAndWrittenAfresh)
{
    MakeGroupFolder();
    const std::string logPath = folder.Path("log.txt");
    LoggingSynchronizer log(G(), logPath);
    home.Write(GroupeFile().substr(home.Path().size() + 1), "<plist>abîmé");
    home.Write(GroupeFile().substr(home.Path().size() + 1) + ".bak", "plus ancien");
    ASSERT_TRUE(ZEBSyncWriteGroupInfo(G(), &log));
    EXPECT_EQ(home.Read(GroupeFile().substr(home.Path().size() + 1) + ".bak"), "<plist>abîmé");
    CPPlistRef root = ReadPlist(GroupeFile());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Count(), 2u);
    EXPECT_EQ(root->Get("name")->Text(), kGroupFile);
    EXPECT_NE(folder.Read("log.txt").find("groupe.plist.bak"), std::string::npos);
}

TEST_F(FolderTest, PeersAreReadInOrderAndAnEntryWithoutIdEndsTheList)
{
    CPFileSpec synchros{};
    ASSERT_TRUE(ZEBSyncSynchrosFolder(G(), synchros, true));
    struct Case {
        const char* what;
        CPPlistRef root;
        std::string all;
        std::string phones;
    };
    const Case cases[] = {
        {"the desktop without a name, a phone without status",
         Dict({{"Desktop", Dict({{"id", Int(1)}})}, {"iPhone", Dict({{"id", Int(2)}, {"name", Str("iPhone")}})}}),
         "Desktop:1::1 iPhone:2:iPhone:1 ", "iPhone:2:iPhone:1 "},
        {"a phone without a name ends the list",
         Dict({{"A", Dict({{"id", Int(2)}, {"name", Str("a")}, {"status", Int(2)}})},
               {"B", Dict({{"id", Int(3)}})},
               {"C", Dict({{"id", Int(4)}, {"name", Str("c")}})}}),
         "A:2:a:2 ", "A:2:a:2 "},
        {"an entry without id ends the list",
         Dict({{"A", Dict({{"id", Int(2)}, {"name", Str("a")}})}, {"B", Dict({{"name", Str("b")}})},
               {"Desktop", Dict({{"id", Int(1)}, {"name", Str("")}})}}),
         "A:2:a:1 ", "A:2:a:1 "},
        {"what is no dictionary is passed over, a key that is no plain name too",
         Dict({{"X", Str("texte")}, {"../Ailleurs", Dict({{"id", Int(5)}, {"name", Str("x")}})},
               {".cache", Dict({{"id", Int(6)}, {"name", Str("x")}})},
               {"Grand", Dict({{"id", Int(40000)}, {"name", Str("x")}})},
               {"B", Dict({{"id", Int(3)}, {"name", Str("b")}})}}),
         "B:3:b:1 ", "B:3:b:1 "},
    };
    for (const Case& c : cases) {
        WritePlist(SynchrosFile(), c.root);
        EXPECT_EQ(Describe(Peers(false)), c.all) << c.what;
        EXPECT_EQ(Describe(Peers(true)), c.phones) << c.what;
    }
    home.Write(SynchrosFile().substr(home.Path().size() + 1), "pas une liste");
    bool read = true;
    EXPECT_TRUE(Peers(false, &read).empty());
    EXPECT_FALSE(read);
}

TEST_F(FolderTest, StatusesAreWrittenToEveryPeerOrAllButTheDesktop)
{
    CPFileSpec synchros{};
    ASSERT_TRUE(ZEBSyncSynchrosFolder(G(), synchros, true));
    WritePlist(SynchrosFile(),
               Dict({{"Desktop", Dict({{"name", Str("")}, {"id", Int(1)}, {"status", Int(1)}})},
                     {"iPhone", Dict({{"name", Str("i")}, {"id", Int(2)}, {"status", Int(2)}})}}));
    ASSERT_TRUE(ZEBSyncWritePeersStatus(G(), 0, true));
    EXPECT_EQ(Describe(Peers(false)), "Desktop:1::1 iPhone:2:i:0 ");
    ASSERT_TRUE(ZEBSyncSetPeersStatus(G(), false));
    EXPECT_EQ(Describe(Peers(false)), "Desktop:1::1 iPhone:2:i:1 ");
}

TEST_F(FolderTest, RemovingAPeerTakesItsEntryAndOnlyItsOwnRealFolder)
{
    CPFileSpec synchros{}, events{};
    ASSERT_TRUE(ZEBSyncSynchrosFolder(G(), synchros, true));
    ZEBSynchroiOSSynchro phone;
    phone.id = 2;
    phone.key = PString("iPhone");
    ASSERT_TRUE(ZEBSyncPeerEventsFolder(G(), phone, events, true));
    home.Write("ailleurs/garde.txt", "à garder");
    fs::create_symlink(home.Path("ailleurs"), GroupFolder() + "/Synchros/iPhone/Lien");
    WritePlist(SynchrosFile(),
               Dict({{"Desktop", Dict({{"name", Str("")}, {"id", Int(1)}})},
                     {"iPhone", Dict({{"name", Str("i")}, {"id", Int(2)}})}}));
    ASSERT_TRUE(ZEBSyncRemovePeer(G(), phone));
    EXPECT_FALSE(fs::exists(GroupFolder() + "/Synchros/iPhone"));
    EXPECT_EQ(home.Read("ailleurs/garde.txt"), "à garder");
    EXPECT_EQ(Describe(Peers(false)), "Desktop:1::1 ");
    EXPECT_FALSE(ZEBSyncRemovePeer(G(), phone));

    // A peer whose folder is a link is not removed.
    fs::create_symlink(home.Path("ailleurs"), GroupFolder() + "/Synchros/Piege");
    ZEBSynchroiOSSynchro trap;
    trap.id = 3;
    trap.key = PString("Piege");
    WritePlist(SynchrosFile(), Dict({{"Piege", Dict({{"name", Str("p")}, {"id", Int(3)}})}}));
    EXPECT_FALSE(ZEBSyncRemovePeer(G(), trap));
    EXPECT_EQ(home.Read("ailleurs/garde.txt"), "à garder");
}

TEST_F(FolderTest, NamesFromFilesAreOnePlainComponentAndLinksAreNeverFollowed)
{
    const std::pair<const char*, bool> names[] = {
        {"iPhone de Paul", true}, {"", false}, {".", false}, {"..", false}, {".cache", false},
        {"a/b", false},           {"a\tb", false}, {"é", true},
    };
    for (const auto& [name, plain] : names)
        EXPECT_EQ(ZEBSyncIsPlainName(std::string_view(name)), plain) << name;
    EXPECT_FALSE(ZEBSyncIsPlainName(std::string_view("a\0b", 3)));

    // A synchronisation id that climbs out of "Groupes" is refused.
    SetSyncId("../../Evasion");
    CPFileSpec spec{};
    EXPECT_FALSE(ZEBSyncGroupFolder(G(), spec, true));
    EXPECT_FALSE(fs::exists(Cloud("Evasion")));

    // "ZEB Money" as a link elsewhere is not used.
    SetSyncId("Famille-ABCDE");
    fs::create_directories(home.Path("ailleurs"));
    fs::create_symlink(home.Path("ailleurs"), Cloud("ZEB Money"));
    EXPECT_FALSE(ZEBSyncGroupFolder(G(), spec, true));
    EXPECT_TRUE(fs::is_empty(home.Path("ailleurs")));

    // A peer key with a separator names no folder.
    fs::remove(Cloud("ZEB Money"));
    ZEBSynchroiOSSynchro peer;
    peer.key = PString("../Desktop");
    EXPECT_FALSE(ZEBSyncPeerEventsFolder(G(), peer, spec, true));
}

TEST_F(FolderTest, TheFilesOfTheGroupFolderAndTheDesktopsEvents)
{
    CPFileSpec spec{};
    EXPECT_FALSE(ZEBSyncDataFile(G(), spec));
    EXPECT_FALSE(fs::exists(Cloud("ZEB Money")));   // the data file creates nothing
    EXPECT_FALSE(ZEBSyncEventsFile(G(), spec));     // made the folder, no file yet
    EXPECT_EQ(StringWithFileSpec(spec), GroupFolder() + "/events.plist");
    EXPECT_TRUE(ZEBSyncLogFile(G(), spec));
    EXPECT_EQ(StringWithFileSpec(spec), GroupFolder() + "/log.txt");
    EXPECT_TRUE(ZEBSyncGeolocFile(G(), spec));
    EXPECT_EQ(StringWithFileSpec(spec), GroupFolder() + "/geolocalisations.plist");

    std::vector<CPFileSpec> files;
    EXPECT_FALSE(ZEBSyncListDesktopEvents(G(), files));
    ASSERT_TRUE(ZEBSyncDesktopEventsFolder(G(), spec, true));
    const std::string events = GroupFolder() + "/Synchros/Desktop/Events/";
    for (const char* name : {"events_02.plist", "EVENTS_01.PLIST", "notes.txt"})
        home.Write(events.substr(home.Path().size() + 1) + name, "x");
    fs::create_directories(events + "events_00.plist");
    fs::create_symlink(home.Path("ailleurs.plist"), events + "events_03.plist");
    ASSERT_TRUE(ZEBSyncListDesktopEvents(G(), files));
    std::vector<std::string> names;
    for (const CPFileSpec& f : files)
        names.push_back(fs::path(StringWithFileSpec(f)).filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"EVENTS_01.PLIST", "events_02.plist", "notes.txt"}));

    ZEBSynchroiOSSynchro phone;
    phone.id = 2;
    phone.key = PString("iPhone");
    EXPECT_FALSE(ZEBSyncPeerEventsFile(G(), phone, spec, false));
    ASSERT_TRUE(ZEBSyncPeerEventsFile(G(), phone, spec, true));
    EXPECT_EQ(StringWithFileSpec(spec), GroupFolder() + "/Synchros/iPhone/Events/events_01.plist");
}
