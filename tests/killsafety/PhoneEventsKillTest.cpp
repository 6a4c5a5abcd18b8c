// The reading of a phone's events killed between two events, then started again on the
// same file: every event applied once, the identifier pairs and the recorded events
// kept, nothing lost and nothing repeated.
#include <spawn.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserColorsSet.h"
#include "group/ZEBUserDevisesSet.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "account/sets/ZEBCompteOpAutosSet.h"
#include "sync/ZEBSynchroiOSFiles.h"
#include "sync/ZEBSynchroiOSSynchronizer.h"
#include "tests/killsafety/LineDifference.h"
#include "tests/sync/SyncTestSupport.h"

namespace fs = std::filesystem;

namespace {

constexpr int kAdds = 30, kModified = 10;
constexpr SInt64 kFirstDistant = 6000000;

// Kills its own process when the given operation event starts, or once the given
// operation is written to its account (inside its event); notes the identity of the
// events file met at each event.
class KilledSync : public ZEBSynchroiOSSynchronizer {
public:
    KilledSync(ZEBUserPreferences* group, int killAt, std::string events, int killInsideAt)
        : ZEBSynchroiOSSynchronizer(group), mKillAt(killAt), mKillInsideAt(killInsideAt), mEvents(std::move(events))
    {
    }
    void CompteOperationAdded(ZEBCompte* account, UInt32 id, const Operation& operation) override
    {
        if (++mWritten == mKillInsideAt)
            ::raise(SIGKILL);
        ZEBSynchroiOSSynchronizer::CompteOperationAdded(account, id, operation);
    }
    using ZEBSynchroiOSSynchronizer::CompteOperationModified;
    bool CompteOperationAdded(ZEBSynchroiOSExchangeFile& list, SInt16 from, SInt64 compte,
                              const CPPlistRef& event) override
    {
        Arrive();
        return ZEBSynchroiOSSynchronizer::CompteOperationAdded(list, from, compte, event);
    }
    bool CompteOperationModified(ZEBSynchroiOSExchangeFile& list, SInt16 from, SInt64 compte,
                                 const CPPlistRef& event) override
    {
        Arrive();
        return ZEBSynchroiOSSynchronizer::CompteOperationModified(list, from, compte, event);
    }
    std::set<std::pair<UInt64, SInt64>> identities;   // inode and modification time

private:
    void Arrive()
    {
        if (++mCalls == mKillAt)
            ::raise(SIGKILL);
        struct stat info;
        if (::stat(mEvents.c_str(), &info) == 0)
            identities.insert({UInt64(info.st_ino), SInt64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec});
    }
    int mKillAt;
    int mKillInsideAt;
    int mCalls = 0;
    int mWritten = 0;
    std::string mEvents;
};

class PhoneEventsKillTest : public PhoneSyncGroupTest {
protected:
    CPPlistRef Event(const char* action, SInt64 distant, const std::string& label)
    {
        CPPlistRef data = Dict({{"id", Int(distant)}, {"libl", Str(label)}, {"mont", CPPlistObject::NewReal(-12.5)},
                                {"date", CPPlistObject::NewDate(1766620800)}});
        return Dict({{"from", Int(2)}, {"action", Str(action)}, {"object", Str("oper")}, {"cpte", Int(courantId)},
                     {"data", data}});
    }
    // 30 operations added, then the first 10 of them changed.
    void PhoneSends()
    {
        CPPlistRef array = CPPlistObject::NewArray();
        for (int i = 0; i < kAdds; ++i)
            array->Append(Event("add", kFirstDistant + i, "Achat " + std::to_string(i)));
        for (int i = 0; i < kModified; ++i)
            array->Append(Event("modify", kFirstDistant + i, "Achat " + std::to_string(i) + " corrigé"));
        WritePlist(EventsFile(), Dict({{"events", array}}));
    }

