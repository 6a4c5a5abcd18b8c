// The phone synchronizer's events: written for two phones, read from the desktop's
// "Events" folder, and the reset of the exchange.
#include <fstream>
#include <functional>

#include "sync/ZEBSynchroiOSSynchronizer.h"
#include "tests/sync/RecordsTestSupport.h"

namespace fs = std::filesystem;

namespace {

// The inbound operations recorded instead of applied.
class RecordingPhoneSync : public ZEBSynchroiOSSynchronizer {
public:
    using ZEBSynchroiOSSynchronizer::ZEBSynchroiOSSynchronizer;
    using ZEBSynchroiOSSynchronizer::CompteOperationAdded;
    std::vector<std::string> applied;
    bool CompteOperationAdded(ZEBSynchroiOSExchangeFile&, SInt16 from, SInt64 account, const CPPlistRef&) override
    {
        applied.push_back("oper add " + std::to_string(from) + " " + std::to_string(account));
        return true;
    }
};

class EventsTest : public RecordsGroupTest {
protected:
    std::unique_ptr<RecordingPhoneSync> sync;
    // The group's synchronizer goes before the group.
    void TearDown() override
    {
        sync.reset();
        SyncGroupTest::TearDown();
    }

    EventsTest()
    {
        SwitchSyncOn();
        WritePlist(Synchros("synchros.plist"),
                   Dict({{"Desktop", Dict({{"name", Str("")}, {"id", Int(1)}, {"status", Int(1)}})},
                         {"iPhone", Dict({{"name", Str("iPhone de Paul")}, {"id", Int(2)}, {"status", Int(2)}})},
                         {"iPad", Dict({{"name", Str("iPad")}, {"id", Int(3)}, {"status", Int(2)}})}}));
        for (const char* peer : {"iPhone", "iPad"})
            fs::create_directories(Synchros(std::string(peer) + "/Events"));
        Start();
    }
    void Start() { sync = std::make_unique<RecordingPhoneSync>(G()); }

