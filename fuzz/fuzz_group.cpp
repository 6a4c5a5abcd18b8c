// A group file (data file and ".rsrc") beside one account file: opened, its accounts
// resolved and opened, exported as XMD with them, closed, then opened again.
#include "fuzz/FuzzAccounts.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserPreferences.h"
#include "shell/AccountsContainer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    const std::string folder = FuzzFreshFolder("group");
    const std::string path = folder + "/Famille";
    FuzzWriteBundle(path, data, size);
    FuzzWriteEmptyAccount(folder + "/Compte.zebcompte");
    const CPFileSpec file = CPFileSpecFromString(path);
    bool opened = false;
    {
        AccountsContainer container;
        if (container.OpenGroupFile(file, false)) {
            opened = true;
            ZEBUserPreferences& group = *container.Group();
            ZEBUserAccounts& accounts = group.GetAccounts();
            const SInt16 count = accounts.CountAccounts();
            for (SInt16 p = 1; p <= count && p <= 32; ++p) {
                CPFileSpec spec;
                accounts.ResolveAccountFile(p, spec, false);
                accounts.OpenAccount(p);
            }
            FuzzGetServices().savePath = folder + "/export.xmd";
            group.ExportXMD(true, false);
            group.ExportXMD(false, true);
            FuzzGetServices().savePath.clear();
            container.CloseAllAccounts();
            container.CloseGroup();
        }
    }
    if (opened) {
        AccountsContainer again;
        if (!again.OpenGroupFile(file, false))
            __builtin_trap();   // what the group wrote opens again
    }
    return 0;
}
