// A program killed at each file-system call while "Importer…" of the operations list
// takes twenty operations from a QIF file, a tab text, an XMD file and another account's
// file, while the import is undone, while the same operations are pasted or dropped, and
// once the step has answered; then killed at random moments of a 3,000-transaction QIF
// import. Restarted, the account opens without a word and holds none or all of the
// file's operations (its type and flags with them); the same file imported again then
// adds them, or, when they are there, says so and adds nothing when told not to.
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

TEST_F(ListImportKillTest, AnImportKilledAnywhereLeavesNoneOrAllOfTheFileAndGoesThroughAgain)
{
    MakeBase();
    struct Step {
        const char* step;
        const char* file;
        bool presentOnceAnswered;
        const char* again;   // the file imported by the restarted program
    };
    const Step steps[] = {{"import", "achats.qif", true, "achats.qif"},
                          {"import", "achats.txt", true, "achats.txt"},
                          {"import", "achats.xmd", true, "achats.xmd"},
                          {"import", "Source.zebcompte", true, "Source.zebcompte"},
                          {"undo", "achats.qif", false, "achats.qif"},
                          {"undo", "achats.txt", false, "achats.txt"},
                          {"paste", "achats-champs.txt", true, "achats.txt"},
                          {"drop", "achats-champs.txt", true, "achats.txt"}};
    long kills = 0, partial = 0;
    for (const Step& s : steps) {
        const std::string file = folder.Path(std::string("fichiers/") + s.file);
        const std::string name = std::string(s.step) + " " + s.file;
        SCOPED_TRACE(name);
        bool answered = false;
        long at = 1;
        for (; at < 4000 && !answered; ++at) {
            Restore();
            const KillChildOutcome outcome =
                WaitKillChild(SpawnKillChild({ZEB_LIST_IMPORT_KILL_CHILD, GroupPath(), s.step, file}, at));
            ASSERT_TRUE(outcome.killed) << name << ": the child ended with " << outcome.code << " at call " << at;
            answered = std::filesystem::exists(GroupPath() + ".calls");
            std::filesystem::remove(GroupPath() + ".calls");
            ++kills;
            const std::string trace = name + ", kill at call " + std::to_string(at);
            const auto [before, after] = Restart(folder.Path(std::string("fichiers/") + s.again), true);
            ExpectWholeOrAbsent(before, file, trace);
            if (!before.imported.empty() && before.imported.size() != expectedCount)
                ++partial;
            if (answered) {
                EXPECT_EQ(!before.imported.empty(), s.presentOnceAnswered) << trace;
            }
            // Imported again: all of them, once.
            EXPECT_EQ(after.imported.size(), expectedCount) << trace;
            for (const auto& [label, times] : after.imported)
                EXPECT_EQ(times, 1) << trace << ": " << label;
            if (HasFatalFailure())
                return;
        }
        EXPECT_TRUE(answered) << name << ": never answered";
        EXPECT_GT(at, 5) << name;
        RecordProperty(name, int(at));
    }
    EXPECT_EQ(partial, 0) << "imports left in part after " << kills << " kills";
    RecordProperty("kills", int(kills));
}