    // A session of its own reading the events, killed at the event given (0: never);
    // true when it ended as expected. The identities of the events file met are
    // counted into identities.
    bool Session(int killAt, size_t* identities = nullptr, int killInsideAt = 0)
    {
        const std::string groupPath = folder.Path(kGroupFile);
        int channel[2];
        if (::pipe(channel) != 0)
            return false;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(channel[0]);
            int code = 1;
            {
                auto session = std::make_unique<AccountsContainer>();
                if (session->OpenGroupFile(folder.Spec(kGroupFile))) {
                    // Made while the synchronisation is off, so that its own reading
                    // goes through the overrides.
                    ZEBUserPreferences* group = session->Group();
                    ZEBUserSynchroiOSPrefs prefs;
                    group->GetSynchroiOSPrefs(prefs);
                    prefs.on = false;
                    group->SetSynchroiOSPrefs(prefs);
                    KilledSync sync(group, killAt, EventsFile(), killInsideAt);
                    prefs.on = true;
                    group->SetSynchroiOSPrefs(prefs);
                    sync.Synchronize(true, false);
                    const UInt64 n = sync.identities.size();
                    code = ::write(channel[1], &n, sizeof n) == sizeof n ? 0 : 1;
                }
            }
            ::_exit(code);
        }
        ::close(channel[1]);
        UInt64 n = 0;
        const bool told = ::read(channel[0], &n, sizeof n) == sizeof n;
        ::close(channel[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (identities && told)
            *identities = size_t(n);
        if (killAt > 0 || killInsideAt > 0)
            return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 && told;
    }

    // What the group's files hold after the sessions.
    void ExpectEveryEventOnce()
    {
        container = std::make_unique<AccountsContainer>();
        ASSERT_TRUE(container->OpenGroupFile(folder.Spec(kGroupFile)));
        ZEBCompte* account = Open(courantPosition);
        ASSERT_TRUE(account);
        EXPECT_FALSE(fs::exists(EventsFile()));
        std::map<std::string, int> labels;
        Operation op;
        UInt32 handle = 0;
        for (bool more = account->FirstOperation(op, handle); more; more = account->NextOperation(op, handle))
            ++labels[U8(op.libelle)];
        EXPECT_EQ(labels.size(), size_t(kAdds));
        for (int i = 0; i < kAdds; ++i) {
            const std::string label = "Achat " + std::to_string(i) + (i < kModified ? " corrigé" : "");
            EXPECT_EQ(labels[label], 1) << label;
        }
        // Every pair kept: each distant id names its own operation.
        CPPlistRef ids = ReadPlist(groupFolder + "/id.plist");
        ASSERT_TRUE(ids);
        CPPlistRef scope = ids->Get(std::to_string(courantId));
        ASSERT_TRUE(scope && scope->Get("oper"));
        CPPlistRef toLocal = scope->Get("oper")->Get("distantToLocal");
        ASSERT_TRUE(toLocal);
        std::set<SInt64> locals;
        for (int i = 0; i < kAdds; ++i) {
            CPPlistRef local = toLocal->Get(std::to_string(kFirstDistant + i));
            ASSERT_TRUE(local) << i;
            locals.insert(local->IntegerValue());
            EXPECT_TRUE(account->FindOperationByDataID(DataID(local->IntegerValue()), op, handle)) << i;
        }
        EXPECT_EQ(locals.size(), size_t(kAdds));
        // events.plist records each change once.
        CPPlistRef recorded = ReadPlist(groupFolder + "/events.plist");
        ASSERT_TRUE(recorded && recorded->Get("events"));
        std::map<std::string, int> changes;
        for (const CPPlistRef& e : recorded->Get("events")->Elements())
            if (e->Get("object") && e->Get("object")->Text() == "oper")
                ++changes[e->Get("action")->Text() + " " + std::to_string(e->Get("data")->Get("id")->IntegerValue())];
        EXPECT_EQ(changes.size(), size_t(kAdds + kModified));
        for (const auto& [change, count] : changes)
            EXPECT_EQ(count, 1) << change;
        EXPECT_FALSE(fs::exists(groupFolder + "/.events-read.journal"));
    }
    // The next round starts from an empty account, without pairs or recorded events.
    void StartAgain()
    {
        ZEBCompte* account = Open(courantPosition);
        ASSERT_TRUE(account);
        std::vector<UInt32> handles;
        Operation op;
        UInt32 handle = 0;
        for (bool more = account->FirstOperation(op, handle); more; more = account->NextOperation(op, handle))
            handles.push_back(handle);
        for (auto h = handles.rbegin(); h != handles.rend(); ++h)
            account->DeleteOperation(*h);
        container.reset();
        fs::remove(groupFolder + "/id.plist");
        fs::remove(groupFolder + "/events.plist");
        container = std::make_unique<AccountsContainer>();
        ASSERT_TRUE(container->OpenGroupFile(folder.Spec(kGroupFile)));
    }
};

} // namespace

TEST_F(PhoneEventsKillTest, AReadKilledBetweenEventsIsTakenUpWithoutLossOrRepeat)
{
    for (int killAt : {1, 2, 17, kAdds + 1, kAdds + kModified}) {
        SCOPED_TRACE(killAt);
        PhoneSends();
        container.reset();
        ASSERT_TRUE(Session(killAt));
        EXPECT_TRUE(fs::exists(EventsFile()));
        // Killed again at once on the same file, before anything new is applied.
        ASSERT_TRUE(Session(1));
        ASSERT_TRUE(Session(0));
        ExpectEveryEventOnce();
        if (HasFatalFailure())
            return;
        StartAgain();
    }
}

// Killed inside an event, once its operation is in the account and before the read has
// noted the event handled, then again inside the same event taken up: the operation is
// not added twice, its pair and its recorded event are kept once.
TEST_F(PhoneEventsKillTest, AReadKilledInsideAnEventAppliesItOnce)
{
    for (int killInside : {1, 2, 17, kAdds}) {
        SCOPED_TRACE(killInside);
        PhoneSends();
        container.reset();
        ASSERT_TRUE(Session(0, nullptr, killInside));
        ASSERT_TRUE(Session(0, nullptr, 1));
        ASSERT_TRUE(Session(0));
        ExpectEveryEventOnce();
        if (HasFatalFailure())
            return;
        StartAgain();
    }
}

TEST_F(PhoneEventsKillTest, TheEventsFileIsWrittenOnceAtTheEndOfItsRead)
{
    PhoneSends();
    container.reset();
    size_t identities = 0;
    ASSERT_TRUE(Session(0, &identities));
    // The file the phone left stayed as it was while its events were applied.
    EXPECT_EQ(identities, 1u);
    ExpectEveryEventOnce();
}

// --- Killed at every file-system call ------------------------------------------------------------
//
// A child process reads the phone's events with the fault shim armed and is killed at its
// 1st, 2nd... file-system call; the program then starts again on the same files. Whatever
// the call, the group, its accounts, id.plist and events.plist end as a read that was
// never killed leaves them: every event applied once, none lost.

namespace {

struct ChildOutcome {
    bool killed = false;
    int code = -1;
};

ChildOutcome RunKillChild(const std::string& group, const std::string& home, long killAt)
{
    std::vector<std::string> env = {std::string("LD_PRELOAD=") + ZEB_KILL_SHIM, "ZEB_KILL_AT=" + std::to_string(killAt),
                                    "TZ=Europe/Paris", "HOME=" + home,
                                    "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string child = ZEB_PHONE_EVENTS_KILL_CHILD, a = group;
    char* argv[] = {child.data(), a.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, child.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return {};
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return {};
    ChildOutcome o;
    o.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}

std::string Hex(const std::vector<unsigned char>& bytes, SInt32 size)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (SInt32 i = 0; i < size && size_t(i) < bytes.size(); ++i) {
        out += digits[bytes[size_t(i)] >> 4];
        out += digits[bytes[size_t(i)] & 15];
    }
    return out;
}

// The records of a set, one line each: name and bytes, sorted.
std::vector<std::string> SetLines(const char* title, CPResourceSet* set)
{
    std::vector<std::string> lines;
    for (SInt16 i = 1; set && i <= set->Count(); ++i) {
        const ResID id = set->IdAt(i);
        Str255 name = {};
        set->GetName(id, name);
        const SInt32 size = SInt32(set->GetSize(id));
        std::vector<unsigned char> bytes(size_t(std::max<SInt32>(size, 1)), 0);
        set->Read(id, bytes.data(), size);
        // An automatic operation's list of parts is named after its own id.
        if (std::string(title) == "auto" && bytes.size() >= offsetof(OperationAuto, sousOpsID) + 2)
            bytes[offsetof(OperationAuto, sousOpsID)] = bytes[offsetof(OperationAuto, sousOpsID) + 1] = 0;
        lines.push_back(std::string(title) + " " + U8(name) + " " + Hex(bytes, size));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

CPPlistRef Real(double v) { return CPPlistObject::NewReal(v); }

class PhoneEventsEveryCallTest : public PhoneSyncGroupTest {
protected:
    std::map<std::string, std::string> saved;

    PhoneEventsEveryCallTest() { container.reset(); }

    CPPlistRef Event(const char* action, const char* object, const CPPlistRef& data, SInt64 operation = 0)
    {
        CPPlistRef e = Dict({{"from", Int(2)}, {"action", Str(action)}, {"object", Str(object)}, {"data", data}});
        if (std::string(object) != "devi" && std::string(object) != "cate" && std::string(object) != "affe" &&
            std::string(object) != "colo")
            e->Set("cpte", Int(courantId));
        if (operation != 0)
            e->Set("oper", Int(operation));
        return e;
    }

    // Every file of the group's folder and of the home folder, kept and put back.
    void Keep()
    {
        container.reset();
        saved.clear();
        for (const std::string& root : {folder.Path(), home.Path()})
            for (const auto& entry : fs::recursive_directory_iterator(root))
                if (entry.is_regular_file()) {
                    std::ifstream in(entry.path(), std::ios::binary);
                    saved[entry.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
                }
    }
    void Restore()
    {
        for (const std::string& root : {folder.Path(), home.Path()})
            for (const auto& entry : fs::directory_iterator(root))
                fs::remove_all(entry.path());
        for (const auto& [path, bytes] : saved) {
            fs::create_directories(fs::path(path).parent_path());
            std::ofstream(path, std::ios::binary) << bytes;
        }
    }

    // What the user and the phones find once the read is over, as text.
    std::string Picture()
    {
        std::vector<std::string> lines;
        container = std::make_unique<AccountsContainer>();
        EXPECT_TRUE(container->OpenGroupFile(folder.Spec(kGroupFile)));
        if (!G())
            return "(no group)";
        const std::vector<std::pair<const char*, CPResourceSet*>> groupSets = {
            {"devi", G()->GetDevises()}, {"cate", G()->GetCategories()}, {"affe", G()->GetAffectations()},
            {"colo", G()->GetColors()}};
        for (auto [title, set] : groupSets)
            for (const std::string& line : SetLines(title, set))
                lines.push_back(line);
        ZEBCompte* account = Open(courantPosition);
        if (!account)
            return "(no account)";
        for (const std::string& line : SetLines("mode", account->GetModes()))
            lines.push_back(line);
        for (const std::string& line : SetLines("auto", account->GetOpAutos()))
            lines.push_back(line);
        Operation op;
        UInt32 handle = 0;
        std::vector<std::string> operations;
        for (bool more = account->FirstOperation(op, handle); more; more = account->NextOperation(op, handle)) {
            if (op.header.deleted)
                continue;
            std::string line = "oper " + U8(op.libelle) + " " + std::to_string(op.montant) + " parts " +
                               std::to_string(op.sousOpsNbr) + ":";
            SousOperation sop;
            UInt32 sopHandle = 0;
            for (bool sub = account->FirstSousOperationOf(op, sop, sopHandle); sub;
                 sub = account->NextSousOperationOf(op, sop, sopHandle))
                if (!sop.header.deleted)
                    line += " " + U8(sop.libelle) + " " + std::to_string(sop.montant);
            operations.push_back(line);
        }
        std::sort(operations.begin(), operations.end());
        lines.insert(lines.end(), operations.begin(), operations.end());
        lines.push_back("operations " + std::to_string(account->CountOperations()));
        ZEBCompteBanqueInfos bank;
        account->GetBankRecord(bank);
        lines.push_back("bank " + U8(bank.banque) + " / " + U8(bank.numeroCompte) + " / " + U8(bank.contacts[0].Name) +
                        " / " + U8(bank.contacts[0].Phone));
        if (CPPlistRef places = ReadPlist(groupFolder + "/geolocalisations.plist"))
            lines.push_back("places " + CPPlistToXML(*places));
        // Each pair names the record it was made for.
        auto nameOf = [&](const std::string& scope, const std::string& object, SInt64 local) -> std::string {
            Str255 name = {};
            CPResourceSet* set = nullptr;
            if (scope == "0")
                set = object == "devi"   ? static_cast<CPResourceSet*>(G()->GetDevises())
                      : object == "cate" ? static_cast<CPResourceSet*>(G()->GetCategories())
                      : object == "affe" ? static_cast<CPResourceSet*>(G()->GetAffectations())
                                         : nullptr;
            else if (object == "mode")
                set = account->GetModes();
            else if (object == "auto")
                set = account->GetOpAutos();
            if (set)
                return set->Exists(ResID(local)) ? (set->GetName(ResID(local), name), U8(name)) : "(aucun)";
            Operation found;
            UInt32 at = 0;
            const SInt64 number = object == "ssop" ? local / 100 : local;
            if (!account->FindOperationByDataID(DataID(number), found, at))
                return "(aucune)";
            std::string text = U8(found.libelle) + (found.header.deleted ? " (supprimée)" : "");
            if (object == "ssop") {
                SousOperation sop;
                UInt32 sopAt = 0;
                text += account->FindSousOperationByDataID(at, DataID(local % 100), sop, sopAt) && !sop.header.deleted
                            ? " / " + U8(sop.libelle)
                            : " / (aucune)";
            }
            return text;
        };
        if (CPPlistRef ids = ReadPlist(groupFolder + "/id.plist"))
            for (const auto& [scope, objects] : ids->Entries())
                for (const auto& [object, maps] : objects->Entries())
                    if (CPPlistRef toLocal = maps->Get("distantToLocal"))
                        for (const auto& [distant, local] : toLocal->Entries())
                            lines.push_back("id " + scope + " " + object + " " + distant + " " +
                                            nameOf(scope, object, local->IntegerValue()));
        // events.plist: each change once.
        std::vector<std::string> recorded;
        if (CPPlistRef events = ReadPlist(groupFolder + "/events.plist"); events && events->Get("events"))
            for (const CPPlistRef& e : events->Get("events")->Elements()) {
                // An addition by its name (its id is the desktop's), a change by the phone's id.
                CPPlistRef data = e->Get("data");
                const bool added = e->Get("action")->Text() == "add";
                std::string key = added && data && data->Get("name")   ? data->Get("name")->Text()
                                  : added && data && data->Get("libl") ? data->Get("libl")->Text()
                                  : data && data->Get("id")            ? std::to_string(data->Get("id")->IntegerValue())
                                                                       : "";
                recorded.push_back("event " + e->Get("action")->Text() + " " + e->Get("object")->Text() + " " + key);
            }
        std::sort(recorded.begin(), recorded.end());
        lines.insert(lines.end(), recorded.begin(), recorded.end());
        lines.push_back(std::string("events file ") + (fs::exists(EventsFile()) ? "left" : "gone"));
        lines.push_back(std::string("journal ") + (fs::exists(groupFolder + "/.events-read.journal") ? "left" : "gone"));
        container.reset();
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        return text;
    }

    // The phone's first events read as usual, then the second ones killed at every call.
    void KilledAtEveryCall(const CPPlistRef& first, const std::function<void()>& second)
    {
        if (first) {
            PhoneSends(first);
            Read();
            ASSERT_FALSE(fs::exists(EventsFile()));
        }
        second();
        Keep();
        Read();
        const std::string reference = Picture();
        ASSERT_EQ(reference.find("events file left"), std::string::npos) << reference;
        const std::string calls = folder.Path(kGroupFile) + ".calls";
        int failures = 0;
        for (long at = 1; at < 5000; ++at) {
            Restore();
            const ChildOutcome o = RunKillChild(folder.Path(kGroupFile), home.Path(), at);
            ASSERT_TRUE(o.killed) << "the child ended with " << o.code << " at call " << at;
            const bool answered = fs::exists(calls);
            fs::remove(calls);
            Read();
            const std::string picture = Picture();
            EXPECT_EQ(picture, reference) << "kill at call " << at << "\n" << LineDifference(picture, reference, "  in excess: ", "  missing:   ");
            if (picture != reference && ++failures == 3)
                return;   // enough to see what goes wrong
            if (answered)
                return;
        }
        FAIL() << "never answered";
    }
};

} // namespace

// The phone's file of three new currencies.
TEST_F(PhoneEventsEveryCallTest, ThreeCurrenciesAreAddedOnce)
{
    KilledAtEveryCall(nullptr, [&] {
        std::ifstream in(std::string(ZEB_SYNC_EVENTS_SEEDS) + "/phone-events-three-currencies.plist", std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        ASSERT_FALSE(bytes.empty());
        fs::create_directories(fs::path(EventsFile()).parent_path());
        std::ofstream(EventsFile(), std::ios::binary) << bytes;
    });
}

namespace {

// A kind of record the phone adds, changes, renames and deletes: the names of four records
// (the third added under the kill, the fourth deleted), a field the change writes.
struct RecordKindCase {
    const char* object;
    SInt64 first;
    const char* names[4];
    const char* changedNames[2];
    CPPlistRef (*field)();
};

const RecordKindCase kCurrencies = {
    "devi", 1000100, {"KDAA", "KDBA", "KDCA", "KDDA"}, {"KDAB", "KDBB"}, [] { return Dict({{"taux", Real(2.5)}}); }};
const RecordKindCase kCategories = {"cate", 1000200, {"Cinéma", "Jardin", "Voyages", "Cadeaux"},
                                    {"Cinéma modifié", "Jardin renommé"}, [] { return Dict({{"icon", Int(7)}}); }};
const RecordKindCase kAllocations = {"affe", 1000300, {"Maison", "Vacances", "Voiture", "Noël"},
                                     {"Maison modifiée", "Vacances renommées"}, [] { return Dict({{"objt", Real(300)}}); }};
const RecordKindCase kModes = {"mode", 3000100, {"Espèces", "Prélèvement", "Virement", "Titre"},
                               {"Espèces modifié", "Prélèvement renommé"}, [] { return Dict({{"type", Int(3)}}); }};
const RecordKindCase kAutos = {"auto", 4000100, {"Loyer", "Assurance", "Abonnement", "Cantine"},
                               {"Loyer modifié", "Assurance renommée"}, [] { return Dict({{"mont", Real(-42)}}); }};

} // namespace

// Records of the group or of an account: three there, then one added, one changed, one
// renamed and one deleted, with a colour changed after them (given, for the group).
class PhoneRecordsEveryCallTest : public PhoneEventsEveryCallTest {
protected:
    void ChangeOnce(const RecordKindCase& k, bool colour)
    {
        CPPlistRef first = CPPlistObject::NewArray();
        for (int i : {0, 1, 3})
            first->Append(Event("add", k.object, Dict({{"id", Int(k.first + i)}, {"name", Str(k.names[i])}})));
        KilledAtEveryCall(first, [&] {
            CPPlistRef events = CPPlistObject::NewArray();
            events->Append(Event("add", k.object, Dict({{"id", Int(k.first + 2)}, {"name", Str(k.names[2])}})));
            CPPlistRef changed = k.field();
            changed->Set("id", Int(k.first));
            changed->Set("name", Str(k.changedNames[0]));
            events->Append(Event("modify", k.object, changed));
            events->Append(Event("rename", k.object, Dict({{"id", Int(k.first + 1)}, {"name", Str(k.changedNames[1])}})));
            events->Append(Event("delete", k.object, Dict({{"id", Int(k.first + 3)}})));
            if (colour)
                events->Append(Event("modify", "colo", Dict({{"id", Int(12)}, {"name", Str("Rouge")}, {"red ", Int(65535)}})));
            PhoneSends(events);
        });
    }
};

TEST_F(PhoneRecordsEveryCallTest, CurrenciesAndAColourChangeOnce) { ChangeOnce(kCurrencies, true); }
TEST_F(PhoneRecordsEveryCallTest, MasterCategoriesChangeOnce) { ChangeOnce(kCategories, false); }
TEST_F(PhoneRecordsEveryCallTest, AllocationsChangeOnce) { ChangeOnce(kAllocations, false); }
TEST_F(PhoneRecordsEveryCallTest, PaymentModesChangeOnce) { ChangeOnce(kModes, false); }
TEST_F(PhoneRecordsEveryCallTest, AutomaticOperationsChangeOnce) { ChangeOnce(kAutos, false); }

// Operations with their parts: one added with two parts, one changed (a part changed, one
// dropped, one new), one deleted with its parts; parts added, changed and deleted alone.
TEST_F(PhoneEventsEveryCallTest, OperationsAndTheirPartsChangeOnce)
{
    auto part = [](SInt64 id, const char* label, double amount) {
        return Dict({{"id", Int(id)}, {"libl", Str(label)}, {"mont", Real(amount)}});
    };
    auto operation = [](SInt64 id, const char* label, double amount, CPPlistRef parts) {
        CPPlistRef data = Dict({{"id", Int(id)}, {"libl", Str(label)}, {"mont", Real(amount)},
                                {"date", CPPlistObject::NewDate(1766620800)}});
        if (parts)
            data->Set("ssop", parts);
        return data;
    };
    auto parts = [](std::initializer_list<CPPlistRef> list) {
        CPPlistRef array = CPPlistObject::NewArray();
        for (const CPPlistRef& p : list)
            array->Append(p);
        return array;
    };
    CPPlistRef first = CPPlistObject::NewArray();
    first->Append(Event("add", "oper",
                        operation(6000101, "Courses", -60, parts({part(7000101, "Pain", -20), part(7000102, "Lait", -40)}))));
    first->Append(Event("add", "oper",
                        operation(6000102, "Pharmacie", -30, parts({part(7000103, "Sirop", -10), part(7000104, "Gaze", -20)}))));
    first->Append(Event("add", "oper",
                        operation(6000103, "Marché", -50, parts({part(7000105, "Fruits", -30), part(7000106, "Fleurs", -20)}))));
    KilledAtEveryCall(first, [&] {
        CPPlistRef events = CPPlistObject::NewArray();
        events->Append(Event("add", "oper",
                             operation(6000104, "Librairie", -35,
                                       parts({part(7000107, "Roman", -20), part(7000108, "Carnet", -15)}))));
        events->Append(Event("modify", "oper",
                             operation(6000101, "Courses du samedi", -75,
                                       parts({part(7000101, "Pain complet", -25), part(7000109, "Beurre", -50)}))));
        events->Append(Event("delete", "oper", Dict({{"id", Int(6000102)}})));
        events->Append(Event("add", "ssop", part(7000110, "Légumes", -12), 6000103));
        events->Append(Event("modify", "ssop", part(7000105, "Pommes", -28), 6000103));
        events->Append(Event("delete", "ssop", Dict({{"id", Int(7000106)}}), 6000103));
        PhoneSends(events);
    });
}

// The account's bank details and a place of an operation: each reaches its file before its
// event is counted done, and stays after the retry.
TEST_F(PhoneEventsEveryCallTest, BankDetailsAndAPlaceAreKept)
{
    CPPlistRef first = CPPlistObject::NewArray();
    first->Append(Event("add", "oper",
                        Dict({{"id", Int(6000201)}, {"libl", Str("Marché")}, {"mont", Real(-18)},
                              {"date", CPPlistObject::NewDate(1766620800)}})));
    KilledAtEveryCall(first, [&] {
        CPPlistRef events = CPPlistObject::NewArray();
        CPPlistRef bank = Dict({{"id", Int(courantId)}, {"banque", Str("Crédit Mutuel de Bretagne")},
                                {"num", Str("00012345678")}, {"contact", Str("Mme Le Goff")},
                                {"tel", Str("02 98 00 00 00")}});
        CPPlistRef e = Dict({{"from", Int(2)}, {"action", Str("modify")}, {"object", Str("cpte")}, {"data", bank}});
        events->Append(e);
        CPPlistRef place = CPPlistObject::NewArray();
        place->Append(Dict({{"compte", Int(courantId)}, {"operation", Int(6000201)}}));
        events->Append(Event("add", "geoloc",
                             Dict({{"id", Int(9000001)}, {"name", Str("Halles de Quimper")}, {"operations", place}})));
        PhoneSends(events);
    });
}
