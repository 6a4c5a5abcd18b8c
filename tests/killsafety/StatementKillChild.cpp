// zeb_statement_kill_child <group file> <step> <statement file>: opens the group's first
// account and its statement page, then, with the fault shim armed (see FaultShim.cpp),
// runs one step: "import" imports the statement file, "add" adds every line to check
// as reconciled operations (3407), "pointer" reconciles the first line with the first
// operation (3402), "card-add" adds every card line of the card consultation (3407);
// with "-undo" and "-undo-redo" the action is undone, then redone.
// Once the step has answered, it writes the number of file-system calls it made into
// "<group file>.calls" and kills itself: a program killed after the step, that never
// closes. Exit 2 on a failure.
#include <cstdio>
#include <cstring>
#include <string>

#include "account/ZEBCompte.h"
#include "account/ZEBContainer.h"
#include "core/CPCommandHandler.h"
#include "core/CPException.h"
#include "core/files/CPFileSpec.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserPreferences.h"
#include "modules/statements/ZEBCompteTel.h"
#include "shell/AccountsContainer.h"
#include "tests/killsafety/KillChild.h"
#include "tests/ui/support/FakePlatform.h"

namespace {

class Page : public ZEBCompteTel {
public:
    using ZEBCompteTel::ZEBCompteTel;
    CPPopUpButton* GetCardPopup() override { return nullptr; }
    CPPopUpButton* GetColorPopup() override { return nullptr; }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const std::string step = argv[2];
    try {
        FakePlatform platform;
        AccountsContainer container;
        ZEBCompte* account = KillChildOpenFirstAccount(container, argv[1]);
        if (!account)
            return 2;
        auto* page = new Page(*account);
        page->OpenModule(nullptr);
        // "card-...": in the card consultation of the current card.
        if (step.rfind("card-", 0) == 0)
            page->EnterCardMode();
        KillChildCall("zeb_fault_arm");
        bool done = false;
        if (step == "import") {
            CPFileSpec store;
            page->GetStoreFile(store);
            done = !page->ImportStatement(store, CPFileSpecFromString(argv[3]), false, false).failed;
        } else if (step.rfind("add", 0) == 0 || step.rfind("card-add", 0) == 0) {
            std::vector<UInt32> all;
            for (UInt32 i = 1; i <= page->GetDisplayedLines().GetCount(); ++i)
                all.push_back(i);
            page->SelectLines(all);
            done = page->TryCommand(3407);
        } else if (step.rfind("pointer", 0) == 0) {
            page->SelectResult(1, {1});
            done = page->TryCommand(3402);
        }
        // "-undo", "-undo-redo": Undo, then Redo, as the Edit menu runs them.
        if (done && step.find("undo") != std::string::npos) {
            done = page->GetUndoHandler().RunCommand(kCPUndoCommand);
            if (done && step.find("redo") != std::string::npos)
                done = page->GetUndoHandler().RunCommand(kCPUndoCommand);
        }
        return KillChildEnd(argv[1], done);
    } catch (...) {
        std::fprintf(stderr, "zeb_statement_kill_child: failure\n");
        return 2;
    }
    return 2;
}
