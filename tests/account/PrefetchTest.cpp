// Accounts read ahead on worker threads while they are opened one after another: an
// area read ahead is taken only while the file is the one that was read, and a damaged
// file read ahead gets the same repair as one read at its opening.
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "account/ZEB3ComptePrefetch.h"
#include "core/CPMemory.h"

#include "tests/account/AccountTestSupport.h"

namespace {

constexpr int kOperations = 12;

// Past the clock's tick of the last change: files changed in that tick are not read ahead.
void LetTheClockTick() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

} // namespace

class PrefetchTest : public AccountTest {
protected:
    // An account of 12 operations labelled "<prefix> N", closed.
    std::vector<std::string> MakeAccount(const std::string& name, const std::string& prefix)
    {
        std::vector<std::string> labels;
        auto account = Create(name);
        for (int i = 0; i < kOperations; ++i) {
            const std::string label = prefix + " " + std::to_string(i + 1);
            Operation op = MakeOperation(label.c_str(), -10.0 * (i + 1), OpStatus(i % 3),
                                         CPMakeDate(SInt16(i + 1), 2, 2024));
            UInt32 id = 0;
            account->AddOperation(op, id);
            labels.push_back(label);
        }
        return labels;
    }
    std::vector<std::string> Paths(const std::vector<std::string>& names) const
    {
        std::vector<std::string> out;
        for (const std::string& name : names)
            out.push_back(Path(name));
        return out;
    }
};

TEST_F(PrefetchTest, AccountsReadAheadOpenWithTheirOwnOperations)
{
    const auto a = MakeAccount("A.zebcompte", "Loyer");
    const auto b = MakeAccount("B.zebcompte", "Courses");
    LetTheClockTick();
    const long handles = CPLiveHandleCount();
    {
        const UInt32 taken = ZEB3ComptePrefetch::TakenCount();
        ZEB3ComptePrefetch prefetch(Paths({"A.zebcompte", "B.zebcompte", "absent.zebcompte"}));
        // Opened in another order than read.
        auto second = Reopen("B.zebcompte");
        auto first = Reopen("A.zebcompte");
        EXPECT_EQ(ZEB3ComptePrefetch::TakenCount(), taken + 2);
        EXPECT_EQ(OperationLabels(*first), a);
        EXPECT_EQ(OperationLabels(*second), b);
        EXPECT_NEAR(first->GetTotal().Total(), -780.0, 1e-9);
        // A file is taken once: opened again, it is read again.
        second.reset();
        auto again = Reopen("B.zebcompte");
        EXPECT_EQ(ZEB3ComptePrefetch::TakenCount(), taken + 2);
        EXPECT_EQ(OperationLabels(*again), b);
    }
    // Areas nobody took are disposed of with the prefetch.
    {
        ZEB3ComptePrefetch prefetch(Paths({"A.zebcompte", "B.zebcompte"}));
    }
    EXPECT_EQ(CPLiveHandleCount(), handles);
    services.VerifyAllConsumed();
}

// A large area is read ahead in parts by several workers: every byte is where the file
// has it, the last operation included, and the opening takes it.
TEST_F(PrefetchTest, ALargeAreaReadAheadInPartsOpensWhole)
{
    std::vector<std::string> labels;
    {
        auto account = Create("Grand.zebcompte");
        ZEBCompteChangesGuard batch(*account);
        for (int i = 0; i < 26000; ++i) {
            const std::string label = "Ligne " + std::to_string(i + 1);
            Operation op = MakeOperation(label.c_str(), -1.0 - i % 97, OpStatus(i % 3),
                                         CPMakeDate(SInt16(1 + i % 28), SInt16(1 + i / 28 % 12), 2024));
            UInt32 id = 0;
            account->AddOperation(op, id);
            labels.push_back(label);
        }
    }
    MakeAccount("Petit.zebcompte", "Loyer");
    struct stat st {};
    ASSERT_EQ(::stat(Path("Grand.zebcompte").c_str(), &st), 0);
    ASSERT_GT(st.st_size, 3 * (2 << 20));   // parts of 2 MB
    LetTheClockTick();
    auto plain = Reopen("Grand.zebcompte");
    const std::vector<std::string> read = OperationLabels(*plain);
    const double total = plain->GetTotal().Total();
    plain.reset();
    ASSERT_EQ(read, labels);
    const UInt32 taken = ZEB3ComptePrefetch::TakenCount();
    ZEB3ComptePrefetch prefetch(Paths({"Grand.zebcompte", "Petit.zebcompte"}));
    auto ahead = Reopen("Grand.zebcompte");
    EXPECT_EQ(ZEB3ComptePrefetch::TakenCount(), taken + 1);
    EXPECT_EQ(OperationLabels(*ahead), labels);
    EXPECT_EQ(ahead->GetTotal().Total(), total);
    EXPECT_EQ(ahead->CountOperations(), 26000);
}

