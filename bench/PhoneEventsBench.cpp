// A phone's 100,000 events read by the desktop: 25,000 operations added to each of four
// accounts, beside the floor of the same operations added to four accounts directly in
// one batch each. The peak resident memory of the timed part is reported with each, and
// for the read what it keeps (the events it makes for the phone, kept as their text).
//
// Goal: the read's peak proportional to what it keeps: within about twice the floor's
// peak and what it keeps (x_floor_and_kept below 2.5; the file read and the events kept
// from before, put in front of the new ones, are held meanwhile), the same when the
// phone has not yet taken the events of an earlier read.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/BenchAccounts.h"
#include "shell/AccountsContainer.h"
#include "sync/ZEBSynchroiOSFiles.h"
#include "sync/ZEBSynchroiOSSynchronizer.h"

namespace {

using namespace bench;

constexpr int kAccounts = 4, kPerAccount = 25000;
// The floor's peak, for the reads measured after it in the same run.
double gFloorPeak = 0;

// The process's peak resident memory since the last reset (VmHWM), in megabytes.
double PeakMegabytes()
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}
void ResetPeak()
{
    ::malloc_trim(0);   // what the set-up freed given back first: the peak is the timed part's
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
}

struct Group {
    fs::path folder;
    std::unique_ptr<AccountsContainer> container = std::make_unique<AccountsContainer>();
    std::unique_ptr<ZEBSynchroiOSSynchronizer> sync;
    std::string groupFolder;
    int fresh = 0;

    explicit Group(const std::string& name, bool synchronised)
    {
        folder = TempFolder(name);
        fs::create_directories(folder / "Dropbox");
        ::setenv("HOME", folder.c_str(), 1);
        if (!container->OpenGroupFile(Spec(folder / "Groupe.zebgroupe")))
            throw std::runtime_error("group");
        if (!synchronised)
            return;
        ZEBUserPreferences* group = container->Group();
        ZEBUserSynchroiOSPrefs prefs;
        group->GetSynchroiOSPrefs(prefs);
        prefs.on = true;
        group->SetSynchroiOSPrefs(prefs);
        CPFileSpec synchros{};
        ZEBSyncSynchrosFolder(group, synchros, true);
        CPFileSpec groupSpec{};
        ZEBSyncGroupFolder(group, groupSpec, false);
        groupFolder = StringWithFileSpec(groupSpec);
        CPPlistRef root = CPPlistObject::NewDictionary();
        CPPlistRef desktop = CPPlistObject::NewDictionary(), phone = CPPlistObject::NewDictionary();
        desktop->Set("name", CPPlistObject::NewString(""));
        desktop->Set("id", CPPlistObject::NewInteger(1));
        phone->Set("name", CPPlistObject::NewString("iPhone"));
        phone->Set("id", CPPlistObject::NewInteger(2));
        root->Set("Desktop", desktop);
        root->Set("iPhone", phone);
        CPPlistWriteFile(StringWithFileSpec(synchros) + "/synchros.plist", *root);
        fs::create_directories(groupFolder + "/Synchros/iPhone/Events");
        fs::create_directories(groupFolder + "/Synchros/Desktop/Events");
        sync = std::make_unique<ZEBSynchroiOSSynchronizer>(group);
    }
    ~Group()
    {
        sync.reset();
        container.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    ZEBCompte* NewAccount(ResID& id)
    {
        const fs::path file = folder / ("Compte " + std::to_string(fresh++) + ".zebcompte");
        ZEBCompte* account = nullptr;
        if (!container->CreateAccountFile(Spec(file), false, false, account))
            throw std::runtime_error("account");
        const SInt16 position = container->Group()->AddAccount(Spec(file), 0);
        container->Group()->GetAccounts().GetAccountIdAt(position, id);
        return account;
    }
};

void BM_AddOperations4x25000(benchmark::State& state)
{
    Group g("zeb-phone-events-floor", false);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<ZEBCompte*> accounts;
        for (int a = 0; a < kAccounts; ++a) {
            ResID id = 0;
            accounts.push_back(g.NewAccount(id));
        }
        ResetPeak();
        state.ResumeTiming();
        for (ZEBCompte* account : accounts) {
            ZEBCompteChangesGuard batch(*account);
            for (int i = 0; i < kPerAccount; ++i) {
                Operation op = MakeOperation(i);
                UInt32 handle = 0;
                account->AddOperation(op, handle);
            }
        }
        state.PauseTiming();
        gFloorPeak = PeakMegabytes();
        state.counters["peak_MB"] = gFloorPeak;
        for (ZEBCompte* account : accounts)
            g.container->CloseAccount(account);
        state.ResumeTiming();
    }
}

