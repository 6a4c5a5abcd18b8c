// Under the usual umask 022, what the program makes for the user's money is its owner's
// alone: files 0600, folders 0700 (the group and its accounts, their side files and
// journals, a copy of the group, the files a stream creates, a receipt ticket's copies).
#include <sys/stat.h>

#include <filesystem>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteAttachments.h"
#include "account/actions/ZEBOperationAttachments.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFileStream.h"
#include "shell/AccountsContainer.h"
#include "tests/group/GroupTestSupport.h"
#include "tests/support/EnvScope.h"

namespace {

mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

class FileModesTest : public ServicesTest {
protected:
    void SetUp() override { mask = ::umask(022); }
    void TearDown() override
    {
        ::umask(mask);
        ServicesTest::TearDown();
    }
    // Every file below dir is 0600, every folder 0700.
    void ExpectPrivate(const std::string& dir)
    {
        EXPECT_EQ(ModeOf(dir), 0700u) << dir;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
            EXPECT_EQ(ModeOf(e.path().string()), e.is_directory() ? 0700u : 0600u) << e.path();
    }

    mode_t mask = 022;
    TempFolder folder;
};

} // namespace

TEST_F(FileModesTest, AGroupItsAccountsAndItsCopyAreTheirOwnersAlone)
{
    const CPFileSpec place = folder.Spec("Famille");
    ASSERT_TRUE(CPCreateFolder(place));
    {
        AccountsContainer container;
        ASSERT_TRUE(container.OpenGroupFile(folder.Spec("Famille/Famille.zebgroupe"), false));
        ZEBCompte* account = nullptr;
        ASSERT_TRUE(container.CreateAccountFile(folder.Spec("Famille/Courant.zebcompte"), false, false, account));
        container.Group()->AddAccount(folder.Spec("Famille/Courant.zebcompte"), 0);
        Operation op;
        Operation::Init(op);
        op.montant = -12.5;
        op.date = CPMakeDate(3, 2, 2024);
        UInt32 id = 0;
        account->AddOperation(op, id);
        container.CloseAccount(account);
        // A same-size rewrite of the group's resources goes through its journal.
        ASSERT_NE(container.Group()->OpenAccount(1), nullptr);
        container.CloseAllAccounts();
        ASSERT_TRUE(CPCreateFolder(folder.Spec("Sauvegardes")));
        container.Group()->WriteGroupCopy(folder.Spec("Sauvegardes/2024-02-10 Famille"), false);
        container.CloseGroup();
    }
    ExpectPrivate(folder.Path("Famille"));
    ExpectPrivate(folder.Path("Sauvegardes"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path("Sauvegardes/2024-02-10 Famille/Courant.zebcompte")));

    // Any file a stream creates (statement stores, balances, exports) is private too.
    CPFileStream stream(folder.Spec("Famille/Courant.txt"));
    stream.Create('ttxt', 'TEXT', true, false);
    EXPECT_EQ(ModeOf(folder.Path("Famille/Courant.txt")), 0600u);
}

// A receipt ticket's copies wait in a folder made for them alone, which goes with them.
TEST_F(FileModesTest, ATicketsCopiesHaveAPrivateFolderThatGoesWithThem)
{
    EnvScope tmp{"TMPDIR", folder.Path()};
    const std::string first = ZEBMakeTicketCopiesFolder(), second = ZEBMakeTicketCopiesFolder();
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(ModeOf(first), 0700u);
    EXPECT_EQ(ModeOf(std::filesystem::path(first).parent_path().string()), 0700u);
    ZEBOperationAttachments attachments;
    attachments.any = attachments.hasPicture = true;
    folder.Write(std::filesystem::path(first).lexically_relative(folder.Path()).string() + "/ticket.png", "png");
    ASSERT_TRUE(StringToFileSpec(first + "/ticket.png", attachments.picture));
    ZEBDeleteAttachmentTempFiles(attachments);
    EXPECT_FALSE(std::filesystem::exists(first));
    std::filesystem::remove(second);
}
