// A program killed at each file-system call of a statement import, an "Ajouter
// directement" (3407) and a "Pointer" (3402), and once the step has answered
// (tests/killsafety): restarted, the same statement imported again, no line is doubled,
// none is lost, and a line dealt with before the kill is not offered again.
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>

#include "account/ZEBContainer.h"
#include "core/text/CPNumberText.h"
#include "tests/killsafety/KillSpawn.h"
#include "tests/modules/StatementModuleSupport.h"


namespace {

KillChildOutcome RunChild(const std::string& group, const std::string& step, const std::string& statement, long killAt)
{
    return WaitKillChild(SpawnKillChild({ZEB_STATEMENT_KILL_CHILD, group, step, statement}, killAt));
}

// The same child on a disk that fills up at that call.
KillChildOutcome RunOnFullDisk(const std::string& group, const std::string& step, const std::string& statement,
                               long fullAt)
{
    return WaitKillChild(SpawnFullDiskChild({ZEB_STATEMENT_KILL_CHILD, group, step, statement}, fullAt));
}

// The restarted program's user: repairs an account the kill left in doubt, reads the
// alerts.
class RestartServices : public ScriptedServices {
public:
    int repairs = 0;
    std::vector<std::string> alerts;
    bool Ask(CPAlertKind kind, const PString& message, const PString& okText, const PString& cancelText) override
    {
        if (message.ToUTF8().find("endommagé") != std::string::npos) {
            ++repairs;
            return true;
        }
        return ScriptedServices::Ask(kind, message, okText, cancelText);
    }
    void Alert(CPAlertKind, const PString& message) override { alerts.push_back(message.ToUTF8()); }
};

// What a restarted program shows after the same statement was imported again.
struct Seen {
    std::multiset<std::string> offered;      // lines still to deal with
    std::multiset<std::string> operations;   // live operations' labels
    std::multiset<std::string> reconciled;
    std::multiset<std::string> marked;       // card lines marked added
};

class StatementKillTest : public ServicesTest {
protected:
    TempFolder folder;
    FakePlatform platform;
    const std::string dir = "compte";
    const std::string statement = "releve.qif";
    std::string qif = "!Type:Bank\n"
                            "D01/02/2024\nT-1.00\nPVIR A\n^\n"
                            "D02/02/2024\nT-2.00\nPVIR B\n^\n"
                            "D03/02/2024\nT-3.00\nPLOYER\n^\n";
    std::map<std::string, std::string> saved;
    int repairs = 0;   // accounts the kills left to repair
    bool cardRestart = false;   // the restart reads the card consultation, imports nothing
    // What the restarted program's user does once the account is open, before the
    // statement page opens.
    std::function<void(ZEBCompte&)> beforePage;

    std::string GroupPath() { return folder.Path(dir + "/Famille"); }
    CPFileSpec StatementSpec() { return folder.Spec(dir + "/" + statement); }

