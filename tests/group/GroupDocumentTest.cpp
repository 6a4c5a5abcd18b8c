// The group document's messages and life cycle, its container, and the accounts that
// open and close while it is open.

#include <functional>

#include "core/CPLifeControler.h"
#include "group/ZEBUserComptesSet.h"
#include "tests/group/GroupTestSupport.h"

namespace {

// A group that counts what its accounts asked of it.
class CountingGroup : public ZEB3UserPreferences {
public:
    using ZEB3UserPreferences::ZEB3UserPreferences;
    void MergeAccountLists(ZEBGroupAccount* account) override { merged.push_back(account); }
    void StoreAccountSummary(ZEBGroupAccount* account, SInt16 position) override
    {
        stored.push_back({account, position});
    }
    std::vector<ZEBGroupAccount*> merged;
    std::vector<std::pair<ZEBGroupAccount*, SInt16>> stored;
};

class CountingContainer : public FakeContainer {
protected:
    std::unique_ptr<ZEBUserPreferences> NewGroupDocument(const CPFileSpec& file) override
    {
        return std::make_unique<CountingGroup>(this, file, nullptr);
    }
};

class Dependant : public CPLifeDependant {
public:
    Dependant(CPLifeControler* controler, int& deleted) : CPLifeDependant(controler), mDeleted(deleted) {}
    ~Dependant() override { ++mDeleted; }

private:
    int& mDeleted;
};

} // namespace

TEST_F(GroupTest, EverySetterBroadcastsEvenWithTheValueAlreadyStored)
{
    ZEBUserPreferences& group = OpenGroup();
    Recorder recorder;
    group.AttachListener(&recorder);
    const void* record = &group.GetDisplayPrefs();
    const struct {
        std::function<void()> set;
        SInt32 code;
        bool byRecord;
        UInt8 byte;
    } cases[] = {
        {[&] { group.SetDecimals(group.GetDecimals()); }, 10, true, 0},
        {[&] { group.SetThousandsSeparator(group.GetThousandsSeparator()); }, 11, true, 0},
        {[&] { group.SetQuantityDecimals(5); }, 10, true, 0},
        {[&] { group.SetReportDecimals(0); }, 10, true, 0},
        {[&] { group.SetColumnSeparators(false); }, 12, false, 0},
        {[&] { group.SetLineSeparators(true); }, 13, false, 1},
        {[&] { group.SetAlternatingRows(false); }, 14, false, 0},
    };
    for (const auto& c : cases) {
        recorder.heard.clear();
        c.set();
        ASSERT_EQ(recorder.heard.size(), 1u) << c.code;
        EXPECT_EQ(recorder.heard[0].kind, OSType('USER'));
        EXPECT_EQ(recorder.heard[0].code, c.code);
        if (c.byRecord)
            EXPECT_EQ(recorder.heard[0].param, record);
        else
            EXPECT_EQ(recorder.lastByte, c.byte) << c.code;
    }
}

TEST_F(GroupTest, ClosingTwiceDeletesTheDependantsAndBroadcastsOnce)
{
    ZEBUserPreferences& group = OpenGroup();
    Recorder recorder;
    group.AttachListener(&recorder);
    int deleted = 0;
    new Dependant(&group, deleted);
    group.Close();
    group.Close();
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(recorder.Codes('USER'), std::vector<SInt32>{1});
    EXPECT_EQ(recorder.heard[0].param, &group);
    CloseGroup();
    EXPECT_EQ(recorder.Codes('USER'), std::vector<SInt32>{1});
}

TEST_F(GroupTest, ContainerAnnouncesTheGroupOpeningAndClosing)
{
    Recorder recorder;
    container->AttachListener(&recorder);
    ZEBUserPreferences& group = OpenGroup();
    ASSERT_EQ(recorder.Codes('CONT'), std::vector<SInt32>{1});
    EXPECT_EQ(recorder.heard[0].param, &group);
    Recorder userRecorder;
    group.AttachListener(&userRecorder);
    CloseGroup();
    EXPECT_EQ(recorder.Codes('CONT'), (std::vector<SInt32>{1, 2, 3}));
    EXPECT_EQ(userRecorder.Codes('USER'), std::vector<SInt32>{1});
    EXPECT_EQ(container->GetGroup(), nullptr);
    EXPECT_EQ(ZEBUserPreferences::GetCurrent(), nullptr);
}

TEST_F(GroupTest, OpeningTheOpenFileAgainOnlyAnnouncesAChange)
{
    ZEBUserPreferences& group = OpenGroup();
    Recorder recorder;
    group.AttachListener(&recorder);
    container->AttachListener(&recorder);
    EXPECT_TRUE(container->OpenGroupFile(file));
    EXPECT_EQ(container->GetGroup(), &group);
    EXPECT_EQ(recorder.Codes('USER'), std::vector<SInt32>{2});
    EXPECT_TRUE(recorder.Codes('CONT').empty());
}

