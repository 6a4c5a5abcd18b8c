// zeb_list_import_kill_child <group file> <step> <file>: opens the group's first account
// and its operations list, then, with the fault shim armed (see FaultShim.cpp), runs one
// step: "import" imports the file as "Fichier › Importer…" does (a text file's columns
// mapped by the titles of its first line); "undo" imports it before the shim is armed,
// then undoes the import; "paste" pastes the file's text ("Coller", answered "OK"),
// "drop" drops it onto the list. The transfer steps run the operation actions of the
// program on the account's transfer "Virement ancien" to its other account (the file
// argument unused): "transfer-add" enters "Virement épargne" -75,50 to the same account
// in the operation dialog, "transfer-edit" changes the old one's amount to -90,25 there,
// "transfer-delete" deletes it, each answering "Oui" to the other account's question
// (to post it an event when the account is busy).
// With "-told" the standard output says "armed" just
// before the step, for a kill from outside at a moment of the test's choosing. Under the
// shim's full disk, a step that does not answer ends with exit 2 after its alerts.
// Once the step has answered, it writes the number of file-system calls it made into
// "<group file>.calls" and kills itself: a program killed after the step, that never
// closes. Exit 2 on a failure.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "account/ZEBCompte.h"
#include "account/actions/ZEBCompteAddOperationsAction.h"
#include "account/actions/ZEBCompteDeleteOperationAction.h"
#include "account/actions/ZEBCompteEditOperationAction.h"
#include "account/actions/ZEBOperationAttachments.h"
#include "account/actions/ZEBOperationEntry.h"
#include "core/CPActionHandler.h"
#include "core/CPCommandHandler.h"
#include "core/CPPlatformBridges.h"
#include "core/CPServices.h"
#include "core/files/CPFileHead.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFileSpec.h"
#include "core/streams/CPHandleStream.h"
#include "modules/list/ZEBCompteList.h"
#include "shell/AccountsContainer.h"
#include "tests/killsafety/KillChild.h"
#include "tests/killsafety/KillOperations.h"
#include "tests/support/ImportColumns.h"
#include "tests/ui/support/FakePlatform.h"

namespace {

// The user: answers "OK" to adding the pasteboard's operations, no to anything else;
// under a full disk, what the program tells is written on the standard output, a line
// each.
class User : public CPHeadlessServices {
public:
    bool Ask(CPAlertKind, const PString& message, const PString&, const PString&) override
    {
        const std::string text = message.ToUTF8();
        for (const char* yes : {"presse-papiers", "Créer l'opération", "Mettre à jour l'opération",
                                "Supprimer l'opération", "Confirmez-vous la suppression", "Poster un événement"})
            if (text.find(yes) != std::string::npos)
                return true;
        return false;
    }
    void Alert(CPAlertKind, const PString& message) override
    {
        if (!std::getenv("ZEB_ENOSPC_AT"))
            return;
        std::printf("alert: %s\n", message.ToUTF8().c_str());
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const std::string step = argv[2];
    const CPFileSpec file = CPFileSpecFromString(argv[3]);
    try {
        User user;
        CPSetServices(&user);
        FakePlatform platform;
        CPImportDialog::SetRunner(AnswerColumnsByTitles);
        AccountsContainer container;
        ZEBCompte* account = KillChildOpenFirstAccount(container, argv[1]);
        if (!account)
            return 2;
        auto* list = new ZEBCompteList(*account);
        // An XMD file's merge is no undo step: it answers false once through, which its
        // operations in the account tell.
        const bool xmd = CPFileHasExtension(file, PString(".xmd"), false);
        bool done = false;
        std::string text;
        const bool transfer = step.rfind("transfer-", 0) == 0;
        if (!transfer)
            CPReadFileHeadOrThrow(file, 1 << 24, text);
        std::function<void(Operation&)> edit;
        ZEBOperationEntry::SetMaker([&edit](ZEBCompteGroup*, ZEBCompte&, bool) {
            return std::unique_ptr<ZEBOperationEntry>(new KillOperationEntry(edit));
        });
        Operation old;
        const UInt32 oldId = FindLiveOperation(*account, "Virement ancien", old);
        if (transfer && oldId == 0)
            return 2;
        CPActionHandler actions(nullptr);
        if (step.rfind("undo", 0) == 0 && !list->ImportFile(file, false))
            return 2;
        if (step.find("-told") != std::string::npos) {
            std::printf("armed\n");
            std::fflush(stdout);
        }
        KillChildCall("zeb_fault_arm");
        if (step.rfind("import", 0) == 0) {
            const size_t before = LiveOperations(*account);
            done = list->ImportFile(file, false) || (xmd && LiveOperations(*account) > before);
        } else if (step.rfind("undo", 0) == 0) {
            done = list->RunCommand(kCPUndoCommand);
        } else if (step == "paste") {
            CPPutScrap('TEXT', text.data(), UInt32(text.size()));
            done = list->Paste();
        } else if (step == "transfer-add") {
            edit = TransferBeside(old);
            done = actions.SubmitAction(new ZEBCompteAddOperationsAction(*account, false));
        } else if (step == "transfer-edit") {
            edit = [](Operation& op) { op.montant = -90.25; };
            done = actions.SubmitAction(new ZEBCompteEditOperationAction(*account, oldId, nullptr));
        } else if (step == "transfer-delete") {
            done = actions.SubmitAction(new ZEBCompteDeleteOperationAction(*account, oldId));
        } else if (step == "drop") {
            CPHandleStream stream;
            CPStreamWriteBytes(stream, text.data(), UInt32(text.size()));
            done = list->PostDropAction(stream);
        }
        CPImportDialog::SetRunner(nullptr);
        ZEBOperationEntry::SetMaker(nullptr);
        return KillChildEnd(argv[1], done);
    } catch (...) {
        std::fprintf(stderr, "zeb_list_import_kill_child: failure\n");
        return 2;
    }
    return 2;
}
