// zeb_group_copy_kill_child <group file> <place>: opens the group and copies it with its
// accounts to the folder place ("Sauvegarder…" once the place is chosen), with the
// fault shim armed (see FaultShim.cpp). Exit 0 when the copy went through, 2 on a
// failure.
#include <dlfcn.h>

#include <cstdio>

#include "core/CPException.h"
#include "core/files/CPFileSpec.h"
#include "group/ZEBUserPreferences.h"
#include "shell/AccountsContainer.h"

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    try {
        AccountsContainer container;
        if (!container.OpenGroupFile(CPFileSpecFromString(argv[1]), false))
            return 2;
        if (auto arm = reinterpret_cast<void (*)()>(::dlsym(RTLD_DEFAULT, "zeb_fault_arm")))
            arm();
        container.Group()->WriteGroupCopy(CPFileSpecFromString(argv[2]), false);
        if (auto disarm = reinterpret_cast<void (*)()>(::dlsym(RTLD_DEFAULT, "zeb_fault_disarm")))
            disarm();
        if (auto calls = reinterpret_cast<long (*)()>(::dlsym(RTLD_DEFAULT, "zeb_fault_calls")))
            std::fprintf(stdout, "%ld\n", calls());
        container.CloseGroup();
    } catch (...) {
        std::fprintf(stderr, "zeb_group_copy_kill_child: failure\n");
        return 2;
    }
    return 0;
}