    // The group, its account and the statement on disk, then every file kept.
    template <class Prepare>
    void MakeBase(Prepare prepare)
    {
        std::filesystem::create_directories(folder.Path(dir));
        folder.Write(dir + "/" + statement, qif);
        {
            AccountsContainer container;
            ZEBContainer::SetCurrent(&container);
            ASSERT_TRUE(container.OpenGroupFile(folder.Spec(dir + "/Famille"), false));
            ZEBCompte* account = nullptr;
            ASSERT_TRUE(container.CreateAccountFile(folder.Spec(dir + "/Courant.zebcompte"), false, false, account));
            container.CloseAccount(account);
            ZEBUserAccounts& accounts = container.Group()->GetAccounts();
            const SInt16 position = accounts.AddAccount(folder.Spec(dir + "/Courant.zebcompte"), 0);
            account = dynamic_cast<ZEBCompte*>(accounts.OpenAccount(position));
            ASSERT_NE(account, nullptr);
            ZEBCompteInternetPrefs prefs;
            account->GetInternetPrefs(prefs);
            prefs.askImportSolde = 0;
            account->SetInternetPrefs(prefs);
            {
                TelHost page(*account);
                page.interceptKeys = false;
                page.OpenModule(nullptr);
                prepare(*account, page);
                page.CloseModule();
            }
            container.CloseAllAccounts();
            container.CloseGroup();
            ZEBContainer::SetCurrent(nullptr);
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path(dir)))
            if (entry.is_regular_file())
                saved[std::filesystem::relative(entry.path(), folder.Path(dir)).string()] = folder.Read(
                    dir + "/" + std::filesystem::relative(entry.path(), folder.Path(dir)).string());
    }
    // The statement imported.
    void MakeImportedBase()
    {
        MakeBase([this](ZEBCompte&, TelHost& page) {
            CPFileSpec store;
            page.GetStoreFile(store);
            ASSERT_FALSE(page.ImportStatement(store, StatementSpec(), false, false).failed);
        });
    }
    // An operation LOYER, the statement imported, its line LOYER to reconcile with it.
    void MakeReconcileBase()
    {
        MakeBase([this](ZEBCompte& account, TelHost& page) {
            Operation op = MakeOperation("LOYER", -3, kOpEngage, CPMakeDate(2, 2, 2024));
            UInt32 id = 0;
            account.AddOperation(op, id);
            CPFileSpec store;
            page.GetStoreFile(store);
            ASSERT_FALSE(page.ImportStatement(store, StatementSpec(), false, false).failed);
            // LOYER first among the lines, as the child reconciles the first line.
            page.SelectLines({1, 2});
            ASSERT_TRUE(page.TryCommand(15));
        });
    }
    void Restore()
    {
        std::filesystem::remove_all(folder.Path(dir));
        for (const auto& [name, bytes] : saved)
            folder.Write(dir + "/" + name, bytes);
    }
    // The restarted program: the statement page opened, the same statement again.
    Seen Restart(long at)
    {
        Seen seen;
        RestartServices user;
        AccountsContainer container;
        ZEBContainer::SetCurrent(&container);
        EXPECT_TRUE(container.OpenGroupFile(folder.Spec(dir + "/Famille"), false)) << "kill at " << at;
        auto* account = dynamic_cast<ZEBCompte*>(container.Group()->GetAccounts().OpenAccount(1));
        EXPECT_NE(account, nullptr) << "kill at " << at;
        if (account && beforePage)
            beforePage(*account);
        if (account) {
            TelHost page(*account);
            page.OpenModule(nullptr);
            if (cardRestart) {
                page.EnterCardMode();
            } else {
                CPFileSpec store;
                page.GetStoreFile(store);
                EXPECT_FALSE(page.ImportStatement(store, StatementSpec(), false, false).failed) << "kill at " << at;
            }
            auto& lines = page.GetDisplayedLines();
            for (UInt32 i = 1; i <= lines.GetCount(); ++i)
                (lines.GetItem(i).markedAdded ? seen.marked : seen.offered).insert(Text(lines.GetItem(i).label));
            Operation op;
            UInt32 id = 0;
            for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id)) {
                if (op.header.deleted)
                    continue;
                seen.operations.insert(PString(op.libelle).ToUTF8());
                if (op.status == kOpPointe)
                    seen.reconciled.insert(PString(op.libelle).ToUTF8());
            }
            page.CloseModule();
        }
        container.CloseAllAccounts();
        container.CloseGroup();
        ZEBContainer::SetCurrent(nullptr);
        repairs += user.repairs;
        for (const std::string& alert : user.alerts)
            EXPECT_TRUE(alert.find("datées du") != std::string::npos || alert.find("Le compte est réparé") == 0)
                << "kill at " << at << ": " << alert;
        return seen;
    }
    // The child killed at its 1st, 2nd... call, then once it has answered; check
    // receives what the restart saw, whether the step had answered, and the call.
    template <class Check>
    long KillAtEveryCall(const std::string& step, Check check)
    {
        for (long at = 1; at < 2000; ++at) {
            Restore();
            const KillChildOutcome o = RunChild(GroupPath(), step, folder.Path(dir + "/" + statement), at);
            EXPECT_TRUE(o.killed) << step << ": the child ended with " << o.code << " at call " << at;
            if (!o.killed)
                return at;
            const bool answered = std::filesystem::exists(GroupPath() + ".calls");
            std::filesystem::remove(GroupPath() + ".calls");
            check(Restart(at), answered, at);
            if (answered)
                return at;
        }
        ADD_FAILURE() << step << ": never answered";
        return 0;
    }
};