    std::string Synchros(const std::string& rest) { return GroupFolder() + "/Synchros/" + rest; }
    CPPlistRef Events(const std::string& path)
    {
        CPPlistRef root = ReadPlist(path);
        return root ? root->Get("events") : nullptr;
    }
    size_t Count(const std::string& path)
    {
        CPPlistRef events = Events(path);
        return events ? events->Count() : 0;
    }
    std::string EventsPlist() { return GroupFolder() + "/events.plist"; }
    std::string Phone(const char* peer) { return Synchros(std::string(peer) + "/Events/events_01.plist"); }
    CPPlistRef Last(const std::string& path)
    {
        CPPlistRef events = Events(path);
        return events && events->Count() ? events->At(events->Count() - 1) : nullptr;
    }
    std::string Log()
    {
        std::ifstream in(GroupFolder() + "/log.txt", std::ios::binary);
        return PString::FromUTF8("").ToUTF8() +
               std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Logged(const std::string& utf8) { return Log().find(utf8) != std::string::npos; }
    // An events file of the desktop written by a phone.
    void PhoneWrites(const std::string& name, std::initializer_list<CPPlistRef> events)
    {
        CPPlistRef array = CPPlistObject::NewArray();
        for (const CPPlistRef& e : events)
            array->Append(e);
        WritePlist(Synchros("Desktop/Events/" + name), Dict({{"events", array}}));
    }
};

// The batch tests, with the files written at the batch's end, and written while the batch
// goes on from its first event.
class BatchEventsTest : public EventsTest, public ::testing::WithParamInterface<size_t> {
protected:
    BatchEventsTest() : mWas(ZEBSynchroiOSSynchronizer::StreamMinimum())
    {
        ZEBSynchroiOSSynchronizer::SetStreamMinimum(GetParam());
    }
    ~BatchEventsTest() override { ZEBSynchroiOSSynchronizer::SetStreamMinimum(mWas); }
    // The temporaries left in the group's folder and the phones' "Events" folders.
    std::vector<std::string> Leftovers()
    {
        std::vector<std::string> left;
        for (const std::string& folder : {GroupFolder(), Synchros("iPhone/Events"), Synchros("iPad/Events")})
            for (const auto& entry : fs::directory_iterator(folder)) {
                const std::string name = entry.path().filename().string();
                if (name[0] == '.' || name.rfind("temp01-", 0) == 0)
                    left.push_back(name);
            }
        return left;
    }

private:
    size_t mWas;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(AtTheEndOrMeanwhile, BatchEventsTest, ::testing::Values(SIZE_MAX, size_t(0)),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return info.param ? std::string("AtTheEnd") : std::string("Meanwhile");
                         });

TEST_F(EventsTest, AnAddedOperationGoesToEventsPlistAndToEachPhone)
{
    AddOp(a, "Boulangerie", -4.2, CPMakeDate(20, 12, 2026));
    ASSERT_EQ(Count(EventsPlist()), 1u);
    CPPlistRef event = Last(EventsPlist());
    EXPECT_EQ(KeyList(event), "[from][action][object][cpte][solF][solR][solE][data]");
    EXPECT_EQ(event->Get("from")->IntegerValue(), 1);
    EXPECT_EQ(event->Get("action")->Text(), "add");
    EXPECT_EQ(event->Get("object")->Text(), "oper");
    EXPECT_EQ(event->Get("cpte")->IntegerValue(), IdAt(courantPosition));
    EXPECT_EQ(event->Get("data")->Get("libl")->Text(), "Boulangerie");
    for (const char* peer : {"iPhone", "iPad"}) {
        ASSERT_EQ(Count(Phone(peer)), 1u) << peer;
        EXPECT_EQ(CPPlistToXML(*Last(Phone(peer))), CPPlistToXML(*event)) << peer;
        EXPECT_FALSE(fs::exists(Synchros(std::string(peer) + "/Events/temp01-events_01.plist")));
    }

    sync->SetDispatchSuspended(true);
    AddOp(a, "Applied from a phone", -1, CPMakeDate(20, 12, 2026));
    EXPECT_EQ(Count(EventsPlist()), 2u);
    EXPECT_EQ(Count(Phone("iPhone")), 1u);
    EXPECT_EQ(Count(Phone("iPad")), 1u);
}

TEST_F(EventsTest, AnAccountOutsideTheListWritesNothing)
{
    CPPlistRef accounts = CPPlistObject::NewArray();
    accounts->Append(Dict({{"id", Int(IdAt(courantPosition))}, {"name", Str("Courant")}}));
    WritePlist(GroupFolder() + "/groupe.plist", Dict({{"accounts", accounts}}));
    const UInt32 id = AddOp(b, "Hors liste", -3, CPMakeDate(20, 12, 2026));
    Operation op = Get(b, id);
    op.montant = -4;
    b->ModifyOperation(id, op);
    EXPECT_EQ(Count(EventsPlist()), 0u);
    EXPECT_EQ(Count(Phone("iPhone")), 0u);
}

TEST_F(EventsTest, ARenamedCurrencySendsItsDistantIdWhenItCameFromAPhone)
{
    ASSERT_TRUE(sync->StoreIDs("devi", 1000042, usd));
    PString name("US$ ");
    G()->GetDevises()->Rename(usd, name);
    CPPlistRef event = Last(EventsPlist());
    ASSERT_TRUE(event);
    EXPECT_EQ(event->Get("action")->Text(), "rename");
    EXPECT_EQ(Keys(event->Get("data")),
              (std::map<std::string, std::string>{{"id", "<integer>1000042</integer>"}, {"name", "<string>US$ </string>"}}));

    // One made on the desktop keeps its local id.
    Devise chf;
    const ResID id = G()->GetDevises()->UniqueID();
    PString code("CHF ");
    G()->GetDevises()->AddRecord(id, code, chf, nullptr);
    PString franc("CHF2");
    G()->GetDevises()->Rename(id, franc);
    EXPECT_EQ(Last(EventsPlist())->Get("data")->Get("id")->IntegerValue(), id);
}

TEST_F(EventsTest, ADeletedSubOperationSendsItsDistantIdAndForgetsThePair)
{
    const UInt32 opId = AddOp(a, "Courses", -80, CPMakeDate(10, 12, 2026));
    Operation op = Get(a, opId);
    SousOperation sop;
    SousOperation::InitFromOperation(sop, op);
    sop.montant = -80;
    UInt32 sopId = 0;
    a->AddSousOperation(opId, sop, sopId);
    const SInt16 scope = SInt16(IdAt(courantPosition));
    SInt64 key = 0;
    ASSERT_TRUE(sync->SousOperationKey(op.header.dataID, 1, key));
    ASSERT_TRUE(sync->StoreIDs(scope, "ssop", 8000001, key));
    a->DeleteSousOperation(opId, sopId);
    CPPlistRef event = Last(EventsPlist());
    ASSERT_TRUE(event);
    EXPECT_EQ(event->Get("action")->Text(), "delete");
    EXPECT_EQ(event->Get("object")->Text(), "ssop");
    EXPECT_EQ(event->Get("data")->Get("id")->IntegerValue(), 8000001);
    EXPECT_EQ(event->Get("oper")->IntegerValue(), op.header.dataID);
    SInt64 local = 0;
    EXPECT_FALSE(sync->DistantToLocal(scope, "ssop", 8000001, local));
}

TEST_F(EventsTest, ANewNextChequeSendsEachBoundModeWithEveryKey)
{
    Chequier book;
    a->GetChequiers()->ReadRecord(chequier, book);
    book.next = 15;
    a->GetChequiers()->WriteRecord(chequier, book);
    ASSERT_EQ(Count(EventsPlist()), 1u);
    CPPlistRef event = Last(EventsPlist());
    EXPECT_EQ(event->Get("action")->Text(), "modify");
    EXPECT_EQ(event->Get("object")->Text(), "mode");
    EXPECT_EQ(KeyList(event->Get("data")), "[id][cpte][name][type][deb ][deb1][deb2][crd ][crd1][crd2][nchq]");
    EXPECT_EQ(event->Get("data")->Get("nchq")->Text(), "1000015");
}

TEST_F(EventsTest, ThePhonesEventsAreReadInNameOrderAndMarkedDone)
{
    auto event = [](SInt64 from, const char* action, const char* object) {
        return Dict({{"from", Int(from)}, {"action", Str(action)}, {"object", Str(object)}, {"cpte", Int(1)},
                     {"data", Dict({{"id", Int(1)}})}});
    };
    CPPlistRef done = event(2, "add", "oper");
    done->Set("done", Bool(true));
    PhoneWrites("events_01.plist", {done});
    PhoneWrites("EVENTS_02.PLIST", {event(1, "add", "oper"), event(2, "rename", "oper"), event(2, "add", "oper")});
    PhoneWrites("events_03.plist", {event(9, "add", "oper")});
    home.Write(Synchros("Desktop/Events/notes.txt").substr(home.Path().size() + 1), "à garder");
    sync->ReadEvents();

    EXPECT_EQ(sync->applied, (std::vector<std::string>{"oper add 2 1"}));
    for (const char* name : {"events_01.plist", "EVENTS_02.PLIST", "events_03.plist"})
        EXPECT_FALSE(fs::exists(Synchros(std::string("Desktop/Events/") + name))) << name;
    EXPECT_TRUE(fs::exists(Synchros("Desktop/Events/notes.txt")));
    EXPECT_TRUE(Logged("Traitement du fichier notes.txt !"));
    EXPECT_TRUE(Logged("Lecture d'un événement add sur objet oper issu de Desktop !"));
    EXPECT_TRUE(Logged("Evénement rename sur objet oper : action inconnue !"));
    EXPECT_TRUE(Logged("Evénement add sur objet oper : émetteur inconnu !"));   // peer 9 is not listed
}

// A file that cannot be read whole is set aside under a name no read takes again, the
// user told which one, and the next files are read; the events before an element that is
// no dictionary are applied once.
TEST_F(EventsTest, ADamagedFileIsSetAsideAndTheNextFilesAreRead)
{
    CPPlistRef good = Dict({{"from", Int(2)}, {"action", Str("add")}, {"object", Str("oper")}, {"cpte", Int(1)}});
    const std::string folder = Synchros("Desktop/Events");
    std::string whole;
    {
        CPPlistRef array = CPPlistObject::NewArray();
        for (int i = 0; i < 3; ++i)
            array->Append(good->Copy());
        whole = CPPlistToXML(*Dict({{"events", array}}));
    }
    struct Case {
        const char* what;
        std::function<void(const std::string&)> write;
        size_t appliedBefore;   // events of the damaged file applied
    };
    const Case cases[] = {
        {"an element that is no dictionary",
         [&](const std::string& path) {
             CPPlistRef array = CPPlistObject::NewArray();
             array->Append(good->Copy());
             array->Append(Str("pas un événement"));
             array->Append(good->Copy());
             WritePlist(path, Dict({{"events", array}}));
         },
         1},
        {"a cut file", [&](const std::string& path) { std::ofstream(path, std::ios::binary) << whole.substr(0, whole.size() / 2); }, 0},
        {"a binary file",
         [&](const std::string& path) {
             std::string bytes(4096, '\0');
             for (size_t i = 0; i < bytes.size(); ++i)
                 bytes[i] = char((i * 131 + 7) & 0xFF);
             std::ofstream(path, std::ios::binary) << bytes;
         },
         0},
        {"a file of 100 MB",
         [&](const std::string& path) {
             std::ofstream(path, std::ios::binary) << whole;
             fs::resize_file(path, 100u << 20);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sync->applied.clear();
        c.write(folder + "/events_02.plist");
        PhoneWrites("events_03.plist", {good->Copy()});
        services.ExpectAlert("Le fichier « events_02.plist » reçu du téléphone est illisible. Il est mis de côté sous "
                             "le nom « events_02.plist.illisible » dans le dossier « ~" +
                             folder.substr(home.Path().size()) + " ».");
        sync->ReadEvents();
        EXPECT_EQ(sync->applied.size(), c.appliedBefore + 1);   // the third file read
        EXPECT_FALSE(fs::exists(folder + "/events_02.plist"));
        EXPECT_FALSE(fs::exists(folder + "/events_03.plist"));
        ASSERT_TRUE(fs::exists(folder + "/events_02.plist.illisible"));
        EXPECT_TRUE(Logged("Le fichier events_02.plist est illisible, il est mis de côté sous le nom "
                           "events_02.plist.illisible."));
        // Read again: the file set aside stays as it is, nothing applied twice.
        sync->applied.clear();
        const auto size = fs::file_size(folder + "/events_02.plist.illisible");
        sync->ReadEvents();
        EXPECT_TRUE(sync->applied.empty());
        EXPECT_EQ(fs::file_size(folder + "/events_02.plist.illisible"), size);
        if (c.appliedBefore) {
            CPPlistRef kept = Events(folder + "/events_02.plist.illisible");
            ASSERT_TRUE(kept);
            EXPECT_TRUE(kept->At(0)->Get("done")->BoolValue());
        }
        fs::remove(folder + "/events_02.plist.illisible");
    }
    // A name already taken: the next one.
    home.Write((folder + "/events_05.plist.illisible").substr(home.Path().size() + 1), "déjà là");
    home.Write((folder + "/events_05.plist").substr(home.Path().size() + 1), "n'importe quoi");
    services.ExpectAlert("« events_05.plist.illisible-2 »");
    sync->ReadEvents();
    EXPECT_EQ(home.Read((folder + "/events_05.plist.illisible-2").substr(home.Path().size() + 1)), "n'importe quoi");
    EXPECT_EQ(home.Read((folder + "/events_05.plist.illisible").substr(home.Path().size() + 1)), "déjà là");
}

TEST_F(EventsTest, ReloadStartsTheExchangeAgainWithEveryPhone)
{
    AddOp(a, "Avant", -1, CPMakeDate(20, 12, 2026));
    fs::create_directories(Synchros("iPhone/Archives/vieux"));
    fs::create_directories(Synchros("Desktop/Archives"));
    fs::create_directories(Synchros("Desktop/Events/lu"));
    ASSERT_TRUE(sync->StoreIDs("devi", 1000001, usd));
    sync->Log(PString("Avant"));
    ASSERT_TRUE(sync->Reload());
    for (const char* peer : {"iPhone", "iPad"}) {
        EXPECT_TRUE(fs::is_empty(Synchros(std::string(peer) + "/Events"))) << peer;
        EXPECT_FALSE(fs::exists(Synchros(std::string(peer) + "/Archives"))) << peer;
    }
    EXPECT_FALSE(fs::exists(Synchros("Desktop/Archives")));
    EXPECT_TRUE(fs::is_directory(Synchros("Desktop/Events")));
    EXPECT_TRUE(fs::is_empty(Synchros("Desktop/Events")));
    EXPECT_FALSE(fs::exists(GroupFolder() + "/id.plist"));
    EXPECT_FALSE(fs::exists(GroupFolder() + "/events.plist"));
    EXPECT_FALSE(fs::exists(GroupFolder() + "/log.txt"));
    EXPECT_TRUE(fs::exists(GroupFolder() + "/data.plist"));
    CPPlistRef peers = ReadPlist(Synchros("synchros.plist"));
    EXPECT_EQ(peers->Get("iPhone")->Get("status")->IntegerValue(), 2);
    EXPECT_EQ(peers->Get("iPad")->Get("status")->IntegerValue(), 2);
    EXPECT_EQ(peers->Get("Desktop")->Get("status")->IntegerValue(), 1);
    // Later changes are recorded in a new events.plist.
    AddOp(a, "Après", -1, CPMakeDate(20, 12, 2026));
    EXPECT_EQ(Count(EventsPlist()), 1u);
}

TEST_F(EventsTest, WithTheSynchronisationOffSynchronizeDoesNothing)
{
    fs::remove(GroupFolder() + "/groupe.plist");
    ZEBUserSynchroiOSPrefs prefs;
    G()->GetSynchroiOSPrefs(prefs);
    prefs.on = false;
    G()->SetSynchroiOSPrefs(prefs);
    PhoneWrites("events_01.plist", {Dict({{"from", Int(2)}, {"action", Str("add")}, {"object", Str("oper")},
                                          {"cpte", Int(1)}})});
    sync->Synchronize(true, true);
    EXPECT_TRUE(sync->applied.empty());
    EXPECT_FALSE(fs::exists(GroupFolder() + "/groupe.plist"));
    prefs.on = true;
    G()->SetSynchroiOSPrefs(prefs);
    sync->Synchronize(true, true);
    EXPECT_EQ(sync->applied.size(), 1u);
    EXPECT_TRUE(fs::exists(GroupFolder() + "/groupe.plist"));
}

TEST_F(EventsTest, ADamagedEventsFileIsKeptAsideAndANewOneRecordsTheChanges)
{
    sync.reset();
    home.Write(EventsPlist().substr(home.Path().size() + 1), "<plist>abîmé");
    Start();
    EXPECT_EQ(home.Read(EventsPlist().substr(home.Path().size() + 1) + ".bak"), "<plist>abîmé");
    AddOp(a, "Enregistrée", -1, CPMakeDate(20, 12, 2026));
    EXPECT_EQ(Count(EventsPlist()), 1u);
    EXPECT_TRUE(Logged("events.plist.bak"));
}

TEST_P(BatchEventsTest, EventsOfABatchAreKeptInOrderAndSavedAtItsEnd)
{
    {
        ZEBCompteChangesGuard batch(*a);
        for (int i = 0; i < 5; ++i)
            AddOp(a, ("Import " + std::to_string(i)).c_str(), -1 - i, CPMakeDate(20, 12, 2026));
        {
            ZEBCompteChangesGuard nested(*a);
            AddOp(a, "Import 5", -6, CPMakeDate(20, 12, 2026));
        }
        EXPECT_FALSE(fs::exists(EventsPlist()));   // not before the outermost end
        EXPECT_EQ(Count(Phone("iPhone")), 0u);
        // Written meanwhile: events.plist's and each phone's new file, still hidden.
        EXPECT_EQ(Leftovers().size(), GetParam() ? 0u : 3u);
    }
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
    ASSERT_EQ(Count(EventsPlist()), 6u);
    for (const char* peer : {"iPhone", "iPad"}) {
        CPPlistRef events = Events(Phone(peer));
        ASSERT_TRUE(events && events->Count() == 6) << peer;
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(events->At(i)->Get("data")->Get("libl")->Text(), "Import " + std::to_string(i)) << peer;
    }
    // Outside a batch each event is saved at once again.
    AddOp(a, "Seule", -1, CPMakeDate(20, 12, 2026));
    EXPECT_EQ(Count(EventsPlist()), 7u);
    EXPECT_EQ(Count(Phone("iPad")), 7u);
}

TEST_P(BatchEventsTest, TheFilesOfABatchKeepTheirBytes)
{
    {
        ZEBCompteChangesGuard batch(*a);
        AddOp(a, "Café & thé <à 4,25 €> \"deux\"", -4.25, CPMakeDate(20, 12, 2026), 2, CPMakeDate(22, 12, 2026));
        AddOp(a, "Loyer", 1234.5, CPMakeDate(1, 1, 2027), 0);
    }
    // Both files hold the same events, written as they always were.
    const std::string expected = R"plist(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>events</key>
	<array>
		<dict>
			<key>from</key>
			<integer>1</integer>
			<key>action</key>
			<string>add</string>
			<key>object</key>
			<string>oper</string>
			<key>cpte</key>
			<integer>128</integer>
			<key>solF</key>
			<real>-4.25</real>
			<key>solR</key>
			<real>-4.25</real>
			<key>solE</key>
			<real>-4.25</real>
			<key>data</key>
			<dict>
				<key>id</key>
				<integer>1</integer>
				<key>date</key>
				<date>2026-12-20T11:00:00Z</date>
				<key>datP</key>
				<date>2026-12-22T11:00:00Z</date>
				<key>libl</key>
				<string>Café &amp; thé &lt;à 4,25 €&gt; &quot;deux&quot;</string>
				<key>cate</key>
				<integer>0</integer>
				<key>affe</key>
				<integer>0</integer>
				<key>mois</key>
				<integer>12</integer>
				<key>mode</key>
				<integer>0</integer>
				<key>no  </key>
				<string></string>
				<key>stat</key>
				<integer>2</integer>
				<key>mont</key>
				<real>-4.25</real>
				<key>rele</key>
				<string></string>
			</dict>
		</dict>
		<dict>
			<key>from</key>
			<integer>1</integer>
			<key>action</key>
			<string>add</string>
			<key>object</key>
			<string>oper</string>
			<key>cpte</key>
			<integer>128</integer>
			<key>solF</key>
			<real>1230.25</real>
			<key>solR</key>
			<real>-4.25</real>
			<key>solE</key>
			<real>-4.25</real>
			<key>data</key>
			<dict>
				<key>id</key>
				<integer>3</integer>
				<key>date</key>
				<date>2027-01-01T11:00:00Z</date>
				<key>datP</key>
				<date>1904-01-01T00:00:00Z</date>
				<key>libl</key>
				<string>Loyer</string>
				<key>cate</key>
				<integer>0</integer>
				<key>affe</key>
				<integer>0</integer>
				<key>mois</key>
				<integer>1</integer>
				<key>mode</key>
				<integer>0</integer>
				<key>no  </key>
				<string></string>
				<key>stat</key>
				<integer>0</integer>
				<key>mont</key>
				<real>1234.5</real>
				<key>rele</key>
				<string></string>
			</dict>
		</dict>
	</array>
</dict>
</plist>
)plist";
    EXPECT_EQ(home.Read(EventsPlist().substr(home.Path().size() + 1)), expected);
    for (const char* peer : {"iPhone", "iPad"})
        EXPECT_EQ(home.Read(Phone(peer).substr(home.Path().size() + 1)), expected) << peer;
}

TEST_P(BatchEventsTest, ABatchKeepsTheOrderOfEveryKindOfEventAndWhatEachPhoneIsSent)
{
    AddOp(a, "Avant", -1, CPMakeDate(20, 12, 2026));   // an object of events.plist before the text
    {
        ZEBCompteChangesGuard batch(*a);
        AddOp(a, "Import 0", -2, CPMakeDate(20, 12, 2026));
        Chequier book;   // a mode's event, made as a dictionary, between two operations
        a->GetChequiers()->ReadRecord(chequier, book);
        book.next = 15;
        a->GetChequiers()->WriteRecord(chequier, book);
        sync->SetDispatchSuspended(true);
        AddOp(a, "Depuis un téléphone", -3, CPMakeDate(20, 12, 2026));
        sync->SetDispatchSuspended(false);
        const UInt32 last = AddOp(a, "Import 1", -4, CPMakeDate(20, 12, 2026));
        Operation pointed = Get(a, last);   // a modification, written straight too
        CPSetPString(pointed.libelle, PString::FromUTF8("Import 1 pointé").ToStdString());
        pointed.status = 2;
        a->ModifyOperation(last, pointed);
        // Read while the batch is open: every event so far, in order.
        const CPPlistRef open = sync->GetEvents();
        ASSERT_TRUE(open);
        EXPECT_EQ(open->Count(), 6u);
    }
    AddOp(a, "Après", -5, CPMakeDate(20, 12, 2026));   // after the text, outside a batch
    auto what = [](const CPPlistRef& events) {
        std::vector<std::string> out;
        for (size_t i = 0; events && i < events->Count(); ++i) {
            const CPPlistRef e = events->At(i);
            const CPPlistRef label = e->Get("data")->Get("libl");
            out.push_back(e->Get("action")->Text() + " " + e->Get("object")->Text() + " " +
                          (label ? label->Text() : e->Get("data")->Get("nchq")->Text()));
        }
        return out;
    };
    const std::vector<std::string> all = {"add oper Avant",          "add oper Import 0",
                                          "modify mode 1000015",     "add oper Depuis un téléphone",
                                          "add oper Import 1",       "modify oper Import 1 pointé",
                                          "add oper Après"};
    EXPECT_EQ(what(Events(EventsPlist())), all);
    EXPECT_EQ(what(sync->GetEvents()), all);
    std::vector<std::string> sent = all;
    sent.erase(sent.begin() + 3);
    for (const char* peer : {"iPhone", "iPad"})
        EXPECT_EQ(what(Events(Phone(peer))), sent) << peer;
    // The file as a whole is what its objects would have written.
    EXPECT_EQ(home.Read(EventsPlist().substr(home.Path().size() + 1)), CPPlistToXML(*ReadPlist(EventsPlist())));

    // A new synchronizer reads it back and goes on after it.
    Start();
    AddOp(a, "Relu", -6, CPMakeDate(20, 12, 2026));
    EXPECT_EQ(Count(EventsPlist()), 8u);
}

// A batch large enough for files written past the page cache: events.plist is what its
// objects would have written, each phone's file holds the same bytes, and a later event
// outside a batch follows them.
TEST_P(BatchEventsTest, ALargeBatchWritesTheBytesOfItsObjects)
{
    {
        ZEBCompteChangesGuard batch(*a);
        for (int i = 0; i < 1500; ++i)
            AddOp(a, ("Opération importée n° " + std::to_string(i)).c_str(), -0.01 * i, CPMakeDate(1 + i % 28, 12, 2026),
                  i % 3);
    }
    const std::string events = home.Read(EventsPlist().substr(home.Path().size() + 1));
    ASSERT_GT(events.size(), size_t(1) << 20);
    EXPECT_TRUE(events == CPPlistToXML(*ReadPlist(EventsPlist())));
    for (const char* peer : {"iPhone", "iPad"})
        EXPECT_TRUE(home.Read(Phone(peer).substr(home.Path().size() + 1)) == events) << peer;
    AddOp(a, "Après", -5, CPMakeDate(20, 12, 2026));
    ASSERT_EQ(Count(EventsPlist()), 1501u);
    EXPECT_EQ(Last(Phone("iPad"))->Get("data")->Get("libl")->Text(), "Après");
    EXPECT_TRUE(home.Read(EventsPlist().substr(home.Path().size() + 1)) == CPPlistToXML(*ReadPlist(EventsPlist())));
}

// A phone's file that changes while the batch goes on (the cloud folder brought another
// one) is read again at the end: the batch's events follow those it then holds.
TEST_P(BatchEventsTest, APhonesFileChangedDuringTheBatchIsReadAgain)
{
    AddOp(a, "Avant", -1, CPMakeDate(20, 12, 2026));
    {
        ZEBCompteChangesGuard batch(*a);
        AddOp(a, "Import 0", -2, CPMakeDate(20, 12, 2026));
        CPPlistRef other = CPPlistObject::NewArray();
        other->Append(Dict({{"from", Int(1)}, {"action", Str("delete")}, {"object", Str("ticket")}, {"id", Int(7)}}));
        WritePlist(Phone("iPhone"), Dict({{"events", other}}));
        AddOp(a, "Import 1", -3, CPMakeDate(20, 12, 2026));
    }
    auto what = [](const CPPlistRef& events) {
        std::vector<std::string> out;
        for (size_t i = 0; events && i < events->Count(); ++i)
            out.push_back(events->At(i)->Get("action")->Text() + " " + events->At(i)->Get("object")->Text());
        return out;
    };
    EXPECT_EQ(what(Events(Phone("iPhone"))),
              (std::vector<std::string>{"delete ticket", "add oper", "add oper"}));
    EXPECT_EQ(what(Events(Phone("iPad"))), (std::vector<std::string>{"add oper", "add oper", "add oper"}));
    EXPECT_EQ(what(Events(EventsPlist())), (std::vector<std::string>{"add oper", "add oper", "add oper"}));
    for (const std::string& path : {Phone("iPhone"), Phone("iPad"), EventsPlist()})
        EXPECT_EQ(home.Read(path.substr(home.Path().size() + 1)), CPPlistToXML(*ReadPlist(path))) << path;
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

// A session ended while a batch was being written leaves hidden temporaries: the next
// synchronizer removes them, and only them.
TEST_F(EventsTest, TheTemporariesOfAnEndedSessionAreRemoved)
{
    const std::vector<std::string> stale = {GroupFolder() + "/.events.plist.AbC123",
                                            Synchros("iPhone/Events/.temp01-events_01.plist.xYz789"),
                                            Synchros("iPad/Events/.temp01-events_01.plist.Q1w2E3")};
    const std::vector<std::string> kept = {GroupFolder() + "/.autre.plist.AbC123", Synchros("iPhone/Events/.notes"),
                                           Synchros("iPad/Events/events_01.plist.AbC123")};
    for (const std::string& path : stale)
        std::ofstream(path) << "moitié";
    for (const std::string& path : kept)
        std::ofstream(path) << "autre";
    Start();
    for (const std::string& path : stale)
        EXPECT_FALSE(fs::exists(path)) << path;
    for (const std::string& path : kept)
        EXPECT_TRUE(fs::exists(path)) << path;
}

// An heir that keeps the trace lines gets them all, those of a batch too, although the
// constructors' lines went to the dropping base.
TEST_F(EventsTest, AnHeirThatKeepsTracesGetsThoseOfABatch)
{
    class TracingSync : public ZEBSynchroiOSSynchronizer {
    public:
        using ZEBSynchroiOSSynchronizer::ZEBSynchroiOSSynchronizer;
        std::vector<std::string> lines;
        void Trace(ConstStr255Param m, ConstStr255Param a, ConstStr255Param b, ConstStr255Param c) override
        {
            lines.push_back(ZEBSyncFillMessage(m, a, b, c).ToUTF8());
        }
    };
    sync.reset();
    TracingSync tracing(G());
    {
        ZEBCompteChangesGuard batch(*a);
        AddOp(a, "Tracée", -1, CPMakeDate(20, 12, 2026));
    }
    auto has = [&](const std::string& line) {
        return std::find(tracing.lines.begin(), tracing.lines.end(), line) != tracing.lines.end();
    };
    EXPECT_TRUE(has("Appel méthode CompteOperationAdded."));
    EXPECT_TRUE(has("Appel méthode CompteSoldesChanged."));
    EXPECT_TRUE(has("Appel méthode DispatchEvent."));
    EXPECT_TRUE(has("Event\t" + ZEBUserSynchronizer::TraceAccount(a).ToUTF8() + "\tAddOperation\tTracée"));
}
