// A session that changes nothing: the group and an account opened, every operation
// read, both closed. It neither flushes nor renames anything, and leaves every file as
// it was.
#include <filesystem>
#include <map>

#include "core/files/CPFileSync.h"
#include "account/ZEBCompte.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserComptesEventsSet.h"
#include "records/Categorie.h"
#include "group/ZEBUserPreferences.h"
#include "records/prefs/ZEBCompteEcheancierPrefs.h"
#include "records/ZEBUserEcheancierItem.h"
#include "shell/AccountsContainer.h"
#include "tests/group/GroupTestSupport.h"

namespace {

class GroupSessionTest : public ServicesTest {
protected:
    TempFolder folder;

    std::map<std::string, std::string> Files()
    {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(folder.Path()))
            files[e.path().filename().string()] = folder.Read(e.path().filename().string());
        return files;
    }
    // Opens the group and its first account, reads every operation, closes both.
    int ReadSession()
    {
        AccountsContainer container;
        EXPECT_TRUE(container.OpenGroupFile(folder.Spec("Famille"), false));
        ZEBUserPreferences& group = *container.Group();
        auto* account = dynamic_cast<ZEBCompte*>(group.OpenAccount(1));
        EXPECT_NE(account, nullptr);
        int count = 0;
        if (account) {
            Operation op;
            UInt32 id = 0;
            for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id))
                ++count;
        }
        container.CloseAllAccounts();
        container.CloseGroup();
        return count;
    }
    // A reading session: no flush, no rename, every file as it was.
    void ExpectSessionWritesNothing(int session, int operations = 3)
    {
        const auto files = Files();
        const CPFileSyncCounts before = CPGetFileSyncCounts();
        EXPECT_EQ(ReadSession(), operations) << "session " << session;
        const CPFileSyncCounts after = CPGetFileSyncCounts();
        EXPECT_EQ(after.flushes - before.flushes, 0u) << "session " << session;
        EXPECT_EQ(after.renames - before.renames, 0u) << "session " << session;
        const auto now = Files();
        EXPECT_EQ(now.size(), files.size()) << "session " << session;
        for (const auto& [name, bytes] : files) {
            auto it = now.find(name);
            ASSERT_NE(it, now.end()) << name;
            EXPECT_TRUE(it->second == bytes) << name << " rewritten in session " << session;
        }
    }
};

} // namespace

TEST_F(GroupSessionTest, ASessionThatChangesNothingNeitherFlushesNorRenames)
{
    {
        AccountsContainer container;
        ASSERT_TRUE(container.OpenGroupFile(folder.Spec("Famille"), false));
        ZEBCompte* account = nullptr;
        ASSERT_TRUE(container.CreateAccountFile(folder.Spec("Courant.zebcompte"), false, false, account));
        for (int i = 0; i < 3; ++i) {
            Operation op;
            Operation::Init(op);
            op.montant = -10.0 * (i + 1);
            op.date = CPMakeDate(SInt16(i + 1), 2, 2024);
            UInt32 id = 0;
            account->AddOperation(op, id);
        }
        container.CloseAccount(account);
        container.Group()->AddAccount(folder.Spec("Courant.zebcompte"), 0);
        container.CloseGroup();
    }
    // The first session learns the account's currency and summary for the group (its
    // resource file); the account's files stay as they were.
    {
        const auto files = Files();
        EXPECT_EQ(ReadSession(), 3);
        const auto now = Files();
        for (const char* name : {"Courant.zebcompte", "Courant.zebcompte.rsrc", "Famille"})
            EXPECT_TRUE(now.at(name) == files.at(name)) << name;
    }
    // From then on nothing changes.
    for (int session = 2; session <= 3; ++session)
        ExpectSessionWritesNothing(session);
}

// A new account added to the group while it is open, as the application's "Nouveau
// compte" does: the group learns it in that session, so the very first session that
// only reads writes nothing. (An account file added while closed can only be learnt by
// opening it: that first session stores its summary once, as above.)
TEST_F(GroupSessionTest, TheFirstSessionAfterANewAccountWritesNothing)
{
    {
        AccountsContainer container;
        ASSERT_TRUE(container.OpenGroupFile(folder.Spec("Famille"), false));
        ZEBCompte* account = nullptr;
        ASSERT_TRUE(container.CreateAccountFile(folder.Spec("Courant.zebcompte"), false, false, account));
        container.Group()->AddAccount(folder.Spec("Courant.zebcompte"), 0);
        for (int i = 0; i < 3; ++i) {
            Operation op;
            Operation::Init(op);
            op.montant = -10.0 * (i + 1);
            op.date = CPMakeDate(SInt16(i + 1), 2, 2024);
            UInt32 id = 0;
            account->AddOperation(op, id);
        }
        container.CloseAccount(account);
        container.CloseGroup();
    }
    for (int session = 1; session <= 2; ++session)
        ExpectSessionWritesNothing(session);
}

