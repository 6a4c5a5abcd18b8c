// zeb_group_accounts_kill_child <group file>: opens the group and each of its accounts,
// adds an operation of -300 dated today to each (an item of its schedule), then closes the accounts
// together and the group with the fault shim armed (see FaultShim.cpp).
// Exit 0 when the close went through, 2 on a failure.
#include <dlfcn.h>

#include <cstdio>

#include "account/ZEBCompte.h"
#include "core/CPDate.h"
#include "core/files/CPFileSpec.h"
#include "group/ZEBUserPreferences.h"
#include "records/Operation.h"
#include "shell/AccountsContainer.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    try {
        AccountsContainer container;
        if (!container.OpenGroupFile(CPFileSpecFromString(argv[1]), false))
            return 2;
        ZEBUserPreferences& group = *container.Group();
        for (SInt16 p = 1; p <= group.CountAccounts(); ++p) {
            auto* account = dynamic_cast<ZEBCompte*>(group.OpenAccount(p));
            if (!account)
                return 2;
            Operation op;
            Operation::Init(op);
            op.montant = -300.0;
            const CPDate today = CPGetCurrentDate();
            op.date = CPMakeDate(SInt16(CPGetDay(today)), SInt16(CPGetMonth(today)), SInt16(CPGetYear(today)));
            UInt32 id = 0;
            account->AddOperation(op, id);
        }
        if (auto arm = reinterpret_cast<void (*)()>(::dlsym(RTLD_DEFAULT, "zeb_fault_arm")))
            arm();
        container.CloseAllAccounts();
        container.CloseGroup();
        if (auto disarm = reinterpret_cast<void (*)()>(::dlsym(RTLD_DEFAULT, "zeb_fault_disarm")))
            disarm();
    } catch (...) {
        std::fprintf(stderr, "zeb_group_accounts_kill_child: failure\n");
        return 2;
    }
    return 0;
}
