// A program killed at each file-system call while an operation of three sub-operations
// is deleted (through the account, an undoable deletion, "Effacer" in the operations
// list), added back by undo, and deleted again by redo, then once the step has
// answered: restarted, the account opens without a word, and the operation is there
// with its three sub-operations and its amount, or gone with all of them.
#include <cmath>
#include <filesystem>
#include <map>

#include "account/ZEB3Compte.h"
#include "account/ZEBContainer.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserPreferences.h"
#include "shell/AccountsContainer.h"
#include "tests/core/TempFolder.h"
#include "tests/killsafety/KeptFolder.h"
#include "tests/killsafety/KillSpawn.h"
#include "tests/support/ScriptedServices.h"

namespace {

bool KilledChild(const std::string& group, const std::string& step, long killAt)
{
    return WaitKillChild(SpawnKillChild({ZEB_SPLIT_KILL_CHILD, group, step}, killAt)).killed;
}

// What the restarted program finds of the split operation.
struct Found {
    bool opened = false;
    bool present = false;
    double amount = 0;
    size_t parts = 0;            // its live sub-operations
    double partsSum = 0;
    SInt16 storedCount = 0;      // as its record counts them
    double storedSum = 0;
    size_t liveParts = 0;        // every live sub-operation of the account
    size_t operations = 0;
    double total = 0;            // of the live operations
    double accountTotal = 0;     // as the account's totals give it
};

} // namespace

class SplitKillTest : public ServicesTest {
protected:
    TempFolder folder;
    KeptFolder saved{folder.Path("compte")};

    std::string GroupPath() { return folder.Path("compte/Famille"); }

    void MakeBase()
    {
        std::filesystem::create_directories(folder.Path("compte"));
        {
            AccountsContainer container;
            ZEBContainer::SetCurrent(&container);
            ASSERT_TRUE(container.OpenGroupFile(folder.Spec("compte/Famille"), false));
            ZEBCompte* account = nullptr;
            ASSERT_TRUE(container.CreateAccountFile(folder.Spec("compte/Courant.zebcompte"), false, false, account));
            auto add = [&](const char* label, double amount, int day) {
                Operation op;
                Operation::Init(op);
                PString::FromUTF8(label).CopyTo(op.libelle);
                op.montant = amount;
                op.date = CPMakeDate(SInt16(day), 3, 2025);
                UInt32 id = 0;
                account->AddOperation(op, id);
                return id;
            };
            add("Loyer", -500, 1);
            const UInt32 courses = add("Courses", -60, 2);
            for (const char* part : {"Viande", "Fruits", "Pain"}) {
                SousOperation sop;
                Operation op;
                account->GetOperation(courses, op);
                SousOperation::InitFromOperation(sop, op);
                PString::FromUTF8(part).CopyTo(sop.libelle);
                sop.montant = -20;
                UInt32 sid = 0;
                account->AddSousOperation(courses, sop, sid);
            }
            add("Salaire", 1000, 3);
            container.CloseAccount(account);
            container.Group()->GetAccounts().AddAccount(folder.Spec("compte/Courant.zebcompte"), 0);
            container.CloseGroup();
            ZEBContainer::SetCurrent(nullptr);
        }
        saved.Keep();
    }
    void Restore() { saved.PutBack(); }
    // The restarted program: any question (a repair) fails the test.
    Found Restart()
    {
        Found found;
        AccountsContainer container;
        ZEBContainer::SetCurrent(&container);
        EXPECT_TRUE(container.OpenGroupFile(folder.Spec("compte/Famille"), false));
        auto* account = dynamic_cast<ZEB3Compte*>(container.Group()->GetAccounts().OpenAccount(1));
        if (account) {
            found.opened = true;
            Operation op;
            UInt32 id = 0;
            for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id)) {
                ++found.operations;
                found.total += op.montant;
                if (PString(op.libelle).ToUTF8() != "Courses")
                    continue;
                found.present = true;
                found.amount = op.montant;
                found.storedCount = op.sousOpsNbr;
                found.storedSum = op.montantSousOp;
                SousOperation sop;
                UInt32 sid = 0;
                for (bool part = account->FirstSousOperationOf(op, sop, sid); part;
                     part = account->NextSousOperationOf(op, sop, sid)) {
                    ++found.parts;
                    found.partsSum += sop.montant;
                }
            }
            account->ForEachSousOperation([&](const SousOperation&, UInt32) { ++found.liveParts; });
            found.accountTotal = account->GetTotal().Total();
        }
        container.CloseAllAccounts();
        container.CloseGroup();
        ZEBContainer::SetCurrent(nullptr);
        return found;
    }
};