// The same imports on a disk that fills up at each of their file-system calls in turn:
// one that does not go through names the full disk and leaves nothing of the file; one
// that does is all there. Restarted with room, the account opens without a word and the
// same file goes in.
TEST_F(ListImportKillTest, AnImportMeetingAFullDiskIsWholeOrAbsentAndSaysSo)
{
    MakeBase();
    // The child's end and what it told.
    auto run = [&](const std::string& step, const std::string& file, long fullAt, std::string& told) {
        Restore();
        int pipeFds[2];
        EXPECT_EQ(::pipe(pipeFds), 0);
        const pid_t pid =
            SpawnFullDiskChild({ZEB_LIST_IMPORT_KILL_CHILD, GroupPath(), step, file}, fullAt, pipeFds[1], pipeFds[0]);
        ::close(pipeFds[1]);
        told.clear();
        char bytes[4096];
        for (ssize_t n; (n = ::read(pipeFds[0], bytes, sizeof bytes)) > 0;)
            told.append(bytes, size_t(n));
        ::close(pipeFds[0]);
        return WaitKillChild(pid);
    };
    const std::pair<const char*, const char*> steps[] = {{"import", "achats.qif"},
                                                         {"import", "achats.txt"},
                                                         {"import", "achats.xmd"},
                                                         {"import", "Source.zebcompte"},
                                                         {"paste", "achats-champs.txt"}};
    long refused = 0;
    for (const auto& [step, name] : steps) {
        const std::string file = folder.Path(std::string("fichiers/") + name);
        const std::string again = folder.Path(std::string("fichiers/") + (step == std::string("paste") ? "achats.txt" : name));
        SCOPED_TRACE(std::string(step) + " " + name);
        // With room, the calls at which the disk may fill.
        std::string told;
        ASSERT_TRUE(run(step, file, 0, told).killed) << told;
        std::ifstream callsFile(GroupPath() + ".calls");
        long calls = 0;
        callsFile >> calls;
        std::filesystem::remove(GroupPath() + ".calls");
        ASSERT_GT(calls, 5);
        for (long at = 1; at <= calls; ++at) {
            const KillChildOutcome outcome = run(step, file, at, told);
            std::filesystem::remove(GroupPath() + ".calls");
            const std::string trace = std::string(step) + " " + name + ", disk full at call " + std::to_string(at);
            ASSERT_TRUE(outcome.killed || outcome.code == 2) << trace << ": " << outcome.code << "\n" << told;
            const auto [before, after] = Restart(again, true);
            ExpectWholeOrAbsent(before, file, trace);
            // Through: all of it; refused: nothing, and the user told why.
            EXPECT_EQ(!before.imported.empty(), outcome.killed) << trace << "\n" << told;
            if (!outcome.killed) {
                ++refused;
                EXPECT_NE(told.find("Le disque est plein"), std::string::npos) << trace << "\n" << told;
            }
            EXPECT_EQ(after.imported.size(), expectedCount) << trace;
            if (HasFatalFailure())
                return;
        }
    }
    EXPECT_GT(refused, 0);
    RecordProperty("refused", int(refused));
}

// Both accounts of a group as the restarted program finds them after an import whose
// "[Livret bleu]" categories are transfers: the imported operations of the account, and
// its transfers linked to their counterparts in the other account.
struct BothFound {
    Found account;
    size_t transfers = 0;        // the account's imported operations that are transfers
    size_t linked = 0;           // of them, with their counterpart (opposite amount)
    size_t counterparts = 0;     // live operations of the other account
    size_t counterpartsLinked = 0;
    double counterpartSum = 0;
};

