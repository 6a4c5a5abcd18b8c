// The writers the fault harness runs (see FaultHarness.h), each: its folder, its steps
// through the program's own objects, and what a restarted program finds.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>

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
#include "modules/statements/ZEBCompteTel.h"
#include "records/Operation.h"
#include "records/SousOperation.h"
#include "shell/AccountsContainer.h"
#include "tests/killsafety/FaultFolders.h"
#include "tests/killsafety/FaultHarness.h"
#include "tests/killsafety/FaultPictures.h"
#include "tests/killsafety/KillListSelection.h"
#include "tests/killsafety/KillOperations.h"
#include "tests/support/ImportColumns.h"
#include "tests/support/ScriptedServices.h"
#include "core/CPPlatformBridges.h"
#include "core/files/CPFileHead.h"
#include "core/files/CPFileOperations.h"
#include "core/streams/CPHandleStream.h"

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

// The first account of the child's group opened by a new program, with its live
// operation of that label read into op and its id; throws when either is not there.
ZEBCompte* OpenedWithOperation(FaultChild& child, const std::string& label, Operation& op, UInt32& id)
{
    ZEBCompte* account = OpenFirstAccount(NewProgram(), child);
    if (!account)
        throw CPException(1);
    id = FindLiveOperation(*account, label, op);
    if (id == 0)
        throw CPException(1);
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

// What the operations list does with a file: "import" it as "Fichier › Importer…" does
// (a text's columns mapped by the titles of its first line), "undo" that import made
// before the steps, "paste" its text ("Coller", answered "OK"), "drop" it onto the list.
void ListStep(FaultChild& child, const std::string& how, const std::string& file)
{
    CPImportDialog::SetRunner(AnswerColumnsByTitles);
    AccountsContainer& container = NewProgram();
    ZEBCompte* account = OpenFirstAccount(container, child);
    if (!account)
        throw CPException(1);
    auto* list = new ZEBCompteList(*account);
    const CPFileSpec spec = CPFileSpecFromString(child.Path(file));
    std::string text;
    CPReadFileHeadOrThrow(spec, 1 << 24, text);
    if (how == "undo" && !list->ImportFile(spec, false))
        throw CPException(1);
    child.Arm();
    if (!child.Runs(1))
        return;
    bool done = false;
    if (how == "import") {
        // An XMD file's merge is no undo step: it answers false once through, which its
        // operations in the account tell.
        const size_t before = LiveOperations(*account);
        const bool xmd = CPFileHasExtension(spec, PString(".xmd"), false);
        done = Routed([&] { return list->ImportFile(spec, false); }) || (xmd && LiveOperations(*account) > before);
    } else if (how == "undo") {
        // Done as the list shows it: the import undone, its redo offered.
        RunListCommand(*list, kCPUndoCommand);
        done = list->GetUndoHandler().CanRedo();
    } else if (how == "paste") {
        CPPutScrap('TEXT', text.data(), UInt32(text.size()));
        done = Routed([&] { return list->Paste(); });
    } else if (how == "drop") {
        CPHandleStream stream;
        CPStreamWriteBytes(stream, text.data(), UInt32(text.size()));
        done = Routed([&] { return list->PostDropAction(stream); });
    }
    child.Answer(1, done);
    CPImportDialog::SetRunner(nullptr);
}

void ImportIntoFirstAccount(FaultChild& child, const std::string& file) { ListStep(child, "import", file); }

// --- The statement page ----------------------------------------------------------------------

class StatementPage : public ZEBCompteTel {
public:
    using ZEBCompteTel::ZEBCompteTel;
    CPPopUpButton* GetCardPopup() override { return nullptr; }
    CPPopUpButton* GetColorPopup() override { return nullptr; }
};

// A bank statement of thirty lines, "LIGNE 1" to "LIGNE 30".
std::string ThirtyLinesQIF()
{
    std::string text = "!Type:Bank\n";
    for (int i = 1; i <= 30; ++i)
        text += "D" + std::to_string(i % 28 + 1) + "/01/2025\nT-" + std::to_string(i) + ".00\nPLIGNE " +
                std::to_string(i) + "\n^\n";
    return text;
}

// The statement imported on the page of "Courant" (before the shim is armed), then every
// line to check added directly ("Ajouter directement") as one change.
void AddStatementLines(FaultChild& child)
{
    AccountsContainer& container = NewProgram();
    ZEBCompte* account = OpenFirstAccount(container, child);
    if (!account)
        throw CPException(1);
    auto* page = new StatementPage(*account);
    page->OpenModule(nullptr);
    CPFileSpec store;
    page->GetStoreFile(store);
    if (page->ImportStatement(store, CPFileSpecFromString(child.Path("fichiers/releve.qif")), false, false).failed)
        throw CPException(1);
    child.Arm();
    if (!child.Runs(1))
        return;
    std::vector<UInt32> all;
    for (UInt32 i = 1; i <= page->GetDisplayedLines().GetCount(); ++i)
        all.push_back(i);
    page->SelectLines(all);
    // The command runs as the menu runs it: done when it gave no alert.
    const int alerts = FaultChild::Alerts();
    const bool ran = Routed([&] { return page->TryCommand(3407); });
    child.Answer(1, ran && FaultChild::Alerts() == alerts);
}

std::string Purchase(int i) { return "Achat " + std::to_string(i); }

// The group of "Courant" holding "Avant", the files beside it: the same twenty purchases
// as QIF (the fifth split in two), tab text in Mac Roman with its titles, text in the
// order of every field (as pasted and dropped text is read), another account's file (a
// savings account holding securities) and its XMD.
void MakePurchasesGroup(const std::string& root, OtherAccount)
{
    MakeGroup(root, {"Courant.zebcompte"}, [](AccountsContainer&, std::vector<ZEBCompte*>& a) {
        AddOperation(*a[0], "Avant", -10, 1);
    });
    std::string text = "Date\tLibell\x8E\tMontant\tCat\x8Egorie\r\n", fields;
    for (int i = 1; i <= 20; ++i) {
        const int day = 1 + i % 28;
        const std::string cents = std::to_string(100 + i % 100).substr(1);
        text += std::to_string(day) + "/03/2025\t" + Purchase(i) + "\t-" + std::to_string(i) + "," + cents + "\tCat " +
                std::to_string(i % 3) + "\r\n";
        fields += std::to_string(day) + "/03/2025\t\t" + Purchase(i) + "\tCat " + std::to_string(i % 3) +
                  "\t\t\t\t\t\t-" + std::to_string(i) + "," + cents + "\r\n";
    }
    WriteFile(root + "/fichiers/achats.qif", PurchasesQIF(20));
    WriteFile(root + "/fichiers/achats.txt", text);
    WriteFile(root + "/fichiers/achats-champs.txt", fields);
    AccountsContainer container;
    ZEBContainer::SetCurrent(&container);
    ASSERT_TRUE(container.OpenGroupFile(CPFileSpecFromString(root + "/compte/Famille"), false));
    ZEBCompte* other = nullptr;
    ASSERT_TRUE(container.CreateAccountFile(CPFileSpecFromString(root + "/fichiers/Source.zebcompte"), false, false,
                                            other));
    for (int i = 1; i <= 20; ++i)
        AddOperation(*other, Purchase(i), -(i + (i % 100) / 100.0), 1 + i % 28);
    other->SetAccountType(kCompteEpargne);
    other->SetSecuritiesAccount(true, false);
    FaultServices()->ExpectSaveFile(root + "/fichiers/achats.xmd");
    other->ExportXMD(false);
    container.CloseAccount(other);
    container.CloseGroup();
    ZEBContainer::SetCurrent(nullptr);
}

// The restarted program imports the file again: when its operations are there, it says
// so and the user answers not to add them again (and an XMD's merge says it is over).
std::string ImportAgain(const std::string& root, const std::string& file, size_t count)
{
    ScriptedServices& services = *FaultServices();
    CPImportDialog::SetRunner(AnswerColumnsByTitles);
    {
        AccountsContainer container;
        ZEBContainer::SetCurrent(&container);
        EXPECT_TRUE(container.OpenGroupFile(CPFileSpecFromString(root + "/compte/Famille"), false));
        auto* account = container.Group() ? dynamic_cast<ZEBCompte*>(container.Group()->GetAccounts().OpenAccount(1))
                                          : nullptr;
        if (account) {
            size_t held = 0;
            Operation op;
            UInt32 id = 0;
            for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id))
                held += !op.header.deleted && PString(op.libelle).ToUTF8().rfind("Achat ", 0) == 0 ? 1 : 0;
            if (held > 0)
                services.ExpectAsk("Les " + std::to_string(count) + " opérations du fichier « " +
                                       fs::path(file).filename().string() + " » sont déjà dans le compte",
                                   false);
            if (file.ends_with(".xmd"))
                services.ExpectAlert("Import du compte terminé.");
            auto* list = new ZEBCompteList(*account);
            list->ImportFile(CPFileSpecFromString(root + "/" + file), false);
            services.VerifyAllConsumed();
            delete list;
        }
        container.CloseAllAccounts();
        container.CloseGroup();
        ZEBContainer::SetCurrent(nullptr);
    }
    CPImportDialog::SetRunner(nullptr);
    return GroupFolderPicture(root, OtherAccount::kNone);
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
    Operation old;
    UInt32 oldId = 0;
    ZEBCompte* account = OpenedWithOperation(child, "Virement ancien", old, oldId);
    std::function<void(Operation&)> edit;
    ZEBOperationEntry::SetMaker([&edit](ZEBCompteGroup*, ZEBCompte&, bool) {
        return std::unique_ptr<ZEBOperationEntry>(new KillOperationEntry(edit));
    });
    CPActionHandler actions(nullptr);
    child.Arm();
    if (!child.Runs(1))
        return;
    bool done = false;
    if (how == "add") {
        edit = TransferBeside(old);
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
    const UInt32 id = FindLiveOperation(*account, "Courses", op);
    auto* list = new ZEBCompteList(*account);
    KillListSelection selection;
    ShowAllChoosing(*list, selection, id);
    // Done as the list shows it: the operation gone, or back with its undo's redo offered.
    auto gone = [&] { return FindLiveOperation(*account, "Courses", op) == 0; };
    CPActionHandler& undoing = list->GetUndoHandler();
    if (undo) {
        if (!list->RunCommand(15))
            throw CPException(1);
        child.Arm();
        if (child.Runs(1)) {
            RunListCommand(*list, kCPUndoCommand);
            if (child.Answer(1, !gone() && undoing.CanRedo()) && redo && child.Runs(2)) {
                RunListCommand(*list, kCPUndoCommand);
                child.Answer(2, gone() && undoing.CanUndo());
            }
        }
    } else {
        child.Arm();
        if (child.Runs(1)) {
            RunListCommand(*list, 15);
            child.Answer(1, gone());
        }
    }
    list->SetView(nullptr);
}

} // namespace

