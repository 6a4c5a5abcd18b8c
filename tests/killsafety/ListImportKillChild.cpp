// zeb_list_import_kill_child <group file> <step> <file>: opens the group's first account
// and its operations list, then, with the fault shim armed (see FaultShim.cpp), imports
// the file as "Fichier › Importer…" does. With "import-told" the standard output says
// "armed" just before the step, for a kill from outside at a moment of the test's
// choosing. Once the step has answered, it writes the number of file-system calls it made
// into "<group file>.calls" and kills itself: a program killed after the step, that never
// closes. Exit 2 on a failure. (The kills at each call of every import are the fault
// harness's, FaultHarness.h.)
#include <cstdio>
#include <string>

#include "account/ZEBCompte.h"
#include "core/CPServices.h"
#include "core/files/CPFileSpec.h"
#include "modules/list/ZEBCompteList.h"
#include "shell/AccountsContainer.h"
#include "tests/killsafety/KillChild.h"
#include "tests/support/ImportColumns.h"
#include "tests/ui/support/FakePlatform.h"

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const std::string step = argv[2];
    const CPFileSpec file = CPFileSpecFromString(argv[3]);
    try {
        CPHeadlessServices user;
        CPSetServices(&user);
        FakePlatform platform;
        CPImportDialog::SetRunner(AnswerColumnsByTitles);
        AccountsContainer container;
        ZEBCompte* account = KillChildOpenFirstAccount(container, argv[1]);
        if (!account || step.rfind("import", 0) != 0)
            return 2;
        auto* list = new ZEBCompteList(*account);
        if (step.find("-told") != std::string::npos) {
            std::printf("armed\n");
            std::fflush(stdout);
        }
        KillChildCall("zeb_fault_arm");
        const bool done = list->ImportFile(file, false);
        CPImportDialog::SetRunner(nullptr);
        return KillChildEnd(argv[1], done);
    } catch (...) {
        std::fprintf(stderr, "zeb_list_import_kill_child: failure\n");
        return 2;
    }
    return 2;
}
