// zeb_split_kill_child <group file> <step>: opens the group's first account, whose
// operation "Courses" holds three sub-operations, then, with the fault shim armed (see
// FaultShim.cpp), runs one step on it: "store" deletes it through the account,
// "action" through an undoable deletion, "list" as "Effacer" (15) on its row of the
// operations list answered "Oui". With "-undo" the deletion, made before the shim is
// armed, is undone (the operation and its sub-operations added back); with
// "-undo-redo" it is undone, then redone.
// Once the step has answered, it writes the number of file-system calls it made into
// "<group file>.calls" and kills itself: a program killed after the step, that never
// closes. Exit 2 on a failure.
#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "account/ZEBCompte.h"
#include "account/ZEBContainer.h"
#include "account/actions/ZEBCompteDeleteOperationAction.h"
#include "core/CPCommandHandler.h"
#include "core/CPException.h"
#include "core/CPServices.h"
#include "core/files/CPFileSpec.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserPreferences.h"
#include "modules/list/ZEBCompteList.h"
#include "shell/AccountsContainer.h"
#include "tests/killsafety/KillChild.h"
#include "tests/killsafety/KillListSelection.h"
#include "tests/killsafety/KillOperations.h"
#include "tests/ui/support/FakePlatform.h"

namespace {

// The user: answers "Oui" to the confirmation of the deletion.
class User : public CPHeadlessServices {
public:
    bool Ask(CPAlertKind, const PString&, const PString&, const PString&) override { return true; }
};

using Selection = KillListSelection;

UInt32 FindOperation(ZEBCompte& account, const char* label)
{
    Operation op;
    UInt32 id = 0;
    for (bool more = account.FirstOperation(op, id); more; more = account.NextOperation(op, id))
        if (PString(op.libelle).ToUTF8() == label)
            return id;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const std::string step = argv[2];
    const bool undo = step.find("-undo") != std::string::npos;
    const bool redo = step.find("-redo") != std::string::npos;
    try {
        User user;
        CPSetServices(&user);
        FakePlatform platform;
        AccountsContainer container;
        ZEBCompte* account = KillChildOpenFirstAccount(container, argv[1]);
        if (!account)
            return 2;
        const UInt32 id = FindOperation(*account, "Courses");
        if (id == 0)
            return 2;
        bool done = false;
        if (step == "store") {
            KillChildCall("zeb_fault_arm");
            account->DeleteOperation(id);
            done = true;
        } else if (step.rfind("action", 0) == 0) {
            ZEBCompteDeleteOperationAction action(*account, id);
            if (!undo)
                KillChildCall("zeb_fault_arm");
            done = action.Do();
            if (done && undo) {
                if (!redo)
                    KillChildCall("zeb_fault_arm");
                done = action.Undo();
                if (done && redo) {
                    KillChildCall("zeb_fault_arm");
                    done = action.Redo();
                }
            }
        } else if (step.rfind("list", 0) == 0) {
            auto* list = new ZEBCompteList(*account);
            Selection selection;
            ShowAllChoosing(*list, selection, id);
            if (!undo)
                KillChildCall("zeb_fault_arm");
            done = !selection.lines.empty() && list->RunCommand(15);
            if (done && undo) {
                if (!redo)
                    KillChildCall("zeb_fault_arm");
                done = list->RunCommand(kCPUndoCommand);
                if (done && redo) {
                    KillChildCall("zeb_fault_arm");
                    done = list->RunCommand(kCPUndoCommand);
                }
            }
            list->SetView(nullptr);
        }
        return KillChildEnd(argv[1], done);
    } catch (...) {
        std::fprintf(stderr, "zeb_split_kill_child: failure\n");
        return 2;
    }
    return 2;
}
