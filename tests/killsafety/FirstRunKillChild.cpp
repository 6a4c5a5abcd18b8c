// zeb_first_run_kill_child <folder>: the first run of a new group, with the fault shim
// armed from the start (see FaultShim.cpp): the group "Famille" made in the folder, its
// first account "Courant.zebcompte" made and added, the operation "Salaire" +1 234,56
// added, the account closed, the group closed. Each step that returned is told on the
// standard output ('g', 'a', 'o', 'c', 'd'). Exit 0 when all went through, 2 on a failure.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "account/ZEBCompte.h"
#include "core/CPDate.h"
#include "core/files/CPFileSpec.h"
#include "group/ZEBUserPreferences.h"
#include "records/Operation.h"
#include "shell/AccountsContainer.h"

namespace {
void Ack(char step) { (void)::write(1, &step, 1); }
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string folder = argv[1];
    if (auto arm = reinterpret_cast<void (*)()>(::dlsym(RTLD_DEFAULT, "zeb_fault_arm")))
        arm();
    try {
        AccountsContainer container;
        if (!container.OpenGroupFile(CPFileSpecFromString(folder + "/Famille"), false))
            return 2;
        Ack('g');
        const CPFileSpec file = CPFileSpecFromString(folder + "/Courant.zebcompte");
        ZEBCompte* account = nullptr;
        if (!container.CreateAccountFile(file, false, false, account) || !account)
            return 2;
        if (container.Group()->AddAccount(file, 0) != 1)
            return 2;
        Ack('a');
        Operation op;
        Operation::Init(op);
        op.montant = 1234.56;
        op.status = kOpPointe;
        op.date = CPMakeDate(5, 3, 2024);
        PString::FromUTF8("Salaire").CopyTo(op.libelle);
        UInt32 id = 0;
        account->AddOperation(op, id);
        Ack('o');
        container.CloseAccount(account);
        Ack('c');
        container.CloseGroup();
        Ack('d');
    } catch (...) {
        std::fprintf(stderr, "zeb_first_run_kill_child: failure\n");
        return 2;
    }
    if (auto disarm = reinterpret_cast<void (*)()>(::dlsym(RTLD_DEFAULT, "zeb_fault_disarm")))
        disarm();
    return 0;
}