TEST_F(SplitKillTest, ASplitOperationGoesOrStaysWithAllItsParts)
{
    MakeBase();
    struct Step {
        const char* name;
        bool presentOnceAnswered;
    };
    const Step steps[] = {{"store", false},       {"action", false},      {"action-undo", true},
                          {"action-undo-redo", false}, {"list", false}, {"list-undo", true},
                          {"list-undo-redo", false}};
    long kills = 0, partial = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        bool answered = false;
        long at = 1;
        for (; at < 2000 && !answered; ++at) {
            Restore();
            const bool killed = KilledChild(GroupPath(), step.name, at);
            ASSERT_TRUE(killed) << step.name << ": the child ended at call " << at;
            answered = std::filesystem::exists(GroupPath() + ".calls");
            std::filesystem::remove(GroupPath() + ".calls");
            ++kills;
            const Found found = Restart();
            const std::string trace = std::string(step.name) + ", kill at call " + std::to_string(at);
            ASSERT_TRUE(found.opened) << trace;
            // Whole or gone: never part of its sub-operations.
            const bool whole = found.present && found.parts == 3 && std::fabs(found.partsSum + 60) < 0.005 &&
                               found.storedCount == 3 && std::fabs(found.storedSum + 60) < 0.005 &&
                               found.liveParts == 3 && std::fabs(found.amount + 60) < 0.005;
            const bool gone = !found.present && found.liveParts == 0;
            EXPECT_TRUE(whole || gone) << trace << ": present " << found.present << ", " << found.parts
                                       << " sub-operations of " << found.partsSum << ", " << found.liveParts
                                       << " in the account";
            if (!whole && !gone)
                ++partial;
            EXPECT_EQ(found.operations, found.present ? 3u : 2u) << trace;
            EXPECT_NEAR(found.total, found.present ? 440 : 500, 0.005) << trace;
            EXPECT_NEAR(found.accountTotal, found.total, 0.005) << trace;
            if (answered) {
                EXPECT_EQ(found.present, step.presentOnceAnswered) << trace;
            }
            // Nothing left beside the account once it has opened again.
            for (const auto& entry : std::filesystem::directory_iterator(folder.Path("compte"))) {
                const std::string name = entry.path().filename().string();
                EXPECT_EQ(name.find("endommag"), std::string::npos) << trace << ": " << name;
                EXPECT_EQ(name.find(".unfinished"), std::string::npos) << trace << ": " << name;
            }
        }
        EXPECT_TRUE(answered) << step.name << ": never answered";
        EXPECT_GT(at, 3) << step.name;
        RecordProperty(step.name, int(at));
    }
    EXPECT_EQ(partial, 0) << "operations left with part of their sub-operations after " << kills << " kills";
    RecordProperty("kills", int(kills));
}

// The record of an unfinished change belongs to the file it was made for: put back on
// that file it undoes the change; beside another file under the same name (a copy put
// in its place) it is dropped, and the file opens as it is.
TEST_F(SplitKillTest, ARecordOfAnUnfinishedChangeIsPutBackOnItsOwnFileOnly)
{
    MakeBase();
    const std::string record = folder.Path("compte/.Courant.zebcompte.unfinished");
    // A change of one sub-operation, its record taken while it was under way.
    auto change = [&]() {
        std::string kept;
        AccountsContainer container;
        ZEBContainer::SetCurrent(&container);
        EXPECT_TRUE(container.OpenGroupFile(folder.Spec("compte/Famille"), false));
        auto* account = dynamic_cast<ZEBCompte*>(container.Group()->GetAccounts().OpenAccount(1));
        EXPECT_NE(account, nullptr);
        if (account) {
            Operation op;
            UInt32 id = 0;
            for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id))
                if (PString(op.libelle).ToUTF8() == "Courses")
                    break;
            SousOperation sop;
            UInt32 sid = 0;
            EXPECT_TRUE(account->FirstSousOperationOf(op, sop, sid));
            account->BeginWholeChange();
            account->DeleteSousOperation(id, sid);
            kept = folder.Read("compte/.Courant.zebcompte.unfinished");
            account->EndWholeChange();
            EXPECT_FALSE(std::filesystem::exists(record));
        }
        container.CloseAllAccounts();
        container.CloseGroup();
        ZEBContainer::SetCurrent(nullptr);
        return kept;
    };

    Restore();
    std::string kept = change();
    ASSERT_FALSE(kept.empty());
    folder.Write("compte/.Courant.zebcompte.unfinished", kept);
    Found found = Restart();
    EXPECT_TRUE(found.present);
    EXPECT_EQ(found.parts, 3u);
    EXPECT_NEAR(found.partsSum, -60, 0.005);
    EXPECT_FALSE(std::filesystem::exists(record));

    Restore();
    kept = change();
    ASSERT_FALSE(kept.empty());
    // The account's file replaced by a copy of itself: another file.
    folder.Write("compte/copie", folder.Read("compte/Courant.zebcompte"));
    std::filesystem::rename(folder.Path("compte/copie"), folder.Path("compte/Courant.zebcompte"));
    folder.Write("compte/.Courant.zebcompte.unfinished", kept);
    found = Restart();
    EXPECT_TRUE(found.present);
    EXPECT_EQ(found.parts, 2u);
    EXPECT_NEAR(found.partsSum, -40, 0.005);
    EXPECT_FALSE(std::filesystem::exists(record));
}