namespace {

// "Courses" deleted through the account's store ("store"), or through an undoable
// deletion, undone ("action-undo", the deletion done first) or redone
// ("action-undo-redo", done and undone first).
void DeleteSplitAction(FaultChild& child, const std::string& how)
{
    Operation op;
    UInt32 id = 0;
    ZEBCompte* account = OpenedWithOperation(child, "Courses", op, id);
    if (how == "store") {
        child.Arm();
        if (child.Runs(1))
            child.Answer(1, Routed([&] {
                account->DeleteOperation(id);
                return true;
            }));
        return;
    }
    auto* action = new ZEBCompteDeleteOperationAction(*account, id);
    if (how != "action" && !action->Do())
        throw CPException(1);
    if (how == "action-undo-redo" && !action->Undo())
        throw CPException(1);
    child.Arm();
    if (child.Runs(1))
        child.Answer(1, Routed([&] {
            return how == "action" ? action->Do() : how == "action-undo" ? action->Undo() : action->Redo();
        }));
}

// The changes of an account's edits, drawn from a seed: additions (some with a
// sub-operation), changes and deletions of its live operations, each one call of the
// account's store.
struct Edit {
    char kind;        // 'A' added, 'S' its sub-operation, 'M' changed, 'D' deleted
    double amount;
    size_t target;    // of 'M' and 'D': its place among the live operations
    int status;
    int day, month;
};

std::vector<Edit> AccountEdits(unsigned seed, size_t live)
{
    std::mt19937 random(seed);
    std::vector<Edit> edits;
    for (int step = 0; step < 60; ++step) {
        const int draw = int(random() % 10);
        // Amounts in cents, so that they print and read back exactly.
        const double amount = double(SInt32(random() % 200001) - 100000) / 100.0;
        if (draw < 5 || live < 3) {
            const int status = int(random() % 3);
            const int day = int(1 + random() % 28), month = int(1 + random() % 12);
            edits.push_back({'A', amount, 0, status, day, month});
            if (draw == 0)
                edits.push_back({'S', amount, 0, 0, 0, 0});
            ++live;
        } else if (draw < 8) {
            const size_t target = random() % live;
            const int status = int(random() % 3);
            edits.push_back({'M', amount, target, status, 0, 0});
        } else {
            edits.push_back({'D', 0, size_t(random() % live), 0, 0, 0});
            --live;
        }
    }
    return edits;
}

constexpr size_t kEditedOperations = 8;

void MakeEditedAccount(const std::string& root, OtherAccount)
{
    MakeGroup(root, {"Courant.zebcompte"}, [](AccountsContainer&, std::vector<ZEBCompte*>& a) {
        for (size_t i = 0; i < kEditedOperations; ++i) {
            Operation op = NewOperation("Avant " + std::to_string(i + 1), -12.5 * double(i + 1), int(i + 1));
            op.status = OpStatus(i % 3);
            UInt32 id = 0;
            a[0]->AddOperation(op, id);
        }
    });
}

// The edits one after another, then the account and the group closed (the last step).
void EditAccount(FaultChild& child, unsigned seed)
{
    AccountsContainer& container = NewProgram();
    ZEBCompte* account = OpenFirstAccount(container, child);
    if (!account)
        throw CPException(1);
    std::vector<UInt32> live;
    Operation op;
    UInt32 id = 0;
    for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id))
        live.push_back(id);
    const std::vector<Edit> edits = AccountEdits(seed, live.size());
    child.Arm();
    int step = 0;
    UInt32 added = 0;
    for (const Edit& e : edits) {
        if (!child.Runs(++step))
            return;
        bool done = false;
        if (e.kind == 'A') {
            Operation op = NewOperation("Ajout", e.amount, e.day, e.month);
            op.status = OpStatus(e.status);
            done = Routed([&] {
                account->AddOperation(op, added);
                return true;
            });
            if (done)
                live.push_back(added);
        } else if (e.kind == 'S') {
            done = Routed([&] {
                SousOperation sop;
                SousOperation::Init(sop);
                sop.montant = e.amount;
                UInt32 sid = 0;
                account->AddSousOperation(added, sop, sid);
                return true;
            });
        } else if (e.kind == 'M') {
            done = Routed([&] {
                Operation changed;
                account->GetOperation(live[e.target], changed);
                changed.montant = e.amount;
                changed.status = OpStatus(e.status);
                PString::FromUTF8("Modifiée").CopyTo(changed.libelle);
                account->ModifyOperation(live[e.target], changed);
                return true;
            });
        } else {
            done = Routed([&] {
                account->DeleteOperation(live[e.target]);
                return true;
            });
            if (done)
                live.erase(live.begin() + long(e.target));
        }
        if (!child.Answer(step, done))
            return;
    }
    if (child.Runs(++step)) {
        container.CloseAccount(account);
        container.CloseGroup();
        child.Answer(step, true);
    }
}

} // namespace

