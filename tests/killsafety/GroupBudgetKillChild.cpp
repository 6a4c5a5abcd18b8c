// zeb_group_budget_kill_child <group file>: opens the group, stores its first budget
// item's twelve months of 2024 twice (-200, then -300), each store one batch as the
// budget's actions make it, then closes the group, all with the fault shim armed (see
// FaultShim.cpp). "1" and "2" go to the standard output once each store has answered.
// Exit 0 when everything went through, 3 when a store was renamed over the resource file
// instead of written over it in place, 2 on a failure.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "core/CPException.h"
#include "core/files/CPFileSpec.h"
#include "group/ZEBUserPostesSet.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserTotaux.h"
#include "shell/AccountsContainer.h"
#include "storage/CPResourceStorage.h"

namespace {

ino_t InodeOf(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string side = std::string(argv[1]) + ".rsrc";
    bool inPlace = true;
    try {
        AccountsContainer container;
        if (!container.OpenGroupFile(CPFileSpecFromString(argv[1]), false))
            return 2;
        ZEBUserPreferences& group = *container.Group();
        const ResID item = group.GetPostes()->IdAt(1);
        const ino_t before = InodeOf(side);
        if (auto arm = reinterpret_cast<void (*)()>(::dlsym(RTLD_DEFAULT, "zeb_fault_arm")))
            arm();
        for (int store = 1; store <= 2; ++store) {
            {
                CPResourceStorageBatch batch(group.GetResourceStorage());
                for (SInt16 m = 1; m <= 12; ++m)
                    group.GetTotaux()->SetBudgetAmount(item, m, 2024, -100.0 * (store + 1));
                batch.End();
            }
            const char mark[] = {char('0' + store), '\n'};
            if (::write(1, mark, sizeof mark) != ssize_t(sizeof mark))
                return 2;
            inPlace = inPlace && InodeOf(side) == before;
        }
        container.CloseGroup();
        if (auto disarm = reinterpret_cast<void (*)()>(::dlsym(RTLD_DEFAULT, "zeb_fault_disarm")))
            disarm();
    } catch (...) {
        std::fprintf(stderr, "zeb_group_budget_kill_child: failure\n");
        return 2;
    }
    return inPlace ? 0 : 3;
}
