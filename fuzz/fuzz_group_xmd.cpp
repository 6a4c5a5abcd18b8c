// The group's XMD import into a new group, twice (the second time its accounts are held
// already, and left out), which is then closed and opened again.
#include "fuzz/FuzzAccounts.h"
#include "group/ZEBUserPreferences.h"
#include "shell/AccountsContainer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    const std::string folder = FuzzFreshFolder("group-xmd");
    const std::string xmd = folder + "/import.xmd";
    FuzzWriteFile(xmd, std::string_view(reinterpret_cast<const char*>(data), size));
    const CPFileSpec file = CPFileSpecFromString(folder + "/Famille");
    {
        AccountsContainer container;
        if (!container.OpenGroupFile(file, false))
            __builtin_trap();   // a new group always opens
        container.Group()->ImportXMD(CPFileSpecFromString(xmd));
        container.Group()->ImportXMD(CPFileSpecFromString(xmd));
        container.CloseAllAccounts();
        container.CloseGroup();
    }
    AccountsContainer again;
    if (!again.OpenGroupFile(file, false))
        __builtin_trap();   // what the import wrote opens again
    return 0;
}
