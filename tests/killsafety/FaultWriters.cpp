// The writers the fault harness runs (see FaultHarness.h), each: its folder, its steps
// through the program's own objects, and what a restarted program finds.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteTransfers.h"
#include "account/ZEBContainer.h"
#include "account/actions/ZEBCompteAddOperationsAction.h"
#include "account/actions/ZEBCompteDeleteOperationAction.h"
#include "account/actions/ZEBCompteEditOperationAction.h"
#include "account/actions/ZEBOperationAttachments.h"
#include "account/actions/ZEBOperationEntry.h"
#include "core/CPActionHandler.h"
#include "core/CPCommandHandler.h"
#include "core/files/CPFileSpec.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserPreferences.h"
#include "modules/list/ZEBCompteList.h"
#include "records/Operation.h"
#include "records/SousOperation.h"
#include "shell/AccountsContainer.h"
#include "tests/killsafety/FaultFolders.h"
#include "tests/killsafety/FaultHarness.h"
#include "tests/killsafety/FaultPictures.h"
#include "tests/killsafety/KillListSelection.h"
#include "tests/support/ImportColumns.h"

namespace fs = std::filesystem;

namespace {

// What the program says of an account another program holds, before it posts it events.
const char* const kBusyAccount = "Le compte est déjà ouvert par une autre application";

// --- The child's program -----------------------------------------------------------------

// The program's container, never deleted: the child is killed after its steps, as a
// program that never closes.
AccountsContainer& NewProgram() { return *new AccountsContainer; }

// The group opened in the program, its first account too, the second one as well when the
// row keeps it open; null when they do not open.
ZEBCompte* OpenFirstAccount(AccountsContainer& container, FaultChild& child)
{
    ZEBContainer::SetCurrent(&container);
    if (!container.OpenGroupFile(CPFileSpecFromString(child.Path("compte/Famille")), false))
        return nullptr;
    auto* account = dynamic_cast<ZEBCompte*>(container.Group()->GetAccounts().OpenAccount(1));
    if (account && child.Other() == OtherAccount::kOpen && !container.Group()->GetAccounts().OpenAccount(2))
        return nullptr;
    return account;
}

// A step as the command route runs it: true when it answered true, a failure alerted.
bool Routed(const std::function<bool()>& step)
{
    bool done = false;
    return CPCatchAndAlert([&] { done = step(); }) && done;
}

// A command of the list as the command route runs it (a failure alerted), done when it
// ran without an alert.
bool RunListCommand(ZEBCompteList& list, CPCommand command)
{
    const int alerts = FaultChild::Alerts();
    bool ran = false;
    CPCatchAndAlert([&] { ran = list.RunCommand(command); });
    return ran && FaultChild::Alerts() == alerts;
}

// The operation dialog: its first run applies the edit and is confirmed, any later one is
// cancelled.
class Entry : public ZEBOperationEntry {
public:
    explicit Entry(std::function<void(Operation&)>& edit) : mEdit(edit) {}
    bool Run(ZEBEntryMode, UInt32, Operation& op, bool& keepEditing, bool& enterSousOperations, CPResID&,
             ZEBOperationAttachments&, UInt8, CPArray_T<ZEBTVAMultipleItem>&, PString&, SInt16*) override
    {
        keepEditing = false;
        enterSousOperations = false;
        if (!mEdit)
            return false;
        mEdit(op);
        mEdit = nullptr;
        return true;
    }

private:
    std::function<void(Operation&)>& mEdit;
};

UInt32 FindOperation(ZEBCompte& account, const std::string& label, Operation& op)
{
    UInt32 id = 0;
    for (bool more = account.FirstOperation(op, id); more; more = account.NextOperation(op, id))
        if (!op.header.deleted && PString(op.libelle).ToUTF8() == label)
            return id;
    return 0;
}

// --- The operations list's imports ----------------------------------------------------------

// Twenty purchases as QIF, the fifth split in two.
std::string PurchasesQIF(int count)
{
    std::string qif = "!Type:Cash\n";
    for (int i = 1; i <= count; ++i) {
        const std::string cents = std::to_string(100 + i % 100).substr(1);
        qif += "D" + std::to_string(1 + i % 28) + "/03/2025\nT-" + std::to_string(i) + "." + cents + "\nPAchat " +
               std::to_string(i) + "\nLCat " + std::to_string(i % 3) + "\n";
        if (i == 5)
            qif += "SCat A\n$-2.00\nSCat B\n$-3.05\n";
        qif += "^\n";
    }
    return qif;
}

// Six operations, the second and the fourth transfers to "Livret bleu".
std::string TransfersQIF()
{
    std::string qif = "!Type:Bank\n";
    for (int i = 1; i <= 6; ++i)
        qif += "D" + std::to_string(i + 2) + "/03/2025\nT-" + std::to_string(10 * i) + ".0" + std::to_string(i) +
               "\nPAchat " + std::to_string(i) + "\nL" +
               (i % 2 == 0 && i < 6 ? std::string("[Livret bleu]") : "Cat " + std::to_string(i)) + "\n^\n";
    return qif;
}

void ImportIntoFirstAccount(FaultChild& child, const std::string& file)
{
    CPImportDialog::SetRunner(AnswerColumnsByTitles);
    AccountsContainer& container = NewProgram();
    ZEBCompte* account = OpenFirstAccount(container, child);
    if (!account)
        throw CPException(1);
    auto* list = new ZEBCompteList(*account);
    child.Arm();
    if (child.Runs(1))
        child.Answer(1, Routed([&] { return list->ImportFile(CPFileSpecFromString(child.Path(file)), false); }));
    CPImportDialog::SetRunner(nullptr);
}

// --- A transfer's actions -----------------------------------------------------------------

// "Courant" with "Avant" and the transfer "Virement ancien" -30 to "Livret bleu".
void MakeTransferGroup(const std::string& root, OtherAccount)
{
    MakeGroup(root, {"Courant.zebcompte", "Livret bleu.zebcompte"}, [&](AccountsContainer&, std::vector<ZEBCompte*>& a) {
        ZEBCompte& courant = *a[0];
        AddOperation(courant, "Avant", -10, 1);
        ResID destination = 0;
        if (!ZEBAddTransferTarget(courant, CPFileSpecFromString(root + "/compte/Livret bleu.zebcompte"),
                                  PString::FromUTF8("Livret bleu").Data(), destination)) {
            ADD_FAILURE() << "no destination";
            return;
        }
        Operation op = NewOperation("Virement ancien", -30, 2);
        op.status = kOpEngage;
        op.virementId = destination;
        UInt32 id = 0;
        courant.AddOperation(op, id);
        if (!courant.PropagateTransfer(id, op, true, false, false, true))
            ADD_FAILURE() << "no counterpart";
        courant.ModifyOperation(id, op);
    });
}

// The action on the old transfer through the operation dialog (how: "add", "edit",
// "delete").
void TransferAction(FaultChild& child, const std::string& how)
{
    AccountsContainer& container = NewProgram();
    ZEBCompte* account = OpenFirstAccount(container, child);
    if (!account)
        throw CPException(1);
    Operation old;
    const UInt32 oldId = FindOperation(*account, "Virement ancien", old);
    if (oldId == 0)
        throw CPException(1);
    std::function<void(Operation&)> edit;
    ZEBOperationEntry::SetMaker([&edit](ZEBCompteGroup*, ZEBCompte&, bool) {
        return std::unique_ptr<ZEBOperationEntry>(new Entry(edit));
    });
    CPActionHandler actions(nullptr);
    child.Arm();
    if (!child.Runs(1))
        return;
    bool done = false;
    if (how == "add") {
        edit = [&old](Operation& op) {
            PString::FromUTF8("Virement épargne").CopyTo(op.libelle);
            op.montant = -75.5;
            op.date = old.date;
            op.mois = old.mois;
            op.status = kOpEngage;
            op.virementId = old.virementId;
        };
        done = Routed([&] { return actions.SubmitAction(new ZEBCompteAddOperationsAction(*account, false)); });
    } else if (how == "edit") {
        edit = [](Operation& op) { op.montant = -90.25; };
        done = Routed([&] { return actions.SubmitAction(new ZEBCompteEditOperationAction(*account, oldId, nullptr)); });
    } else {
        done = Routed([&] { return actions.SubmitAction(new ZEBCompteDeleteOperationAction(*account, oldId)); });
    }
    child.Answer(1, done);
    ZEBOperationEntry::SetMaker(nullptr);
}

// --- An operation of three parts deleted ------------------------------------------------------

void MakeSplitGroup(const std::string& root, OtherAccount)
{
    MakeGroup(root, {"Courant.zebcompte"}, [](AccountsContainer&, std::vector<ZEBCompte*>& a) {
        ZEBCompte& account = *a[0];
        AddOperation(account, "Loyer", -500, 1);
        const UInt32 courses = AddOperation(account, "Courses", -60, 2);
        for (const char* part : {"Viande", "Fruits", "Pain"}) {
            Operation op;
            account.GetOperation(courses, op);
            SousOperation sop;
            SousOperation::InitFromOperation(sop, op);
            PString::FromUTF8(part).CopyTo(sop.libelle);
            sop.montant = -20;
            UInt32 sid = 0;
            account.AddSousOperation(courses, sop, sid);
        }
        AddOperation(account, "Salaire", 1000, 3);
    });
}

// "Courses" deleted as "Effacer" of the operations list does it, answered "Oui"; with
// undo, that deletion made first, then undone (and redone).
void DeleteSplit(FaultChild& child, bool undo, bool redo)
{
    AccountsContainer& container = NewProgram();
    ZEBCompte* account = OpenFirstAccount(container, child);
    if (!account)
        throw CPException(1);
    Operation op;
    const UInt32 id = FindOperation(*account, "Courses", op);
    auto* list = new ZEBCompteList(*account);
    KillListSelection selection;
    list->SetView(&selection);
    list->SetDisplayGroups(false);
    list->ShowAllAndRebuild();
    for (UInt32 row = 1; row <= list->CountRows(); ++row) {
        const ListDataItem item = list->GetRow(row);
        if (item.type == kListDataOperation && item.data.op.op == id)
            selection.lines.insert(long(row) - 1);
    }
    if (undo) {
        if (!list->RunCommand(15))
            throw CPException(1);
        child.Arm();
        if (child.Runs(1) && child.Answer(1, RunListCommand(*list, kCPUndoCommand)) && redo && child.Runs(2))
            child.Answer(2, RunListCommand(*list, kCPUndoCommand));
    } else {
        child.Arm();
        if (child.Runs(1))
            child.Answer(1, RunListCommand(*list, 15));
    }
    list->SetView(nullptr);
}

} // namespace