std::vector<FaultWriter> FaultDocumentWriters()
{
    std::vector<FaultWriter> writers;
    const std::vector<OtherAccount> everyState = {OtherAccount::kOpen, OtherAccount::kClosed, OtherAccount::kBusy};

    // The operations list's imports of twenty purchases: "Fichier › Importer…" of each kind
    // of file, its undo, the same text pasted and dropped. Done again after any fault, the
    // import adds them, or, when they are there, says so and adds nothing.
    const struct {
        const char* name;
        const char* how;
        const char* file;
        const char* again;
    } imports[] = {{"list-import-qif", "import", "fichiers/achats.qif", "fichiers/achats.qif"},
                   {"list-import-text", "import", "fichiers/achats.txt", "fichiers/achats.txt"},
                   {"list-import-xmd", "import", "fichiers/achats.xmd", "fichiers/achats.xmd"},
                   {"list-import-account", "import", "fichiers/Source.zebcompte", "fichiers/Source.zebcompte"},
                   {"list-import-undo-qif", "undo", "fichiers/achats.qif", "fichiers/achats.qif"},
                   {"list-import-undo-text", "undo", "fichiers/achats.txt", "fichiers/achats.txt"},
                   {"list-paste", "paste", "fichiers/achats-champs.txt", "fichiers/achats.txt"},
                   {"list-drop", "drop", "fichiers/achats-champs.txt", "fichiers/achats.txt"}};
    for (const auto& i : imports) {
        FaultWriter w;
        w.name = i.name;
        w.make = MakePurchasesGroup;
        w.run = [how = std::string(i.how), file = std::string(i.file)](FaultChild& child) { ListStep(child, how, file); };
        w.picture = GroupFolderPicture;
        w.retry = [again = std::string(i.again)](const std::string& root, OtherAccount) {
            return ImportAgain(root, again, 20);
        };
        if (std::string(i.file).ends_with(".xmd"))
            w.alerts = {"Import du compte terminé."};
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
        w.retry = [](const std::string& root, OtherAccount) { return ImportAgain(root, "fichiers/virements.qif", 6); };
        writers.push_back(std::move(w));
    }
    // The statement page's "Ajouter directement" of thirty lines: all booked or none.
    {
        FaultWriter w;
        w.name = "statement-add-directly";
        w.make = [](const std::string& root, OtherAccount) {
            MakeGroup(root, {"Courant.zebcompte"},
                      [](AccountsContainer&, std::vector<ZEBCompte*>& a) { AddOperation(*a[0], "Avant", -10, 1); });
            WriteFile(root + "/fichiers/releve.qif", ThirtyLinesQIF());
        };
        w.run = AddStatementLines;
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
    // The same deleted through the account's store, through an undoable deletion, undone
    // and redone.
    for (const char* how : {"store", "action", "action-undo", "action-undo-redo"}) {
        FaultWriter w;
        w.name = std::string("split-delete-") + how;
        w.make = MakeSplitGroup;
        w.run = [how = std::string(how)](FaultChild& child) { DeleteSplitAction(child, how); };
        w.picture = GroupFolderPicture;
        writers.push_back(std::move(w));
    }
    // An account's store: sixty changes drawn from a seed, each answered before the next,
    // then the account and the group closed.
    for (unsigned seed : {1u, 2u, 3u}) {
        FaultWriter w;
        w.name = "account-edits-" + std::to_string(seed);
        w.steps = int(AccountEdits(seed, kEditedOperations).size()) + 1;
        w.make = MakeEditedAccount;
        w.run = [seed](FaultChild& child) { EditAccount(child, seed); };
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
    for (FaultWriter& w : FaultGroupWriters())
        writers.push_back(std::move(w));
    return writers;
}
