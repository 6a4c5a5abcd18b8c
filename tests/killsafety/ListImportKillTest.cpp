// A program killed at random moments of a 3,000-transaction QIF import into the
// operations list, from outside, as a user's machine stops. Restarted, the account opens
// without a word and holds none or all of the file's operations (its type and flags with
// them).
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "account/ZEB3Compte.h"
#include "account/ZEBCompteDialogs.h"
#include "account/ZEBCompteTransfers.h"
#include "account/ZEBContainer.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserPreferences.h"
#include "modules/list/ZEBCompteList.h"
#include "records/Operation.h"
#include "shell/AccountsContainer.h"
#include "tests/core/TempFolder.h"
#include "tests/killsafety/KeptFolder.h"
#include "tests/killsafety/KillSpawn.h"
#include "tests/support/ImportColumns.h"
#include "tests/support/ScriptedServices.h"
#include "tests/ui/support/FakePlatform.h"

namespace {

constexpr int kOperations = 20;

// What the restarted program finds of the imported operations ("Achat n").
struct Found {
    bool opened = false;
    std::map<std::string, int> imported;   // label: how many times
    double importedSum = 0;
    size_t operations = 0;                 // every live one
    double total = 0;                      // of every live one
    double accountTotal = 0;               // as the account's totals give it
    UInt8 type = 0;
    bool securities = false;
    size_t parts = 0;                      // of the imported operations
};

// The column dialog answered as its user does, for the restarted program's imports.
class ColumnsByTitle {
public:
    ColumnsByTitle() { CPImportDialog::SetRunner(AnswerColumnsByTitles); }
    ~ColumnsByTitle() { CPImportDialog::SetRunner(nullptr); }
};

std::string Label(int n) { return "Achat " + std::to_string(n); }

} // namespace

class ListImportKillTest : public ServicesTest {
protected:
    TempFolder folder;
    FakePlatform platform;
    ColumnsByTitle columns;
    KeptFolder saved{folder.Path("compte")};
    double importedAmount = 0;   // the sum of the file's operations
    size_t expectedCount = kOperations;

    std::string GroupPath() { return folder.Path("compte/Famille"); }

    // An operation of the account or of the other account.
    static void Add(ZEBCompte& account, const std::string& label, double amount, int day)
    {
        Operation op;
        Operation::Init(op);
        PString::FromUTF8(label).CopyTo(op.libelle);
        op.montant = amount;
        op.date = CPMakeDate(SInt16(day), 3, 2025);
        op.mois = 3;
        UInt32 id = 0;
        account.AddOperation(op, id);
    }

