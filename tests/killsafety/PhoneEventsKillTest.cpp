// The reading of a phone's events killed between two events, then started again on the
// same file: every event applied once, the identifier pairs and the recorded events
// kept, nothing lost and nothing repeated.
#include <csignal>
#include <map>
#include <set>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "sync/ZEBSynchroiOSFiles.h"
#include "sync/ZEBSynchroiOSSynchronizer.h"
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

class PhoneEventsKillTest : public SyncGroupTest {
protected:
    SInt16 courantId = 0;

    PhoneEventsKillTest()
    {
        ZEBUserSynchroiOSPrefs prefs;
        G()->GetSynchroiOSPrefs(prefs);
        prefs.on = true;
        G()->SetSynchroiOSPrefs(prefs);
        CPFileSpec synchros{};
        EXPECT_TRUE(ZEBSyncSynchrosFolder(G(), synchros, true));
        groupFolder = GroupFolder();
        WritePlist(Synchros("synchros.plist"),
                   Dict({{"Desktop", Dict({{"name", Str("")}, {"id", Int(1)}, {"status", Int(1)}})},
                         {"iPhone", Dict({{"name", Str("iPhone de Paul")}, {"id", Int(2)}, {"status", Int(2)}})}}));
        fs::create_directories(Synchros("iPhone/Events"));
        courantId = SInt16(IdAt(courantPosition));
        { ZEBSynchroiOSSynchronizer made(G()); }   // the group folder and events.plist
    }

    std::string groupFolder;
    std::string Synchros(const std::string& rest) { return groupFolder + "/Synchros/" + rest; }
    std::string EventsFile() { return Synchros("Desktop/Events/events_01.plist"); }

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
