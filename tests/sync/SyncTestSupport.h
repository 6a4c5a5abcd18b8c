// The phone synchronisation's tests: a home folder of their own holding a "Dropbox"
// folder, and the group "Comptes de la famille Dupont-Martin" with three accounts:
// "Courant" and "Titres" (a securities account) open, "Compte joint" closed.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "account/ZEBCompte.h"
#include "core/formats/CPPlistObject.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserPreferences.h"
#include "records/prefs/ZEBUserPrefs.h"
#include "shell/AccountsContainer.h"
#include "sync/ZEBSynchroiOSFiles.h"
#include "sync/ZEBSynchroiOSSynchronizer.h"
#include "tests/core/TempFolder.h"
#include "tests/support/EnvScope.h"
#include "tests/support/ScriptedServices.h"

inline std::string U8(ConstStr255Param s) { return PString(s).ToUTF8(); }

class SyncGroupTest : public ServicesTest {
protected:
    TempFolder home;
    EnvScope env{"HOME", home.Path()};
    TempFolder folder;
    std::unique_ptr<AccountsContainer> container = std::make_unique<AccountsContainer>();
    ZEBCompte* courant = nullptr;
    ZEBCompte* titres = nullptr;
    SInt16 courantPosition = 0, jointPosition = 0, titresPosition = 0;

    static constexpr const char* kGroupFile = "Comptes de la famille Dupont-Martin.zebgroupe";

    SyncGroupTest()
    {
        std::filesystem::create_directories(home.Path("Dropbox"));
        EXPECT_TRUE(container->OpenGroupFile(folder.Spec(kGroupFile)));
        courantPosition = AddAccountFile("Courant.zebcompte");
        jointPosition = AddAccountFile("Compte joint.zebcompte");
        titresPosition = AddAccountFile("Titres.zebcompte");
        courant = Open(courantPosition);
        titres = Open(titresPosition);
        if (titres)
            titres->SetSecuritiesAccount(true, false);
    }
    void TearDown() override
    {
        container.reset();
        ServicesTest::TearDown();
    }

    ZEBUserPreferences* G() { return container->Group(); }
    ZEBUserAccounts& A() { return G()->GetAccounts(); }
    std::string Cloud(const std::string& rest = "") const
    {
        return home.Path("Dropbox") + (rest.empty() ? "" : "/" + rest);
    }
    // The group folder's path (the synchronisation id must be made already).
    std::string GroupFolder() const
    {
        ZEBUserSynchroiOSPrefs prefs;
        container->Group()->GetSynchroiOSPrefs(prefs);
        return Cloud("ZEB Money/Synchro/Groupes/" + U8(prefs.groupe));
    }
    void SetSyncId(const std::string& id)
    {
        ZEBUserSynchroiOSPrefs prefs;
        G()->GetSynchroiOSPrefs(prefs);
        CPSetPString(prefs.groupe, PString::FromUTF8(id).ToStdString());
        G()->SetSynchroiOSPrefs(prefs);
    }
    // The group's synchronisation switched on, its "Synchros" folder made.
    void SwitchSyncOn()
    {
        ZEBUserSynchroiOSPrefs prefs;
        G()->GetSynchroiOSPrefs(prefs);
        prefs.on = true;
        G()->SetSynchroiOSPrefs(prefs);
        CPFileSpec synchros{};
        EXPECT_TRUE(ZEBSyncSynchrosFolder(G(), synchros, true));
    }
    ResID IdAt(SInt16 position)
    {
        ResID id = 0;
        EXPECT_TRUE(A().GetAccountIdAt(position, id));
        return id;
    }

    SInt16 AddAccountFile(const std::string& name)
    {
        ZEBCompte* account = nullptr;
        EXPECT_TRUE(container->CreateAccountFile(folder.Spec(name), false, false, account));
        container->CloseAccount(account);
        return A().AddAccount(folder.Spec(name), 0);
    }
    ZEBCompte* Open(SInt16 position) { return dynamic_cast<ZEBCompte*>(A().OpenAccount(position)); }

    static void WritePlist(const std::string& path, const CPPlistRef& root)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(CPPlistWriteFile(path, *root));
    }
    static CPPlistRef ReadPlist(const std::string& path) { return CPPlistReadFile(path); }
    static std::string XMLOf(const std::string& path)
    {
        CPPlistRef root = CPPlistReadFile(path);
        return root ? CPPlistToXML(*root) : "(illisible)";
    }
};

// A dictionary from its entries.
inline CPPlistRef Dict(std::initializer_list<std::pair<std::string, CPPlistRef>> entries)
{
    CPPlistRef d = CPPlistObject::NewDictionary();
    for (const auto& [key, value] : entries)
        d->Set(key, value);
    return d;
}
inline CPPlistRef Int(SInt64 v) { return CPPlistObject::NewInteger(v); }
inline CPPlistRef Str(const std::string& s) { return CPPlistObject::NewString(s); }
inline CPPlistRef Bool(bool b) { return CPPlistObject::NewBoolean(b); }

// The same group with its synchronisation on: its folder, "synchros.plist" naming the
// desktop and one phone ("iPhone de Paul", number 2) and events.plist made; the phone's
// events are left in "Synchros/Desktop/Events/events_01.plist".
class PhoneSyncGroupTest : public SyncGroupTest {
protected:
    SInt16 courantId = 0;
    std::string groupFolder;

    PhoneSyncGroupTest()
    {
        SwitchSyncOn();
        groupFolder = GroupFolder();
        WritePlist(Synchros("synchros.plist"),
                   Dict({{"Desktop", Dict({{"name", Str("")}, {"id", Int(1)}, {"status", Int(1)}})},
                         {"iPhone", Dict({{"name", Str("iPhone de Paul")}, {"id", Int(2)}, {"status", Int(2)}})}}));
        std::filesystem::create_directories(Synchros("iPhone/Events"));
        courantId = SInt16(IdAt(courantPosition));
        { ZEBSynchroiOSSynchronizer made(G()); }   // the group folder and events.plist
    }

    std::string Synchros(const std::string& rest) const { return groupFolder + "/Synchros/" + rest; }
    std::string EventsFile() const { return Synchros("Desktop/Events/events_01.plist"); }
    void PhoneSends(const CPPlistRef& events) { WritePlist(EventsFile(), Dict({{"events", events}})); }

    // The program reads what the phone left: the group opened, its synchronizer made (it
    // reads at once), everything closed.
    void Read()
    {
        container = std::make_unique<AccountsContainer>();
        ASSERT_TRUE(container->OpenGroupFile(folder.Spec(kGroupFile)));
        { ZEBSynchroiOSSynchronizer sync(G()); }
        container.reset();
    }
};
