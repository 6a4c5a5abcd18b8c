// zeb_full_disk_child <group file>: opens the group's first account, then, with the fault
// shim armed on a disk that fills up at its ZEB_ENOSPC_AT-th file-system call (see
// FaultShim.cpp), works on it through its operations list as its user would: new
// operations entered one after another in "Nouvelles opérations…", an operation
// changed in its dialog, two sub-operations entered for another, that one deleted with
// them ("Effacer", answered "Oui"), more new operations, the twelve months of 2024 of the
// group's first budget item stored as one change, then the account and the group closed,
// the disk still full.
// On its standard output: "! <change>" once a change was shown done (a new operation
// once the dialog asks for the next one, any other change once its command returned
// without a word), "? <change>" before it, "E <message>" for every alert, and before
// the closes "L <label>|<amount>|<sub-operations>" for each operation its list shows and
// "G <amount>" for each month of the budget item.
// Exit 0 once it has closed, 2 on a failure.
#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "account/ZEBCompte.h"
#include "account/ZEBContainer.h"
#include "account/actions/ZEBOperationEntry.h"
#include "core/CPException.h"
#include "core/CPServices.h"
#include "core/files/CPFileSpec.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserPostesSet.h"
#include "group/ZEBUserStoreBatch.h"
#include "group/ZEBUserTotaux.h"
#include "modules/list/ZEBCompteList.h"
#include "shell/AccountsContainer.h"
#include "tests/killsafety/KillChild.h"
#include "tests/killsafety/KillListSelection.h"
#include "tests/ui/support/FakePlatform.h"

