// The record of a change of an operation of three sub-operations, put back on its own
// file only. (The kills, full disks and refusing disks at each call of the deletions,
// their undo and redo are the fault harness's, FaultHarness.h.)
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
#include "tests/support/ScriptedServices.h"

namespace {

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