const std::multiset<std::string> kThree = {"LOYER", "VIR A", "VIR B"};

TEST_F(StatementKillTest, AnImportKilledAtAnyPointIsNeitherDoubledNorLost)
{
    MakeBase([](ZEBCompte&, TelHost&) {});
    const long calls = KillAtEveryCall("import", [](const Seen& seen, bool, long at) {
        EXPECT_EQ(seen.offered, kThree) << "kill at call " << at;
        EXPECT_TRUE(seen.operations.empty());
    });
    EXPECT_GT(calls, 3);
}

TEST_F(StatementKillTest, LinesAddedDirectlyAreNotOfferedAgainAfterAKill)
{
    MakeImportedBase();
    long between = 0;
    KillAtEveryCall("add", [&between](const Seen& seen, bool answered, long at) {
        // Nothing lost, nothing doubled.
        std::multiset<std::string> all = seen.offered;
        for (const std::string& label : seen.operations)
            if (!seen.offered.count(label))
                all.insert(label);
        EXPECT_EQ(all, kThree) << "kill at call " << at;
        EXPECT_EQ(std::set<std::string>(seen.operations.begin(), seen.operations.end()).size(),
                  seen.operations.size())
            << "kill at call " << at;
        if (answered) {
            EXPECT_TRUE(seen.offered.empty());
            EXPECT_EQ(seen.reconciled, kThree);
        }
        for (const std::string& label : seen.offered)
            if (seen.operations.count(label))
                ++between;
    });
    // Not even a kill between the account's writes and the store's leaves a line beside
    // its operation.
    EXPECT_EQ(between, 0);
    RecordProperty("lineBesideItsOperation", int(between));
    RecordProperty("repairs", repairs);
}

// Undone, then undone and redone: killed once it has answered, the account and the
// store agree; killed before, nothing is lost or doubled.
TEST_F(StatementKillTest, UndoAndRedoKeepTheStoreAndTheAccountTogether)
{
    MakeImportedBase();
    for (const char* step : {"add-undo", "add-undo-redo"}) {
        SCOPED_TRACE(step);
        const bool redone = std::string(step) == "add-undo-redo";
        KillAtEveryCall(step, [redone](const Seen& seen, bool answered, long at) {
            std::multiset<std::string> all = seen.offered;
            for (const std::string& label : seen.operations)
                if (!seen.offered.count(label))
                    all.insert(label);
            EXPECT_EQ(all, kThree) << "kill at call " << at;
            if (answered) {
                EXPECT_EQ(seen.offered, redone ? std::multiset<std::string>{} : kThree);
                EXPECT_EQ(seen.reconciled, redone ? kThree : std::multiset<std::string>{});
            }
        });
    }
}

TEST_F(StatementKillTest, AReconciledLineIsNotOfferedAgainAfterAKill)
{
    MakeReconcileBase();
    KillAtEveryCall("pointer", [](const Seen& seen, bool answered, long at) {
        EXPECT_EQ(seen.operations, std::multiset<std::string>{"LOYER"}) << "kill at call " << at;
        if (answered) {
            EXPECT_TRUE(seen.offered.empty()) << "kill at call " << at;
            EXPECT_EQ(seen.reconciled, std::multiset<std::string>{"LOYER"});
        } else {
            EXPECT_EQ(seen.offered.size() + seen.reconciled.size() >= 1, true) << "kill at call " << at;
        }
    });
}

} // namespace

