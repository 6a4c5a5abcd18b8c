// The application of a phone's events: the input is the desktop's events_01.plist of a
// group with one phone and one account, read by the synchronizer as it starts and once
// more; the dispatch is back on, a file read whole is gone, and a file that cannot be read
// whole is set aside once.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "account/ZEBCompte.h"
#include "fuzz/FuzzAccounts.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserPreferences.h"
#include "records/prefs/ZEBUserPrefs.h"
#include "shell/AccountsContainer.h"
#include "sync/ZEBSynchroiOSFiles.h"
#include "sync/ZEBSynchroiOSSynchronizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    const std::string folder = FuzzFreshFolder("sync_events");
    std::filesystem::create_directories(folder + "/Dropbox");
    ::setenv("HOME", folder.c_str(), 1);
    FuzzWriteEmptyAccount(folder + "/Compte.zebcompte");
    {
        AccountsContainer container;
        if (!container.OpenGroupFile(CPFileSpecFromString(folder + "/Famille.zebgroupe"), false))
            return 0;
        ZEBUserPreferences* group = container.Group();
        const SInt16 position = group->GetAccounts().AddAccount(CPFileSpecFromString(folder + "/Compte.zebcompte"), 0);
        if (!group->GetAccounts().OpenAccount(position))
            return 0;
        CPFileSpec synchros{}, groupFolder{};
        if (!ZEBSyncSynchrosFolder(group, synchros, true) || !ZEBSyncGroupFolder(group, groupFolder, false))
            return 0;
        CPPlistRef peers = CPPlistObject::NewDictionary();
        for (const auto& [key, id] : {std::pair<const char*, SInt64>{"Desktop", 1}, {"iPhone", 2}}) {
            CPPlistRef peer = CPPlistObject::NewDictionary();
            peer->Set("name", CPPlistObject::NewString(key));
            peer->Set("id", CPPlistObject::NewInteger(id));
            peer->Set("status", CPPlistObject::NewInteger(2));
            peers->Set(key, peer);
        }
        CPPlistWriteFile(StringWithFileSpec(synchros) + "/synchros.plist", *peers);
        const std::string events = StringWithFileSpec(synchros) + "/Desktop/Events";
        std::filesystem::create_directories(events);
        std::filesystem::create_directories(StringWithFileSpec(synchros) + "/iPhone/Events");
        const std::string file = events + "/events_01.plist";
        FuzzWriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));

        ZEBUserSynchroiOSPrefs prefs;
        group->GetSynchroiOSPrefs(prefs);
        prefs.on = true;
        group->SetSynchroiOSPrefs(prefs);
        auto made = std::make_unique<ZEBSynchroiOSSynchronizer>(group);   // reads the events as it starts
        ZEBSynchroiOSSynchronizer& sync = *made;
        if (sync.IsDispatchSuspended())
            __builtin_trap();
        const bool left = std::filesystem::exists(file);
        sync.ReadEvents();
        if (sync.IsDispatchSuspended())
            __builtin_trap();
        // A file read whole once is gone; one that stays is read again to the same end; one
        // set aside is never taken again.
        if (!left && std::filesystem::exists(file))
            __builtin_trap();
        if (std::filesystem::exists(file + ZEBSynchroiOSSynchronizer::kSetAsideSuffix + "-2"))
            __builtin_trap();
        made.reset();   // before its group
        prefs.on = false;
        group->SetSynchroiOSPrefs(prefs);
        container.CloseAllAccounts();
        container.CloseGroup();
    }
    return 0;
}
