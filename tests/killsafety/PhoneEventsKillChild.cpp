// zeb_phone_events_kill_child <group file>: opens the group (its phone folder under
// $HOME), then, with the fault shim armed (see FaultShim.cpp), makes the group's phone
// synchronizer, which reads the events the phones left. Once the read has ended, it
// writes the number of file-system calls it made into "<group file>.calls" and kills
// itself: a program killed after the read, that never closes. Exit 2 on a failure.
#include <cstdio>
#include <memory>

#include "KillChild.h"
#include "core/files/CPFileSpec.h"
#include "shell/AccountsContainer.h"
#include "sync/ZEBSynchroiOSSynchronizer.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    try {
        AccountsContainer container;
        if (!container.OpenGroupFile(CPFileSpecFromString(argv[1]), false))
            return 2;
        KillChildCall("zeb_fault_arm");
        auto sync = std::make_unique<ZEBSynchroiOSSynchronizer>(container.Group());
        return KillChildEnd(argv[1], true);
    } catch (...) {
        std::fprintf(stderr, "zeb_phone_events_kill_child: failure\n");
        return 2;
    }
    return 2;
}