TEST_F(GroupTest, OpeningAnotherGroupClosesTheFirst)
{
    OpenGroup();
    Recorder recorder;
    container->AttachListener(&recorder);
    ASSERT_TRUE(container->OpenGroupFile(folder.Spec("Travail")));
    EXPECT_EQ(recorder.Codes('CONT'), (std::vector<SInt32>{2, 3, 1}));
    ZEBUserPreferences* current = ZEBUserPreferences::GetCurrent();
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->IsFile(folder.Spec("Travail")));
    EXPECT_EQ(DataFork().size(), 912u);   // the first one was written when it closed
}

TEST_F(GroupTest, DestroyingAGroupThatIsNotCurrentLeavesTheCurrentOne)
{
    ZEBUserPreferences& group = OpenGroup();
    {
        ZEB3UserPreferences other(container.get(), folder.Spec("Autre"), nullptr);
        other.Open(false, false, false, false, false);
    }
    EXPECT_EQ(ZEBUserPreferences::GetCurrent(), &group);
    EXPECT_EQ(container->remembered.size(), 1u);   // the other was not remembered
}

TEST_F(GroupTest, AFileThatCannotOpenIsReportedLosesNothingAndThePreviousGroupComesBack)
{
    {
        ZEBUserPreferences& group = OpenGroup();
        group.SetDecimals(3);
    }
    const std::string data(912, '\x01');
    folder.Write("Cassé", data);
    folder.Write("Cassé.rsrc", "not a resource map at all, not a resource map at all");
    services.ExpectAlert();
    EXPECT_FALSE(container->OpenGroupFile(folder.Spec("Cassé")));
    EXPECT_EQ(folder.Read("Cassé"), data);
    ZEBUserPreferences* current = ZEBUserPreferences::GetCurrent();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current, container->GetGroup());
    EXPECT_TRUE(current->IsFile(file));
    EXPECT_EQ(current->GetDecimals(), 3);
}

// An account file beside the group, and the group's entry for it.
class GroupAccountsTest : public GroupTest {
protected:
    void SetUp() override
    {
        container = std::make_unique<CountingContainer>();
        folder.Write("Courant.cpt", "account");
        folder.Write("Ailleurs.cpt", "account");
    }
    CountingGroup& Group() { return static_cast<CountingGroup&>(*container->GetGroup()); }
    void AddEntry(ZEBUserPreferences& group, const char* name, bool withReference)
    {
        UserCompte entry;
        if (withReference) {
            ASSERT_TRUE(group.AddFileReference(folder.Spec(name), entry.alias));
        }
        PString entryName(name);
        group.GetComptes()->AddRecord(group.GetComptes()->UniqueID(), entryName, entry, nullptr);
    }

    FakeAccount courant{folder.Spec("Courant.cpt")};
    FakeAccount ailleurs{folder.Spec("Ailleurs.cpt")};
};

TEST_F(GroupAccountsTest, AnAccountOfTheGroupIsAnnouncedAndListenedTo)
{
    ZEBUserPreferences& group = OpenGroup();
    AddEntry(group, "Courant.cpt", true);
    Recorder recorder;
    group.AttachListener(&recorder);

    container->Join(courant);
    ASSERT_EQ(recorder.Codes('USER'), std::vector<SInt32>{7});
    EXPECT_EQ(recorder.heard[0].param, static_cast<ZEBGroupAccount*>(&courant));
    EXPECT_EQ(Group().merged, std::vector<ZEBGroupAccount*>{&courant});
    EXPECT_TRUE(courant.IsListenerAttached(&group));

    courant.NotifyListeners('CPTE', 16, nullptr);     // its allocations changed
    courant.NotifyListeners('CPTE', 3, nullptr);      // its holder changed
    courant.NotifyListeners('CPTE', 6, nullptr);      // an operation: not the group's business
    EXPECT_EQ(Group().merged.size(), 2u);
    ASSERT_EQ(Group().stored.size(), 1u);
    EXPECT_EQ(Group().stored[0].second, 1);

    container->Leave(courant);
    EXPECT_EQ(recorder.Codes('USER'), (std::vector<SInt32>{7, 8}));
    EXPECT_EQ(Group().stored.size(), 2u);
    EXPECT_FALSE(courant.IsListenerAttached(&group));
}

TEST_F(GroupAccountsTest, AnAccountOfAnotherGroupChangesNothing)
{
    ZEBUserPreferences& group = OpenGroup();
    AddEntry(group, "Courant.cpt", true);
    Recorder recorder;
    group.AttachListener(&recorder);
    container->Join(ailleurs);
    container->Leave(ailleurs);
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_FALSE(ailleurs.IsListenerAttached(&group));
    EXPECT_TRUE(Group().merged.empty());
    EXPECT_TRUE(Group().stored.empty());
}

TEST_F(GroupAccountsTest, AccountsAlreadyOpenHaveTheirListsMergedWhenTheGroupOpens)
{
    {
        ZEBUserPreferences& group = OpenGroup();
        AddEntry(group, "Courant.cpt", false);   // found by its name beside the group
        CloseGroup();
    }
    container->accounts = {&ailleurs, &courant};
    OpenGroup();
    EXPECT_EQ(Group().merged, std::vector<ZEBGroupAccount*>{&courant});
    CPFileSpec resolved;
    ASSERT_TRUE(Group().ResolveAccountFile(1, resolved, false));
    EXPECT_TRUE(courant.IsFile(resolved));
}