// An import of five operations, two of them transfers to the group's other account,
// killed at each file-system call: restarted, the program opens both accounts without a
// word, and either neither holds anything of the file, or the account holds the five
// and the other account the two counterparts, each linked to its operation; the same
// file imported again then goes in, or is told held.
TEST_F(ListImportKillTest, AnImportOfTransfersKilledAnywhereLeavesBothAccountsWholeOrWithoutIt)
{
    expectedCount = 5;
    MakeBase(int(expectedCount));
    {
        AccountsContainer container;
        ZEBContainer::SetCurrent(&container);
        ASSERT_TRUE(container.OpenGroupFile(folder.Spec("compte/Famille"), false));
        ZEBCompte* livret = nullptr;
        ASSERT_TRUE(container.CreateAccountFile(folder.Spec("compte/Livret bleu.zebcompte"), false, false, livret));
        container.CloseAccount(livret);
        container.Group()->GetAccounts().AddAccount(folder.Spec("compte/Livret bleu.zebcompte"), 0);
        container.CloseGroup();
        ZEBContainer::SetCurrent(nullptr);
    }
    std::string qif = "!Type:Bank\n";
    importedAmount = 0;
    for (int i = 1; i <= int(expectedCount); ++i) {
        const double amount = -(10.0 * i + i / 100.0);
        qif += "D" + std::to_string(i + 2) + "/03/2025\nT-" + std::to_string(10 * i) + ".0" + std::to_string(i) +
               "\nP" + Label(i) + "\nL" + (i % 2 == 0 ? std::string("[Livret bleu]") : "Cat " + std::to_string(i)) +
               "\n^\n";
        importedAmount += amount;
    }
    folder.Write("fichiers/virements.qif", qif);
    saved.Keep();
    const std::string file = folder.Path("fichiers/virements.qif");

    // Both accounts read, then (again) the file imported once more and both read again.
    auto restart = [&](bool again) {
        std::pair<BothFound, BothFound> seen;
        AccountsContainer container;
        ZEBContainer::SetCurrent(&container);
        EXPECT_TRUE(container.OpenGroupFile(folder.Spec("compte/Famille"), false));
        auto* account = dynamic_cast<ZEB3Compte*>(container.Group()->GetAccounts().OpenAccount(1));
        auto* livret = dynamic_cast<ZEB3Compte*>(container.Group()->GetAccounts().OpenAccount(2));
        auto read = [&] {
            BothFound both;
            both.account = Read(*account);
            std::map<SInt32, double> keys;   // the account's transfer keys: amount
            Operation op;
            UInt32 id = 0;
            for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id))
                if (!op.header.deleted && op.virementId != 0) {
                    ++both.transfers;
                    keys[op.virementKey] = op.montant;
                }
            std::map<SInt32, int> matched;
            for (bool more = livret->FirstOperation(op, id); more; more = livret->NextOperation(op, id)) {
                if (op.header.deleted)
                    continue;
                ++both.counterparts;
                both.counterpartSum += op.montant;
                const auto key = keys.find(op.virementTargetKey);
                if (op.virementTargetKey != 0 && key != keys.end() && std::fabs(key->second + op.montant) < 0.005) {
                    ++both.counterpartsLinked;
                    ++matched[op.virementTargetKey];
                }
            }
            for (const auto& [key, amount] : keys)
                both.linked += key != 0 && matched[key] == 1 ? 1 : 0;
            return both;
        };
        if (account && livret) {
            seen.first = read();
            if (again) {
                auto* list = new ZEBCompteList(*account);
                if (!seen.first.account.imported.empty())
                    services.ExpectAsk("Les " + std::to_string(expectedCount) +
                                           " opérations du fichier « virements.qif » sont déjà dans le compte",
                                       false);
                list->ImportFile(CPFileSpecFromString(file), false);
                services.VerifyAllConsumed();
                seen.second = read();
            }
        } else {
            ADD_FAILURE() << "the accounts do not open";
        }
        container.CloseAllAccounts();
        container.CloseGroup();
        ZEBContainer::SetCurrent(nullptr);
        return seen;
    };
    // The file's operations in the account once each, the two transfers linked both
    // sides, or nothing of it in either account.
    auto expectWhole = [&](const BothFound& found, bool present, const std::string& trace) {
        ASSERT_TRUE(found.account.opened) << trace;
        EXPECT_EQ(found.account.imported.size(), present ? expectedCount : 0u) << trace;
        for (const auto& [label, times] : found.account.imported)
            EXPECT_EQ(times, 1) << trace << ": " << label;
        EXPECT_EQ(found.account.operations, present ? expectedCount + 1 : 1u) << trace;
        if (present) {
            EXPECT_NEAR(found.account.importedSum, importedAmount, 0.005) << trace;
        }
        EXPECT_NEAR(found.account.accountTotal, found.account.total, 0.005) << trace;
        EXPECT_EQ(found.transfers, present ? 2u : 0u) << trace;
        EXPECT_EQ(found.linked, found.transfers) << trace;
        EXPECT_EQ(found.counterparts, present ? 2u : 0u) << trace;
        EXPECT_EQ(found.counterpartsLinked, found.counterparts) << trace;
        EXPECT_NEAR(found.counterpartSum, present ? 20.02 + 40.04 : 0, 0.005) << trace;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path("compte"))) {
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find("endommag"), std::string::npos) << trace << ": " << name;
            EXPECT_EQ(name.find(".unfinished"), std::string::npos) << trace << ": " << name;
            EXPECT_EQ(name.find(".zeb-joint-"), std::string::npos) << trace << ": " << name;
        }
    };

    bool answered = false;
    long at = 1;
    for (; at < 4000 && !answered; ++at) {
        Restore();
        const KillChildOutcome outcome =
            WaitKillChild(SpawnKillChild({ZEB_LIST_IMPORT_KILL_CHILD, GroupPath(), "import", file}, at));
        ASSERT_TRUE(outcome.killed) << "the child ended with " << outcome.code << " at call " << at;
        answered = std::filesystem::exists(GroupPath() + ".calls");
        std::filesystem::remove(GroupPath() + ".calls");
        const std::string trace = "kill at call " + std::to_string(at);
        const auto [before, after] = restart(true);
        const bool present = !before.account.imported.empty() || before.counterparts > 0;
        expectWhole(before, present, trace);
        if (answered) {
            EXPECT_TRUE(present) << trace;
        }
        expectWhole(after, true, trace + ", imported again");
        if (HasFatalFailure())
            return;
    }
    EXPECT_TRUE(answered) << "never answered";
    EXPECT_GT(at, 5);
    RecordProperty("kills", int(at - 1));
}