    // The group with its account holding "Avant", the files to import beside it: the
    // same twenty operations as QIF, tab text, XMD and another account's file.
    void MakeBase(int count = kOperations)
    {
        std::filesystem::create_directories(folder.Path("compte"));
        std::filesystem::create_directories(folder.Path("fichiers"));
        std::string qif = "!Type:Cash\n";
        std::string text = "Date\tLibellé\tMontant\tCatégorie\r\n";
        // The same in the order of every field, as pasted and dropped text is read.
        std::string fields;
        importedAmount = 0;
        for (int i = 1; i <= count; ++i) {
            const int day = 1 + i % 28;
            const std::string cents = std::to_string(100 + i % 100).substr(1);
            qif += "D" + std::to_string(day) + "/03/2025\nT-" + std::to_string(i) + "." + cents + "\nP" + Label(i) +
                   "\nLCat " + std::to_string(i % 3) + "\n";
            if (i == 5)
                qif += "SCat A\n$-2.00\nSCat B\n$-3.05\n";
            qif += "^\n";
            text += std::to_string(day) + "/03/2025\t" + Label(i) + "\t-" + std::to_string(i) + "," + cents +
                    "\tCat " + std::to_string(i % 3) + "\r\n";
            fields += std::to_string(day) + "/03/2025\t\t" + Label(i) + "\tCat " + std::to_string(i % 3) +
                      "\t\t\t\t\t\t-" + std::to_string(i) + "," + cents + "\r\n";
            importedAmount -= i + (i % 100) / 100.0;
        }
        folder.Write("fichiers/achats-champs.txt", fields);
        folder.Write("fichiers/achats.qif", qif);
        std::string macRoman = text;
        macRoman.replace(macRoman.find("é"), 2, "\x8E");
        folder.Write("fichiers/achats.txt", macRoman);
        {
            AccountsContainer container;
            ZEBContainer::SetCurrent(&container);
            ASSERT_TRUE(container.OpenGroupFile(folder.Spec("compte/Famille"), false));
            ZEBCompte* account = nullptr;
            ASSERT_TRUE(container.CreateAccountFile(folder.Spec("compte/Courant.zebcompte"), false, false, account));
            Add(*account, "Avant", -10, 1);
            container.CloseAccount(account);
            // The other account: its operations, a savings account holding securities.
            ZEBCompte* other = nullptr;
            ASSERT_TRUE(container.CreateAccountFile(folder.Spec("fichiers/Source.zebcompte"), false, false, other));
            for (int i = 1; i <= count; ++i)
                Add(*other, Label(i), -(i + (i % 100) / 100.0), 1 + i % 28);
            other->SetAccountType(kCompteEpargne);
            other->SetSecuritiesAccount(true, false);
            services.ExpectSaveFile(folder.Path("fichiers/achats.xmd"));
            other->ExportXMD(false);
            container.CloseAccount(other);
            container.Group()->GetAccounts().AddAccount(folder.Spec("compte/Courant.zebcompte"), 0);
            container.CloseGroup();
            ZEBContainer::SetCurrent(nullptr);
        }
        saved.Keep();
    }
    void Restore() { saved.PutBack(); }
    static Found Read(ZEBCompte& account)
    {
        Found found;
        found.opened = true;
        Operation op;
        UInt32 id = 0;
        for (bool more = account.FirstOperation(op, id); more; more = account.NextOperation(op, id)) {
            if (op.header.deleted)
                continue;
            ++found.operations;
            found.total += op.montant;
            const std::string label = PString(op.libelle).ToUTF8();
            if (label.rfind("Achat ", 0) != 0)
                continue;
            ++found.imported[label];
            found.importedSum += op.montant;
            SousOperation sop;
            UInt32 sid = 0;
            for (bool part = account.FirstSousOperationOf(op, sop, sid); part;
                 part = account.NextSousOperationOf(op, sop, sid))
                ++found.parts;
        }
        found.accountTotal = account.GetTotal().Total();
        found.type = account.GetAccountType();
        found.securities = account.IsSecuritiesAccount();
        return found;
    }
    // The restarted program (any question fails the test), then, with again, the same
    // file imported once more: when its operations were there, the user is told so and
    // answers not to add them again. What it found before the import and after.
    std::pair<Found, Found> Restart(const std::string& file, bool again)
    {
        std::pair<Found, Found> seen;
        AccountsContainer container;
        ZEBContainer::SetCurrent(&container);
        EXPECT_TRUE(container.OpenGroupFile(folder.Spec("compte/Famille"), false));
        auto* account = dynamic_cast<ZEB3Compte*>(container.Group()->GetAccounts().OpenAccount(1));
        if (account) {
            seen.first = Read(*account);
            if (again) {
                auto* list = new ZEBCompteList(*account);
                if (!seen.first.imported.empty())
                    services.ExpectAsk("Les " + std::to_string(expectedCount) + " opérations du fichier « " +
                                           std::filesystem::path(file).filename().string() +
                                           " » sont déjà dans le compte, de même date, même montant et même libellé.",
                                       false);
                if (file.ends_with(".xmd"))
                    services.ExpectAlert("Import du compte terminé.");
                list->ImportFile(CPFileSpecFromString(file), false);
                services.VerifyAllConsumed();
                seen.second = Read(*account);
            }
        }
        container.CloseAllAccounts();
        container.CloseGroup();
        ZEBContainer::SetCurrent(nullptr);
        return seen;
    }

