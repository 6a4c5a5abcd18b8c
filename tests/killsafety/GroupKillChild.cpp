// zeb_group_kill_child <group file>: opens the group, changes its display settings and
// adds a category, then closes it with the fault shim armed (see FaultShim.cpp).
// Exit 0 when the close went through, 2 on a failure.
#include <dlfcn.h>

#include <cstdio>

#include "core/CPException.h"
#include "core/files/CPFileSpec.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserPreferences.h"
#include "records/Categorie.h"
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
        group.SetDecimals(1);
        Categorie c{};
        PString name = PString::FromUTF8("Nouvelle");
        group.GetCategories()->AddRecord(group.GetCategories()->UniqueID(), name, c, nullptr);
        if (auto arm = reinterpret_cast<void (*)()>(::dlsym(RTLD_DEFAULT, "zeb_fault_arm")))
            arm();
        container.CloseGroup();
        if (auto disarm = reinterpret_cast<void (*)()>(::dlsym(RTLD_DEFAULT, "zeb_fault_disarm")))
            disarm();
    } catch (...) {
        std::fprintf(stderr, "zeb_group_kill_child: failure\n");
        return 2;
    }
    return 0;
}