std::vector<FaultWriter> FaultDocumentWriters()
{
    std::vector<FaultWriter> writers;
    const std::vector<OtherAccount> everyState = {OtherAccount::kOpen, OtherAccount::kClosed, OtherAccount::kBusy};

    // "Fichier › Importer…" of the operations list: twenty purchases of a QIF.
    {
        FaultWriter w;
        w.name = "list-import-qif";
        w.make = [](const std::string& root, OtherAccount) {
            MakeGroup(root, {"Courant.zebcompte"}, [](AccountsContainer&, std::vector<ZEBCompte*>& a) {
                AddOperation(*a[0], "Avant", -10, 1);
            });
            WriteFile(root + "/fichiers/achats.qif", PurchasesQIF(20));
        };
        w.run = [](FaultChild& child) { ImportIntoFirstAccount(child, "fichiers/achats.qif"); };
        w.picture = GroupFolderPicture;
        writers.push_back(std::move(w));
    }
    // The same of six operations, two of them transfers to the group's other account.
    {
        FaultWriter w;
        w.name = "list-import-transfers";
        w.states = everyState;
        w.otherFile = "compte/Livret bleu.zebcompte";
        w.alerts = {kBusyAccount};
        w.make = [](const std::string& root, OtherAccount) {
            MakeGroup(root, {"Courant.zebcompte", "Livret bleu.zebcompte"},
                      [](AccountsContainer&, std::vector<ZEBCompte*>& a) { AddOperation(*a[0], "Avant", -10, 1); });
            WriteFile(root + "/fichiers/virements.qif", TransfersQIF());
        };
        w.run = [](FaultChild& child) { ImportIntoFirstAccount(child, "fichiers/virements.qif"); };
        w.picture = GroupFolderPicture;
        writers.push_back(std::move(w));
    }
    // A transfer entered, its amount changed, deleted, in the operation dialog.
    for (const char* how : {"add", "edit", "delete"}) {
        FaultWriter w;
        w.name = std::string("transfer-") + how;
        w.states = everyState;
        w.otherFile = "compte/Livret bleu.zebcompte";
        w.alerts = {kBusyAccount};
        w.make = MakeTransferGroup;
        w.run = [how = std::string(how)](FaultChild& child) { TransferAction(child, how); };
        w.picture = GroupFolderPicture;
        writers.push_back(std::move(w));
    }
    // An operation of three parts deleted by "Effacer", that undone, and redone.
    for (const auto& [name, undo, redo] : {std::tuple{"split-delete", false, false},
                                           std::tuple{"split-delete-undo", true, false},
                                           std::tuple{"split-delete-undo-redo", true, true}}) {
        FaultWriter w;
        w.name = name;
        w.steps = redo ? 2 : 1;
        w.make = MakeSplitGroup;
        w.run = [undo = undo, redo = redo](FaultChild& child) { DeleteSplit(child, undo, redo); };
        w.picture = GroupFolderPicture;
        writers.push_back(std::move(w));
    }
    return writers;
}
