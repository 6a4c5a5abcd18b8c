// A session that changes nothing: the group and an account opened, every operation
// read, both closed. It neither flushes nor renames anything, and leaves every file as
// it was.
#include <filesystem>
#include <map>

#include "core/files/CPFileSync.h"
#include "account/ZEBCompte.h"
#include "group/ZEBUserPreferences.h"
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
    for (int session = 2; session <= 3; ++session) {
        const auto files = Files();
        const CPFileSyncCounts before = CPGetFileSyncCounts();
        EXPECT_EQ(ReadSession(), 3) << "session " << session;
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
    for (int session = 1; session <= 2; ++session) {
        const auto files = Files();
        const CPFileSyncCounts before = CPGetFileSyncCounts();
        EXPECT_EQ(ReadSession(), 3) << "session " << session;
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
}
