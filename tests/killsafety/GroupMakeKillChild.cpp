// zeb_group_make_kill_child <what> <path> [<path>]: one command that makes a document
// whole, with the fault shim armed (see FaultShim.cpp):
//   convert <group file>           the group copied beside itself into US dollars
//   first <folder>                 the first-accounts assistant's group and its two accounts
//   xmd-new <xmd file> <folder>    a new group from a group XMD
//   xmd-import <group file> <xmd>  a group XMD imported into the group
//   qif-folder <qif file> <folder> a new group from the QIF files beside the one chosen,
//                                  each account's operations list opened as its page does
// Exit 0 when the command answered that it went through, 2 otherwise.
#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <string>

#include "assistants/ZEBGroupMaker.h"
#include "core/files/CPFileSpec.h"
#include "group/ZEBUserPreferences.h"
#include "tests/killsafety/KillChild.h"
#include "tests/killsafety/ListOpeningContainer.h"

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const std::string what = argv[1];
    const CPFileSpec first = CPFileSpecFromString(argv[2]);
    const CPFileSpec second = argc > 3 ? CPFileSpecFromString(argv[3]) : CPFileSpec{};
    bool done = false;
    try {
        std::unique_ptr<AccountsContainer> owned = what == "qif-folder" ? std::make_unique<ListOpeningContainer>()
                                                                        : std::make_unique<AccountsContainer>();
        AccountsContainer& container = *owned;
        ZEBContainer::SetCurrent(&container);
        if (what == "convert" || what == "xmd-import") {
            if (!container.OpenGroupFile(first, false))
                return 2;
            KillChildCall("zeb_fault_arm");
            done = what == "convert" ? container.Group()->SaveGroupCopyInCurrency('USD ', false)
                                     : container.Group()->ImportXMD(second);
        } else if (what == "first") {
            ZEBUserNewCompteEntry entries[kZEBFirstAccountsCount];
            for (int i = 0; i < kZEBFirstAccountsCount; ++i) {
                entries[i].create = i < 2;
                entries[i].name = PString::FromUTF8(i == 0 ? "Compte chèque Monsieur" : "Compte chèque Madame");
                entries[i].balance = 100.0 * (i + 1);
            }
            KillChildCall("zeb_fault_arm");
            done = ZEBMakeFirstAccounts(container, container, first, entries);
        } else if (what == "xmd-new") {
            KillChildCall("zeb_fault_arm");
            done = ZEBMakeGroupFromXMD(container, first, second);
        } else if (what == "qif-folder") {
            KillChildCall("zeb_fault_arm");
            done = ZEBMakeGroupFromQIFFolder(container, first, second);
        }
        KillChildCall("zeb_fault_disarm");
        container.CloseAllAccounts();
        container.CloseGroup();
        ZEBContainer::SetCurrent(nullptr);
    } catch (...) {
        std::fprintf(stderr, "zeb_group_make_kill_child: failure\n");
        return 2;
    }
    return done ? 0 : 2;
}