namespace {

// Killed inside the action, between the account's writes and the store's as anywhere
// else: a line is never offered beside the operation made of it or reconciled with it,
// no operation is doubled, no line is lost.
class StatementKillInsideTest : public StatementKillTest {};

TEST_F(StatementKillInsideTest, NoLineIsOfferedBesideItsOperationWhereverTheKillFalls)
{
    long kills = 0;
    MakeImportedBase();
    for (const char* step : {"add", "add-undo", "add-undo-redo"}) {
        SCOPED_TRACE(step);
        const bool none = std::string(step) == "add-undo";
        const long calls = KillAtEveryCall(step, [none](const Seen& seen, bool answered, long at) {
            for (const std::string& label : seen.offered)
                EXPECT_EQ(seen.operations.count(label), 0u) << label << " beside its operation, kill at call " << at;
            std::multiset<std::string> all = seen.offered;
            all.insert(seen.operations.begin(), seen.operations.end());
            EXPECT_EQ(all, kThree) << "kill at call " << at;
            if (answered) {
                EXPECT_EQ(seen.operations.empty(), none) << "kill at call " << at;
            }
        });
        RecordProperty(step, int(calls));
        kills += calls;
    }
    saved.clear();
    MakeReconcileBase();
    for (const char* step : {"pointer", "pointer-undo", "pointer-undo-redo"}) {
        SCOPED_TRACE(step);
        const bool none = std::string(step) == "pointer-undo";
        const long calls = KillAtEveryCall(step, [none](const Seen& seen, bool answered, long at) {
            EXPECT_EQ(seen.operations, std::multiset<std::string>{"LOYER"}) << "kill at call " << at;
            // The line is offered exactly when its operation is not reconciled.
            EXPECT_EQ(seen.offered.count("LOYER"), seen.reconciled.empty() ? 1u : 0u) << "kill at call " << at;
            EXPECT_EQ(seen.offered.size(), seen.offered.count("LOYER")) << "kill at call " << at;
            if (answered) {
                EXPECT_EQ(seen.reconciled.empty(), none) << "kill at call " << at;
            }
        });
        RecordProperty(step, int(calls));
        kills += calls;
    }
    // Card lines of a separate statement, marked added in the card consultation.
    saved.clear();
    cardRestart = true;
    MakeBase([](ZEBCompte& account, TelHost& page) {
        Mode mode;
        Mode::Init(mode);
        mode.type = 3;
        mode.releveSepare = true;
        PString::FromUTF8("5000 2222").CopyTo(mode.noCarte);
        const ResID id = account.GetModes()->UniqueID();
        account.GetModes()->AddRecord(id, PString::FromUTF8("Carte Auchan"), mode, nullptr);
        ZEBCompteInternetPrefs prefs;
        account.GetInternetPrefs(prefs);
        prefs.encoursMode = UInt16(id);
        account.SetInternetPrefs(prefs);
        CPFileSpec store;
        page.GetStoreFile(store);
        ZEBStatementLineStore::AppendBytes(store, "ECCB\t02/02/24\tCB SHOP\t-12,00\t5000 2222\t\r"
                                                  "ECCB\t03/02/24\tCB GARE\t-3,00\t5000 2222\t\r");
        page.ReadStore();
    });
    const std::multiset<std::string> cards = {"CB GARE", "CB SHOP"};
    for (const char* step : {"card-add", "card-add-undo", "card-add-undo-redo"}) {
        SCOPED_TRACE(step);
        const bool none = std::string(step) == "card-add-undo";
        const long calls = KillAtEveryCall(step, [&cards, none](const Seen& seen, bool answered, long at) {
            // A line is marked exactly when its operation exists.
            EXPECT_EQ(seen.marked, seen.operations) << "kill at call " << at;
            std::multiset<std::string> all = seen.offered;
            all.insert(seen.marked.begin(), seen.marked.end());
            EXPECT_EQ(all, cards) << "kill at call " << at;
            if (answered) {
                EXPECT_EQ(seen.operations.empty(), none) << "kill at call " << at;
            }
        });
        RecordProperty(step, int(calls));
        kills += calls;
    }
    RecordProperty("kills", int(kills));
}

} // namespace