namespace {

// Two accounts shown in the group's schedule, each with an operation over its alert
// threshold (10 February and 10 April 2024) and one under it.
class ScheduleSessionTest : public GroupSessionTest {
protected:
    void SetUp() override
    {
        services.SetNow(2025, 3, 15, 9);
        AccountsContainer container;
        ASSERT_TRUE(container.OpenGroupFile(folder.Spec("Famille"), false));
        for (const char* file : {"Courant.zebcompte", "Livret.zebcompte"}) {
            ZEBCompte* account = nullptr;
            ASSERT_TRUE(container.CreateAccountFile(folder.Spec(file), false, false, account));
            ZEBCompteEcheancierPrefs settings;
            settings.hasSeuilOpNegatif = 1;
            settings.seuilOpNegatif = 100.0;
            account->SetScheduleSettings(settings);
            const SInt16 days[] = {10, 10, 20}, months[] = {2, 4, 4};
            const double amounts[] = {-500.0, -700.0, -10.0};
            for (int i = 0; i < 3; ++i) {
                Operation op;
                Operation::Init(op);
                op.montant = amounts[i];
                op.date = CPMakeDate(days[i], months[i], 2024);
                UInt32 id = 0;
                account->AddOperation(op, id);
            }
            container.Group()->AddAccount(folder.Spec(file), 0);
            container.CloseAccount(account);
        }
        for (SInt16 p = 1; p <= 2; ++p)
            container.Group()->SetModuleFlag(p, 9, true);
        container.CloseAllAccounts();
        container.CloseGroup();
    }
    // Opens the group and both accounts, reads every operation, closes all; the flushes
    // and renames it cost.
    CPFileSyncCounts BothAccountsSession()
    {
        const CPFileSyncCounts before = CPGetFileSyncCounts();
        AccountsContainer container;
        EXPECT_TRUE(container.OpenGroupFile(folder.Spec("Famille"), false));
        ZEBUserPreferences& group = *container.Group();
        for (SInt16 p = 1; p <= 2; ++p) {
            auto* account = dynamic_cast<ZEBCompte*>(group.OpenAccount(p));
            EXPECT_NE(account, nullptr);
            if (!account)
                continue;
            Operation op;
            UInt32 id = 0;
            int count = 0;
            for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id))
                ++count;
            EXPECT_EQ(count, 3);
        }
        container.CloseAllAccounts();
        container.CloseGroup();
        const CPFileSyncCounts after = CPGetFileSyncCounts();
        return {after.flushes - before.flushes, after.renames - before.renames};
    }
    // The group's cached schedule of the account at position, its item dates.
    std::vector<CPDate> CachedDates(SInt16 position)
    {
        AccountsContainer container;
        EXPECT_TRUE(container.OpenGroupFile(folder.Spec("Famille"), false));
        ZEBUserPreferences& group = *container.Group();
        ResID id = 0;
        EXPECT_TRUE(group.GetAccounts().GetAccountIdAt(position, id));
        ZEBUserEcheancierHeader header;
        CPArray_T<ZEBUserEcheancierItem> items;
        EXPECT_TRUE(group.GetComptesEvents()->SafeReadWithItems(id, header, items));
        std::vector<CPDate> dates;
        for (UInt32 i = 1; i <= items.GetCount(); ++i)
            dates.push_back(items.GetItem(i).date);
        container.CloseGroup();
        return dates;
    }
};

} // namespace

// Later the same day, a session that changes nothing writes nothing, though the
// schedule of both accounts is stored again at their close.
TEST_F(ScheduleSessionTest, AnUnchangedSessionLaterInTheDayWritesNothing)
{
    services.SetNow(2025, 3, 15, 10);
    BothAccountsSession();
    EXPECT_EQ(CachedDates(1), (std::vector<CPDate>{CPMakeDate(10, 4, 2024)}));
    const auto files = Files();
    for (int hour : {11, 17}) {
        services.SetNow(2025, 3, 15, hour, 25, 7);
        const CPFileSyncCounts cost = BothAccountsSession();
        EXPECT_EQ(cost.flushes, 0u) << hour << " h";
        EXPECT_EQ(cost.renames, 0u) << hour << " h";
        EXPECT_TRUE(Files() == files) << hour << " h";
    }
}

// Two months on, both accounts' cached schedules change (the April item is more than a
// year old): the group's resource file is replaced once for the close of both (each
// account's data file keeps its own flush at its close).
TEST_F(ScheduleSessionTest, TheSchedulesOfAllTheAccountsClosedAreStoredInOneWrite)
{
    services.SetNow(2025, 3, 15, 10);
    BothAccountsSession();
    const auto files = Files();
    services.SetNow(2025, 5, 15, 10);
    const CPFileSyncCounts cost = BothAccountsSession();
    // The group's resource file and its folder, then each account's data file.
    EXPECT_EQ(cost.renames, 1u);
    EXPECT_EQ(cost.flushes, 2u + 2u);
    EXPECT_TRUE(CachedDates(1).empty());
    EXPECT_TRUE(CachedDates(2).empty());
    const auto now = Files();
    for (const char* name : {"Courant.zebcompte.rsrc", "Livret.zebcompte.rsrc", "Famille"})
        EXPECT_TRUE(now.at(name) == files.at(name)) << name;
    EXPECT_FALSE(now.at("Famille.rsrc") == files.at("Famille.rsrc"));
}