// A file changed between its read ahead and its opening is read again: its new bytes are
// the ones opened.
TEST_F(PrefetchTest, AFileChangedAfterItsReadAheadIsReadAgain)
{
    const auto salaire = MakeAccount("Autre.zebcompte", "Salaire");
    const std::string other = FileBytes("Autre.zebcompte");
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"rewritten in place, same size", [&] { folder.Write("Compte.zebcompte", other); }},
        {"replaced by another file",
         [&] {
             folder.Write("Nouveau.zebcompte", other);
             std::filesystem::rename(Path("Nouveau.zebcompte"), Path("Compte.zebcompte"));
         }},
        {"rewritten in place, its modification time put back",
         [&] {
             struct stat st {};
             ASSERT_EQ(::stat(Path().c_str(), &st), 0);
             folder.Write("Compte.zebcompte", other);
             const timespec times[2] = {st.st_atim, st.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, Path().c_str(), times, 0), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeAccount("Compte.zebcompte", "Loyer");
        ASSERT_EQ(FileBytes().size(), other.size());
        LetTheClockTick();
        const UInt32 taken = ZEB3ComptePrefetch::TakenCount();
        ZEB3ComptePrefetch prefetch(Paths({"Compte.zebcompte", "Autre.zebcompte"}));
        prefetch.WaitForReads();
        c.change();
        auto account = Reopen();
        EXPECT_EQ(ZEB3ComptePrefetch::TakenCount(), taken);
        EXPECT_EQ(OperationLabels(*account), salaire);
    }
    services.VerifyAllConsumed();
}

// A damaged account read ahead asks the same question and makes the same repair.
TEST_F(PrefetchTest, ADamagedFileReadAheadGetsTheSameRepair)
{
    const auto labels = MakeAccount("Compte.zebcompte", "Opération");
    const std::string data = FileBytes();
    MakeAccount("Autre.zebcompte", "Salaire");
    struct Case {
        const char* name;
        size_t offset;
        size_t count;
        const char* said;
        std::vector<int> lost;   // the operations dropped (1-based)
    };
    const std::vector<Case> cases = {
        {"the fourth operation's fields and the fifth's head", 512 + 3 * 256 + 40, 256,
         "2 opérations endommagées ont été retirées", {4, 5}},
        {"the header's totals and flags", 300, 200, "aucune opération n'a été retirée", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string damaged = data;
        std::mt19937 random(1948);
        for (size_t i = c.offset; i < c.offset + c.count; ++i)
            damaged[i] = char(random() & 0xFF);
        folder.Write("Compte.zebcompte", damaged);
        std::filesystem::remove(Path("Compte (endommagé).zebcompte"));
        std::filesystem::remove(Path("Compte (endommagé).zebcompte.rsrc"));
        LetTheClockTick();
        const UInt32 taken = ZEB3ComptePrefetch::TakenCount();
        ZEB3ComptePrefetch prefetch(Paths({"Compte.zebcompte", "Autre.zebcompte"}));
        services.ExpectAsk("Le compte \u00AB\u00A0Compte\u00A0\u00BB est endommagé, le réparer ?", true)
            .ExpectAlert(std::string("Le compte est réparé : ") + c.said +
                         ". L'original endommagé est gardé à côté du compte sous le nom « Compte "
                         "(endommagé).zebcompte »");
        std::vector<std::string> expected;
        for (int i = 0; i < kOperations; ++i)
            if (std::find(c.lost.begin(), c.lost.end(), i + 1) == c.lost.end())
                expected.push_back(labels[size_t(i)]);
        {
            auto account = Reopen();
            EXPECT_EQ(ZEB3ComptePrefetch::TakenCount(), taken + 1);
            EXPECT_EQ(OperationLabels(*account), expected);
        }
        services.VerifyAllConsumed();
        EXPECT_TRUE(folder.Read("Compte (endommagé).zebcompte") == damaged);
        auto again = Reopen();
        EXPECT_EQ(OperationLabels(*again), expected);
    }
}