namespace {

// Killed inside the action, then the operations changed before the statement page
// opens again: the step was settled when the account opened, so a line is still never
// offered beside the operation made of it or reconciled with it.
class StatementKillThenEditTest : public StatementKillTest {
protected:
    void SetUp() override
    {
        StatementKillTest::SetUp();
        // As the program does when it installs the statement page.
        ZEBCompteTel::InstallStepSettling();
        // Every operation's label and amount changed, through the account.
        beforePage = [](ZEBCompte& account) {
            std::vector<UInt32> ids;
            Operation op;
            UInt32 id = 0;
            for (bool more = account.FirstOperation(op, id); more; more = account.NextOperation(op, id))
                ids.push_back(id);
            for (UInt32 each : ids) {
                account.GetOperation(each, op);
                PString::FromUTF8("Chang\xC3\xA9" "e " + PString(op.libelle).ToUTF8()).CopyTo(op.libelle);
                op.montant = op.montant - 0.5;
                account.ModifyOperation(each, op);
            }
        };
    }
    void TearDown() override
    {
        ZEBSetCompteOpenedHook(nullptr);
        StatementKillTest::TearDown();
    }
};

TEST_F(StatementKillThenEditTest, ALineIsNotOfferedBesideItsChangedOperation)
{
    MakeImportedBase();
    long beside = 0;
    const long calls = KillAtEveryCall("add", [&beside](const Seen& seen, bool answered, long at) {
        // Each line is offered or made into its operation, never both, and never lost.
        EXPECT_EQ(seen.offered.size() + seen.operations.size(), 3u) << "kill at call " << at;
        for (const std::string& label : seen.offered)
            EXPECT_EQ(seen.operations.count("Chang\xC3\xA9" "e " + label), 0u)
                << label << " beside its operation, kill at call " << at;
        if (seen.offered.size() + seen.operations.size() > 3)
            ++beside;
        if (answered) {
            EXPECT_TRUE(seen.offered.empty()) << "kill at call " << at;
        }
    });
    EXPECT_GT(calls, 3);
    EXPECT_EQ(beside, 0);

    saved.clear();
    MakeReconcileBase();
    KillAtEveryCall("pointer", [](const Seen& seen, bool answered, long at) {
        EXPECT_EQ(seen.operations, std::multiset<std::string>{"Chang\xC3\xA9" "e LOYER"}) << "kill at call " << at;
        // The line is offered exactly when its operation is not reconciled.
        EXPECT_EQ(seen.offered.count("LOYER"), seen.reconciled.empty() ? 1u : 0u) << "kill at call " << at;
        if (answered) {
            EXPECT_FALSE(seen.reconciled.empty()) << "kill at call " << at;
        }
    });
}

} // namespace

namespace {

// "Ajouter directement" of thirty lines killed at any call, or on a disk that fills up
// at any call: the lines are all booked or none, never a part, and none is lost or
// doubled.
TEST_F(StatementKillTest, LinesAddedDirectlyAreAllBookedOrNoneWhateverTheFault)
{
    std::multiset<std::string> thirty;
    qif = "!Type:Bank\n";
    for (int i = 1; i <= 30; ++i) {
        const std::string label = "LIGNE " + std::to_string(i);
        qif += "D" + std::to_string(i) + "/01/2024\nT-" + std::to_string(i) + ".00\nP" + label + "\n^\n";
        thirty.insert(label);
    }
    MakeImportedBase();
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "disk full" : "killed");
        long none = 0, all = 0, calls = 0;
        for (long at = 1; at < 4000; ++at) {
            Restore();
            const std::string file = folder.Path(dir + "/" + statement);
            if (full)
                RunOnFullDisk(GroupPath(), "add", file, at);
            else
                RunChild(GroupPath(), "add", file, at);
            const bool answered = std::filesystem::exists(GroupPath() + ".calls");
            if (answered)
                calls = std::stol(folder.Read(dir + "/Famille.calls"));
            std::filesystem::remove(GroupPath() + ".calls");
            const Seen seen = Restart(at);
            EXPECT_TRUE(seen.operations.empty() || seen.operations == thirty)
                << seen.operations.size() << " of 30 booked, at call " << at;
            std::multiset<std::string> both = seen.offered;
            both.insert(seen.operations.begin(), seen.operations.end());
            EXPECT_EQ(both, thirty) << "at call " << at;
            ++(seen.operations.empty() ? none : all);
            if (HasFailure() || (answered && (!full || at > calls)))
                break;
        }
        EXPECT_GT(none, 10);
        EXPECT_GT(all, 0);
        RecordProperty(full ? "noneOnAFullDisk" : "noneKilled", int(none));
    }
}

} // namespace