// A long QIF import killed from outside at random moments, as a user's machine stops.
// The operation actions that write a transfer's two sides, killed at each file-system
// call: a transfer entered in the operation dialog, the amount of one changed there, one
// deleted. Restarted, the program opens both accounts without a word, each transfer of
// "Courant" is linked to one counterpart of "Livret bleu" of the opposite amount and
// each counterpart to its transfer, and the two hold what they held before the action
// or what it made (once it has answered, what it made). The same with the disk full at
// each call: what the action made, or, refused with the system's sentence, what there was.
TEST_F(ListImportKillTest, ATransferEnteredEditedOrDeletedKilledAnywhereIsOnBothSidesOrNeither)
{
    std::filesystem::create_directories(folder.Path("compte"));
    {
        AccountsContainer container;
        ZEBContainer::SetCurrent(&container);
        ASSERT_TRUE(container.OpenGroupFile(folder.Spec("compte/Famille"), false));
        ZEBCompte* courant = nullptr;
        ASSERT_TRUE(container.CreateAccountFile(folder.Spec("compte/Courant.zebcompte"), false, false, courant));
        Add(*courant, "Avant", -10, 1);
        ZEBCompte* livret = nullptr;
        ASSERT_TRUE(container.CreateAccountFile(folder.Spec("compte/Livret bleu.zebcompte"), false, false, livret));
        ResID destination = 0;
        ASSERT_TRUE(ZEBAddTransferTarget(*courant, folder.Spec("compte/Livret bleu.zebcompte"),
                                         PString::FromUTF8("Livret bleu").Data(), destination));
        Operation op;
        Operation::Init(op);
        PString::FromUTF8("Virement ancien").CopyTo(op.libelle);
        op.montant = -30;
        op.date = CPMakeDate(2, 3, 2025);
        op.mois = 3;
        op.status = kOpEngage;
        op.virementId = destination;
        UInt32 id = 0;
        courant->AddOperation(op, id);
        ASSERT_TRUE(courant->PropagateTransfer(id, op, true, false, false, true));
        courant->ModifyOperation(id, op);
        container.CloseAccount(livret);
        container.CloseAccount(courant);
        container.Group()->GetAccounts().AddAccount(folder.Spec("compte/Courant.zebcompte"), 0);
        container.Group()->GetAccounts().AddAccount(folder.Spec("compte/Livret bleu.zebcompte"), 0);
        container.CloseGroup();
        ZEBContainer::SetCurrent(nullptr);
    }
    saved.Keep();

    using Amounts = std::multiset<double>;
    // The transfers of "Courant" as the restarted program finds them, when each is linked
    // to one counterpart and each counterpart to one of them.
    size_t leftEvents = 0;
    auto restart = [&](const std::string& trace) {
        Amounts transfers;
        AccountsContainer container;
        ZEBContainer::SetCurrent(&container);
        EXPECT_TRUE(container.OpenGroupFile(folder.Spec("compte/Famille"), false)) << trace;
        auto* courant = container.Group() ? dynamic_cast<ZEBCompte*>(container.Group()->GetAccounts().OpenAccount(1)) : nullptr;
        auto* livret = container.Group() ? dynamic_cast<ZEBCompte*>(container.Group()->GetAccounts().OpenAccount(2)) : nullptr;
        if (courant && livret) {
            // The events a transfer left in the closed account, applied as its user would.
            leftEvents = livret->GetEvents() ? size_t(livret->GetEvents()->Count()) : 0;
            ZEBGetCompteDialogs().openEvents = [](ZEBCompte*, ZEBOpenEvents&) { return true; };
            livret->CheckOpenEvents(false, CPGetCurrentDate());
            ZEBGetCompteDialogs().openEvents = nullptr;
            std::map<SInt32, double> keys;
            Operation op;
            UInt32 id = 0;
            for (bool more = courant->FirstOperation(op, id); more; more = courant->NextOperation(op, id)) {
                if (op.header.deleted || op.virementId == 0)
                    continue;
                EXPECT_NE(op.virementKey, 0) << trace << ": " << PString(op.libelle).ToUTF8();
                EXPECT_EQ(keys.count(op.virementKey), 0u) << trace;
                keys[op.virementKey] = op.montant;
                transfers.insert(op.montant);
            }
            size_t counterparts = 0;
            for (bool more = livret->FirstOperation(op, id); more; more = livret->NextOperation(op, id)) {
                if (op.header.deleted)
                    continue;
                ++counterparts;
                const auto key = keys.find(op.virementTargetKey);
                EXPECT_TRUE(key != keys.end() && std::fabs(key->second + op.montant) < 0.005)
                    << trace << ": a counterpart of " << op.montant << " without its transfer";
                if (key != keys.end())
                    keys.erase(key);
            }
            EXPECT_TRUE(keys.empty()) << trace << ": transfers without their counterpart";
            EXPECT_EQ(counterparts, transfers.size()) << trace;
        } else {
            ADD_FAILURE() << trace << ": the accounts do not open";
        }
        container.CloseAllAccounts();
        container.CloseGroup();
        ZEBContainer::SetCurrent(nullptr);
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path("compte"))) {
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find("endommag"), std::string::npos) << trace << ": " << name;
            EXPECT_EQ(name.find(".unfinished"), std::string::npos) << trace << ": " << name;
            EXPECT_EQ(name.find(".zeb-joint-"), std::string::npos) << trace << ": " << name;
        }
        return transfers;
    };

    // With the other account busy (another program holds it), the action leaves it an
    // event instead, applied at its next opening.
    const struct {
        const char* step;
        bool busy;
        Amounts made;
    } ways[] = {
        {"transfer-add", false, {-75.5, -30}},
        {"transfer-edit", false, {-90.25}},
        {"transfer-delete", false, {}},
        {"transfer-add", true, {-75.5, -30}},
        {"transfer-edit", true, {-90.25}},
        {"transfer-delete", true, {}},
    };
    // The other account held by another program while the child runs.
    struct Busy {
        int fd = -1;
        Busy(const std::string& path, bool busy)
        {
            if (!busy)
                return;
            fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            EXPECT_TRUE(fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &lock) == 0) << path;
        }
        ~Busy()
        {
            if (fd >= 0)
                ::close(fd);
        }
    };
    const std::string livretPath = folder.Path("compte/Livret bleu.zebcompte");
    for (const auto& way : ways) {
        bool answered = false;
        long at = 1;
        for (; at < 2000 && !answered; ++at) {
            Restore();
            KillChildOutcome outcome;
            {
                const Busy busy(livretPath, way.busy);
                outcome = WaitKillChild(SpawnKillChild({ZEB_LIST_IMPORT_KILL_CHILD, GroupPath(), way.step, "-"}, at));
            }
            const std::string trace =
                std::string(way.step) + (way.busy ? " (busy)" : "") + ", kill at call " + std::to_string(at);
            ASSERT_TRUE(outcome.killed) << trace << ": the child ended with " << outcome.code;
            answered = std::filesystem::exists(GroupPath() + ".calls");
            std::filesystem::remove(GroupPath() + ".calls");
            const Amounts found = restart(trace);
            if (answered) {
                EXPECT_EQ(found, way.made) << trace;
                EXPECT_EQ(leftEvents, way.busy ? 1u : 0u) << trace;
            }
            else
                EXPECT_TRUE(found == way.made || found == Amounts{-30}) << trace;
            if (HasFailure())
                return;
        }
        EXPECT_TRUE(answered) << way.step << " never answered";
        EXPECT_GT(at, 5) << way.step;

        // The disk full at each call in turn: through, what the action made; refused,
        // what there was, and the user told why.
        const long calls = at - 1;
        for (long full = 1; full <= calls; ++full) {
            Restore();
            int pipeFds[2];
            ASSERT_EQ(::pipe(pipeFds), 0);
            std::string told;
            KillChildOutcome outcome;
            {
                const Busy busy(livretPath, way.busy);
                const pid_t pid = SpawnFullDiskChild({ZEB_LIST_IMPORT_KILL_CHILD, GroupPath(), way.step, "-"}, full,
                                                     pipeFds[1], pipeFds[0]);
                ::close(pipeFds[1]);
                char bytes[4096];
                for (ssize_t n; (n = ::read(pipeFds[0], bytes, sizeof bytes)) > 0;)
                    told.append(bytes, size_t(n));
                ::close(pipeFds[0]);
                outcome = WaitKillChild(pid);
            }
            std::filesystem::remove(GroupPath() + ".calls");
            const std::string trace =
                std::string(way.step) + (way.busy ? " (busy)" : "") + ", disk full at call " + std::to_string(full);
            ASSERT_TRUE(outcome.killed || outcome.code == 2) << trace << ": " << outcome.code << "\n" << told;
            const Amounts found = restart(trace);
            if (outcome.killed) {
                EXPECT_EQ(found, way.made) << trace << "\n" << told;
            } else {
                EXPECT_EQ(found, Amounts{-30}) << trace << "\n" << told;
                EXPECT_NE(told.find("Le disque est plein"), std::string::npos) << trace << "\n" << told;
            }
            if (HasFailure())
                return;
        }
    }
}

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