namespace {

void Say(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

std::string Cents(double amount)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

// The user: "Oui" to every question, every alert written out.
class User : public CPHeadlessServices {
public:
    int alerts = 0;
    bool Ask(CPAlertKind, const PString& message, const PString&, const PString&) override
    {
        Say("Q " + message.ToUTF8());
        return true;
    }
    void Alert(CPAlertKind, const PString& message) override
    {
        ++alerts;
        Say("E " + message.ToUTF8());
    }
};

using Selection = KillListSelection;

// What the dialogs are to answer next: labels and amounts of new operations (then a
// cancel), the amount of an operation changed, amounts of new sub-operations.
struct Script {
    std::vector<std::pair<std::string, double>> operations;
    double changedAmount = 0;
    std::vector<double> parts;
    std::string pending;   // the new operation last accepted, shown once asked for the next
    std::string partsOf;
};
Script gScript;

class OperationDialog : public ZEBOperationEntry {
public:
    bool Run(ZEBEntryMode mode, UInt32, Operation& op, bool& keepEditing, bool&, CPResID&,
             ZEBOperationAttachments&, UInt8, CPArray_T<ZEBTVAMultipleItem>&, PString&, SInt16*) override
    {
        keepEditing = false;
        if (mode == ZEBEntryMode::kModify) {
            if (gScript.changedAmount == 0)
                return false;
            op.montant = gScript.changedAmount;
            gScript.changedAmount = 0;
            return true;
        }
        if (!gScript.pending.empty())
            Say("! A " + gScript.pending);
        gScript.pending.clear();
        if (gScript.operations.empty())
            return false;
        const auto [label, amount] = gScript.operations.front();
        gScript.operations.erase(gScript.operations.begin());
        PString::FromUTF8(label).CopyTo(op.libelle);
        op.montant = amount;
        op.date = CPMakeDate(12, 5, 2025);
        Say("? A " + label + " " + Cents(amount));
        gScript.pending = label;
        return true;
    }
};

class SousOperationDialog : public ZEBSsOperationEntry {
public:
    int given = 0;
    bool Run(ZEBEntryMode, const Operation&, SousOperation& sop, CPResID) override
    {
        if (given > 0)
            Say("! S " + gScript.partsOf + " " + std::to_string(given));
        if (gScript.parts.empty())
            return false;
        sop.montant = gScript.parts.front();
        gScript.parts.erase(gScript.parts.begin());
        PString::FromUTF8("Part").CopyTo(sop.libelle);
        ++given;
        Say("? S " + gScript.partsOf + " " + std::to_string(given));
        return true;
    }
};

std::string LabelOf(const Operation& op) { return PString(op.libelle).ToUTF8(); }

// The line of the operation of that label in the list, -1 when none.
long LineOf(ZEBCompteList& list, ZEBCompte& account, const std::string& label)
{
    for (UInt32 row = 1; row <= list.CountRows(); ++row) {
        const ListDataItem item = list.GetRow(row);
        if (item.type != kListDataOperation)
            continue;
        Operation op;
        account.GetOperation(item.data.op.op, op);
        if (LabelOf(op) == label)
            return long(row) - 1;
    }
    return -1;
}

// A command of the list on the operation of that label; "!" when it returned without an
// alert.
void RunOn(ZEBCompteList& list, Selection& selection, ZEBCompte& account, User& user, const std::string& label,
           CPCommand command, const std::string& change)
{
    selection.lines.clear();
    const long line = LineOf(list, account, label);
    if (line < 0)
        return;
    selection.lines.insert(line);
    Say("? " + change);
    const int before = user.alerts;
    list.RunCommand(command);
    if (user.alerts == before)
        Say("! " + change);
}

void NewOperations(ZEBCompteList& list, const std::vector<std::string>& labels, double first)
{
    double amount = first;
    for (const std::string& label : labels) {
        gScript.operations.emplace_back(label, amount);
        amount -= 1.25;
    }
    list.RunCommand(3100);
    gScript.operations.clear();
    gScript.pending.clear();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    try {
        User user;
        CPSetServices(&user);
        FakePlatform platform;
        ZEBOperationEntry::SetMaker([](ZEBCompteGroup*, ZEBCompte&, bool) {
            return std::unique_ptr<ZEBOperationEntry>(new OperationDialog);
        });
        ZEBSsOperationEntry::SetMaker([](ZEBCompteGroup*, ZEBCompte&) {
            return std::unique_ptr<ZEBSsOperationEntry>(new SousOperationDialog);
        });
        AccountsContainer container;
        ZEBCompte* account = KillChildOpenFirstAccount(container, argv[1]);
        if (!account)
            return 2;
        auto* list = new ZEBCompteList(*account);
        Selection selection;
        list->SetView(&selection);
        list->SetDisplayGroups(false);
        list->ShowAllAndRebuild();

        KillChildCall("zeb_fault_arm");
        NewOperations(*list, {"Essai A", "Essai B", "Essai C", "Essai D", "Essai E", "Essai F"}, -10);
        gScript.changedAmount = -99.5;
        RunOn(*list, selection, *account, user, "Essai B", 3000, "M Essai B -99.50");
        gScript.parts = {-4, -3};
        gScript.partsOf = "Essai C";
        RunOn(*list, selection, *account, user, "Essai C", 3101, "T Essai C");
        RunOn(*list, selection, *account, user, "Essai C", 15, "D Essai C");
        NewOperations(*list, {"Essai G", "Essai H", "Essai I"}, -20);
        ZEBUserPreferences& group = *container.Group();
        const ResID item = group.GetPostes()->IdAt(1);
        Say("? B -250.00");
        {
            ZEBUserStoreBatch batch(&group);
            for (SInt16 m = 1; m <= 12; ++m)
                group.GetTotaux()->SetBudgetAmount(item, m, 2024, -250.0);
            if (batch.End())
                Say("! B -250.00");
        }
        for (SInt16 m = 1; m <= 12; ++m)
            Say("G " + Cents(group.GetTotaux()->GetBudgetAmount(item, m, 2024)));

        // What the list shows, read from the account it shows.
        for (UInt32 row = 1; row <= list->CountRows(); ++row) {
            const ListDataItem item = list->GetRow(row);
            if (item.type != kListDataOperation)
                continue;
            Operation op;
            account->GetOperation(item.data.op.op, op);
            Say("L " + LabelOf(op) + "|" + Cents(op.montant) + "|" + std::to_string(op.sousOpsNbr));
        }
        list->SetView(nullptr);
        delete list;
        container.CloseAccount(account);
        container.CloseGroup();
        KillChildCall("zeb_fault_disarm");
        if (auto calls = reinterpret_cast<long (*)()>(::dlsym(RTLD_DEFAULT, "zeb_fault_calls")))
            Say("calls " + std::to_string(calls()));
    } catch (...) {
        std::fprintf(stderr, "zeb_full_disk_child: failure\n");
        return 2;
    }
    return 0;
}