// The phone's 100,000 additions to four new accounts of the group, in its events file.
std::vector<ZEBCompte*> WritePhoneEvents(Group& g, SInt64& distant)
{
    std::vector<ZEBCompte*> accounts;
    CPPlistRef events = CPPlistObject::NewArray();
    for (int a = 0; a < kAccounts; ++a) {
        ResID id = 0;
        accounts.push_back(g.NewAccount(id));
        for (int i = 0; i < kPerAccount; ++i) {
            const Operation op = MakeOperation(i);
            CPPlistRef data = CPPlistObject::NewDictionary();
            data->Set("id", CPPlistObject::NewInteger(distant++));
            data->Set("libl", CPPlistObject::NewString("Achat " + std::to_string(i)));
            data->Set("mont", CPPlistObject::NewReal(op.montant));
            data->Set("date", CPPlistObject::NewDate(1766620800 - 86400.0 * (i % 3000)));
            CPPlistRef e = CPPlistObject::NewDictionary();
            e->Set("from", CPPlistObject::NewInteger(2));
            e->Set("action", CPPlistObject::NewString("add"));
            e->Set("object", CPPlistObject::NewString("oper"));
            e->Set("cpte", CPPlistObject::NewInteger(id));
            e->Set("data", data);
            events->Append(e);
        }
    }
    CPPlistRef root = CPPlistObject::NewDictionary();
    root->Set("events", events);
    if (!CPPlistWriteFile(g.groupFolder + "/Synchros/Desktop/Events/events_01.plist", *root))
        throw std::runtime_error("events");
    return accounts;
}

// earlier: reads made before it in the same group, whose events the phone has not taken
// yet (the desktop keeps them for it).
void ReadPhoneEvents(benchmark::State& state, int earlier)
{
    SInt64 distant = 6000000;
    int read = 0;
    std::unique_ptr<Group> made;
    for (auto _ : state) {
        state.PauseTiming();
        // Each read in a group of its own: what it keeps is its own.
        made.reset();
        made = std::make_unique<Group>("zeb-phone-events-" + std::to_string(read++), true);
        Group& g = *made;
        for (int e = 0; e < earlier; ++e) {
            WritePhoneEvents(g, distant);
            g.sync->ReadEvents();
        }
        std::vector<ZEBCompte*> accounts = WritePhoneEvents(g, distant);
        const std::string file = g.groupFolder + "/Synchros/Desktop/Events/events_01.plist";
        ResetPeak();
        state.ResumeTiming();
        g.sync->ReadEvents();
        state.PauseTiming();
        const double peak = PeakMegabytes();
        state.counters["peak_MB"] = peak;
        // What the read keeps: the events the desktop made for the phone (events.plist,
        // kept in memory as its text) and the identifier pairs (id.plist).
        std::error_code ec;
        const double kept = double(fs::file_size(g.groupFolder + "/events.plist", ec) +
                                   fs::file_size(g.groupFolder + "/id.plist", ec)) /
                            (1 << 20);
        state.counters["kept_MB"] = kept;
        if (gFloorPeak > 0 && kept > 0)
            state.counters["x_floor_and_kept"] = peak / (gFloorPeak + kept);
        if (fs::exists(file) || accounts.back()->CountOperations() != kPerAccount)
            state.SkipWithError("events left unread");
        made.reset();
        state.ResumeTiming();
    }
}

void BM_ReadPhoneEvents4x25000(benchmark::State& state) { ReadPhoneEvents(state, 0); }
// The same read while the phone has not taken the events of a first one.
void BM_ReadPhoneEventsAfterUnread4x25000(benchmark::State& state) { ReadPhoneEvents(state, 1); }

} // namespace

BENCHMARK(BM_AddOperations4x25000)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(2));
BENCHMARK(BM_ReadPhoneEvents4x25000)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(2));
BENCHMARK(BM_ReadPhoneEventsAfterUnread4x25000)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(2));