    // Whole or absent: every operation of the file once with its amounts and its split,
    // the account's kind with them, or none of them and the account as it was.
    void ExpectWholeOrAbsent(const Found& found, const std::string& file, const std::string& trace)
    {
        ASSERT_TRUE(found.opened) << trace;
        const bool present = !found.imported.empty();
        if (present) {
            EXPECT_EQ(found.imported.size(), expectedCount) << trace;
            for (const auto& [label, times] : found.imported)
                EXPECT_EQ(times, 1) << trace << ": " << label;
            EXPECT_NEAR(found.importedSum, importedAmount, 0.005) << trace;
        }
        EXPECT_EQ(found.operations, present ? expectedCount + 1 : 1u) << trace;
        EXPECT_NEAR(found.accountTotal, found.total, 0.005) << trace;
        // What the file's kind sets of the account goes with its operations.
        if (file.ends_with(".qif")) {
            EXPECT_EQ(found.type, present ? kCompteCaisse : kCompteCheque) << trace;
            EXPECT_EQ(found.parts, present ? 2u : 0u) << trace;
        } else if (file.ends_with(".xmd")) {
            EXPECT_EQ(found.type, present ? kCompteEpargne : kCompteCheque) << trace;
            EXPECT_EQ(found.securities, present) << trace;
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path("compte"))) {
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find("endommag"), std::string::npos) << trace << ": " << name;
            EXPECT_EQ(name.find(".unfinished"), std::string::npos) << trace << ": " << name;
        }
    }
};

// A long QIF import killed from outside at random moments, as a user's machine stops
// (the kills at each file-system call of every import are the fault harness's,
// FaultHarness.h): restarted, the account holds none or all of it.
TEST_F(ListImportKillTest, ALongImportKilledAtRandomMomentsLeavesNoneOrAllOfIt)
{
    expectedCount = 3000;
    MakeBase(int(expectedCount));
    const std::string file = folder.Path("fichiers/achats.qif");
    // The child's output read up to "armed"; false when it ended first.
    auto waitArmed = [](int fd) {
        std::string seen;
        char c = 0;
        while (seen.find("armed\n") == std::string::npos && ::read(fd, &c, 1) == 1)
            seen += c;
        return seen.find("armed\n") != std::string::npos;
    };
    auto run = [&](long delayMicroseconds, bool& answered) {
        Restore();
        int pipeFds[2];
        EXPECT_EQ(::pipe(pipeFds), 0);
        const pid_t pid = SpawnKillChild({ZEB_LIST_IMPORT_KILL_CHILD, GroupPath(), "import-told", file}, 0,
                                         pipeFds[1], pipeFds[0]);
        ::close(pipeFds[1]);
        const auto start = std::chrono::steady_clock::now();
        if (waitArmed(pipeFds[0]) && delayMicroseconds >= 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds));
            ::kill(pid, SIGKILL);
        }
        const KillChildOutcome outcome = WaitKillChild(pid);
        ::close(pipeFds[0]);
        EXPECT_TRUE(outcome.killed) << "the child ended with " << outcome.code;
        answered = std::filesystem::exists(GroupPath() + ".calls");
        std::filesystem::remove(GroupPath() + ".calls");
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    };
    // How long the import takes when nothing stops it.
    bool answered = false;
    const long whole = run(-1, answered);
    ASSERT_TRUE(answered);
    ExpectWholeOrAbsent(Restart(file, false).first, file, "not killed");

    std::mt19937 random(20250301);
    int present = 0, absent = 0;
    for (int round = 0; round < 40; ++round) {
        const long delay = long(random() % UInt32(whole + 1));
        run(delay, answered);
        const std::string trace = "round " + std::to_string(round) + ", killed after " + std::to_string(delay) + " µs";
        const Found found = Restart(file, false).first;
        ExpectWholeOrAbsent(found, file, trace);
        if (answered) {
            EXPECT_FALSE(found.imported.empty()) << trace;
        }
        (found.imported.empty() ? absent : present)++;
        if (HasFatalFailure())
            return;
    }
    RecordProperty("present", present);
    RecordProperty("absent", absent);
}