// A group given two accounts, its settings and a category: its close replaces its
// resource file once (and its data file once), whatever the sets that store then.
TEST_F(GroupSessionTest, AChangedGroupReplacesItsResourceFileOnceAtItsClose)
{
    {
        AccountsContainer container;
        ASSERT_TRUE(container.OpenGroupFile(folder.Spec("Famille"), false));
        for (const char* name : {"Courant.zebcompte", "Livret.zebcompte"}) {
            ZEBCompte* account = nullptr;
            ASSERT_TRUE(container.CreateAccountFile(folder.Spec(name), false, false, account));
            container.CloseAccount(account);
        }
        container.CloseGroup();
    }
    const auto files = Files();
    AccountsContainer container;
    ASSERT_TRUE(container.OpenGroupFile(folder.Spec("Famille"), false));
    ZEBUserPreferences& group = *container.Group();
    for (const char* name : {"Courant.zebcompte", "Livret.zebcompte"})
        group.AddAccount(folder.Spec(name), 0);
    group.SetDecimals(1);
    Categorie c{};
    PString name = PString::FromUTF8("Nouvelle");
    group.GetCategories()->AddRecord(group.GetCategories()->UniqueID(), name, c, nullptr);
    const CPFileSyncCounts before = CPGetFileSyncCounts();
    container.CloseGroup();
    const CPFileSyncCounts after = CPGetFileSyncCounts();
    EXPECT_EQ(after.renames - before.renames, 2u);
    EXPECT_EQ(after.flushes - before.flushes, 4u);
    const auto now = Files();
    EXPECT_FALSE(now.at("Famille.rsrc") == files.at("Famille.rsrc"));
    EXPECT_FALSE(now.at("Famille") == files.at("Famille"));
    // Everything stored is there at the next opening.
    ASSERT_TRUE(container.OpenGroupFile(folder.Spec("Famille"), false));
    EXPECT_EQ(container.Group()->CountAccounts(), 2);
    EXPECT_EQ(container.Group()->GetDecimals(), 1);
    EXPECT_NE(container.Group()->GetCategories()->IdByName(name), 0);
    container.CloseGroup();
}

// A new group and a new empty account added to it, as "Nouveau groupe" and "Nouveau
// compte" make them, then both closed: each step flushes each file it writes once and
// its folder once. The group's data file is flushed once at its creation; its resource
// file once at its creation (its records and the orders of its sets) and once for the
// new account (its entry, its summary and its place in the order together); the
// account's two files once each, at its close. The group's close has nothing left to
// store.
TEST_F(GroupSessionTest, ANewGroupAndAccountWriteEachFileOncePerStep)
{
    const CPFileSyncCounts start = CPGetFileSyncCounts();
    AccountsContainer container;
    ASSERT_TRUE(container.OpenGroupFile(folder.Spec("Famille"), false));
    CPFileSyncCounts now = CPGetFileSyncCounts();
    // The data file and the resource file, then the folder.
    EXPECT_EQ(now.flushes - start.flushes, 3u);
    EXPECT_EQ(now.renames - start.renames, 2u);
    EXPECT_EQ(folder.Read("Famille").size(), 912u);

    CPFileSyncCounts before = now;
    ZEBCompte* account = nullptr;
    ASSERT_TRUE(container.CreateAccountFile(folder.Spec("Courant.zebcompte"), false, false, account));
    container.Group()->AddAccount(folder.Spec("Courant.zebcompte"), 0);
    now = CPGetFileSyncCounts();
    // The account's data file put in place with its header (flushed at its close), the
    // group's resource file and its folder.
    EXPECT_EQ(now.flushes - before.flushes, 2u);
    EXPECT_EQ(now.renames - before.renames, 2u);

    before = now;
    container.CloseAccount(account);
    now = CPGetFileSyncCounts();
    // The account's resource file and its folder, its data file; the group already knows
    // what the account sums up to.
    EXPECT_EQ(now.flushes - before.flushes, 3u);
    EXPECT_EQ(now.renames - before.renames, 1u);

    before = now;
    container.CloseGroup();
    now = CPGetFileSyncCounts();
    EXPECT_EQ(now.flushes - before.flushes, 0u);
    EXPECT_EQ(now.renames - before.renames, 0u);
    // Four files, each put in place once (the group's resource file twice: it lists the
    // account), and one folder flush per step that wrote.
    EXPECT_EQ(now.flushes - start.flushes, 8u);
    EXPECT_EQ(now.renames - start.renames, 5u);

    // Everything made is there at the next opening, and that session writes nothing.
    ExpectSessionWritesNothing(1, 0);
}
